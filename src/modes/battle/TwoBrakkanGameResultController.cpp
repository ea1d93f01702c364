/*
 * Passes the stored score pair, null included, to the panel, whose Show accepts null.
 */
#include "modes/battle/TwoBrakkanGameResultController.h"

#include "gameplay/DataTransaction.h"

void TwoBrakkanGameResultController::ShowGameResult() {
    if (TwoBrakkanGameResult* panel = twoBrakkanGameResult.get())
        panel->Show(DataTransaction::Instance()->twoBrakkanGamePlay);
}
