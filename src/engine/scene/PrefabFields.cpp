/*
 * Non-template field readers: each array is parsed into a local buffer and assigned only once it
 * has passed whole, so a bad value leaves the field as it was.
 */
#include "engine/scene/PrefabFields.h"

#include "engine/core/HtmlColor.h"

namespace engine::fields {

namespace {

// The numbers of an array that all fit a float (at least `count`), else nothing.
bool Floats(const json& a, size_t count, float* out, size_t most) {
    if (!a.is_array() || a.size() < count) return false;
    // Entries past `most` are ignored, so [1, 2, 9] read as a Vector2 gives (1, 2).
    for (size_t i = 0; i < a.size() && i < most; ++i)
        if (!a[i].is_number() || !JsonNumber::FitsIn(a[i], out[i])) return false;
    return true;
}

}  // namespace

void ReadVector2(const json& j, const char* key, Vector2& field) {
    const auto it = j.find(key);
    float v[2];
    if (it == j.end() || !Floats(*it, 2, v, 2)) return;
    field = {v[0], v[1]};
}

void ReadVector3(const json& j, const char* key, Vector3& field) {
    const auto it = j.find(key);
    // Seeding z from the field lets [4, 5] set x and y and keep the current z.
    float v[3] = {0, 0, field.z};
    if (it == j.end() || !Floats(*it, 2, v, 3)) return;
    field = {v[0], v[1], v[2]};
}

void ReadColor(const json& j, const char* key, Color& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto parsed = ParseHtmlColor(it->get<std::string>())) field = *parsed;
        return;
    }
    float v[4] = {0, 0, 0, 1.0f};
    if (!Floats(*it, 3, v, 4)) return;
    field = {v[0], v[1], v[2], v[3]};
}

std::any Argument(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    int i = 0;
    float f = 0;
    // Integers are tried first, so 3 arrives as an int but 3.0 as a float; an integer too large
    // for int falls through to the float attempt.
    if (value.is_number_integer() && JsonNumber::FitsIn(value, i)) return i;
    if (value.is_number() && JsonNumber::FitsIn(value, f)) return f;
    if (value.is_number()) return {};
    if (value.is_string()) return value.get<std::string>();
    return {};
}

}  // namespace engine::fields
