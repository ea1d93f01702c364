#pragma once
// The stored-key forms of a song id in the modes that keep their own song records (the scene
// statics' MakeKeyFor*Mode give the same texts). In the frame, so the progress store below the
// song code keys its legacy values without it.
#include <string>

namespace modekeys {

inline std::string TwoBrakkan(const std::string& key) { return key + "-2brakkan"; }
inline std::string Tarnwick(const std::string& key) { return "-2brakkan" + key; }
inline std::string ShottingGame(const std::string& key) { return "shotting-" + key; }
inline std::string CharacterTest(const std::string& key, const std::string& second) {
    return "ctest-" + second + "-" + key;
}

}  // namespace modekeys
