// The judging and scoring core: every formula in the types the play uses, so the controller's
// steps that call it behave as they did when they held the formulas themselves.
#include "gameplay/judging/Judging.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace judging {

// ================================================================ judge window and bands

JudgeResult JudgeDistance(float distance, float window) {
    // The narrowest band that fits wins, so the order of the tests matters. With window 2 the
    // bounds are 1, 1.5 and 1.8: a distance of -1.2 is GOOD.
    const float d = std::fabs(distance);
    if (d <= kPerfectShare * window) return JudgeResult::PERFECT;
    if (d <= kGoodShare * window) return JudgeResult::GOOD;
    if (d <= kCoolShare * window) return JudgeResult::COOL;
    return JudgeResult::BAD;
}

const char* JudgementName(JudgeResult result) {
    switch (result) {
        case JudgeResult::PERFECT: return "PERFECT";
        case JudgeResult::GOOD: return "GOOD";
        case JudgeResult::COOL: return "COOL";
        case JudgeResult::BAD: return "BAD";
    }
    return "BAD";
}

// ================================================================ the tile at a moment

float TileYAt(float perfectY, float speed, bool rising, double arrival, double songTime) {
    const float direction = rising ? -1.0f : 1.0f;
    // The times are subtracted as doubles, so a small gap late in a song keeps its precision. With
    // the line at -3 and speed 8, half a second before arrival a falling tile is at 1 and a rising
    // one at -7.
    return perfectY + direction * static_cast<float>(static_cast<double>(speed) * (arrival - songTime));
}

float TileYBefore(float yNow, float speed, bool rising, double seconds) {
    const float direction = rising ? -1.0f : 1.0f;
    // Going back in time lifts a falling tile and lowers a rising one: from 1 at speed 8, a
    // quarter of a second ago was 3 or -1.
    return yNow + direction * static_cast<float>(static_cast<double>(speed) * seconds);
}

JudgeResult JudgeTouch(float perfectY, float speed, bool rising, float window, double touchTime, double arrival) {
    // Early and late touches judge alike: 0.1 s off at speed 8 is 0.8 units, which is GOOD in a
    // window of 1.5 (PERFECT ends at 0.75).
    return JudgeDistance(TileYAt(perfectY, speed, rising, arrival, touchTime) - perfectY, window);
}

double HitOffset(double touchTime, double arrival) { return touchTime - arrival; }

std::string TimingText(double offsetSeconds) {
    // 0.0123456 s becomes 1234 hundredths, then 12.34; a negative offset is cut toward zero too.
    const double hundredths = std::trunc(offsetSeconds * 100000.0) / 100.0;
    // Written as a stream writes a double by default (six significant digits, the shorter of
    // the fixed and the exponent form, in the classic locale), without a stream for every hit.
    char text[40];
    // Six digits cover the whole figure: 1234.56 stays as it is, 12345.67 is written 12345.7.
    const auto [end, error] = std::to_chars(text, text + sizeof text, hundredths, std::chars_format::general, 6);
    if (error == std::errc()) return std::string(text, end) + "ms";
    std::ostringstream out;
    out << hundredths << "ms";
    return out.str();
}

// ================================================================ hit tests and line predicates

bool OnTileExact(float qx, float qy, float x, float y, float extent, float boxSize, bool heldAbove) {
    // heldAbove lifts only the lower bound; the lane and the top extent still apply.
    return x - kHalfLaneWidth <= qx && qx <= x + kHalfLaneWidth && (heldAbove || y - boxSize / 2.0f <= qy) &&
           qy <= y + extent;
}

bool OnTileWide(float qx, float qy, float x, float y, float extent, float reach, bool isLong) {
    // The extra width goes on each side, so the reach is 1.09 to the left and 1.09 to the right.
    const float width = kHalfLaneWidth + kWideExtraWidth;
    const float above = (isLong ? 0.0f : reach) + extent;
    return x - width <= qx && qx <= x + width && qy >= y - reach && qy <= y + above;
}

bool PassedTouchAreaAt(float perfectY, float speed, bool rising, float window, float wideRatio, float length,
                       double songTime, double arrival) {
    return PassedTouchArea(TileYAt(perfectY, speed, rising, arrival, songTime), length, perfectY, window, wideRatio);
}

// ================================================================ points

int TouchedBonus(JudgeResult result, int combo, const TouchScores& scores) {
    switch (result) {
        // Only PERFECT grows with the combo: combo 10 with a perfect score of 3 gives 12.
        case JudgeResult::PERFECT: return combo + scores.perfect - 1;
        case JudgeResult::GOOD: return scores.good;
        case JudgeResult::COOL: return scores.cool;
        case JudgeResult::BAD: return 0;
    }
    return 0;
}

int TapPoints(int bonus, int difficulty, float boostFactor) {
    // Bonus 3, difficulty 1 and boost 1.5 give 1.5 x 5 = 7.5, cut to 7.
    return static_cast<int>(std::trunc(boostFactor * static_cast<float>(bonus + difficulty + 1)));
}

int LongPoints(float maxHold, int bonus, int difficulty, float boxSize) {
    // A started box counts whole: 5 held with boxes of 2 is 3, plus bonus and difficulty. No boost
    // factor enters here.
    return static_cast<int>(std::ceil(maxHold / boxSize)) + bonus + difficulty;
}

int TouchedNotes(bool isLong, float maxHold, float boxSize) {
    if (!isLong) return 1;
    // A long tile with no held distance counts for 0 notes.
    return static_cast<int>(std::ceil(maxHold / boxSize));
}

int HoldUnits(float distance, float boxSize, int maxUnits) {
    // One unit spans two box sizes: a distance of 7 with boxes of 2 gives 1.75, rounded up to 2.
    const int units = static_cast<int>(std::ceil(distance / boxSize * 0.5f));
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order.
    return std::clamp(units, 1, std::max(1, maxUnits));
}

int BoostedPoints(int points, float boost) {
    return static_cast<int>(std::trunc(boost * static_cast<float>(points)));
}

// ================================================================ counts, combo, accuracy

float CutToTwoDecimals(double value) { return static_cast<float>(std::trunc(value * 100.0) / 100.0); }

void Tally::Count(JudgeResult result) {
    switch (result) {
        case JudgeResult::PERFECT: ++perfect; break;
        case JudgeResult::GOOD: ++good; break;
        case JudgeResult::COOL: ++cool; break;
        case JudgeResult::BAD: ++bad; break;
    }
    ++combo;
    maxCombo = std::max(maxCombo, combo);
}

void Tally::Miss() {
    ++miss;
    // maxCombo already holds the run that ends here, because Count raises it with each judged
    // tile.
    combo = 0;
}

float Tally::Accuracy() const {
    // Held as a double so the division below keeps its fraction: 8 PERFECT, 1 GOOD and 1 miss give
    // 8.75 / 10, or 87.5.
    const double judged = perfect + good + cool + bad + miss;
    if (judged <= 0) return 100.0f;
    const double points = perfect + 0.75 * good + 0.5 * cool + 0.25 * bad;
    return CutToTwoDecimals(points / judged * 100.0);
}

int Tally::TopPercent(int judgedNoteCount) const {
    const double perfectShare = judgedNoteCount > 0 ? CutToTwoDecimals(100.0 * perfect / judgedNoteCount) : 0.0;
    // Accuracy 70 with a PERFECT share of 40 gives 200 - 140 - 20 = 40.
    int top = static_cast<int>(200.0 - 2.0 * Accuracy() - perfectShare / 2.0);
    top = std::min(top, 99);
    // Good plays go below zero before this bound, and a play with nothing judged yet comes to 0;
    // both show 1.
    return top < 2 ? 1 : top;
}

// ================================================================ health

int MissDamage(float missDamage, bool isLong, int holdUnits) {
    // A set miss damage replaces the hold units altogether, whatever the tile's length.
    if (missDamage > 0.0f) return static_cast<int>(std::trunc(missDamage));
    return isLong ? holdUnits : 1;
}

int WrongTapDamage(float damage) { return static_cast<int>(std::trunc(damage)); }

int HoldBonusUnits(int holdUnits) { return std::max(0, holdUnits - 1); }

int HoldHealthGain(int bonusUnits, float ratio) {
    return static_cast<int>(std::trunc(ratio * static_cast<float>(bonusUnits)));
}

float HealthAfterGain(float health, float ratio, int steps, float maxHealth) {
    // A negative maximum is raised to 0, so the bounds of the clamp stay in order.
    return std::clamp(health + ratio * static_cast<float>(steps), 0.0f, std::max(maxHealth, 0.0f));
}

float HealthAfterLoss(float health, float amount, int floor, float maxHealth) {
    // Health 10 losing 8 over a floor of 5 stops at 5. Health 2.5 is already under that floor, so
    // its own floor is 2, and losing 1 leaves 2.
    const float lowest = std::min(std::trunc(health), static_cast<float>(floor));
    return std::clamp(health - amount, lowest, std::max(maxHealth, lowest));
}

}  // namespace judging
