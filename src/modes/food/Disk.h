#pragma once
// Disk: one covered plate on the food table. It hides a dealt song under its cover; once the
// song is won the cover stays lifted and the plate shows its food until it is eaten, then the
// cover comes back. A tap on the plate calls `onClick` with the plate (the food controller binds it).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/stage/Food.h"
#include "songs/Song.h"

class Disk : public engine::Component {
public:
    static constexpr const char* OPEN_SOUND = "confirmMenu";

    // The cover and the food picture.
    engine::Ref<engine::GameObject> diskUp;
    engine::Ref<engine::SpriteRenderer> sprFood;
    // The plate's own copy of its song.
    std::shared_ptr<Song> song;
    // The food served on this plate, and the health eating it restores, fixed when the plate's
    // stage was set up (the shared food record is rewritten by every later stage).
    std::shared_ptr<Food> food;
    int foodHealth = 0;
    std::function<void(Disk*)> onClick;
    // Local position of the food picture when it was shown (it flies to the character when eaten).
    engine::Vector3 foodRestPosition{};

    // The cover is lifted.
    bool isOpen() const;
    // The food picture is hidden and the cover shown.
    bool canOpen() const;
    // The food picture is shown.
    bool hasFood() const;

    void OnClick();
    // Lifts the cover with the open sound.
    void OpenAnim();
    // Shows the food's picture and remembers where it rests.
    void ShowFood();
    // Covers the plate again: cover shown, picture hidden and back in its place.
    void Close();
};
