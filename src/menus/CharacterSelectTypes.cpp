/*
 * Makes the selection components usable from JSON templates. RegisterCharacterSelectTypes ties
 * each type name to a loader that copies JSON fields into a new component, and RegisterOperations
 * ties method names to the methods that template buttons call. Loaders share work:
 * LoadCollectionList first runs the loader of the base list and then reads its own fields. Type
 * names, field keys and operation names are plain strings, so renaming a C++ member does not
 * rename them, and templates depend on the strings.
 */
#include "menus/CharacterSelectTypes.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "menus/CharacterResourceCollectionController.h"
#include "menus/CharacterSelect.h"
#include "menus/CharacterSelectCell.h"
#include "menus/CharacterViews.h"

namespace {

using engine::FeatureRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

// Reads a list of strings, with a missing or null key leaving the field as it was. A present list
// replaces the old content and does not add to it: ["a", 3, "b"] gives a and b, as items that are
// not strings are skipped, and [] empties the field.
void ReadStrings(const json& j, const char* key, std::vector<std::string>& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        engine::Debug::LogWarning(std::string("prefab field ") + key + ": not a list; kept as it was");
        return;
    }
    // Cleared only after the type check, so a value of the wrong kind cannot wipe the defaults.
    field.clear();
    for (const auto& item : *it)
        if (item.is_string()) field.push_back(item.get<std::string>());
}

// The shared fields come first through the base loader, which accepts this list because it takes a
// CharacterSelect reference. A field added there therefore reaches the character list as well.
void LoadCollectionList(CharacterResourceCollectionController& c, const json& j, PrefabContext& ctx) {
    LoadCharacterSelectFields(c, j, ctx);
    ReadRef(j, "characterResourcePrefab", ctx, c.characterResourcePrefab);
    Read(j, "collectionResourcePath", c.collectionResourcePath);
    ReadRef(j, "imgCharacterAvatar", ctx, c.imgCharacterAvatar);
    ReadRef(j, "skillContainer", ctx, c.skillContainer);
}

// Registers the operations common to the lists for one concrete type. Each list type that
// templates hold needs its own call, as the base and the character list have below; an operation
// added here then reaches both.
template <class T>
void RegisterListOperations() {
    using engine::Messages;
    Messages::Register<T>("OnClickNext", &T::OnClickNext);
    Messages::Register<T>("OnPreviewUse", &T::OnPreviewUse);
    Messages::Register<T>("OnUnlockWithCoin", &T::OnUnlockWithCoin);
    Messages::Register<T>("OnPreviewUnlockWithAds", &T::OnPreviewUnlockWithAds);
    Messages::Register<T>("OnSelectLastCell", &T::OnSelectLastCell);
    Messages::Register<T>("Reset", &T::Reset);
    Messages::Register<T>("Close", &T::Close);
    // The cast selects the Open that takes no arguments, so the name stays unambiguous beside
    // overloads with parameters.
    Messages::Register<T>("Open", static_cast<void (T::*)()>(&T::Open));
}

// The strings must match what the templates' buttons ask for. The compiler checks the method
// pointers but not the names, so a misspelt name still builds.
void RegisterOperations() {
    using engine::Messages;
    RegisterListOperations<CharacterSelect>();
    RegisterListOperations<CharacterResourceCollectionController>();
    Messages::Register<CharacterSelectCell>("OnClick", &CharacterSelectCell::OnClick);
    Messages::Register<CharacterSelectCell>("OnClickDownloadButton", &CharacterSelectCell::OnClickDownloadButton);
    Messages::Register<ObjectDisplayController>("Show", &ObjectDisplayController::Show);
    Messages::Register<ObjectDisplayController>("Hide", &ObjectDisplayController::Hide);
    using V = SelectCharacterViewUI;
    // One operation per list of the view, so that each button can open its list without passing an
    // argument.
    Messages::Register<V>("OpenListHeroes", &V::OpenListHeroes);
    Messages::Register<V>("OpenListNotes", &V::OpenListNotes);
    Messages::Register<V>("OpenListMaps", &V::OpenListMaps);
    Messages::Register<V>("OpenListSongs", &V::OpenListSongs);
    Messages::Register<V>("OpenListHealthBars", &V::OpenListHealthBars);
    Messages::Register<V>("OpenListTouchEffect", &V::OpenListTouchEffect);
    Messages::Register<V>("OpenListComboText", &V::OpenListComboText);
    Messages::Register<V>("OpenListCountDownStartGame", &V::OpenListCountDownStartGame);
    using B = BoostItemUI;
    Messages::Register<B>("OnClickListHeroes", &B::OnClickListHeroes);
    Messages::Register<B>("OnClickListNotes", &B::OnClickListNotes);
    Messages::Register<B>("OnClickListMaps", &B::OnClickListMaps);
    Messages::Register<B>("OnClickListSongs", &B::OnClickListSongs);
    Messages::Register<B>("OnClickListHealthBars", &B::OnClickListHealthBars);
    Messages::Register<B>("OnClickTouchEffectButton", &B::OnClickTouchEffectButton);
    Messages::Register<B>("OnClickComboTextButton", &B::OnClickComboTextButton);
    Messages::Register<B>("OnClickCountDownButton", &B::OnClickCountDownButton);
    Messages::Register<CharacterDetailUI>("Hide", &CharacterDetailUI::Hide);
}

}  // namespace

// Fills a list from its template. Keys are named after the fields they fill, apart from the next
// button, which has two. Values come through Read, while ReadRef and ReadRefList also take the
// context to turn what the template names into references.
void LoadCharacterSelectFields(CharacterSelect& c, const json& j, PrefabContext& ctx) {
    Read(j, "selectId", c.selectId);
    Read(j, "prefabFolder", c.prefabFolder);
    Read(j, "isResetPosition", c.isResetPosition);
    Read(j, "isLoadAsync", c.isLoadAsync);
    Read(j, "customScale", c.customScale);
    ReadStrings(j, "listSpriteDefault", c.listSpriteDefault);
    ReadRef(j, "tParentIcon", ctx, c.tParentIcon);
    ReadRef(j, "tCharacterShow", ctx, c.tCharacterShow);
    ReadRef(j, "gButtonUse", ctx, c.gButtonUse);
    ReadRef(j, "gButtonUnlockAds", ctx, c.gButtonUnlockAds);
    ReadRef(j, "gButtonUnlockCoin", ctx, c.gButtonUnlockCoin);
    ReadRef(j, "gButtonVoice", ctx, c.gButtonVoice);
    ReadRef(j, "tCoinNumber", ctx, c.tCoinNumber);
    ReadRef(j, "tName", ctx, c.tName);
    ReadRef(j, "tDescription", ctx, c.tDescription);
    ReadRef(j, "scrollRect", ctx, c.scrollRect);
    ReadRef(j, "tabCharacter", ctx, c.tabCharacter);
    ReadRefList(j, "listDisable", ctx, c.listDisable);
    // "btnNext" is the older name of the next button.
    ReadRef(j, "btnNext", ctx, c.btnNext);
    // Both keys fill the same field, so their order counts: when a template names a button under
    // each, this later read decides.
    ReadRef(j, "nextButton", ctx, c.btnNext);
    ReadRef(j, "guideText", ctx, c.guideText);
    ReadRef(j, "panel", ctx, c.panel);
    ReadEvent(j, "onCharacterChange", ctx, c.onCharacterChange);
}

// Fills a cell from its template. The flags isLock, isSelect and isInUse are left out because they
// are running state, set through UpdateStatus, and the character resource is likewise given later
// by code.
void LoadCharacterSelectCellFields(CharacterSelectCell& c, const json& j, PrefabContext& ctx) {
    ReadRef(j, "BGSelect", ctx, c.BGSelect);
    ReadRef(j, "image", ctx, c.image);
    ReadRef(j, "gLock", ctx, c.gLock);
    ReadRef(j, "gSelect", ctx, c.gSelect);
    ReadRef(j, "gInUse", ctx, c.gInUse);
    Read(j, "characterModel", c.characterModel);
    // The picture is a shared resource and not an object of the template, hence ReadResource. The
    // cell's Start puts it on the image.
    ReadResource(j, "sprite", ctx, c.sprite);
    ReadRef(j, "downloadButton", ctx, c.downloadButton);
    Read(j, "coin", c.coin);
    Read(j, "eventId", c.eventId);
    Read(j, "characterName", c.characterName);
    Read(j, "characterDescription", c.characterDescription);
    Read(j, "canUnlockByAds", c.canUnlockByAds);
    ReadRef(j, "descriptionText", ctx, c.descriptionText);
}

// Registers all types and operations. The static local is initialised by the lambda on the first
// call, so repeated calls do nothing, and the language makes that first run safe across threads.
void RegisterCharacterSelectTypes() {
    static const bool registered = [] {
        FeatureRegistry::Component<CharacterSelect>("CharacterSelect", LoadCharacterSelectFields);
        FeatureRegistry::Component<CharacterSelectCell>("CharacterSelectCell", LoadCharacterSelectCellFields);
        // Registered apart from the base type and with its own loader; with the base loader its
        // cell template, collection path, avatar and skill row would stay unset.
        FeatureRegistry::Component<CharacterResourceCollectionController>("CharacterResourceCollectionController",
                                                                          LoadCollectionList);
        FeatureRegistry::Component<ObjectDisplayController>(
            "ObjectDisplayController", [](ObjectDisplayController& d, const json& j, PrefabContext& ctx) {
                ReadRefList(j, "listObjectsEnable", ctx, d.listObjectsEnable);
                ReadRefList(j, "listObjectsDisable", ctx, d.listObjectsDisable);
            });
        FeatureRegistry::Component<SelectCharacterViewUI>(
            "SelectCharacterViewUI", [](SelectCharacterViewUI& v, const json& j, PrefabContext& ctx) {
                ReadRef(j, "objectDisplayController", ctx, v.objectDisplayController);
                ReadRef(j, "listHeroes", ctx, v.listHeroes);
                ReadRef(j, "listNotes", ctx, v.listNotes);
                ReadRef(j, "listMaps", ctx, v.listMaps);
                ReadRef(j, "listSongs", ctx, v.listSongs);
                ReadRef(j, "listHealthBars", ctx, v.listHealthBars);
                ReadRef(j, "listTouchEffect", ctx, v.listTouchEffect);
                ReadRef(j, "listComboText", ctx, v.listComboText);
                // This key has no "list" in front, unlike the other lists of the view.
                ReadRef(j, "countDownStartGame", ctx, v.countDownStartGame);
            });
        // There are no fields to read, but the type still needs an entry so that templates can
        // hold it and its buttons can reach the operations above.
        FeatureRegistry::Component<BoostItemUI>("BoostItemUI", [](BoostItemUI&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<CharacterDetailUI>(
            "CharacterDetailUI", [](CharacterDetailUI& d, const json& j, PrefabContext& ctx) {
                ReadRef(j, "icon", ctx, d.icon);
                ReadRef(j, "listSongContainer", ctx, d.listSongContainer);
                ReadRef(j, "songUIPrefab", ctx, d.songUIPrefab);
                ReadRef(j, "container", ctx, d.container);
            });
        // Kept inside the block that runs once, so the operations are not registered a second time
        // either.
        RegisterOperations();
        return true;
    }();
    (void)registered;
}
