#pragma once
// The judging and scoring core of a play: plain functions of numbers, with no scene, no tile
// object and no settings store behind them, so a judgement, a point count or a health change
// can be computed (and tested) from song times and tile sizes alone.
//
// The game controller's steps of the same names call these with the values they read from the
// scene and the settings (the perfect line's height, the scroll speed, the tuning values); the
// core never reads them itself.
//
// Geometry: tiles scroll at `speed` world units per second towards the perfect line at height
// P. A tile whose note arrives at the line at song time a is, at song time t, at
// P + speed * (a - t) when it falls and P - speed * (a - t) when it rises. Every judgement is a
// distance from the line at the touch's moment, so it is a function of the touch's time and the
// tile's; the judge window W (in world units) grows with the speed rate up to its cap, which
// keeps the bands the same length in time until the cap and shortens them beyond it.
#include <algorithm>
#include <string>

#include "frame/core/JudgeResult.h"

namespace judging {

// ------------------------------------------------------------------ judge window and bands

// Shares of the judge window that are still PERFECT, GOOD and COOL.
inline constexpr float kPerfectShare = 0.5f;
inline constexpr float kGoodShare = 0.75f;
inline constexpr float kCoolShare = 0.9f;

// The scroll speed over the base speed; 0 without a base speed.
inline float SpeedRate(float speed, float baseSpeed) { return baseSpeed != 0.0f ? speed / baseSpeed : 0.0f; }

// The judge window in world units: the speed rate, capped at maxWindow.
inline float JudgeWindow(float speedRate, float maxWindow) { return std::min(maxWindow, speedRate); }

// The judgement of a tile `distance` world units from the perfect line (either sign): PERFECT up
// to half the window, GOOD up to three quarters, COOL up to nine tenths, BAD beyond. Every bound
// is inclusive.
JudgeResult JudgeDistance(float distance, float window);

// Its text as the play's record of notes keeps it: "PERFECT", "GOOD", "COOL" or "BAD".
const char* JudgementName(JudgeResult result);

// ------------------------------------------------------------------ the tile at a moment

// The height at songTime of a tile that reaches the perfect line (at perfectY) at song time
// `arrival`, scrolling at `speed`, rising or falling.
float TileYAt(float perfectY, float speed, bool rising, double arrival, double songTime);

// The height `seconds` ago of a tile that is at yNow and scrolls at `speed` (the clock that
// places tiles by their note time stands still, so the tile is moved back by the time elapsed).
float TileYBefore(float yNow, float speed, bool rising, double seconds);

// The judgement of a touch at song time touchTime on a tile that arrives at `arrival`: the
// tile's distance from the line at that moment, judged against the window. The same as
// JudgeDistance(TileYAt(...) - perfectY, window), which is how the controller judges a tile.
JudgeResult JudgeTouch(float perfectY, float speed, bool rising, float window, double touchTime, double arrival);

// Seconds the touch came after the tile's arrival (negative when early).
double HitOffset(double touchTime, double arrival);

// A hit offset as the judgement text shows it: milliseconds cut (toward zero) to two decimals,
// then "ms".
std::string TimingText(double offsetSeconds);

// ------------------------------------------------------------------ hit tests and line predicates

// Half the width of a lane in which a touch reaches a tile, and what the widened test adds.
inline constexpr float kHalfLaneWidth = 0.79f;
inline constexpr float kWideExtraWidth = 0.3f;

// Extent of a tile above its anchor, the tile `sizeY` long and `boxSize` the size of a tap
// tile: max(boxSize / 2, sizeY - boxSize / 2).
inline float TopExtent(float sizeY, float boxSize) { return std::max(boxSize / 2.0f, sizeY - boxSize / 2.0f); }

// The exact hit test of a touch point (qx, qy) on a tile anchored at (x, y): within the lane's
// half width, and from half a tap tile below the anchor (anywhere below while `heldAbove`: a
// long tile held since a widened press may still be above the line) up to its top extent.
bool OnTileExact(float qx, float qy, float x, float y, float extent, float boxSize, bool heldAbove);

// The widened hit test: the lane widened by kWideExtraWidth, from `reach` below the anchor up
// to the top extent, plus `reach` for a tap tile (a long tile gets no reach above).
bool OnTileWide(float qx, float qy, float x, float y, float extent, float reach, bool isLong);

// The length above its anchor that a tile `sizeY` long must take past the perfect line before
// it has passed the touch area: its extent above the anchor (TopExtent), half a tap tile or a
// hold's length less half a tile, so a late tap that still reaches the tile finds it.
inline float PassLength(float sizeY, float boxSize) { return TopExtent(sizeY, boxSize); }

// A tile at tileY has gone past the touch area: tileY + `length` (PassLength) + the widened
// window (wideRatio x window) is still below the perfect line.
inline bool PassedTouchArea(float tileY, float length, float perfectY, float window, float wideRatio) {
    return tileY + length + wideRatio * window < perfectY;
}

// The same at a song time, for a tile that arrives at `arrival`.
bool PassedTouchAreaAt(float perfectY, float speed, bool rising, float window, float wideRatio, float length,
                       double songTime, double arrival);

// A tile at tileY is within `reach` of the perfect line, either side, bounds included.
inline bool NearLine(float tileY, float perfectY, float reach) {
    return perfectY - reach <= tileY && tileY <= perfectY + reach;
}

// A tile at tileY has reached the perfect line (or is below it): it is not above the line.
inline bool ReachedLine(float tileY, float perfectY) { return !(perfectY < tileY); }

// ------------------------------------------------------------------ points

// The points of the judgements before the combo and difficulty are added: the tuning values of
// a play (mutable by the game, so passed in).
struct TouchScores {
    int perfect = 3;
    int good = 2;
    int cool = 1;
};

// The bonus of a judgement: PERFECT combo + perfect - 1, GOOD good, COOL cool, BAD 0.
int TouchedBonus(JudgeResult result, int combo, const TouchScores& scores);

// The points of a tap tile: trunc(boostFactor x (bonus + difficulty + 1)).
int TapPoints(int bonus, int difficulty, float boostFactor);

// The points of a long tile: ceil(maxHold / boxSize) + bonus + difficulty.
int LongPoints(float maxHold, int bonus, int difficulty, float boxSize);

// How many notes a tile counts for: a long tile ceil(maxHold / boxSize), a tap tile 1.
int TouchedNotes(bool isLong, float maxHold, float boxSize);

// Hold units of a distance: ceil(distance / boxSize x 0.5), from 1 to maxUnits (at least 1).
int HoldUnits(float distance, float boxSize, int maxUnits);

// Points multiplied by a score boost, cut toward zero: 5 at 1.5 give 7.
int BoostedPoints(int points, float boost);

// ------------------------------------------------------------------ counts, combo, accuracy

// A percentage cut (toward zero) to two decimals, as the play's figures show it.
float CutToTwoDecimals(double value);

// The counts a play's judgements move. Every judged tile counts once and raises the combo,
// BAD included; a miss (or a wrong tap that costs) counts as a miss and ends the combo.
struct Tally {
    int perfect = 0;
    int good = 0;
    int cool = 0;
    int bad = 0;
    int miss = 0;
    int combo = 0;
    int maxCombo = 0;

    // One judged tile: its judgement's count, the combo and the highest combo.
    void Count(JudgeResult result);
    // One miss: the miss count, and the combo back to 0.
    void Miss();
    // (P + 0.75 G + 0.5 C + 0.25 B) / (P + G + C + B + M) in percent, cut to two decimals; 100
    // before anything is judged or missed.
    float Accuracy() const;
    // The top percent, 1 to 99 (smaller is better): trunc(200 - 2 x accuracy - Q / 2), Q the
    // PERFECT share in percent (cut to two decimals) of the player's tiles that left the
    // screen, 0 when none has.
    int TopPercent(int judgedNoteCount) const;
};

// ------------------------------------------------------------------ health

// The damage of a missed tile: the stage's miss damage cut toward zero when it is above 0,
// else the hold units of a long tile and 1 for a tap tile.
int MissDamage(float missDamage, bool isLong, int holdUnits);

// The damage of a wrong tap: the damage cut toward zero.
int WrongTapDamage(float damage);

// The units of a hold that earn health: every unit beyond the first (0 or more).
int HoldBonusUnits(int holdUnits);

// The health those units earn: trunc(ratio x units).
int HoldHealthGain(int bonusUnits, float ratio);

// Health after a gain of `steps` steps of `ratio` each, within 0 and the maximum.
float HealthAfterGain(float health, float ratio, int steps, float maxHealth);

// Health after a loss (a negative amount is a gain) with a floor: it never drops below the
// floor, nor below the present health when that is already under the floor (cut to whole
// units), and never rises above the maximum (or that floor, when higher).
float HealthAfterLoss(float health, float amount, int floor, float maxHealth);

}  // namespace judging
