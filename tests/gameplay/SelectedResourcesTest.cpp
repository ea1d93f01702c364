// The selected characters and skins in their least form: the default choices load nothing of
// their own, so the stage's characters and skins serve; a character's voice switch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "frame/core/RiloColor.h"
#include "gameplay/stage/CharacterResource.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "services/AssetLoader.h"
#include "support/EngineFixture.h"

namespace {

// Adds nothing to the engine fixture; the class gives these tests their own suite name.
class SelectedResourcesTest : public testsupport::EngineTest {};

// Steps the routine by hand until it yields a loaded object or ends, so no engine frames are
// needed. The routine is taken by value and used up here, and one that ends without yielding
// counts as false.
bool YieldsALoadedObject(engine::Routine r) {
    while (r.MoveNext())
        if (r.Current<LoadedObjectResult>()) return true;
    return false;
}

TEST_F(SelectedResourcesTest, DefaultChoicesYieldNoLoadedObject) {
    // Each entry is a factory and not a started routine, so every load begins when the loop below
    // calls it.
    const std::function<engine::Routine()> loads[] = {
        [] { return SelectedNoteResource::Instance()->GetInUseNote(); },
        [] { return SelectedTouchEffectResource::Instance()->GetCustomTouchEffect(); },
        [] { return SelectedHealthBarResource::Instance()->GetCustomHealthBar(); },
        [] { return SelectedComboTextResource::Instance()->GetCustomComboText(); },
        [] { return SelectedCountDownStartGameResource::Instance()->GetCountDownStartGame(); },
    };
    for (const auto& load : loads) EXPECT_FALSE(YieldsALoadedObject(load()));
    SelectedCharacterResource* characters = SelectedCharacterResource::Instance();
    EXPECT_EQ(characters->Hero().role, CharacterRole::Hero);
    EXPECT_EQ(characters->Partner().role, CharacterRole::Partner);
    EXPECT_EQ(characters->Opponent().role, CharacterRole::Opponent);
    // The role keeps the id of its default beside the resource, and the two must agree, as the
    // last check of this test shows.
    EXPECT_EQ(characters->Opponent().roleDefaultId, "default-op");
    // The characters' default choices are the packaged catalogue's default characters; play
    // keeps the stage's own for them (no role is chosen).
    EXPECT_EQ(characters->Hero().resource->Id(), "default-hero");
    EXPECT_EQ(characters->Partner().resource->Id(), "default-partner");
    EXPECT_EQ(characters->Opponent().resource->Id(), "default-op");
}

TEST_F(SelectedResourcesTest, ACharactersVoiceIsOnUntilTurnedOffUnderItsOwnKey) {
    auto bf = std::make_shared<CharacterResource>("bf");
    SelectedCharacter chosen(bf, CharacterRole::Hero);
    EXPECT_TRUE(chosen.IsVoiceEnabled());
    bf->SetVoiceEnabled(false);
    // The fallback 7 is neither on nor off, so reading 0 proves that the key was written and not
    // just missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicebf", 7), 0);
    EXPECT_FALSE(chosen.IsVoiceEnabled());
    // A second id has no stored value, so it still reads as on although "bf" was turned off.
    EXPECT_TRUE(CharacterResource("gf").IsVoiceEnabled());
    // A null resource is replaced by an empty one, so holders of a choice can use the resource
    // without a null test.
    EXPECT_TRUE(dynamic_cast<EmptyCharacterResource*>(SelectedCharacter(nullptr, CharacterRole::Partner).resource.get()));
    // Two calls must give two separate objects, so a change to one default cannot show up in
    // another.
    EXPECT_NE(EmptyCharacterResource::Default(), EmptyCharacterResource::Default());
}

TEST_F(SelectedResourcesTest, ADataColourStartsOpaqueWhiteWithNoTweenTime) {
    const RiloColor c;
    // Four channels of 1.0 add up to exactly 4.0 in float, so a plain equality is enough.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 4.0f);
    EXPECT_EQ(c.time, 0.0f);
}

}  // namespace
