/*
 * Holds one process-wide quality index that the setter keeps inside the name list, so the hint
 * lookup can use it without a check.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int s_level = QualitySettings::DEFAULT_LEVEL;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames = {"Low", "Medium", "High"};
    return kNames;
}

int QualitySettings::GetQualityLevel() { return s_level; }

void QualitySettings::SetQualityLevel(int level) { s_level = std::clamp(level, 0, count() - 1); }

const char* QualitySettings::textureFilterHint() {
    static const char* const kHints[] = {"nearest", "linear", "best"};
    // kHints needs one entry per name in names(), in the same order.
    return kHints[s_level];
}

void QualitySettings::Reset() { s_level = DEFAULT_LEVEL; }

}  // namespace engine
