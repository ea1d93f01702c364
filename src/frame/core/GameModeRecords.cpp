// The records of the game modes built today. A mode without anything of its own plays in
// "Game" followed by its name, and a challenge of its kind in "GameChallenge" followed by it.
#include <string>
#include <utility>
#include <vector>

#include "frame/core/GameModeInfo.h"

namespace {

// FreePlay and StoryMode use both names bare; Default uses them as prefixes.
constexpr const char* kGameScene = "Game";
constexpr const char* kChallengeScene = "GameChallenge";

// A mode with a game scene of its own; a challenge of its kind plays in the default scene.
GameModeInfo Record(GameMode mode, std::string gameScene) {
    GameModeInfo info = GameModeInfo::Default(mode);
    info.gameScene = std::move(gameScene);
    return info;
}

// A mode with a game scene and a challenge scene of its own.
GameModeInfo Record(GameMode mode, std::string gameScene, std::string challengeScene) {
    GameModeInfo info = GameModeInfo::Default(mode);
    info.gameScene = std::move(gameScene);
    info.challengeScene = std::move(challengeScene);
    return info;
}

// The switches of the modes that ignore the stage script's health commands.
void IgnoresHealthChangesFromTools(GameModeInfo& info) {
    info.ignoresHealthChangeFromTool = true;
    info.ignoresHealthChangeFromToolAsChallenge = true;
}

}  // namespace

// The base of every record here, directly or through Record, so a switch not set below keeps its
// default from the struct. A value without a name yields its number: 20 gives "Game20" and
// "GameChallenge20".
GameModeInfo GameModeInfo::Default(GameMode mode) {
    GameModeInfo info;
    info.mode = mode;
    info.gameScene = kGameScene + ToString(mode);
    info.challengeScene = kChallengeScene + ToString(mode);
    return info;
}

// Holds one record for each value from 0 to 13. The table files them by mode, so the order here
// carries no meaning, but a second record for a mode would be dropped.
std::vector<GameModeInfo> BuiltInGameModeRecords() {
    std::vector<GameModeInfo> records;

    // Both scenes are given because Default would make "GameFreePlay" and "GameChallengeFreePlay".
    // With no key prefix or suffix, the song and score keys are the bare song id.
    GameModeInfo freePlay = Record(GameMode::FreePlay, kGameScene, kChallengeScene);
    freePlay.followsSongWeek = true;
    freePlay.songRecommendations = true;
    records.push_back(freePlay);

    // Shares free play's scenes, so only the switches tell the two modes apart.
    GameModeInfo story = Record(GameMode::StoryMode, kGameScene, kChallengeScene);
    story.story = true;
    story.songList.leavesOutFreePlayOnly = true;
    story.customMusic = false;
    records.push_back(story);

    GameModeInfo event = GameModeInfo::Default(GameMode::EventMode);
    event.eventWeeks = true;
    event.songList.source = ModeSongSource::EventCatalogue;
    records.push_back(event);

    GameModeInfo challenge = GameModeInfo::Default(GameMode::Challenge);
    // Default has filled in "GameChallenge", which is free play's challenge scene; it is emptied
    // because the scene depends on the challenge's kind.
    challenge.gameScene.clear();
    challenge.playsChallenge = true;
    challenge.customMusic = false;
    records.push_back(challenge);

    GameModeInfo tarnwick = Record(GameMode::TarnwickFreePlay, "TarnwickGame", "GameChallengeTarnwick");
    IgnoresHealthChangesFromTools(tarnwick);
    tarnwick.ghostTappingItem = false;
    tarnwick.luckyStarBoostItem = false;
    // The ball-hopping mode keeps the battle mode's text as its prefix, the form its keys
    // already have on players' devices.
    tarnwick.songKeyPrefix = "-2brakkan";
    // With the prefix above, song1 becomes "-2brakkansong1" here, while TwoBrakkan puts the same
    // text behind the id: "song1-2brakkan".
    tarnwick.songIdKeyIsSongKey = true;
    tarnwick.scoreKeyPrefix = "-2brakkan";
    records.push_back(tarnwick);

    GameModeInfo shooting = Record(GameMode::FreePlayShottingGame, "ShottingGame", "GameChallengeShooting");
    IgnoresHealthChangesFromTools(shooting);
    shooting.ghostTappingItem = false;
    shooting.songRecommendations = true;
    // The spelling is part of stored keys, as in "shotting-song1"; changing it would leave
    // existing entries unfound.
    shooting.songKeyPrefix = "shotting-";
    shooting.songIdKeyIsSongKey = true;
    shooting.scoreKeyPrefix = "shotting-";
    records.push_back(shooting);

    GameModeInfo characterTest =
        Record(GameMode::CharacterTest, "GameCharTestSimulator");
    IgnoresHealthChangesFromTools(characterTest);
    characterTest.songList.source = ModeSongSource::CharacterTestCatalogue;
    characterTest.characterTestCharts = true;
    characterTest.songKeyPrefix = "ctest-";
    // Only the song key carries the character: "ctest-hero-song1", against the score key
    // "ctest-song1". The level state's id key stays the plain id.
    characterTest.songKeyHasCharacter = true;
    characterTest.scoreKeyPrefix = "ctest-";
    records.push_back(characterTest);

    GameModeInfo noteUp = Record(GameMode::FreePlayNoteUp, "GameDownToUp", "GameChallengeDownToUp");
    noteUp.songList.noteUpSongsOnly = true;
    noteUp.notesBottomToTop = true;
    noteUp.songRecommendations = true;
    records.push_back(noteUp);

    GameModeInfo storyNoteUp =
        Record(GameMode::StoryModeNoteUp, "GameDownToUp");
    storyNoteUp.story = true;
    // This filter and the next both apply: a song needs a note-up chart and must not be for free
    // play only.
    storyNoteUp.songList.noteUpSongsOnly = true;
    storyNoteUp.songList.leavesOutFreePlayOnly = true;
    storyNoteUp.notesBottomToTop = true;
    storyNoteUp.customMusic = false;
    storyNoteUp.noteUpWeekUnlock = true;
    // No separator is added, so song1 is scored under "note-upsong1".
    storyNoteUp.scoreKeyPrefix = "note-up";
    records.push_back(storyNoteUp);

    GameModeInfo battle =
        Record(GameMode::TwoBrakkan, "GameTwoBrakkan");
    IgnoresHealthChangesFromTools(battle);
    battle.notesBottomToTop = true;
    battle.songKeySuffix = "-2brakkan";
    battle.scoreKeyPrefix = "-2brakkan";
    records.push_back(battle);

    GameModeInfo food = GameModeInfo::Default(GameMode::Food);
    IgnoresHealthChangesFromTools(food);
    food.latencyDialog = false;
    food.freeRevival = false;
    records.push_back(food);

    GameModeInfo characterTestV2 = Record(GameMode::CharacterTestV2, "GameCharTestSimulatorV2");
    // Set directly, since the helper would also set the challenge switch; in a challenge of this
    // kind the script's health commands still work.
    characterTestV2.ignoresHealthChangeFromTool = true;
    characterTestV2.songList.weekSongsNeedVocal = true;
    records.push_back(characterTestV2);

    GameModeInfo landscape = Record(GameMode::FreePlayLandscape, "GameLandscape");
    landscape.landscape = true;
    landscape.latencyDialog = false;
    landscape.songRecommendations = true;
    records.push_back(landscape);

    GameModeInfo noteUpLandscape = Record(GameMode::FreePlayNoteUpLandscape, "GameDownToUpLandscape");
    noteUpLandscape.landscape = true;
    // Layout and note direction are independent switches, so this mode sets both.
    noteUpLandscape.notesBottomToTop = true;
    noteUpLandscape.latencyDialog = false;
    records.push_back(noteUpLandscape);

    return records;
}
