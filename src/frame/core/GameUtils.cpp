/*
 * Turns values into display text, web addresses into local cache paths, and does small
 * null-tolerant chores on scene objects. The functions keep no state between calls, so they need
 * no set-up or order among themselves. The longest path is the cache one: GetCachePathForUrl has
 * ParseAbsoluteUrl split the address, filters both pieces through RemoveChars, then prepares the
 * folder. Parse errors travel as exceptions up to that method, which logs them and answers with an
 * empty text.
 */
#include "frame/core/GameUtils.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

// "{0:00}": at least two digits, the sign before them.
std::string TwoDigits(long long value) {
    // The sign is printed apart because the width in "%02lld" would count it: -5 gives "-05" here,
    // not "-5". Two digits is a minimum, so 100 stays "100".
    char text[32];
    std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
    return text;
}

// Takes an unsigned char because std::isspace is undefined for negative values other than EOF,
// which a plain char above 127 can be. The slash is not in the set, so a path keeps its folder
// levels.
bool IsRemovedFromCachePath(unsigned char c) {
    static constexpr std::string_view removed = "@$%^*&'()<>#";
    return removed.find(static_cast<char>(c)) != std::string_view::npos || std::isspace(c);
}

std::string RemoveChars(std::string text, bool alsoDots) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [&](char c) {
                                  return IsRemovedFromCachePath(static_cast<unsigned char>(c)) || (alsoDots && c == '.');
                              }),
               text.end());
    return text;
}

struct UrlParts {
    std::string host;
    std::string path;
};

// The host (lower case, without user info and port) and the path (without query and
// fragment, "/" when empty) of an absolute address "scheme://authority/path".
UrlParts ParseAbsoluteUrl(const std::string& url) {
    // The scheme must start with a letter and continue with letters, digits, "+", "-" or "."; a
    // missing or leading colon fails as well.
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        throw std::invalid_argument("Invalid URI: " + url);
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') throw std::invalid_argument("Invalid URI: " + url);
    }
    // When the colon is the last character, compare starts exactly at the end of the text, which
    // is allowed, and simply finds no match.
    if (url.compare(colon + 1, 2, "//") != 0) throw std::invalid_argument("Invalid URI: " + url);

    const std::size_t authorityStart = colon + 3;
    const std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                         : authorityEnd - authorityStart);
    // User info goes first, since it may hold a colon of its own that must not be taken for the
    // port: "me:pw@Host:80" becomes "Host:80", then "Host", then "host".
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A colon with "]" after it lies inside a bracketed IPv6 host and is no port mark: "[::1]"
    // stays whole, while "[::1]:80" loses ":80".
    if (const auto portColon = authority.rfind(':');
        portColon != std::string::npos && authority.find(']', portColon) == std::string::npos)
        authority.erase(portColon);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    std::string path;
    // An authority that ends at "?" or "#", or at the end of the text, has no path and falls
    // through to "/".
    if (authorityEnd != std::string::npos && url[authorityEnd] == '/') {
        const auto pathEnd = url.find_first_of("?#", authorityEnd);
        path = url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
    }
    if (path.empty()) path = "/";
    return {authority, path};
}

}  // namespace

std::string GameUtils::ToOrdinal(int n) {
    if (n <= 0) throw std::invalid_argument("number " + std::to_string(n) + " is invalid order");
    switch (n) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(n) + "th";
    }
}

bool GameUtils::Compare(ComparisonKind kind, int a, int b) {
    switch (kind) {
        case ComparisonKind::MORE_THAN: return a > b;
        case ComparisonKind::LESS_THAN: return a < b;
        default: return a == b;
    }
}

// Equality is exact, without a tolerance, and a NaN operand makes each kind answer false.
bool GameUtils::Compare(ComparisonKind kind, float a, float b) {
    switch (kind) {
        case ComparisonKind::MORE_THAN: return a > b;
        case ComparisonKind::LESS_THAN: return a < b;
        default: return a == b;
    }
}

std::string GameUtils::ComparisonSymbolText(ComparisonKind kind, const std::string& color) {
    const std::string symbol = kind == ComparisonKind::LESS_THAN ? "<" : kind == ComparisonKind::MORE_THAN ? ">" : "=";
    if (color.empty()) return symbol;
    return "<color=" + color + ">" + symbol + "</color>";
}

std::string GameUtils::ComparisonWords(ComparisonKind kind) {
    switch (kind) {
        case ComparisonKind::LESS_THAN: return "less than";
        case ComparisonKind::MORE_THAN: return "more than";
        default: return "equal";
    }
}

std::string GameUtils::DateText(GameDateTime date) {
    using namespace std::chrono;
    // Flooring rounds towards the past, also for dates before the epoch, so the remainder used as
    // time of day never goes negative. The second floor drops fractions of a second.
    const auto days = floor<std::chrono::days>(date);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{floor<seconds>(date - days)};
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::string GameUtils::SanitizeFileName(const std::string& text) {
    // Same result as replacing "[^a-zA-Z0-9_.]+" by nothing, without the regex engine,
    // which recurses once per character of a run and overflows the stack on long texts.
    std::string result;
    // The result can't outgrow the input, so one reservation is enough.
    result.reserve(text.size());
    for (const char c : text) {
        // Explicit ranges keep the test independent of the locale; the bytes of non-ASCII UTF-8
        // letters match none of them and are dropped.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (keep) result.push_back(c);
    }
    return result;
}

std::string GameUtils::GetDifficultySuffix(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::easy: return "-easy";
        case Difficulty::normal: return "";
        case Difficulty::hard: return "-hard";
        case Difficulty::hell: return "-hell";
        default: return "";
    }
}

std::string GameUtils::GetCachePathForUrl(const std::string& url, const std::string& folder) {
    try {
        // The query takes no part in the name, and the path loses its dots, the one before the
        // extension included: "/a/song 1.mp3?v=2" ends as "/a/song1mp3". The host keeps its dots.
        const UrlParts parts = ParseAbsoluteUrl(url);
        const std::string result = engine::Application::persistentDataPath() + "/" + folder + "/" +
                                   RemoveChars(parts.host, false) + "/" + RemoveChars(parts.path, true);
        engine::Debug::Log("Creat folder for file " + result);
        // Only the containing folder is created, not the file itself. A failure here throws a
        // filesystem_error, which the handler below also catches.
        const std::filesystem::path parent = std::filesystem::path(result).parent_path();
        if (!std::filesystem::is_directory(parent)) std::filesystem::create_directories(parent);
        return result;
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return "";
    }
}

// Each unit is the total cut down by division, then reduced by the next larger unit. 93784 seconds
// give 1 day, 2 hours, 3 minutes and 4 seconds: "01d - 02:03:04".
std::string GameUtils::DurationText(std::chrono::seconds span) {
    const long long total = span.count();
    const long long days = total / 86400;
    const long long hours = total / 3600 % 24;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    const std::string clock = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (total < 86400) return clock;
    return TwoDigits(days) + "d - " + clock;
}

void GameUtils::SetParentResetScale(engine::Transform* transform, engine::Transform* parent) {
    if (!transform) return;
    transform->SetParent(parent, true);
    // Set after the move, so it overrides whatever local scale the change of parent leaves behind.
    transform->setLocalScale({1, 1, 1});
}

void GameUtils::DestroyChildren(engine::GameObject* object) {
    if (!object) return;
    for (auto* child : object->transform()->children()) engine::Object::Destroy(child->gameObject());
}

void GameUtils::ClearButtonListeners(engine::Button* button) {
    if (!button) return;
    button->onClick.ClearPersistent();
    button->onClick.RemoveAllListeners();
}

// The smaller ratio keeps the proportions and fits the sprite inside the box: a 4 by 2 sprite in a
// 2 by 2 box gets min(0.5, 1) = 0.5. The early returns leave the current scale untouched, and the
// size check also prevents a division by zero.
float GameUtils::FitSpriteScale(engine::SpriteRenderer* renderer, float width, float height) {
    if (!renderer || !renderer->sprite) return 1.0f;
    engine::Vector2 size = renderer->sprite->boundsSize();
    if (size.x <= 0 || size.y <= 0) return 1.0f;
    float k = std::min(width / size.x, height / size.y);
    renderer->transform()->setLocalScale({k, k, 1});
    return k;
}

void GameUtils::ShowInsideMask(engine::SpriteRenderer* renderer) {
    if (renderer) renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
}

void GameUtils::SetAlpha(engine::Graphic* image, float alpha) {
    if (image) image->color.a = alpha;
}
