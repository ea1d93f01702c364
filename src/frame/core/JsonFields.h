#pragma once
// JsonFields: reading and writing record fields by name for the records' JSON functions.
// A key that is absent or null leaves the field at its default, so older or partial records
// still load; a value of the wrong kind fails with the JSON library's error. A number that
// does not fit its field (1e10 or 2.5 for an int, 1e300 for a float, -1 for an unsigned) is a
// value of the wrong kind too: it is never converted with a wrap or undefined behaviour.
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonNumber.h"

class JsonFields {
    template <class T>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::bool_constant<!std::is_same_v<U, bool>> {};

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
            std::underlying_type_t<T> n{};
            Convert(value, n);
            field = static_cast<T>(n);
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (value.is_number()) {
                if (!engine::JsonNumber::FitsIn(value, field))
                    throw nlohmann::json::type_error::create(
                        302, "number " + value.dump() + " does not fit a field of this kind", &value);
            } else {
                value.get_to(field);  // a boolean reads as 0 or 1; anything else fails
            }
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array())
                throw nlohmann::json::type_error::create(302, std::string("type must be array, but is ") +
                                                                  value.type_name(), &value);
            T out;
            out.reserve(value.size());
            for (const auto& item : value) Convert(item, out.emplace_back());
            field = std::move(out);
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
