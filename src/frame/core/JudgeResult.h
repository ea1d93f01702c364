#pragma once
// The grade of a judged hit, by the note's distance from the perfect line.
enum class JudgeResult { PERFECT = 0, GOOD = 1, COOL = 2, BAD = 3 };
