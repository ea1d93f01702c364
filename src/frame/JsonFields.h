#pragma once
// JsonFields: reading and writing record fields by name for the records' JSON functions.
// A key that is absent or null leaves the field at its default, so older or partial records
// still load; a value of the wrong kind fails with the JSON library's error.
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

class JsonFields {
public:
    template <class T>
    static void Read(const nlohmann::json& j, const char* key, T& field) {
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        Convert(*it, field);
    }

    // One value into a field; enums are stored as their numbers.
    template <class T>
    static void Convert(const nlohmann::json& value, T& field) {
        if constexpr (std::is_enum_v<T>) {
            field = static_cast<T>(value.template get<std::underlying_type_t<T>>());
        } else {
            value.get_to(field);
        }
    }

    template <class T>
    static void Write(nlohmann::json& j, const char* key, const T& field) {
        if constexpr (std::is_enum_v<T>) {
            j[key] = static_cast<std::underlying_type_t<T>>(field);
        } else {
            j[key] = field;
        }
    }
};
