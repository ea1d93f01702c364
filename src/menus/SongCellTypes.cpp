/*
 * Ties the song cells and their companion components to the names used in templates: a component
 * name leads to a loader that fills fields from JSON, and an operation name leads to a method a
 * button can call. The cell kinds share one loader, which works through a SongUI reference, and
 * one function template that registers their common buttons for each concrete class.
 * RegisterSongCellTypes is the entry point and registers types and operations together, once per
 * process.
 */
#include "menus/SongCellTypes.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "menus/CharacterTestSongUIV2.h"
#include "menus/DownloadButtonUI.h"
#include "menus/GameLandscapeSongUI.h"
#include "menus/HighScore.h"
#include "menus/SelectMode.h"
#include "menus/ShottingGameSongUI.h"
#include "menus/SongDiscAvatar.h"
#include "menus/SongSelectCell.h"
#include "menus/TwoBrakkanSongUI.h"
#include "songs/SwapCharacterSelect.h"

namespace {

using nlohmann::json;
using engine::PrefabContext;
using namespace engine::fields;

// Accepts the mode as a name or as an integer. A missing key, another JSON type, an unknown name
// or a number out of range leaves mode untouched, so the default set by the object's constructor
// survives.
void ReadMode(const json& j, GameMode& mode) {
    const auto it = j.find("gameMode");
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto parsed = GameModeFromString(it->get<std::string>())) mode = *parsed;
    } else if (it->is_number_integer()) {
        // Starts at -1, outside the valid range, so the check below rejects it if no value gets
        // written.
        int value = -1;
        Read(j, "gameMode", value);
        // Valid numbers run from 0 to GameModeCount - 1. Without the check, the cast could produce
        // a mode that matches no enumerator.
        if (value >= 0 && value < GameModeCount) mode = static_cast<GameMode>(value);
    }
}

// A missing key or a value that is not an array keeps the present colours, while an empty array
// clears them.
void ReadColors(const json& j, const char* key, std::vector<engine::Color>& colors) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    colors.clear();
    for (const json& item : *it) {
        // Each item starts from 1 in all four components and adds one entry, so three items give
        // three colours and the positions match the template's.
        engine::Color c{1, 1, 1, 1};
        // ReadColor looks its value up by key, but an array item has none. The item is therefore
        // wrapped in a temporary object with the single key "c".
        ReadColor(json{{"c", item}}, "c", c);
        colors.push_back(c);
    }
}

// Registers the buttons common to the cells for one concrete class. It is a template because
// registration goes by class, so each cell kind needs its own call; a class lacking one of these
// methods fails to compile.
template <class Cell>
void RegisterCellOperations() {
    using engine::Messages;
    Messages::Register<Cell>("Play", &Cell::Play);
    Messages::Register<Cell>("viewAdsToUnlock", &Cell::viewAdsToUnlock);
    Messages::Register<Cell>("OnClickUnlockByCoin", &Cell::OnClickUnlockByCoin);
    Messages::Register<Cell>("toggleLikeSong", &Cell::toggleLikeSong);
    Messages::Register<Cell>("OnClickCustomSongOptionPopup", &Cell::OnClickCustomSongOptionPopup);
    Messages::Register<Cell>("DownloadSong", &Cell::DownloadSong);
    Messages::Register<Cell>("ShowLeaderBoard", &Cell::ShowLeaderBoard);
}

void LoadHighScore(HighScore& h, const json& j, PrefabContext& ctx) {
    ReadRef(j, "textUI", ctx, h.textUI);
    Read(j, "id", h.id);
    ReadMode(j, h.gameMode);
}

void LoadDiscs(SongDiscAvatar& d, const json& j, PrefabContext& ctx) {
    if (const auto it = j.find("listId"); it != j.end() && it->is_array()) {
        d.listId.clear();
        // An item that is not a string becomes an empty id instead of being skipped, because ids
        // and pictures pair up by index. With "a", 5, "b" the list is "a", "", "b", so "b" still
        // belongs to picture 2, and getAvatar passes over the empty id.
        for (const json& item : *it) d.listId.push_back(item.is_string() ? item.get<std::string>() : std::string());
    }
    ReadResourceList(j, "listAvatar", ctx, d.listAvatar);
}

void LoadDetail(TwoBrakkanSongUIDetail& d, const json& j, PrefabContext& ctx) {
    ReadRef(j, "container", ctx, d.container);
    ReadRef(j, "character1", ctx, d.character1);
    ReadRef(j, "character2", ctx, d.character2);
    ReadRef(j, "selectCharacter1", ctx, d.selectCharacter1);
    ReadRef(j, "selectCharacter2", ctx, d.selectCharacter2);
}

void LoadSwap(SwapCharacterSelect& s, const json& j, PrefabContext& ctx) {
    ReadRef(j, "char1Image", ctx, s.char1Image);
    ReadRef(j, "char2Image", ctx, s.char2Image);
    ReadRef(j, "gSelect1", ctx, s.gSelect1);
    ReadRef(j, "gSelect2", ctx, s.gSelect2);
    ReadRef(j, "gLockChar2", ctx, s.gLockChar2);
}

void LoadSongSelectCell(SongSelectCell& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "image", ctx, c.image);
    ReadRef(j, "text", ctx, c.text);
    ReadRef(j, "descriptionText", ctx, c.descriptionText);
}

void LoadSongSelectCellView(SongSelectCellView& v, const json& j, PrefabContext& ctx) {
    ReadRef(j, "songSelectCell", ctx, v.songSelectCell);
}

// Names the operations class by class. A new cell kind needs a line here as well as a component
// registration below, or its buttons have no operations under its own class.
void RegisterOperations() {
    using engine::Messages;
    RegisterCellOperations<SongUI>();
    RegisterCellOperations<TwoBrakkanSongUI>();
    RegisterCellOperations<ShottingGameSongUI>();
    RegisterCellOperations<CharacterTestSongUIV2>();
    RegisterCellOperations<GameLandscapeSongUI>();
    // These two come on top of the shared set and exist for the landscape row alone.
    Messages::Register<GameLandscapeSongUI>("OnClick", &GameLandscapeSongUI::OnClick);
    Messages::Register<GameLandscapeSongUI>("StartPlaySong", &GameLandscapeSongUI::StartPlaySong);
    using D = TwoBrakkanSongUIDetail;
    Messages::Register<D>("Hide", &D::Hide);
    Messages::Register<D>("SelectCharacter1", &D::SelectCharacter1);
    Messages::Register<D>("SelectCharacter2", &D::SelectCharacter2);
    Messages::Register<D>("SelectRandomCharacter", &D::SelectRandomCharacter);
    Messages::Register<D>("PlaySong", &D::PlaySong);
    using S = SwapCharacterSelect;
    Messages::Register<S>("SwapCharacter", &S::SwapCharacter);
    Messages::Register<S>("SelectChar1", &S::SelectChar1);
    Messages::Register<S>("SelectChar2", &S::SelectChar2);
}

}  // namespace

// Takes the base class by reference, so any class derived from SongUI can be passed. It fills only
// SongUI's fields; a kind with fields of its own needs a loader that calls this one and then reads
// the rest.
void LoadSongCellFields(SongUI& cell, const json& j, PrefabContext& ctx) {
    ReadRef(j, "indexTxt", ctx, cell.indexTxt);
    ReadRef(j, "songNameTxt", ctx, cell.songNameTxt);
    ReadRef(j, "singerTxt", ctx, cell.singerTxt);
    ReadRef(j, "numVoteTxt", ctx, cell.numVoteTxt);
    ReadRef(j, "rankText", ctx, cell.rankText);
    ReadRefList(j, "Stars", ctx, cell.Stars);
    ReadRef(j, "favoriteStar", ctx, cell.favoriteStar);
    ReadRef(j, "unlockGroup", ctx, cell.unlockGroup);
    ReadRef(j, "unlockButton", ctx, cell.unlockButton);
    ReadRef(j, "numAdsRemainText", ctx, cell.numAdsRemainText);
    ReadRef(j, "iconLock", ctx, cell.iconLock);
    ReadRef(j, "mainBackground", ctx, cell.mainBackground);
    ReadColors(j, "backgroundColor", cell.backgroundColor);
    ReadRef(j, "tabHeader", ctx, cell.tabHeader);
    ReadRef(j, "unlockByCoinObject", ctx, cell.unlockByCoinObject);
    ReadRef(j, "numCoinNeedText", ctx, cell.numCoinNeedText);
    ReadRef(j, "songOption", ctx, cell.songOption);
    Read(j, "songID", cell.songID);
    ReadRef(j, "avatar", ctx, cell.avatar);
    ReadRef(j, "selectMode", ctx, cell.selectMode);
    ReadRef(j, "swapCharacterSelect", ctx, cell.swapCharacterSelect);
    // A template without this key keeps the mode from the constructor, such as
    // FreePlayShottingGame for ShottingGameSongUI. A valid value in the template replaces it.
    ReadMode(j, cell.gameMode);
    ReadRef(j, "downloadButton", ctx, cell.downloadButton);
    Read(j, "IS_USE_TWO_PREFAB", cell.IS_USE_TWO_PREFAB);
    ReadRef(j, "rankBg", ctx, cell.rankBg);
    ReadRef(j, "starContainer", ctx, cell.starContainer);
    ReadRef(j, "guildText", ctx, cell.guildText);
    ReadRef(j, "gSelectMode", ctx, cell.gSelectMode);
    ReadColor(j, "headerColor", cell.headerColor);
    Read(j, "songName", cell.songName);
    ReadRef(j, "customTimeSelectedIcon", ctx, cell.customTimeSelectedIcon);
}

void RegisterSongCellTypes() {
    static const bool registered = [] {
        using engine::FeatureRegistry;
        // Every cell kind is read by the one shared loader.
        FeatureRegistry::Component<SongUI>("SongUI", LoadSongCellFields);
        // The loader's SongUI parameter binds to the derived cell, while the class argument and
        // the name keep the concrete kind distinct, so its overrides apply.
        FeatureRegistry::Component<TwoBrakkanSongUI>("TwoBrakkanSongUI", LoadSongCellFields);
        FeatureRegistry::Component<ShottingGameSongUI>("ShottingGameSongUI", LoadSongCellFields);
        FeatureRegistry::Component<CharacterTestSongUIV2>("CharacterTestSongUIV2", LoadSongCellFields);
        FeatureRegistry::Component<GameLandscapeSongUI>("GameLandscapeSongUI", LoadSongCellFields);
        FeatureRegistry::Component<HighScore>("HighScore", LoadHighScore);
        FeatureRegistry::Component<SongDiscAvatar>("SongDiscAvatar", LoadDiscs);
        FeatureRegistry::Component<DownloadButtonUI>(
            "DownloadButtonUI", [](DownloadButtonUI& b, const json& j, PrefabContext& ctx) {
                ReadRef(j, "iconLoading", ctx, b.iconLoading);
            });
        FeatureRegistry::Component<TwoBrakkanSongUIDetail>("TwoBrakkanSongUIDetail", LoadDetail);
        FeatureRegistry::Component<SwapCharacterSelect>("SwapCharacterSelect", LoadSwap);
        FeatureRegistry::Component<SongSelectCell>("SongSelectCell", LoadSongSelectCell);
        FeatureRegistry::Component<SongSelectCellView>("SongSelectCellView", LoadSongSelectCellView);
        // Shares the one-time guard with the components above.
        RegisterOperations();
        return true;
    }();
    (void)registered;
}
