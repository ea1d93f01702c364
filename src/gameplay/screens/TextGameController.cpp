/*
 * Runs a word puzzle over the play: a word is drawn, its letters are shuffled onto tappable
 * labels, and the player must tap them in order before a timer ends. Play sets up a run and starts
 * the timer; taps arrive through TextGameLetter and OnLetterTapped, the timer's end through
 * OnTimerFinished, and a win, a wrong tap and a timeout all go through Close. The first child is
 * the overlay, and its active flag tells whether a game is open.
 */
#include "gameplay/screens/TextGameController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/TimeCountDown.h"
#include "gameplay/controller/GameController.h"

using nlohmann::json;

std::vector<TextGameTextList> ReadTextGamePools(const std::string& text, std::string* error) {
    std::vector<TextGameTextList> pools;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an array and so
    // takes the error path below.
    const json data = json::parse(text, nullptr, false);
    if (!data.is_array()) {
        if (error) *error = "the word pools are not a JSON array";
        return pools;
    }
    for (const json& entry : data) {
        if (!entry.is_object()) continue;
        TextGameTextList pool;
        if (auto it = entry.find("time"); it != entry.end() && it->is_number()) pool.time = it->get<float>();
        if (auto it = entry.find("percent"); it != entry.end() && it->is_number()) pool.percent = it->get<float>();
        if (auto it = entry.find("listText"); it != entry.end() && it->is_array())
            for (const json& w : *it)
                if (w.is_string()) pool.listText.push_back(w.get<std::string>());
        pools.push_back(std::move(pool));
    }
    return pools;
}

void TextGameController::Awake() {
    ins = this;
    if (dataConfigAsset) {
        std::string error;
        // The asset replaces whatever pools were set before. If it cannot be parsed the list ends
        // up empty, and RandomText then returns the fallback word.
        dataConfig = ReadTextGamePools(dataConfigAsset->text, &error);
        if (!error.empty()) GameLog::LogError("TextGameController: ", error);
    }
}

void TextGameController::Start() {
    ins = this;
    if (auto* canvas = GetComponent<engine::Canvas>())
        if (engine::Camera* camera = engine::Camera::main()) canvas->worldCamera = camera;
    if (GameController* game = GameController::THIS.get())
        if (engine::Transform* parent = game->transform()->parent()) {
            transform()->SetParent(parent, false);
            transform()->setLocalScale({1, 1, 1});
        }
}

void TextGameController::OnDestroy() {
    // Another instance may have taken ins since, and its claim must survive this one's end.
    if (ins.get() == this) ins = nullptr;
}

engine::GameObject* TextGameController::Overlay() const {
    engine::Transform* t = transform();
    return t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

bool TextGameController::isOpen() const {
    engine::GameObject* overlay = Overlay();
    return overlay && overlay->activeSelf();
}

// Draws a pool by weight among those whose time fits maxTime, then a word from it, and sets
// timeLimit on the way. The weights need not add up to 100. With weights 30 and 70 and r = 45, the
// first pool fails (45 < 30 is false), r drops to 15, and the second is taken (15 < 70).
std::string TextGameController::RandomText(int maxTime) {
    std::vector<const TextGameTextList*> candidates;
    float sum = 0.0f;
    for (const TextGameTextList& pool : dataConfig)
        if (pool.time <= static_cast<float>(maxTime)) {
            candidates.push_back(&pool);
            sum += pool.percent;
        }
    if (!candidates.empty()) {
        float r = engine::Random::Range(0.0f, sum);
        for (const TextGameTextList* pool : candidates) {
            if (r < pool->percent) {
                timeLimit = static_cast<int>(pool->time);
                // A pool without words is as if none was drawn.
                if (pool->listText.empty()) break;
                const int pick = engine::Random::Range(0, static_cast<int>(pool->listText.size()));
                return pool->listText[static_cast<std::size_t>(pick)];
            }
            r -= pool->percent;
        }
    }
    // Reached with no fitting pool, a drawn pool without words, or weights that are all 0, where r
    // < percent does not hold.
    timeLimit = FALLBACK_SECONDS;
    return FALLBACK_WORD;
}

std::vector<std::shared_ptr<engine::Sprite>> TextGameController::SpritesOf(char letter) const {
    // Matching is by the start of the sprite's name and is case-sensitive. List order is kept, so
    // Play sizes a slot by the first match in missingAlphaBet.
    const std::string prefix = letter == '?' ? std::string(QUESTION_SPRITE_PREFIX) : std::string(1, letter);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& sprite : missingAlphaBet)
        if (sprite && sprite->name.compare(0, prefix.size(), prefix) == 0) sprites.push_back(sprite);
    return sprites;
}

void TextGameController::Play(int maxTime) {
    // This must come first: it sets timeLimit, which the timer below is started with.
    word = RandomText(maxTime);
    if (engine::GameObject* overlay = Overlay()) overlay->SetActive(true);
    letterIndex = 0;
    // The callback compares its copy with run_, so the end of an older run cannot finish a newer
    // one.
    const int run = ++run_;
    if (TimeCountDown* timer = timeCountDown.get()) {
        engine::Ref<TextGameController> self(this);
        timer->StartRun(static_cast<float>(timeLimit),
                        [self, run](bool) {
                            TextGameController* game = self.get();
                            if (game && game->run_ == run) game->OnTimerFinished();
                        },
                        [](int) {});
    }
    word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
    // Every letter needs a slot and a button.
    const std::size_t room = std::min(missingTextList.size(), textList.size());
    // With 6 slots and 5 labels a word of 7 letters is cut to 5, which also keeps the indexing
    // below in range.
    if (word.size() > room) word.resize(room);

    // The previous word may have been longer, and its right taps hid the slots' first children, so
    // the slots are reset before the new word is laid out.
    for (const auto& ref : missingTextList)
        if (ImageAnimate* slot = ref.get()) {
            slot->gameObject()->SetActive(false);
            if (slot->transform()->childCount() > 0) slot->transform()->GetChild(0)->gameObject()->SetActive(true);
        }
    for (const auto& ref : textList)
        if (engine::Text* label = ref.get()) label->gameObject()->SetActive(false);

    for (std::size_t i = 0; i < word.size(); ++i) {
        if (ImageAnimate* slot = missingTextList[i].get()) {
            slot->gameObject()->SetActive(true);
            std::vector<std::shared_ptr<engine::Sprite>> sprites = SpritesOf(word[i]);
            // The slot keeps its height and takes the first sprite's proportions: height 100 with
            // a 60 by 120 sprite gives width 50. The height check avoids a division by zero.
            if (!sprites.empty() && sprites.front()->rect.height > 0)
                if (auto* rect = slot->GetComponent<engine::RectTransform>())
                    rect->sizeDelta.x = rect->sizeDelta.y * sprites.front()->rect.width / sprites.front()->rect.height;
            // A letter without sprites leaves its slot empty.
            slot->UpdateSpriteList(std::move(sprites));
        }
        if (engine::Text* label = textList[i].get()) label->gameObject()->SetActive(true);
    }

    // Letters are dealt out without replacement: from CAT, pick 1 puts A on the first label and
    // leaves CT for the next two.
    std::string rest = word;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(rest.size()));
        engine::Text* label = textList[i].get();
        if (label) {
            label->text = std::string(1, rest[static_cast<std::size_t>(pick)]);
            TextGameLetter* tap = label->GetComponent<TextGameLetter>();
            if (!tap) tap = label->gameObject()->AddComponent<TextGameLetter>();
            tap->game = this;
        }
        // Erased even when the label is null, so rest holds word.size() - i letters at each draw
        // and the range is never empty.
        rest.erase(static_cast<std::size_t>(pick), 1);
    }
    GameLog::Log("TextGameController: word of ", word.size(), " letters for ", timeLimit, " s");
}

void TextGameController::OnLetterTapped(engine::Text* letter) {
    if (!letter || !isOpen() || letterIndex >= static_cast<int>(word.size())) return;
    const auto index = static_cast<std::size_t>(letterIndex);
    // The text is compared, not the label, so in GOON either O is right for the second letter.
    if (letter->text == std::string(1, word[index])) {
        if (index < missingTextList.size())
            if (ImageAnimate* slot = missingTextList[index].get(); slot && slot->transform()->childCount() > 0)
                slot->transform()->GetChild(0)->gameObject()->SetActive(false);
        ++letterIndex;
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(LETTER_SOUND);
        letter->gameObject()->SetActive(false);
        onTrueText.Invoke();
        if (letterIndex >= static_cast<int>(word.size())) {
            // On success onClose is raised before onCompleteText; a wrong tap or a timeout raises
            // its own event first and closes after.
            Close();
            onCompleteText.Invoke();
        }
        return;
    }
    onWrongText.Invoke();
    Close();
}

void TextGameController::OnTimerFinished() {
    if (!isOpen()) return;
    onOutOfTime.Invoke();
    Close();
}

void TextGameController::Close() {
    // Raised before Stop, so a timer callback arriving from here on no longer matches and is
    // dropped.
    ++run_;
    if (TimeCountDown* timer = timeCountDown.get()) timer->Stop();
    if (engine::GameObject* overlay = Overlay()) overlay->SetActive(false);
    onClose.Invoke();
}

void TextGameLetter::OnPointerClick(const engine::PointerEventData& /*data*/) {
    if (TextGameController* controller = game.get()) controller->OnLetterTapped(GetComponent<engine::Text>());
}

void TextGameLetter::Update() {
    if (engine::Input::touchSupported() || !engine::Input::GetMouseButtonUp(0)) return;
    engine::Graphic* top = engine::EventSystem::RaycastTop(engine::Input::mousePosition());
    if (!top) return;
    // The topmost graphic may be a child of the label, so its parents are walked up to this
    // object.
    for (engine::Transform* t = top->transform(); t; t = t->parent())
        if (t == transform()) {
            OnPointerClick({});
            return;
        }
}

// ================================================================ prefab fields

namespace {

using namespace engine::fields;

void LoadTextGame(TextGameController& c, const json& j, engine::PrefabContext& ctx) {
    // The inline array is turned back into text so that one reader serves both it and the asset;
    // no error is reported here.
    if (auto it = j.find("dataConfig"); it != j.end()) c.dataConfig = ReadTextGamePools(it->dump());
    ReadResource(j, "dataConfigAsset", ctx, c.dataConfigAsset);
    ReadRef(j, "timeCountDown", ctx, c.timeCountDown);
    ReadResourceList(j, "missingAlphaBet", ctx, c.missingAlphaBet);
    ReadRefList(j, "missingTextList", ctx, c.missingTextList);
    ReadRefList(j, "textList", ctx, c.textList);
    ReadEvent(j, "onCompleteText", ctx, c.onCompleteText);
    ReadEvent(j, "onOutOfTime", ctx, c.onOutOfTime);
    ReadEvent(j, "onWrongText", ctx, c.onWrongText);
    ReadEvent(j, "onTrueText", ctx, c.onTrueText);
    ReadEvent(j, "onClose", ctx, c.onClose);
}

void LoadTextGameLetter(TextGameLetter& c, const json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "game", ctx, c.game);
}

}  // namespace

void RegisterTextGameTypes() {
    static const bool registered = [] {
        engine::FeatureRegistry::Component<TextGameController>("TextGameController", LoadTextGame);
        engine::FeatureRegistry::Component<TextGameLetter>("TextGameLetter", LoadTextGameLetter);
        // What a stage's events may call on it.
        engine::Messages::Register<TextGameController, int>("Play", &TextGameController::Play);
        engine::Messages::Register<TextGameController>("Close", &TextGameController::Close);
        return true;
    }();
    (void)registered;
}
