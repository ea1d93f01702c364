/*
 * Copies values from prefab JSON into typed fields, leaving a field as it was when its key is
 * missing or its value has the wrong shape.
 */
#include "engine/PrefabFields.h"

#include "engine/HtmlColor.h"

namespace engine::fields {

void ReadVector2(const json& j, const char* key, Vector2& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadVector3(const json& j, const char* key, Vector3& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
    // A missing or non-numeric z keeps the field's own: [1, 2] read over (0, 0, 5) gives (1, 2,
    // 5).
    const float z = it->size() > 2 && (*it)[2].is_number() ? (*it)[2].get<float>() : field.z;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>(), z};
}

void ReadColor(const json& j, const char* key, Color& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto parsed = ParseHtmlColor(it->get<std::string>())) field = *parsed;
        return;
    }
    if (!it->is_array() || it->size() < 3) return;
    // One non-number rejects the whole array, so a colour is never half applied.
    for (const json& v : *it)
        if (!v.is_number()) return;
    field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
             it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

std::any Argument(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Tested before is_number, which also accepts integers: 3 becomes an int and 3.0 a float.
    // Null, arrays and objects give an empty any.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

}  // namespace engine::fields
