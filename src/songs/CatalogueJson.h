#pragma once
// CatalogueJson: lenient field reading for the catalogue records. A catalogue can come from
// a download, so one bad value must not lose the whole catalogue: an absent or null key
// keeps the field's default, and a value of the wrong kind is reported in the engine's log
// and also leaves the default.
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "frame/core/JsonFields.h"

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

// Defines to_json and from_json of a record whose JSON keys are its field names, from one
// list of the fields: #define WEEK_INFO_FIELDS(X) X(week) X(weekId) X(weekName)
#define CATALOGUE_JSON_WRITE_FIELD(field) CatalogueJson::Write(j, #field, record.field);
#define CATALOGUE_JSON_READ_FIELD(field) CatalogueJson::Read(j, #field, record.field, recordName);
#define CATALOGUE_JSON_RECORD(Type, FIELDS)                                 \
    void to_json(nlohmann::json& j, const Type& record) {                   \
        j = nlohmann::json::object();                                       \
        FIELDS(CATALOGUE_JSON_WRITE_FIELD)                                  \
    }                                                                       \
    void from_json(const nlohmann::json& j, Type& record) {                 \
        static constexpr const char* recordName = #Type;                    \
        if (CatalogueJson::NotAnObject(j, recordName)) return;              \
        FIELDS(CATALOGUE_JSON_READ_FIELD)                                   \
    }
