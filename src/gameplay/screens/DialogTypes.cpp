/*
 * Lets prefab data create a Dialog by registering the component under the name "Dialog" together
 * with a loader. The loader copies settings from JSON into the component: object links are
 * resolved through the prefab context, clips and text files as resources, and the rest as plain
 * values. It starts nothing, so Dialog::Load still has to be called afterwards.
 */
#include "gameplay/screens/DialogTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "gameplay/screens/Dialog.h"

using namespace engine::fields;
using nlohmann::json;

// A stage's dialogue: its portraits, labels and box animator by path inside the template, its
// files and sounds by resource path.
void LoadDialog(Dialog& d, const json& j, engine::PrefabContext& ctx) {
    // Run-time state such as lines, speaker and lineIndex is not read here, nor is hasExpression,
    // which Dialog works out from the text itself.
    ReadRef(j, "opPlayer", ctx, d.opPlayer);
    ReadRef(j, "myPlayer", ctx, d.myPlayer);
    Read(j, "isUseCustomCharacter", d.isUseCustomCharacter);
    ReadRefList(j, "listCustomPlayer", ctx, d.listCustomPlayer);
    ReadRefList(j, "listCustomPlayerBefore", ctx, d.listCustomPlayerBefore);
    ReadRef(j, "dialogText", ctx, d.dialogText);
    ReadRef(j, "dialogTextBefore", ctx, d.dialogTextBefore);
    Read(j, "dialogTextId", d.dialogTextId);
    ReadResource(j, "dialogTextAsset", ctx, d.dialogTextAsset);
    ReadResourceList(j, "listDialogTextAsset", ctx, d.listDialogTextAsset);
    Read(j, "isRandomText", d.isRandomText);
    ReadResourceList(j, "listCustomSound", ctx, d.listCustomSound);
    ReadResource(j, "opPlayerSound", ctx, d.opPlayerSound);
    ReadResource(j, "myPlayerSound", ctx, d.myPlayerSound);
    ReadResource(j, "defaultPlayerSound", ctx, d.defaultPlayerSound);
    ReadResource(j, "dialogCloseSound", ctx, d.dialogCloseSound);
    Read(j, "isOpPlayerSoundLoop", d.isOpPlayerSoundLoop);
    Read(j, "autoRun", d.autoRun);
    ReadRef(j, "animBoxState", ctx, d.animBoxState);
}

void RegisterDialogTypes() {
    // A local static is initialised once, even with several threads, so repeated calls register
    // nothing more. The returned true only gives the static a value.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<Dialog>("Dialog", LoadDialog);
        return true;
    }();
    (void)registered;
}

