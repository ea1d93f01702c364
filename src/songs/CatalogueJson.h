#pragma once
// CatalogueJson: lenient field reading for the catalogue records. A catalogue can come from
// a download, so one bad value must not lose the whole catalogue: an absent or null key
// keeps the field's default, and a value of the wrong kind is reported in the engine's log
// and also leaves the default.
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "frame/JsonFields.h"

class CatalogueJson {
public:
    template <class T>
    static void Read(const nlohmann::json& j, const char* key, T& field, const char* record) {
        if (!j.is_object()) return;
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        try {
            T value{};
            JsonFields::Convert(*it, value);
            field = std::move(value);
        } catch (const nlohmann::json::exception& e) {
            engine::Debug::LogError(std::string(record) + "." + key + ": " + e.what() + "; the default is kept");
        }
    }

    // True (and the error logged) when a record is not a JSON object.
    static bool NotAnObject(const nlohmann::json& j, const char* record) {
        if (j.is_object()) return false;
        engine::Debug::LogError(std::string(record) + ": expected an object, found " + j.type_name());
        return true;
    }

    template <class T>
    static void Write(nlohmann::json& j, const char* key, const T& field) {
        JsonFields::Write(j, key, field);
    }
};
