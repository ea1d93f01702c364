#pragma once
// TestMap: holds a stage to try without downloading it. While a TestMap with a stage is live
// (Instance), the play's loading sequence uses that stage instead of the song's own: the stage
// object itself when it sits under a parent, else a copy of it. When the stage streams a music
// video (siteVideoUrl) the test's video player slides in after a few seconds; otherwise the
// player is removed. The holder survives scene loads; the process reset forgets it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class MapData;

class TestMap : public engine::Component {
public:
    static inline engine::Ref<TestMap> Instance;

    // The stage to play on.
    engine::Ref<MapData> mapData;
    std::shared_ptr<engine::AudioClip> testMapInst;
    // The object of the video-site music player that shows a streamed stage's video.
    engine::Ref<engine::GameObject> siteVideoPlayer;

    // Becomes Instance and is kept across scene loads.
    void Awake() override;
    // Nothing on the first frame.
    void Start() override {}
    void OnDestroy() override;
};
