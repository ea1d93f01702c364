/*
 * Drives one stage character: it turns notes, misses and beats into animator triggers and states,
 * and manages the sprite's tint, place and drawing order. Awake finds the animator and renderer
 * and settles whether the character idles by alternating two dance clips. A named animation blocks
 * poses and idling until it ends or the object is disabled, a held note makes Update repeat its
 * start pose, and the last tempo seen decides when the idle speed is worked out again. The tint is
 * stored apart from the sprite, so a later pose or idle beat can undo a miss colour.
 */
#include "gameplay/stage/Character.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIFormat.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "songs/BoxBaseData.h"
#include "songs/MusicController.h"
#include "songs/PianoSoundController.h"

namespace {

engine::Color ToColor(const RiloColor& c) { return {c.r, c.g, c.b, c.a}; }

// The child of `t` (itself excluded) named `name`, searched depth first.
engine::Transform* FindNamedChild(engine::Transform* t, const std::string& name) {
    // Each child is tested before its own descendants, and a whole branch is searched before the
    // next sibling, so a deep match in an early branch wins over a direct child further on.
    for (engine::Transform* child : t->children()) {
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = FindNamedChild(child, name)) return found;
    }
    return nullptr;
}

// A held pose is re-triggered after this share of a step, times the character's singDuration.
constexpr float LONG_NOTE_RETRIGGER_STEPS = 0.33f;

}  // namespace

// ---------------------------------------------------------------- creation

void Character::Awake() {
    // An animator that is already assigned is kept; the search runs only when there is none.
    if (!animator) FetchAnimator();
    // The object's own renderer, else the child "sprite", else the first among the children.
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        if (engine::Transform* named = FindNamedChild(transform(), "sprite"))
            sprite = named->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    spriteRenderer = sprite;
    // Without a renderer the rest is skipped: the tint, the dance check and the icon lists stay as
    // they were.
    if (!sprite) return;
    // SetSpriteColorToTint does nothing without a stored tint, so a default one is made here;
    // otherwise a miss colour would have nothing to return to.
    if (!color) color = std::make_shared<RiloColor>();
    sprite->color = ToColor(*color);
    sprite->setEnabled(GameSettings::SHOW_CHARACTER_LEVEL > 0);
    // Both clips must exist under the current suffix. With only one of them, Idle uses its trigger
    // instead of alternating.
    danceIdle = HasClip("danceLeft" + idleSuffix) && HasClip("danceRight" + idleSuffix);
    PrepareCharacterIcon();
}

// Fills the gaps in the icon set from what is there, and leaves authored values alone. The order
// matters: the full list must be filled before the single icon is added to iconAnimated. Otherwise
// a character with one icon and a separate iconFull would get the small icon in its full list.
void Character::PrepareCharacterIcon() {
    if (!iconFull) iconFull = icon;
    if (iconFullAnimated.empty()) {
        if (!iconAnimated.empty())
            iconFullAnimated = iconAnimated;
        else if (iconFull)
            iconFullAnimated.push_back(iconFull);
    }
    if (iconAnimated.empty() && icon) iconAnimated.push_back(icon);
    if (iconDieAnimated.empty() && iconDie) iconDieAnimated.push_back(iconDie);
}

void Character::FetchAnimator() {
    engine::Animator* own = GetComponent<engine::Animator>();
    animator = own ? own : GetComponentInChildren<engine::Animator>(true);
}

void Character::LoadSpriteRenderer() {
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite)
        if (engine::Transform* named = FindNamedChild(transform(), "sprite"))
            sprite = named->gameObject()->GetComponent<engine::SpriteRenderer>();
    spriteRenderer = sprite;
}

void Character::ResetSpritePosition() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    // A sprite on the object itself is the character's own place, which this must not move.
    if (!sprite || sprite->gameObject() == gameObject()) return;
    sprite->transform()->setLocalPosition(engine::Vector3::zero());
}

// ---------------------------------------------------------------- directions and sides

int Character::MapDirection(int direction) const {
    // The swap mirrors the outer lanes of both groups of four, 0 with 3 and 4 with 7, and leaves
    // 1, 2, 5 and 6 alone. Applying it twice gives the direction back, so callers must map a
    // direction exactly once, when building the trigger name.
    if (!isSwapCharacter) return direction;
    switch (direction) {
        case 0: return 3;
        case 3: return 0;
        case 4: return 7;
        case 7: return 4;
        default: return direction;
    }
}

// A character standing on the side its prefab was not made for has its outer directions exchanged:
// a hero prefab swaps as Opponent but not as Hero, and any other prefab the reverse. A Partner is
// not swapped.
void Character::SetSwapDirection(CharacterRole side) {
    switch (side) {
        case CharacterRole::Opponent: isSwapCharacter = isHeroPrefab; break;
        case CharacterRole::Hero: isSwapCharacter = !isHeroPrefab; break;
        case CharacterRole::Partner: isSwapCharacter = false; break;
    }
}

// ---------------------------------------------------------------- poses

bool Character::HasParameter(const std::string& name) const {
    return UIFormat::HasAnimatorParameter(name, animator.get());
}

void Character::SetTriggerIfPresent(const std::string& name) {
    if (HasParameter(name)) animator->SetTrigger(name);
}

void Character::ResetTriggerIfPresent(const std::string& name) {
    if (HasParameter(name)) animator->ResetTrigger(name);
}

// Plays the short pose for a direction and ends any hold, so Update stops repeating the long pose.
// Ignored while a named animation runs.
void Character::Sing(int direction) {
    if (isPlayingNamedAnimation) return;
    isHoldingLongNote = false;
    const std::string trigger = "Sing" + std::to_string(MapDirection(direction));
    if (HasParameter(trigger)) {
        animator->SetTrigger(trigger);
    } else if (direction > 3) {
        // An alternative direction without its own trigger falls back to its base lane: 6 & 3 is
        // 2, so a missing Sing6 becomes Sing2. The unmapped direction is passed on because the
        // inner call maps it itself. It also restores the tint, hence the return. The result is at
        // most 3, so this recurses only once.
        Sing(direction & 3);
        return;
    }
    SetSpriteColorToTint();
}

void Character::SingLongStart(int direction) {
    if (isPlayingNamedAnimation) return;
    // Start and end triggers still pending from an earlier hold are cleared first, so that they
    // cannot fire after the new one.
    ResetLongNoteTriggers();
    // The direction is kept unmapped, because Update hands it back to this method, which maps it
    // again on each repeat.
    longNoteDirection = direction;
    longNoteTimer = 0.0f;
    isHoldingLongNote = true;
    const std::string trigger = "SingLongStart" + std::to_string(MapDirection(direction));
    if (HasParameter(trigger))
        animator->SetTrigger(trigger);
    else if (direction > 3)
        SetTriggerIfPresent("SingLongStart" + std::to_string(MapDirection(direction & 3)));
    SetSpriteColorToTint();
}

// Releases the held pose. Clearing isHoldingLongNote is what stops Update from starting the pose
// again; the tint is left as it is.
void Character::SingLongEnd(int direction) {
    if (isPlayingNamedAnimation) return;
    ResetLongNoteTriggers();
    isHoldingLongNote = false;
    const std::string trigger = "SingLongEnd" + std::to_string(MapDirection(direction));
    if (HasParameter(trigger))
        animator->SetTrigger(trigger);
    else if (direction > 3)
        SetTriggerIfPresent("SingLongEnd" + std::to_string(MapDirection(direction & 3)));
}

void Character::MissNote(int direction) {
    if (isPlayingNamedAnimation) return;
    isHoldingLongNote = false;
    // No fallback of the alternative directions for the miss pose.
    SetTriggerIfPresent("MissNote" + std::to_string(MapDirection(direction)));
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    // The miss colour replaces only red, green and blue. Alpha comes from the stored tint, so a
    // half transparent character stays half transparent when it misses.
    const float alpha = color ? color->a : sprite->color.a;
    SetSpriteColor({colorChangeWhenMiss.r, colorChangeWhenMiss.g, colorChangeWhenMiss.b, alpha});
}

void Character::ResetLongNoteTriggers() {
    // All eight numbers are cleared without mapping, so the result is the same whether or not the
    // character is swapped.
    for (int d = 0; d < 8; ++d) {
        ResetTriggerIfPresent("SingLongStart" + std::to_string(d));
        ResetTriggerIfPresent("SingLongEnd" + std::to_string(d));
    }
    longNoteTimer = 0.0f;
}

void Character::ResetSingTriggers() {
    ResetLongNoteTriggers();
    for (const char* name : {"Sing0", "Sing1", "Sing2", "Sing3", "Idle"}) ResetTriggerIfPresent(name);
}

// Gives 0 while there is no running game or no music; Update reads that as no repeat at all.
float Character::CurrentStepLength() {
    GameController* game = GameController::THIS.get();
    MusicController* music = game ? game->musicController.get() : nullptr;
    return music ? music->stepLength() : 0.0f;
}

void Character::Update() {
    if (!isHoldingLongNote) return;
    // The timer advances even when no step length is known yet, so the repeat can come at once
    // when one appears.
    longNoteTimer += engine::Time::deltaTime();
    // With a step of 0.125 s and a singDuration of 4, the period is 0.125 x 0.33 x 4 = 0.165 s,
    // and the pose starts again in the first frame past that.
    const float period = CurrentStepLength() * LONG_NOTE_RETRIGGER_STEPS * singDuration;
    if (period <= 0.0f) return;
    if (longNoteTimer > period) {
        longNoteTimer = 0.0f;
        SingLongStart(longNoteDirection);
    }
}

// ---------------------------------------------------------------- named animations

bool Character::HasClip(const std::string& name) const {
    const engine::Animator* a = animator.get();
    if (!a) return false;
    for (const engine::AnimationClip& clip : a->animationClips())
        if (clip.name == name) return true;
    return false;
}

void Character::PlayAnimationByName(const std::string& name) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    engine::Animator* a = animator.get();
    if (!a) return;
    // The clips are searched twice so that an exact name wins over an earlier clip that merely
    // contains it.
    const std::vector<engine::AnimationClip> clips = a->animationClips();
    auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.name == name; });
    if (found == clips.end())
        found = std::find_if(clips.begin(), clips.end(),
                             [&](const auto& c) { return c.name.find(name) != std::string::npos; });
    // An unknown name leaves before any state changes; setting the flag first would block the
    // poses with no timer to release them.
    if (found == clips.end()) return;
    isPlayingNamedAnimation = true;
    isHoldingLongNote = false;
    // Pending pose triggers are dropped before the state starts, since one left set could pull the
    // animator out of it.
    ResetSingTriggers();
    a->Play(name);
    // Only the latest named animation ends the block.
    if (namedAnimationEnd_) StopCoroutine(namedAnimationEnd_);
    namedAnimationEnd_ = StartCoroutine(DelayedAction::DelayCall(found->length, [this] { OnNamedAnimationEnd(); }));
}

void Character::PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (clip) PlayAnimationByName(clip->name);
}

void Character::ChangeAnimator(std::shared_ptr<const engine::AnimatorController> controller) {
    if (engine::Animator* a = animator.get()) a->SetController(std::move(controller));
}

// Clears the block so that a character disabled in the middle of a named animation can sing and
// idle when it is enabled again.
void Character::OnDisable() { isPlayingNamedAnimation = false; }

// ---------------------------------------------------------------- beats

void Character::Tick(int bpm) {
    GameController* game = GameController::THIS.get();
    if (danceEveryNumBeats == 1 || !game) {
        Idle(bpm);
        return;
    }
    // Here the interval is not 1, so anything below 2 is zero or negative: the character does not
    // idle on beats. The check also keeps zero out of the remainder below.
    if (danceEveryNumBeats < 2) return;
    const MusicController* music = game->musicController.get();
    const int beat = music ? music->beatIndex : 0;
    // An interval of 2 idles on beats 0, 2, 4 and so on. Without music the beat counts as 0, so
    // every tick idles.
    if (beat % danceEveryNumBeats == 0) Idle(bpm);
}

void Character::Idle(int bpm) {
    // The flag is tested here as in the pose methods, so a beat cannot interrupt a named
    // animation.
    if (isPlayingNamedAnimation || !spriteRenderer) return;
    engine::Animator* a = animator.get();
    const std::string left = "danceLeft" + idleSuffix;
    const std::string right = "danceRight" + idleSuffix;
    const std::string state = a ? a->currentState() : std::string();
    // The dance steps are played directly only from a dance state or idle_stop. In any other
    // state, such as a sing pose, the idle trigger is set instead and the animator's own
    // transitions decide when to leave.
    if (danceIdle && a && (state == left || state == right || state == "idle_stop")) {
        // With danced false the right step plays first, then left, then right again.
        a->Play(danced ? left : right);
        danced = !danced;
    } else {
        SetTriggerIfPresent("Idle" + idleSuffix);
    }
    UpdateIdleSpeed(static_cast<float>(bpm));
    SetSpriteColorToTint();
}

void Character::UpdateIdleSpeed(float bpm) {
    // Idle calls this on each beat it acts on, so an unchanged tempo leaves at once. A tempo of
    // zero or less would make the beat length below meaningless.
    if (bpm == currentBpm || bpm <= 0.0f) return;
    const float beat = 60.0f / bpm;
    // The clip is fitted to the beat: at 120 bpm a beat is 0.5 s, so a 1 s clip with scale 1 needs
    // speed 2. Spread over an interval of 2 beats, idleSpeed becomes 1.
    const float speed = idleClip ? idleClip->length * idleSpeedScale / beat : idleSpeedScale;
    // A dancer steps once per beat for the usual two: halved at the first tempo only, so a
    // later tempo change does not halve it down to 0 (which would stop the dance).
    if (danceIdle && currentBpm == 0.0f) danceEveryNumBeats /= 2;
    if (danceEveryNumBeats != 0) {
        idleSpeed = speed / static_cast<float>(danceEveryNumBeats);
        if (HasParameter("IdleSpeed")) animator->SetFloat("IdleSpeed", idleSpeed);
    }
    for (int d = 0; d < 8; ++d) {
        const std::string name = "SingLongSpeed" + std::to_string(d);
        // The clip list may be shorter than eight or have empty entries; those directions keep
        // their speed. The others are set so that the clip lasts one beat.
        if (d < static_cast<int>(singLongClip.size()) && singLongClip[d] && HasParameter(name))
            animator->SetFloat(name, singLongClip[d]->length / beat);
    }
    // Stored last, because the halving above must still see the 0 that marks the first tempo.
    currentBpm = bpm;
}

// ---------------------------------------------------------------- colour and drawing order

void Character::SetSpriteColor(engine::Color c) {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (sprite) sprite->color = c;
}

void Character::SetSpriteColorToTint() {
    if (color) SetSpriteColor(ToColor(*color));
}

void Character::SetColor(const RiloColor& newColor) {
    // The new tint is stored even without a renderer, and before any fade, so later poses return
    // to the new colour.
    color = std::make_shared<RiloColor>(newColor);
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    if (newColor.time <= 0.0f) {
        SetSpriteColor(ToColor(newColor));
        return;
    }
    // The character itself serves as the tween id, so a fade still running from an earlier call
    // ends before the new one writes to the same sprite.
    engine::Tween::KillById(this);
    engine::Tweens::ColorTo(sprite, ToColor(newColor), newColor.time)->SetId(this);
}

float Character::GetAlpha() const {
    const engine::SpriteRenderer* sprite = spriteRenderer.get();
    return sprite ? sprite->color.a : 1.0f;
}

void Character::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->color.a = alpha;
}

int Character::GetSortingOrder() const {
    const engine::SpriteRenderer* sprite = spriteRenderer.get();
    return sprite ? sprite->sortingOrder : 0;
}

void Character::SetSortingOrder(int order) {
    // The renderer is looked up on demand, so the order can be set before Awake has found it.
    if (!spriteRenderer) LoadSpriteRenderer();
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->sortingOrder = order;
}

// ---------------------------------------------------------------- positions

engine::Vector3 Character::GetCenterPosition() const {
    const engine::SpriteRenderer* sprite = spriteRenderer.get();
    return sprite ? sprite->boundsCenter() : transform()->position();
}

engine::Vector3 Character::GetTopPosition() const {
    const engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return transform()->position();
    // Half the sprite's height above its centre: with the centre at y 1 and a height of 4, the top
    // is at y 3 and the bottom at y -1.
    return GetCenterPosition() + engine::Vector3{0.0f, sprite->boundsSize().y / 2.0f, 0.0f};
}

engine::Vector3 Character::GetBottomPosition() const {
    const engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return transform()->position();
    return GetCenterPosition() - engine::Vector3{0.0f, sprite->boundsSize().y / 2.0f, 0.0f};
}

engine::Vector3 Character::GetLeftPosition() const {
    if (!spriteRenderer) return transform()->position();
    // The sideways points lie offsetShowCam from the centre, whatever the sprite's width.
    return GetCenterPosition() - engine::Vector3{offsetShowCam, 0.0f, 0.0f};
}

engine::Vector3 Character::GetRightPosition() const {
    if (!spriteRenderer) return transform()->position();
    return GetCenterPosition() + engine::Vector3{offsetShowCam, 0.0f, 0.0f};
}

engine::Vector3 Character::GetFootPosition() const {
    const engine::Transform* foot = footTranform.get();
    return foot ? foot->position() : transform()->position();
}

engine::Vector3 Character::GetFocusScale() const {
    return focusCameraTranform ? engine::Vector3::one() * focusScaleFactor : engine::Vector3::one();
}

void Character::SetPosition(engine::Vector3 position) {
    // Places the foot, not the origin, on the target by moving the object by the foot's distance
    // to it. With the origin at y 0, the foot at y -2 and a target of y 1, the object moves up 3.
    // Without a foot transform this is a plain move.
    transform()->setPosition(transform()->position() + (position - GetFootPosition()));
}

void Character::SetPosition(const Character* other) {
    if (!other) return;
    transform()->setPosition(transform()->position() + (other->GetFootPosition() - GetFootPosition()));
}

void Character::SetFootTransform(engine::Transform* foot) {
    if (!foot) return;
    // When this character already has a foot and the given one shares this character's parent,
    // only the local position is taken over and nothing is created.
    if (footTranform && foot->parent() == transform()->parent()) {
        footTranform->setLocalPosition(foot->localPosition());
        return;
    }
    engine::Transform* own = transform()->Find("foot");
    if (!own) {
        // The given foot is cloned under this character rather than adopted, so it stays with its
        // owner. The copy is named "foot" so that the next call finds it instead of cloning again.
        engine::GameObject* copy = engine::Instantiate(foot->gameObject(), transform());
        if (!copy) return;
        copy->setName("foot");
        own = copy->transform();
    }
    footTranform = own;
    own->setLocalPosition(foot->localPosition());
}

// ---------------------------------------------------------------- names

int Character::GetCharacterType(const std::string& name) {
    const std::string n = GetCharacterName(name);
    if (n == "gf" || n == "partner") return 2;
    if (n == "dad" || n == "opponent") return 1;
    int value = 0;
    const char* end = n.data() + n.size();
    const auto [ptr, ec] = std::from_chars(n.data(), end, value);
    // The whole name must be a number that fits an int: "2" gives 2, while "2b", an overflowing
    // number or an empty name gives 0, as does any other unknown name. " Dad " is trimmed and
    // lowered first and gives 1.
    if (ec == std::errc() && ptr == end && !n.empty()) return value;
    return 0;
}

std::string Character::GetCharacterName(const std::string& name) {
    // The character is taken as unsigned because isspace and tolower are undefined for negative
    // values other than EOF, which bytes outside ASCII can be where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(name.begin(), name.end(), blank);
    auto last = std::find_if_not(name.rbegin(), name.rend(), blank).base();
    // For a name of blanks only, first reaches the end and last the beginning, so the comparison
    // yields an empty string instead of an invalid range.
    std::string out = first < last ? std::string(first, last) : std::string();
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ---------------------------------------------------------------- voice

std::string Character::SingerName() const { return gameObject() ? gameObject()->name() : std::string("(none)"); }

bool Character::IsVoiceEnabled() const {
    // Voice data is required even when the voice is forced; forcing only overrides the setting of
    // the character resource.
    if (!HasVoiceData()) return false;
    return forceVoice || (characterResource && characterResource->IsVoiceEnabled());
}

void Character::InitSoundFont(LevelData& voiceChart, bool force) {
    // Stored before the data check, so the choice is kept even if nothing is built.
    forceVoice = force;
    if (!HasVoiceData()) return;
    // Built once per play, tuned to the chart's player notes by whole octaves.
    SoundFontData = std::make_shared<::SoundFontData>(SoundFontClip, SoundFontTextAsset, soundFontSampleRate);
    SoundFontData->SetLevel(voiceChart);
    PianoSoundController::Instance()->sampleRate = soundFontSampleRate;
}

void Character::Sing(const BoxBaseData& note) {
    // Sounds the note instead of posing. The last argument folds the note id into 0 to 3, so id 6
    // passes 2.
    PianoSoundController::Instance()->PlaySound(note, this, note.note_id % 4);
}
