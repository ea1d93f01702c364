#pragma once
// The song cells as templates hold them: the cell kinds with their fields and references, their
// companions (high-score label, disc pictures, download button, the battle side chooser, the
// swap chooser) and the operations templates bind to their buttons.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class PrefabContext;
}
class SongUI;

void RegisterSongCellTypes();

// Reads the fields every kind of song cell shares (those of SongUI) from a template. The field
// loader of each cell kind, here and in the mode folders that add a kind of their own.
void LoadSongCellFields(SongUI& cell, const nlohmann::json& j, engine::PrefabContext& ctx);
