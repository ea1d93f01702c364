// The menus' settings components as templates hold them: the two note-delay screens with their
// note views, the tap-area layout chooser and the landscape song row, with the operations their
// buttons and sliders bind. The settings panel's own parts are the frame's (FrameTypes).
#include "menus/SettingTypes.h"

#include <nlohmann/json.hpp>

#include "engine/FeatureRegistry.h"
#include "engine/AudioClip.h"
#include "engine/Messages.h"
#include "engine/Prefab.h"
#include "engine/PrefabFields.h"
#include "engine/Sprite.h"
#include "menus/MusicNoteUI.h"
#include "menus/SelectTapAreaControlMode.h"
#include "menus/SettingAdjustLatencyAudioController.h"
#include "menus/SettingMusicDelayController.h"
#include "songs/LevelData.h"
#include "menus/GameLandscapeSongUI.h"
#include "songs/MusicPlayer.h"

namespace {

using nlohmann::json;
using engine::PrefabContext;
using namespace engine::fields;

void LoadClickTest(SettingAdjustLatencyAudioController& c, const json& j, PrefabContext& ctx) {
    ReadResource(j, "clip", ctx, c.clip);
    ReadRef(j, "audioSource", ctx, c.audioSource);
    ReadRef(j, "lineTransform", ctx, c.lineTransform);
    ReadRef(j, "lineTouchTransform", ctx, c.lineTouchTransform);
    ReadRef(j, "noteTransform", ctx, c.noteTransform);
    ReadRef(j, "defaultNoteTransform", ctx, c.defaultNoteTransform);
    ReadRef(j, "offsetTimeTouchText", ctx, c.offsetTimeTouchText);
    ReadRef(j, "offsetTimeText", ctx, c.offsetTimeText);
    ReadRef(j, "startButton", ctx, c.startButton);
}

void LoadSongCheck(SettingMusicDelayController& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "levelData", ctx, c.levelData);
    ReadRef(j, "musicPlayer", ctx, c.musicPlayer);
    ReadRef(j, "musicNoteUITemplate", ctx, c.musicNoteUITemplate);
    ReadRef(j, "dotObjectTemplate", ctx, c.dotObjectTemplate);
    ReadRef(j, "listNoteContainer", ctx, c.listNoteContainer);
    ReadRef(j, "defaultNotePosition", ctx, c.defaultNotePosition);
    ReadRef(j, "offsetText", ctx, c.offsetText);
    ReadRef(j, "btnStart", ctx, c.btnStart);
    ReadRef(j, "btnReplay", ctx, c.btnReplay);
    ReadRef(j, "btnSave", ctx, c.btnSave);
    ReadRef(j, "btnTouch", ctx, c.btnTouch);
    ReadRef(j, "timeLineRect", ctx, c.timeLineRect);
    ReadRef(j, "offsetTimeSlider", ctx, c.offsetTimeSlider);
    ReadRef(j, "currentOffsetTimeSliderText", ctx, c.currentOffsetTimeSliderText);
    ReadRef(j, "minOffsetTimeSliderText", ctx, c.minOffsetTimeSliderText);
    ReadRef(j, "maxOffsetTimeSliderText", ctx, c.maxOffsetTimeSliderText);
    ReadRef(j, "listNoteScrollRect", ctx, c.listNoteScrollRect);
    ReadRef(j, "listNoteViewPortRect", ctx, c.listNoteViewPortRect);
    Read(j, "timeLineSpeed", c.timeLineSpeed);
}

void LoadChooser(SelectTapAreaControlMode& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "container", ctx, c.container);
    ReadRef(j, "left1", ctx, c.left1);
    ReadRef(j, "down1", ctx, c.down1);
    ReadRef(j, "up1", ctx, c.up1);
    ReadRef(j, "right1", ctx, c.right1);
    ReadRef(j, "left2", ctx, c.left2);
    ReadRef(j, "down2", ctx, c.down2);
    ReadRef(j, "up2", ctx, c.up2);
    ReadRef(j, "right2", ctx, c.right2);
    ReadRef(j, "imageButtonControl1", ctx, c.imageButtonControl1);
    ReadRef(j, "imageButtonControl2", ctx, c.imageButtonControl2);
    ReadRef(j, "songUI", ctx, c.songUI);
}

void RegisterOperations() {
    using engine::Messages;

    using A = SettingAdjustLatencyAudioController;
    Messages::Register<A>("OnClickButtonStart", &A::OnClickButtonStart);
    Messages::Register<A>("OnClickButtonTouchNote", &A::OnClickButtonTouchNote);
    Messages::Register<A>("InCreaseOffsetTime", &A::InCreaseOffsetTime);
    Messages::Register<A>("DecreaseOffsetTime", &A::DecreaseOffsetTime);
    Messages::Register<A>("OnClickButtonResetOffsetTime", &A::OnClickButtonResetOffsetTime);
    Messages::Register<A>("OnClickButtonDone", &A::OnClickButtonDone);

    using M = SettingMusicDelayController;
    Messages::Register<M>("StartChecking", &M::StartChecking);
    Messages::Register<M>("HandleTouchInput", &M::HandleTouchInput);
    Messages::Register<M>("OnReplay", &M::OnReplay);
    Messages::Register<M>("ApplyOffsetTimeToSlider", &M::ApplyOffsetTimeToSlider);
    Messages::Register<M>("SaveOffsetTime", &M::SaveOffsetTime);
    Messages::Register<M>("OnClose", &M::OnClose);
    Messages::Register<M>("OnOffsetTimeSliderChanged", &M::OnOffsetTimeSliderChanged);

    using C = SelectTapAreaControlMode;
    Messages::Register<C>("Hide", &C::Hide);
    Messages::Register<C>("OnSelectControlMode1", &C::OnSelectControlMode1);
    Messages::Register<C>("OnSelectControlMode2", &C::OnSelectControlMode2);
    Messages::Register<C>("OnPlaySong", &C::OnPlaySong);
    Messages::Register<GameLandscapeSongUI>("OnClick", &GameLandscapeSongUI::OnClick);
    Messages::Register<GameLandscapeSongUI>("StartPlaySong", &GameLandscapeSongUI::StartPlaySong);
}

}  // namespace

void RegisterSettingTypes() {
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<SettingAdjustLatencyAudioController>("SettingAdjustLatencyAudioController",
                                                                         LoadClickTest);
        FeatureRegistry::Component<SettingMusicDelayController>("SettingMusicDelayController", LoadSongCheck);
        FeatureRegistry::Component<MusicNoteUI>("MusicNoteUI", [](MusicNoteUI& n, const json& j, PrefabContext& ctx) {
            ReadRef(j, "offsetTimeText", ctx, n.offsetTimeText);
        });
        FeatureRegistry::Component<SelectTapAreaControlMode>("SelectTapAreaControlMode", LoadChooser);
        FeatureRegistry::Component<GameLandscapeSongUI>(
            "GameLandscapeSongUI", [](GameLandscapeSongUI& r, const json& j, PrefabContext&) { Read(j, "songId", r.songId); });
        RegisterOperations();
        return true;
    }();
    (void)registered;
}

