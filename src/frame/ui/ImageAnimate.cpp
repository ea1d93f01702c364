/*
 * Advances a counter through a working copy of a sprite list and puts the chosen sprite on the
 * object's image, sprite renderer or both. Play and UpdateSpriteList replace that copy and restart
 * from frame 0; Update then moves it on by elapsed game time.
 */
#include "frame/ui/ImageAnimate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ImageAnimate::Start() {
    image_ = GetComponent<engine::Image>();
    renderer_ = GetComponent<engine::SpriteRenderer>();
    current_ = spriteList;
    if (autoPlay) StartPlaying();
}

void ImageAnimate::StartPlaying() {
    elapsed_ = 0;
    counter_ = 0;
    playing_ = true;
    UpdateSprite(0);
}

void ImageAnimate::Play() {
    current_ = spriteList;
    StartPlaying();
}

void ImageAnimate::Play(const std::string& name) {
    current_ = spriteList;
    for (auto& d : dataList)
        if (d.name == name) {
            current_ = d.spriteList;
            break;
        }
    StartPlaying();
}

void ImageAnimate::UpdateSpriteList(std::vector<std::shared_ptr<engine::Sprite>> sprites) {
    spriteList = std::move(sprites);
    current_ = spriteList;
    StartPlaying();
}

void ImageAnimate::Stop() {
    // May run before Start (a check box set up by its screen): the frames are the default list.
    if (current_.empty()) current_ = spriteList;
    playing_ = false;
    // An empty list gives -1 here, which UpdateSprite ignores.
    counter_ = static_cast<int>(current_.size()) - 1;
    UpdateSprite(counter_);
}

void ImageAnimate::UpdateSprite(int n) {
    if (current_.empty()) return;
    // Stop can get here before Start has looked up the targets, so they are fetched on demand.
    if (!image_ && !renderer_) {
        image_ = GetComponent<engine::Image>();
        renderer_ = GetComponent<engine::SpriteRenderer>();
    }
    const int size = static_cast<int>(current_.size());
    // Wraps an index of either sign into the list: with 4 frames, 5 gives 1 and -1 gives 3.
    const auto& sprite = current_[static_cast<size_t>(((n % size) + size) % size)];
    if (image_) image_->sprite = sprite;
    if (renderer_) renderer_->sprite = sprite;
}

void ImageAnimate::Update() {
    const int size = static_cast<int>(current_.size());
    if (size == 0 || (!image_ && !renderer_) || timeChange <= 0 || !playing_) return;
    if (!isLoop && counter_ > size) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ <= timeChange) return;
    // The remainder carries over to keep the average pace; one Update still shows at most one
    // step.
    elapsed_ -= timeChange;
    UpdateSprite(counter_);
    ++counter_;
    if (!isLoop && counter_ >= size) playing_ = false;
}
