#pragma once
// The song cells as templates hold them: the cell kinds with their fields and references, their
// companions (high-score label, disc pictures, download button, the battle side chooser, the
// swap chooser) and the operations templates bind to their buttons.
void RegisterSongCellTypes();
