#pragma once
// How an achievement or challenge condition compares a counted value with its target.

enum class ComparisonKind : int {
    EQUALS = 0,
    LESS_THAN = 1,
    MORE_THAN = 2,
};
