/*
 * Plays one hit label: the grade picks an object and a colour, then the presence of a container
 * decides between the full layout and the simple one. The full path fills the sprites, records
 * their heights and animates relative to those; its completion step puts heights and alpha back
 * before the object returns to the pool, so a reused object does not start faded or shifted. Both
 * paths go through ShowGrade, which leaves at most one of the four grade objects active.
 */
#include "frame/ui/TextScoreBonusEffect.h"

#include "engine/animation/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"
#include "frame/core/GameLog.h"
#include "frame/ui/SettingController.h"

using engine::GameObject;
using engine::Sequence;
using engine::Tweens;

namespace {

void SetY(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}

void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void TextScoreBonusEffect::Start() {
    // Only a list of exactly three places with a valid first one is extended. The extra place
    // comes from child index 3 of the same row, which gives a combo such as 1234 a place for its
    // last digit.
    if (numSprites.size() != 3 || !numSprites[0]) return;
    engine::Transform* row = numSprites[0]->transform()->parent();
    if (!row || row->childCount() <= 3) return;
    if (auto* fourth = row->GetChild(3)->gameObject()->GetComponent<engine::SpriteRenderer>())
        numSprites.emplace_back(fourth);
}

void TextScoreBonusEffect::PlayEffectByState(JudgeResult grade, const std::string& comboText,
                                             const std::string& mainTextValue, int sortingOrder) {
    switch (grade) {
        case JudgeResult::PERFECT:
            PlayTextEffect(gTextPerfect.get(), comboText, mainTextValue, colorEffectPerfect, sortingOrder);
            return;
        case JudgeResult::GOOD:
            PlayTextEffect(gTextGood.get(), comboText, mainTextValue, colorEffectGood, sortingOrder);
            return;
        case JudgeResult::COOL:
            PlayTextEffect(gTextCool.get(), comboText, mainTextValue, colorEffectCool, sortingOrder);
            return;
        case JudgeResult::BAD:
            PlayTextEffect(gTextBad.get(), comboText, mainTextValue, colorEffectBad, sortingOrder);
            return;
    }
}

void TextScoreBonusEffect::ShowGrade(GameObject* gradeObject, int sortingOrder) {
    // All four go off first, because a reused object may still have the grade of its last play
    // switched on.
    for (auto* g : {&gTextBad, &gTextCool, &gTextGood, &gTextPerfect}) SetActive(*g, false);
    // A template without this grade's object, or whose object has no picture, plays the rest.
    if (!gradeObject) {
        GameLog::LogError("TextScoreBonusEffect ", gameObject()->name(), ": no grade object to show");
        return;
    }
    gradeObject->SetActive(true);
    auto* r = gradeObject->GetComponent<engine::SpriteRenderer>();
    if (r) r->sortingOrder = sortingOrder;
    if (!r || !r->sprite)
        GameLog::LogError("TextScoreBonusEffect ", gameObject()->name(), ": grade object ", gradeObject->name(),
                          " has no picture");
}

void TextScoreBonusEffect::ShowDigits(const std::string& comboText, int sortingOrder) {
    // An empty text and "0" both mean no combo, so the places are switched off instead of showing
    // 000.
    if (comboText.empty() || comboText == "0") {
        for (auto& place : numSprites)
            if (place) place->gameObject()->SetActive(false);
        return;
    }
    std::string padded = comboText;
    // Zeros go in on the left up to three characters: "7" becomes 007 and "42" becomes 042, while
    // "1234" stays as it is.
    if (padded.size() < 3) padded.insert(0, 3 - padded.size(), '0');
    for (size_t i = 0; i < numSprites.size(); ++i) {
        engine::SpriteRenderer* place = numSprites[i].get();
        if (!place) continue;
        // With four places, a three-character text such as 042 leaves the fourth one off.
        if (i >= padded.size()) {
            place->gameObject()->SetActive(false);
            continue;
        }
        const int digit = padded[i] - '0';
        place->gameObject()->SetActive(true);
        // A character that is not a digit, or a digit without its image, shows an empty place.
        place->sprite = digit >= 0 && digit < static_cast<int>(numSpritesSource.size())
                            ? numSpritesSource[static_cast<size_t>(digit)]
                            : nullptr;
        if (!place->sprite)
            GameLog::LogError("TextScoreBonusEffect ", gameObject()->name(), ": no picture for '", padded[i],
                              "' in combo ", comboText);
        place->sortingOrder = sortingOrder;
    }
}

void TextScoreBonusEffect::PlayTextEffect(GameObject* gradeObject, const std::string& comboText,
                                          const std::string& mainTextValue, engine::Color color, int sortingOrder) {
    // The call picks the simple overload, which has no separate text line: a combo of 12 is shown
    // as "x12" and mainTextValue is not used.
    if (!container) {
        PlayTextEffect(gradeObject, "x" + comboText, color, sortingOrder);
        return;
    }
    container->SetActive(true);
    // The settings are read at each play, so a change made by the player shows from the next label
    // on.
    SetActive(ratingContainer, SettingController::IsShowRatingStatus());
    SetActive(comboContainer, SettingController::IsShowComboStatus());
    if (mainText) mainText->gameObject()->SetActive(SettingController::IsShowHUD());
    ShowGrade(gradeObject, sortingOrder);
    if (mainText) mainText->text = mainTextValue;
    ShowDigits(comboText, sortingOrder);
    if (mainText) mainText->transform()->setLocalScale({0.5f, 0.5f, 0});

    // The component itself is the id, so a play that starts before the last one has ended removes
    // the old sequence before a second one moves the same objects.
    Sequence::KillById(this);
    gTextEffect = gradeObject;
    gTextEffectRenderer = gradeObject ? gradeObject->GetComponent<engine::SpriteRenderer>() : nullptr;
    gTextEffPos = gradeObject ? gradeObject->transform()->localPosition().y : 0.0f;
    numSpritePos.clear();
    // A missing place still gets an entry (0), so that index i means the same place in
    // numSpritePos and in numSprites.
    for (auto& place : numSprites) numSpritePos.push_back(place ? place->transform()->localPosition().y : 0.0f);

    auto seq = Sequence::Create()->SetId(this)->SetLink(this);
    if (gradeObject) {
        // The two moves meet at 0.5 s: from a height of 1.0 the grade climbs to 1.3, then sinks to
        // 1.2 by 0.8 s. The fade starts with the second move and ends last, at 1.0 s.
        seq->Insert(0.0f, Tweens::LocalMoveY(gradeObject->transform(), gTextEffPos + 0.3f, 0.5f));
        seq->Insert(0.5f, Tweens::LocalMoveY(gradeObject->transform(), gTextEffPos + 0.2f, 0.3f));
        if (gTextEffectRenderer) seq->Insert(0.5f, Tweens::Fade(gTextEffectRenderer.get(), 0.0f, 0.5f));
    }
    for (size_t i = 0; i < numSprites.size(); ++i) {
        engine::SpriteRenderer* place = numSprites[i].get();
        if (!place) continue;
        // The digits make the same 0.3 climb in 0.2 s, wait until 0.5 s, then sink and fade
        // together with the grade.
        seq->Insert(0.0f, Tweens::LocalMoveY(place->transform(), numSpritePos[i] + 0.3f, 0.2f));
        seq->Insert(0.5f, Tweens::LocalMoveY(place->transform(), numSpritePos[i] + 0.2f, 0.3f));
        seq->Insert(0.5f, Tweens::Fade(place, 0.0f, 0.5f));
    }
    if (mainText) seq->Insert(0.5f, Tweens::Fade(mainText.get(), 0.0f, 0.5f));
    seq->OnComplete([this] { FinishFullPlay(); });
}

void TextScoreBonusEffect::FinishFullPlay() {
    SetActive(container, false);
    // The sequence ends 0.2 above the recorded height and at alpha 0. Without this reset, each
    // reuse would start higher than the one before and invisible.
    if (GameObject* g = gTextEffect.get()) SetY(g->transform(), gTextEffPos);
    if (gTextEffectRenderer) gTextEffectRenderer->color.a = 1;
    // Bounded by both lists, since they differ in length if a place is added after the heights
    // were recorded.
    for (size_t i = 0; i < numSprites.size() && i < numSpritePos.size(); ++i) {
        if (engine::SpriteRenderer* place = numSprites[i].get()) {
            SetY(place->transform(), numSpritePos[i]);
            place->color.a = 1;
        }
    }
    if (mainText) mainText->color.a = 1;
    // Comes last, so that the object is already hidden and back in its starting pose when the pool
    // receives it.
    ReturnToPool();
}

void TextScoreBonusEffect::PlayTextEffect(GameObject* gradeObject, const std::string& text, engine::Color color,
                                          int sortingOrder) {
    ShowGrade(gradeObject, sortingOrder);
    if (!mainText) return;
    mainText->text = text;
    // Assigning the whole colour also replaces the alpha, which the fade of an earlier play has
    // taken to 0.
    mainText->color = color;
    engine::Text* label = mainText.get();
    // The label is the id here, whereas the full layout uses the component; a new simple play thus
    // replaces the one still running on this label.
    Sequence::KillById(label);
    label->transform()->setLocalScale({0.5f, 0.5f, 0});
    engine::Ref<GameObject> grade(gradeObject);
    // Runs for 1.0 s in all: 0.1 s growing from half to full size, 0.5 s held, 0.4 s fading. The
    // grade object is not faded but switched off at the end, through a reference that is tested
    // first because the object may have gone by then.
    Sequence::Create()
        ->SetId(label)
        ->SetLink(this)
        ->Append(Tweens::Scale(label->transform(), {1, 1, 1}, 0.1f))
        ->AppendInterval(0.5f)
        ->Append(Tweens::Fade(label, 0.0f, 0.4f))
        ->OnComplete([grade] {
            if (grade) grade->SetActive(false);
        });
}

void TextScoreBonusEffect::Preview() {
    SetActive(container, true);
    if (gTextPerfect) {
        gTextPerfect->SetActive(true);
        if (auto* r = gTextPerfect->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 200;
    }
    // The test uses n before it is lowered, so four places give 3, 2, 1, 0 and an empty list skips
    // the loop; the unsigned index is never used after wrapping. Place n shows image n.
    for (size_t n = numSprites.size(); n-- > 0;) {
        engine::SpriteRenderer* place = numSprites[n].get();
        if (!place) continue;
        place->gameObject()->SetActive(true);
        place->sprite = n < numSpritesSource.size() ? numSpritesSource[n] : nullptr;
        place->sortingOrder = 200;
    }
}
