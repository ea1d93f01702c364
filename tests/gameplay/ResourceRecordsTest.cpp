// The combo-text and note-theme records: their ids, what a new one holds, the note theme's
// unlock key and icon, and the two file names of a cloud asset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "frame/core/ICloudAsset.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"

namespace {

// The records here are const, so the test also holds every getter it uses to being callable on a
// const record.
TEST(ResourceRecordsTest, ANewRecordIsAdUnlockableWithNoFiles) {
    const NoteThemeDataResource theme;
    EXPECT_TRUE(theme.canUnlockByAds);
    EXPECT_TRUE(theme.CanUnlockByAds());
    EXPECT_TRUE(theme.CloudAssetItems().empty());
    EXPECT_EQ(theme.CloudAssetUrl(), "");
    EXPECT_EQ(theme.Icon(), nullptr);

    const ComboTextResource combo("pop");
    EXPECT_TRUE(combo.canUnlockByAds);
    EXPECT_TRUE(combo.CloudAssetItems().empty());
    EXPECT_EQ(combo.Id(), "pop");

    const ListNoteResourceCollection list;
    EXPECT_TRUE(list.Collection().empty());
    EXPECT_TRUE(list.CloudAssetItems().empty());
    const ComboTextCollection combos;
    EXPECT_TRUE(combos.Collection().empty());
    EXPECT_TRUE(combos.CloudAssetItems().empty());
}

TEST(ResourceRecordsTest, IdsAndTheNoteThemesUnlockKey) {
    struct Case {
        const char* id;
        const char* key;
    };
    // The key is the prefix put before the id as it stands: "default-note" keeps its own hyphen
    // and gives "NOTE-default-note", and an empty id still gives the bare "NOTE-".
    for (const Case c : {Case{"neon", "NOTE-neon"}, Case{"default-note", "NOTE-default-note"}, Case{"", "NOTE-"}}) {
        NoteThemeDataResource theme(c.id);
        EXPECT_EQ(theme.Id(), c.id);
        EXPECT_EQ(theme.UnlockKey(), c.key);
    }
    ListNoteResourceCollection list;
    list.SetCollection({NoteThemeDataResource("a"), NoteThemeDataResource("b")});
    EXPECT_EQ(list.Id(), "ListNoteResourceCollection") << "whatever it holds";
    // The size is asserted, not just expected, because the next line indexes the second record and
    // would read past the end of a shorter list.
    ASSERT_EQ(list.listNotesThemeData.size(), 2u);
    EXPECT_EQ(list.listNotesThemeData[1].id, "b");
}

TEST(ResourceRecordsTest, TheIconAndTheCloudFieldsReadWhatWasWritten) {
    NoteThemeDataResource theme("neon");
    // A sprite made with a null first argument is enough, since the checks compare only the
    // pointer: the getter and the public field must both give back this same object.
    const auto icon = engine::Sprite::Create(nullptr, {0, 0, 8, 8});
    theme.SetIcon(icon);
    EXPECT_EQ(theme.Icon(), icon);
    EXPECT_EQ(theme.iconSprite, icon);
    theme.SetCloudAssetUrl("http://127.0.0.1/neon");
    CloudAssetItem bundle;
    bundle.propertyName = CloudAssetItem::Main_AssetFile;
    CloudAssetItem manifest;
    manifest.propertyName = CloudAssetItem::MainMeta_AssetFile;
    theme.SetCloudAssetItems({bundle, manifest});
    EXPECT_EQ(theme.cloudAssetUrl, "http://127.0.0.1/neon");
    ASSERT_EQ(theme.CloudAssetItems().size(), 2u);
    // Spelled out as text, not through the constants used above, so a change to a constant's value
    // fails here. The items also keep the order they were given in.
    EXPECT_EQ(theme.CloudAssetItems()[0].propertyName, "Main_AssetFile");
    EXPECT_EQ(theme.CloudAssetItems()[1].propertyName, "MainMeta_AssetFile");
}

TEST(ResourceRecordsTest, ACloudItemReadsItsThreeFields) {
    // The fourth key has the same name as one of the constants; reading must pass over it and
    // still fill the three real fields.
    const CloudAssetItem item = CloudAssetItem::ReadJson({{"propertyName", "MainMeta_AssetFile"},
                                                          {"downloadUrl", "http://127.0.0.1/a.manifest"},
                                                          {"assetFilePath", "NoteAssets/a.manifest"},
                                                          {"Main_AssetFile", "ignored"}});
    EXPECT_EQ(item.propertyName, CloudAssetItem::MainMeta_AssetFile);
    EXPECT_EQ(item.downloadUrl, "http://127.0.0.1/a.manifest");
    EXPECT_EQ(item.assetFilePath, "NoteAssets/a.manifest");
    EXPECT_STREQ(CloudAssetItem::Main_AssetFile, "Main_AssetFile") << "a name, not a field of the item";
}

}  // namespace
