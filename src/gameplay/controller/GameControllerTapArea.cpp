// The game controller's tap areas: their heights from the settings and the banner, their moves,
// transparency and replacement by a stage's own tap area, the lanes' touch feedback, the note
// splashes and their pools, and the note delay read with the tap-area settings.
#include <cmath>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/Prefab.h"
#include "engine/platform/Screen.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "frame/audio/AudioDeviceChecker.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TouchEffect.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "services/AdsManager.h"
#include "songs/MusicController.h"

namespace {

// The note delay setting of the Bluetooth output.
constexpr const char* kBluetoothOutput = "bluetooth";
// The camera size the tap area's layout assumes when the scene has no camera.
constexpr float kDefaultCameraSize = 5.0f;

// The first tap area's height: the value, and the tap area's transform when the scene has one.
void SetTapAreaY(GameController& game, float y) {
    game.tapAreaY = y;
    engine::Transform* tap = game.tTapArea.get();
    if (!tap) return;
    engine::Vector3 p = tap->localPosition();
    p.y = y;
    tap->setLocalPosition(p);
    game.tTapAreaPosition = tap->position();
}

void SetLocalY(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}

// A tap area's component when the area carries an animator, else none.
TapAreaController* ComponentOf(engine::GameObject* area) {
    if (!area || !area->GetComponentInChildren<engine::Animator>(true)) return nullptr;
    return area->GetComponent<TapAreaController>();
}

// The frame animators of the areas a lane feedback acts on: the first, and the second one
// when `both`; each with the direction it presses in (down for the first, up for the second).
template <class Fn>
void ForEachLaneAnimator(GameController& game, int lane, bool both, Fn fn) {
    const int index = ((lane % 4) + 4) % 4;
    auto visit = [&](const std::vector<engine::Ref<ImageAnimate>>& list, float direction) {
        if (index < static_cast<int>(list.size()))
            if (ImageAnimate* a = list[static_cast<std::size_t>(index)].get()) fn(a, direction);
    };
    visit(game.GetListTouchEffect(), -1.0f);
    if (both) visit(game.listNoteTargetEffect, 1.0f);
}

// Moves a lane's frame animator to a local y over `seconds`, killing its running move.
engine::Tween::Ptr PressMove(ImageAnimate* lane, float y, float seconds) {
    engine::Tween::KillById(lane);
    auto tween = engine::Tweens::LocalMoveY(lane->transform(), y, seconds);
    tween->SetId(lane);
    return tween;
}

}  // namespace

// ================================================================ heights and moves

float GameController::CalculateTapAreaPositionY() const {
    if (IsHasNoteDownToUp()) return GameSettings::TAP_LINE_POSITION_Y;
    const float y = SettingController::TapAreaPosition();
    if (SettingController::TapAreaPositionSetting() != 0) return y;
    // Choice 0 follows a banner that shows (the ad layer has a banner view and reports its
    // height over width): the line sits TAP_LINE_OFFSET_LOW above the banner's top.
    const AdsManager* ads = AdsManager::ins.get();
    const BannerView* banner = ads ? ads->bannerView.get() : nullptr;
    const float safeHeight = engine::Screen::safeArea().height;
    if (!banner || BannerArea::heightDevideWidth <= 0 || safeHeight <= 0) return y;
    const engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    const float size = camera ? camera->orthographicSize : kDefaultCameraSize;
    return banner->GetHeightInPixels() / safeHeight * 2.0f * size - size + GameSettings::TAP_LINE_OFFSET_LOW;
}

void GameController::LoadTapAreaPositionConfig() {
    tapAreaPositionY = CalculateTapAreaPositionY();
    tapArea2PositionY = GameSettings::PLAYER_TAP_LINE_POSITION_Y;
}

void GameController::UpdateTapAreaPosition(float duration) {
    const float target = tapAreaPositionY * screenSizeRatio;
    // Every lane anchor lies at the tap area's depth.
    if (engine::Transform* tap = tTapArea.get())
        for (auto& anchor : defaulBoxPos)
            if (engine::Transform* a = anchor.get()) {
                engine::Vector3 p = a->position();
                p.z = tap->position().z;
                a->setPosition(p);
            }
    engine::Ref<GameController> self(this);
    // When the move ends the boxes' travel is measured again: a distance, whichever way the
    // tiles scroll (rising tiles start below their line).
    auto arrived = [self] {
        GameController* g = self.get();
        if (!g) return;
        if (!g->defaulBoxPos.empty() && g->defaulBoxPos[0] && g->perfectArea)
            g->distanceMoving = std::fabs(g->defaulBoxPos[0]->position().y - g->perfectArea->position().y);
        if (g->boxSpeed > 0.0f) g->timeMoving = g->distanceMoving / g->boxSpeed;
    };
    engine::Tween::KillById(&tapAreaY);
    if (duration <= 0) {
        SetTapAreaY(*this, target);
        arrived();
    } else {
        // On real time, so the move shows over a paused play.
        engine::Tween::To(
            [self] {
                const GameController* g = self.get();
                if (!g) return 0.0f;
                // From where the area stands now.
                const engine::Transform* tap = g->tTapArea.get();
                return tap ? tap->localPosition().y : g->tapAreaY;
            },
            [self](float v) {
                if (GameController* g = self.get()) SetTapAreaY(*g, v);
            },
            target, duration)
            ->SetUpdate(true)
            ->SetLink(this)
            ->SetId(&tapAreaY)
            ->OnComplete(arrived);
    }
    engine::Transform* second = tTapArea2.get();
    if (!UsesSecondBoxContainer() || !second) return;
    const float target2 = tapArea2PositionY * screenSizeRatio;
    engine::Tween::KillById(&tapArea2PositionY);
    if (duration <= 0) {
        SetLocalY(second, target2);
        return;
    }
    engine::Tweens::LocalMoveY(second, target2, duration)->SetUpdate(true)->SetId(&tapArea2PositionY);
}

bool GameController::UsesSecondBoxContainer() { return isNoteDownToUp || isTwoBrakkanMode; }

// ================================================================ transparency and replacement

void GameController::SetTapAreaTransparent() {
    tapAreaAlpha = SettingController::TapAreaTransparentEnabled() ? TAP_AREA_TRANSPARENT_ALPHA : 1.0f;
    if (TapAreaController* c = tapAreaController.get()) c->UpdateTransparent(tapAreaAlpha);
    if (TapAreaController* c = tapAreaController2.get()) c->UpdateTransparent(tapAreaAlpha);
}

std::vector<engine::Ref<ImageAnimate>> GameController::FrameAnimatorsOf(engine::Transform* tapArea) {
    std::vector<engine::Ref<ImageAnimate>> list;
    if (!tapArea) return list;
    for (ImageAnimate* a : tapArea->gameObject()->GetComponentsInChildren<ImageAnimate>(true)) list.emplace_back(a);
    return list;
}

void GameController::ChangeTapArea(engine::GameObject* tapAreaTemplate) {
    engine::Transform* old = tTapArea.get();
    if (!tapAreaTemplate || !old) return;
    BPMTick* ticker = musicController.get();

    engine::GameObject* copy = engine::Instantiate(tapAreaTemplate, old->parent());
    if (!copy) return;
    // Whatever was attached to the old area (not its own lane buttons) stays attached.
    if (TapAreaController* oldArea = tapAreaController.get()) {
        auto isLaneButton = [oldArea](engine::Transform* child) {
            for (auto* layer : {&oldArea->sNotesLayer1, &oldArea->sNotesLayer2})
                for (auto& r : *layer)
                    if (r && r->transform() == child) return true;
            return false;
        };
        std::vector<engine::Transform*> keep;
        for (engine::Transform* child : old->children())
            if (!isLaneButton(child)) keep.push_back(child);
        for (engine::Transform* child : keep) child->SetParent(copy->transform(), true);
    }
    copy->transform()->setPosition(old->position());
    copy->transform()->setLocalScale(tapAreaTemplate->transform()->localScale());
    if (ticker) ticker->Remove(old->gameObject());
    engine::Object::DestroyImmediate(old->gameObject());

    tTapArea = copy->transform();
    tTapAreaPosition = copy->transform()->position();
    listTouchEffect = FrameAnimatorsOf(copy->transform());
    tapAreaController = ComponentOf(copy);
    if (ticker) ticker->Add(copy);
    copy->SetActive(true);

    if (UsesSecondBoxContainer())
        if (engine::Transform* old2 = tTapArea2.get()) {
            engine::GameObject* copy2 = engine::Instantiate(tapAreaTemplate, old2->parent());
            if (copy2) {
                copy2->transform()->setPosition(old2->position());
                copy2->transform()->setLocalScale(tapAreaTemplate->transform()->localScale());
                if (ticker) ticker->Remove(old2->gameObject());
                engine::Object::Destroy(old2->gameObject());
                tTapArea2 = copy2->transform();
                tTapArea2Position = copy2->transform()->position();
                listNoteTargetEffect = FrameAnimatorsOf(copy2->transform());
                tapAreaController2 = ComponentOf(copy2);
                if (ticker) ticker->Add(copy2);
                copy2->SetActive(true);
            }
        }
    UsePrimaryTapAreaAsPerfectArea();
    SetTapAreaTransparent();
    OnTapAreasChanged();
}

// ================================================================ lane feedback

const std::vector<engine::Ref<ImageAnimate>>& GameController::GetListTouchEffect() { return listTouchEffect; }

void GameController::PlayTouchAnim(int lane, bool both) {
    if (TapAreaController* c = tapAreaController.get()) {
        c->PlayTouchAnim(lane, false);
        if (both)
            if (TapAreaController* c2 = tapAreaController2.get()) c2->PlayTouchAnim(lane, true);
        return;
    }
    ForEachLaneAnimator(*this, lane, both, [](ImageAnimate* a, float direction) {
        a->isLoop = false;
        a->Play();
        engine::Ref<ImageAnimate> ref(a);
        PressMove(a, direction * TOUCH_PRESS_OFFSET, TOUCH_PRESS_TIME)->OnComplete([ref] {
            if (ImageAnimate* lane = ref.get()) PressMove(lane, 0.0f, TOUCH_PRESS_TIME);
        });
    });
}

void GameController::StartLoopTouchAnim(int lane, bool both) {
    if (TapAreaController* c = tapAreaController.get()) {
        c->StartLongTouchAnim(lane, false);
        if (both)
            if (TapAreaController* c2 = tapAreaController2.get()) c2->StartLongTouchAnim(lane, true);
        return;
    }
    ForEachLaneAnimator(*this, lane, both, [](ImageAnimate* a, float direction) {
        a->isLoop = true;
        a->Play();
        PressMove(a, direction * TOUCH_PRESS_OFFSET, TOUCH_PRESS_TIME);
    });
}

void GameController::StopLoopTouchAnime(int lane, bool both) {
    if (TapAreaController* c = tapAreaController.get()) {
        c->EndLongTouchAnim(lane, false);
        if (both)
            if (TapAreaController* c2 = tapAreaController2.get()) c2->EndLongTouchAnim(lane, true);
        return;
    }
    ForEachLaneAnimator(*this, lane, both, [](ImageAnimate* a, float) {
        a->Stop();
        PressMove(a, 0.0f, TOUCH_PRESS_TIME);
    });
}

void GameController::PlayTouchAnimMiss(int lane, bool both) {
    if (TapAreaController* c = tapAreaController.get()) {
        c->PlayMissAnim(lane, false);
        if (both)
            if (TapAreaController* c2 = tapAreaController2.get()) c2->PlayMissAnim(lane, true);
        return;
    }
    ForEachLaneAnimator(*this, lane, both, [](ImageAnimate* a, float) {
        a->isLoop = false;
        a->Play("press");
    });
}

// ================================================================ note splashes

bool GameController::IsTouchEffectFlipped(BoxBase* /*box*/) { return false; }

SceneObjectPool GameController::GetTouchEffectPool(engine::GameObject* effectTemplate) {
    const TouchEffect* effect = effectTemplate ? effectTemplate->GetComponent<TouchEffect>() : nullptr;
    const std::string id = effect ? effect->id : TouchEffect().id;
    auto found = touchEffectPoolHash.find(id);
    if (found != touchEffectPoolHash.end()) return found->second;
    SceneObjectPool pool;
    touchEffectPoolHash.emplace(id, pool);
    // One copy under the controller to grow from; the pool makes more as splashes overlap.
    if (effectTemplate) pool.AddNew(effectTemplate, transform());
    return pool;
}

void GameController::addTouchEffect(BoxBase* box, engine::Vector3 localPosition, int animIndex,
                                    engine::GameObject* effectTemplate) {
    if (!SettingController::IsShowNoteSplash()) return;
    engine::GameObject* chosen = effectTemplate;
    if (!chosen)
        if (const MapData* map = mapData.get()) chosen = map->tapEffect.get();
    if (!chosen) chosen = touchEffectPrefab.get();
    if (!chosen) return;
    SceneObjectPool pool = GetTouchEffectPool(chosen);
    engine::GameObject* splash = pool.Get();
    if (!splash) return;
    splash->transform()->setLocalPosition(localPosition);
    if (TouchEffect* effect = splash->GetComponent<TouchEffect>()) {
        effect->SetEffectDirection(IsTouchEffectFlipped(box));
        effect->Play(animIndex);
        pool.ReturnAfter(splash, effect->time);
    }
}

// ================================================================ note delay

void GameController::LoadNoteTimeDelayConfig() {
    std::string output;
    if (GameSettings::ADJUST_LATENCY_ENABLE >= 1) {
        const bool bluetooth = AudioDeviceChecker::IsBluetoothAudioConnected();
        engine::Debug::Log(std::string("isConnectedBluetooth : ") + (bluetooth ? "True" : "False"));
        if (bluetooth) output = kBluetoothOutput;
    }
    timeNoteDelay = SettingController::GetTimeNoteDelay(output);
    // The playback clock subtracts it from every music time; nothing else adds it again.
    engine::PlaybackClock::Get().SetNoteDelay(output, timeNoteDelay / 1000.0);
}
