#pragma once
// The small song list of the ball-hopping prototype screen: the song records (packaged as
// "<name>.songtarnwick" files under "Songs": {"song": "<audio resource>", "BPM": n}), a row
// per song with its name and three stars, and the list that makes the rows.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace Tarnwick {

struct SongTarnwick {
    std::string name;
    std::shared_ptr<engine::AudioClip> song;
    int BPM = 0;
    int stars = 0;
    // stars = the number stored under name + "Stars" (0 when there is none).
    void LoadStars();

    // The resource type of the records (registered once).
    static void RegisterResourceType();
};

class SongHolder : public engine::Component {
public:
    std::shared_ptr<SongTarnwick> song;
    engine::Ref<engine::Text> songName;
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Color activeStars = engine::Color::white();
    engine::Color inactiveStars{0.3f, 0.3f, 0.3f, 1.0f};

    void SetSong(std::shared_ptr<SongTarnwick> value);
    void UpdateInfo();
};

class SongManager : public engine::Component {
public:
    static constexpr const char* SONG_FOLDER = "Songs";
    engine::Ref<engine::Transform> contentHolder;
    // The row template, a SongHolder's object.
    engine::Ref<engine::GameObject> songHolderPrefab;
    std::vector<engine::Ref<SongHolder>> rows;

    void Awake() override;
};

}  // namespace Tarnwick
