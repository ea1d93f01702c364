/*
 * Carries out typed console commands that change progress, coins, stored time and cosmetics for
 * testing. Start hides the test objects and, where FOURLANE_DEBUG_CONSOLE is defined, ties the
 * command words to this list; without the macro the handlers remain but no word is registered. The
 * words are shared by all lists while each binding points at one of them, which is why OnDestroy
 * passes them on or removes them. The handlers write through static stores and singletons, so it
 * hardly matters which list serves a command.
 */
#include "menus/DebugList.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "engine/platform/DebugLogConsole.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/World.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/core/TimeStampHelper.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"

namespace {

// Two or four digits at a fixed place.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& out) {
    // The text must reach at + count, since nothing here checks its length; ParseTime does so
    // first. Reading "2024" takes out through 2, 20, 202 and 2024. On false, out may hold the
    // digits read so far.
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// A float as the store would print it (0 -> "0", 1.5 -> "1.5").
std::string FloatText(float value) {
    // The stream's default precision keeps six significant digits, so 1234567 prints as
    // 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

// Marks every item of a list as unlocked under one prefix. idOf extracts the id, which lets the
// same loop serve lists of plain records and lists of shared pointers.
template <class List, class IdOf>
void UnlockEach(const List& items, const std::string& prefix, IdOf idOf) {
    for (const auto& item : items) PlayerProgressStore::SetCharacterUnlocked(prefix, idOf(item), 1);
}

}  // namespace

const std::vector<std::string>& DebugList::CommandWords() {
    // Must name the same words as RegisterCommands: OnDestroy removes by this list, so a word
    // added only there would stay in the console after the last list is gone.
    static const std::vector<std::string> words = {"kc", "uw", "un", "sc", "uac", "dct", "drt", "dsc", "dgpp", "duac"};
    return words;
}

void DebugList::Start() {
    for (auto& object : listTestObjects)
        if (engine::GameObject* go = object.get()) go->SetActive(false);
    RegisterCommands();
}

void DebugList::OnDestroy() {
#ifdef FOURLANE_DEBUG_CONSOLE
    // A list that never registered owns no words, so its end must not disturb those of another.
    if (!registered_) return;
    // Another live list takes the commands over; without one they go.
    for (DebugList* other : engine::FindObjectsOfType<DebugList>())
        if (other != this && other->registered_) {
            // Registering again binds the words to the other list's own Ref. The return then keeps
            // the removal below from taking them away from it.
            other->RegisterCommands();
            return;
        }
    for (const std::string& word : CommandWords()) engine::DebugLogConsole::RemoveCommand(word);
#endif
}

void DebugList::RegisterCommands() {
#ifdef FOURLANE_DEBUG_CONSOLE
    using Console = engine::DebugLogConsole;
    engine::Ref<DebugList> self(this);
    // Wraps a member function as a console callback. The Ref is resolved at each call, so a
    // command typed after the list is gone does nothing.
    auto onInt = [self](void (DebugList::*op)(int)) {
        return std::function<void(int)>([self, op](int v) {
            if (DebugList* d = self.get()) (d->*op)(v);
        });
    };
    auto onNone = [self](void (DebugList::*op)()) {
        return std::function<void()>([self, op] {
            if (DebugList* d = self.get()) (d->*op)();
        });
    };
    Console::AddCommand("kc", "Khong chet", onInt(&DebugList::NotDie));
    Console::AddCommand("uw", "Unlock Story Mode", onInt(&DebugList::UnlockStoryModeWeek));
    Console::AddCommand("un", "Unlock Note Up Mode", onInt(&DebugList::UnlockNoteUpModeWeek));
    Console::AddCommand("sc", "Swap Character", onNone(&DebugList::SwapCharacter));
    Console::AddCommand("uac", "Unlock all Challenge", onNone(&DebugList::UnlockAllChallenge));
    Console::AddCommand("dct", "Debug Change Time", std::function<void(const std::string&)>([self](const std::string& t) {
                            if (DebugList* d = self.get()) d->DebugChangeTime(t);
                        }));
    Console::AddCommand("drt", "Debug Reset Time", onNone(&DebugList::DebugResetTime));
    Console::AddCommand("dsc", "Debug Set Player Coin", onInt(&DebugList::DebugSetPlayerCoin));
    Console::AddCommand("dgpp", "Debug Get PlayerPref",
                        std::function<void(const std::string&)>([self](const std::string& key) {
                            if (DebugList* d = self.get()) d->DebugGetPlayerPrefInfo(key);
                        }));
    Console::AddCommand("duac", "Debug Unlock All Character", onInt(&DebugList::DebugUnlockAllCharacter));
    registered_ = true;
    // Comes last so that queued lines find all the words above bound and the list already marked
    // as registered.
    Console::RunQueuedLines();
#endif
}

// Zero counts as on: "kc 0" and "kc 1" both set the flag, and only a negative number such as -1
// clears it.
void DebugList::NotDie(int value) { GameController::notDie = value >= 0; }

// Completes and unlocks weeks 0 to n inclusive, so n = 2 covers 0, 1 and 2, while a negative n
// does nothing. Weeks are matched by their week number, not their position in weeksInfo, and the
// inner break takes only the first entry with that number. Numbers without an entry are passed
// over.
void DebugList::UnlockWeeks(int n, GameMode mode) {
    const LevelController* level = LevelController::ins;
    for (int i = 0; i <= n; ++i) {
        if (!level) break;
        for (const WeekInfo& week : level->weeksInfo)
            if (week.week == i) {
                PlayerProgressStore::SetWeekCompleted(mode, week.weekId, 1);
                PlayerProgressStore::SetWeekUnlocked(mode, week.weekId, 1);
                break;
            }
    }
}

void DebugList::UnlockStoryModeWeek(int n) {
    // The event progress is stored even when there is no LevelController; in that case UnlockWeeks
    // changes nothing.
    StoreRegistry::Instance->GetProfileStore()->SetEventWeekUnlocked(n);
    UnlockWeeks(n, GameMode::StoryMode);
}

void DebugList::UnlockNoteUpModeWeek(int n) {
    StoreRegistry::Instance->GetProfileStore()->SetEventNoteUpWeekUnlocked(n);
    UnlockWeeks(n, GameMode::StoryModeNoteUp);
}

void DebugList::SwapCharacter() {
    LevelController* level = LevelController::ins;
    if (!level) return;
    // The flag flips whether or not a game is running. The map is swapped on the spot only if the
    // current controller really is a GameController with a map, hence the cast and the null tests.
    level->isSwapCharacter = !level->isSwapCharacter;
    if (GameStatic* statics = GameStatic::ins)
        if (GameController* game = dynamic_cast<GameController*>(statics->gameController.get()))
            if (MapData* map = game->mapData.get()) map->SwapCharacter();
}

void DebugList::UnlockAllChallenge() { StoreRegistry::Instance->GetChallengeStore()->UnlockAll(); }

// The length test stands first because the separator tests and Digits index the text directly;
// with exactly 19 characters every position used is in range.
std::optional<GameDateTime> DebugList::ParseTime(const std::string& text) {
    // dd/MM/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int day, month, year, hours, minutes, seconds;
    // Evaluation stops at the first bad field and leaves the later numbers unset, so none of them
    // may be read before this test has passed.
    if (!Digits(text, 0, 2, day) || !Digits(text, 3, 2, month) || !Digits(text, 6, 4, year) ||
        !Digits(text, 11, 2, hours) || !Digits(text, 14, 2, minutes) || !Digits(text, 17, 2, seconds))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years: 29/02/2024 passes, 29/02/2023 does not. Year 0 is
    // valid to chrono and needs its own test. The check must precede the conversion to days, which
    // expects a valid date.
    if (year < 1 || !date.ok() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // Local days carry no time zone, so the typed time is taken as it stands. Counting starts at
    // 01/01/1970: "02/01/1970 01:00:00" becomes 24 + 1 = 25 hours.
    const local_days days{date};
    return GameDateTime{duration_cast<DateTicks>(days.time_since_epoch() + std::chrono::hours{hours} +
                                                 std::chrono::minutes{minutes} + std::chrono::seconds{seconds})};
}

// Text that does not parse is logged and leaves the saved time untouched. The console binding
// drops the result, so the log line is what tells the person typing.
bool DebugList::DebugChangeTime(const std::string& time) {
    const std::optional<GameDateTime> moment = ParseTime(time);
    if (!moment) {
        engine::Debug::LogError("dct: '" + engine::Debug::Printable(time) + "' does not match " + TimePattern);
        return false;
    }
    TimeStampHelper::SaveElapsed(*moment);
    return true;
}

void DebugList::DebugResetTime() { TimeStampHelper::Clear(); }

void DebugList::DebugSetPlayerCoin(int coins) { PlayerProgressStore::SetCoins(coins); }

void DebugList::DebugGetPlayerPrefInfo(const std::string& key) {
    // The type behind a key is not known here, so it is read all three ways. A 0 or an empty text
    // may be just the fallback passed to the getter.
    engine::Debug::Log("(int)" + key + "=" + std::to_string(engine::PlayerPrefs::GetInt(key, 0)));
    engine::Debug::Log("(float)" + key + "=" + FloatText(engine::PlayerPrefs::GetFloat(key, 0.0f)));
    engine::Debug::Log("(string)" + key + "=" + engine::PlayerPrefs::GetString(key, ""));
}

void DebugList::DebugUnlockAllCharacter(int category) {
    auto characterId = [](const CharacterResource& c) { return c.id; };
    // Serves cases 6 to 9, whose items all convert to a CustomObjectResource pointer; the null
    // test keeps an empty entry from being dereferenced.
    auto cosmeticId = [](const std::shared_ptr<CustomObjectResource>& c) { return c ? c->Id() : std::string(); };
    auto noteThemeId = [](const NoteThemeDataResource& c) { return c.id; };
    auto songId = [](const std::shared_ptr<Song>& s) { return s ? s->id : std::string(); };
    const LevelController* level = LevelController::ins;
    // A named empty list gives the reference below something lasting to bind to, without copying
    // the catalogue. When the level or its song data is absent, cases 4 and 5 unlock nothing but
    // still log their line.
    const std::vector<std::shared_ptr<Song>> noSongs;
    const std::vector<std::shared_ptr<Song>>& songs = level && level->songData ? level->songData->listSong : noSongs;
    // The number typed after "duac" picks one category, so "duac 7" unlocks the touch effects. Any
    // number outside 0 to 9 is ignored without a log line.
    switch (category) {
        case 0:
            UnlockEach(SelectedCharacterResource::Instance()->heroes->Resources(), CharacterResourceCollection::HERO_PREFIX,
                       characterId);
            engine::Debug::Log("Unlock all hero character");
            break;
        case 1:
            UnlockEach(SelectedCharacterResource::Instance()->partners->Resources(),
                       CharacterResourceCollection::PARTNER_PREFIX, characterId);
            engine::Debug::Log("Unlock all partner character");
            break;
        case 2:
            UnlockEach(SelectedCharacterResource::Instance()->opponents->Resources(), CharacterResourceCollection::OP_PREFIX,
                       characterId);
            engine::Debug::Log("Unlock all OP character");
            break;
        case 3:
            UnlockEach(SelectedNoteResource::Instance()->NoteCollection()->listNotesThemeData, "NOTE-", noteThemeId);
            engine::Debug::Log("Unlock all note theme");
            break;
        case 4:
            // Cases 4 and 5 walk the same songs under different prefixes, so unlocking a song's
            // stage leaves its entry in the song list as it was, and the reverse.
            UnlockEach(songs, "MAP-", songId);
            engine::Debug::Log("Unlock all custom map");
            break;
        case 5:
            UnlockEach(songs, "SONG-", songId);
            engine::Debug::Log("Unlock all custom song");
            break;
        case 6:
            UnlockEach(SelectedHealthBarResource::Instance()->HealthBarCollection()->collection, "healthbar-", cosmeticId);
            engine::Debug::Log("Unlock all health bar");
            break;
        case 7:
            UnlockEach(SelectedTouchEffectResource::Instance()->TouchEffectCollection()->collection, "toucheffect-", cosmeticId);
            engine::Debug::Log("Unlock all touch effect");
            break;
        case 8:
            UnlockEach(SelectedComboTextResource::Instance()->ComboTextCollection()->collection, "combotext-", cosmeticId);
            engine::Debug::Log("Unlock all combotext");
            break;
        case 9:
            UnlockEach(SelectedCountDownStartGameResource::Instance()->CountDownStartGameCollection()->collection, "countdown-",
                       cosmeticId);
            engine::Debug::Log("Unlock all count down start game");
            break;
        default:
            break;
    }
}
