#pragma once
// AllModLoader: the component on a stage that changes the whole stage during the song. Its
// list holds timed stages (TimingMap) in play order, entry 0 being the one in use at the start.
// It loads them from the packaged resources ("maps/" + mapId) a few at a time, at most
// mapPoolSize from the current one on, and switches to the next one once the song's time is
// past that entry's time; the game controller's stage then takes the characters and effects of
// the stage that comes in, and the incoming stage object goes under the controller's
// background.
//
// Start: the loading overlay shows (0.1 s) and the first preload pass runs with the overlay,
// which shows "Loading map {0} - progress {1}" (map id, percent) while a load runs. The game
// controller's loading routine waits until isLoadMapDone and then calls SetCurrentMap once.
//
// The switch check (every frame, without a running switch): the overlay shows, 0.1 s pass, the
// current stage's beat-tick objects are unregistered, its stage object is destroyed, the index
// moves on, SetCurrentMap, the (updated) stage's objects are registered again, and a preload
// pass without the overlay runs before the overlay hides. One switch per check: a jump past
// several times switches one stage per 0.1 s wait.
//
// A stage that could not be loaded leaves its entry empty and is not tried again. A switch to
// an empty entry keeps the stage in use (its object is not destroyed), logs an error once and
// passes over the entry; the entry after it decides the next switch.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameController;

class TimingMap {
public:
    // Song seconds at which this stage takes over.
    float time = 0.0f;
    // Resource name under "maps/".
    std::string mapId;
    // The loaded stage (inactive until it is in use); none until loaded.
    engine::Ref<engine::GameObject> map;
    // The resource could not be loaded; it is not tried again.
    bool loadFailed = false;
};

class AllModLoader : public engine::Component {
public:
    static constexpr const char* MAP_RESOURCE_FOLDER = "maps/";
    static constexpr const char* LOADING_TEXT = "Loading map {0} - progress {1}";
    static constexpr float SWITCH_WAIT = 0.1f;
    static constexpr float OVERLAY_FADE = 0.1f;

    std::vector<TimingMap> listMapId;
    int mapPoolSize = 5;
    bool isLoadMapDone = false;
    int currentMapIndex = 0;
    bool isSwitchingMap = false;

    // The entry at currentMapIndex; none outside the list.
    TimingMap* GetCurrentMap();
    // The entry after it; none when the current entry is the last.
    TimingMap* GetNextMap();
    // Makes the current entry's stage the one in use; nothing without a game controller or
    // without a loaded stage in the current entry.
    void SetCurrentMap();

    void Start() override;
    void Update() override;
    // A loader that goes while its overlay shows hides the overlay.
    void OnDestroy() override;

    // One preload pass (see the header comment); showLoading writes the overlay's text.
    engine::Routine PreloadRoutine(bool showLoading);
    engine::Routine SwitchRoutine();
    // The overlay text for a map id and a progress of 0 to 1.
    static std::string LoadingText(const std::string& mapId, float progress);

private:
    // The stage object in use (the last one SetCurrentMap took).
    engine::Ref<engine::GameObject> mapInUse_;
    // Overlays this loader showed and has not hidden yet.
    int overlaysShown_ = 0;
    void ShowOverlay();
    void HideOverlay();
};
