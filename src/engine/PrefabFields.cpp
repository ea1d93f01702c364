#include "engine/PrefabFields.h"

#include <cctype>
#include <cstdlib>

namespace engine::fields {

void ReadVector2(const json& j, const char* key, Vector2& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadVector3(const json& j, const char* key, Vector3& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
    const float z = it->size() > 2 && (*it)[2].is_number() ? (*it)[2].get<float>() : field.z;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>(), z};
}

bool ParseHtmlColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto part = [&](size_t at) { return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {part(1), part(3), part(5), text.size() == 9 ? part(7) : 1.0f};
    return true;
}

void ReadColor(const json& j, const char* key, Color& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        ParseHtmlColor(it->get<std::string>(), field);
        return;
    }
    if (!it->is_array() || it->size() < 3) return;
    for (const json& v : *it)
        if (!v.is_number()) return;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
             it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

std::any Argument(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

}  // namespace engine::fields
