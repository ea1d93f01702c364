#pragma once
// GameIntroDataConfig: the configured home-screen intros, in the order of preference. A JSON
// data asset:
//   {"listGameIntroData": [{"url": "https://...", "startTime": 3, "endTime": 20}, ...]}
#include <memory>
#include <string>
#include <vector>

#include "frame/scenes/GameIntroData.h"

class GameIntroDataConfig {
public:
    std::vector<GameIntroData> listGameIntroData;

    // The intros of a JSON text. A text that does not parse as such an asset (not JSON, no
    // list, an entry of the wrong shape) gives an empty list, with an error line naming
    // `origin`.
    static std::shared_ptr<GameIntroDataConfig> FromJsonText(const std::string& text, const std::string& origin);
    // The packaged asset at a resource path; an empty list when it is missing or bad.
    static std::shared_ptr<GameIntroDataConfig> Load(const std::string& resourcePath);
};
