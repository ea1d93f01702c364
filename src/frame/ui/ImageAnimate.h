#pragma once
// ImageAnimate: plays a sequence of sprites on the image or sprite renderer of its object, one
// frame every `timeChange` seconds. Frame 0 shows at the start and again at the first step, so
// it stays for two periods; a run that does not loop ends on its last frame after
// length x timeChange.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "frame/ui/ImageAnimateData.h"

class ImageAnimate : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    std::vector<ImageAnimateData> dataList;
    float timeChange = 0.1f;
    bool isLoop = true;
    bool autoPlay = true;

    void Start() override;
    void Update() override;

    void Play();
    // The frames of the first entry of that name; the default frames when none has it.
    void Play(const std::string& name);
    void UpdateSpriteList(std::vector<std::shared_ptr<engine::Sprite>> sprites);
    // Stops on the last frame.
    void Stop();
    void UpdateSprite(int n);

    bool isPlaying() const { return playing_; }
    int frameCounter() const { return counter_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& currentList() const { return current_; }

private:
    void StartPlaying();

    std::vector<std::shared_ptr<engine::Sprite>> current_;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    float elapsed_ = 0;
    int counter_ = 0;
    bool playing_ = false;
};
