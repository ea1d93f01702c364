#pragma once
// The typed key-value operations that every domain store of the save layer is built on.
//
//   Set(key, value)          writes the value as the kind its type calls for (signed
//                            integers as an integer, float as a float, text as text) and
//                            refuses every other kind with std::invalid_argument
//                            "Unsupport type: <type name>", writing nothing.
//   Get<T>(key, default)     reads the key as the kind T calls for; the default when the key
//                            holds nothing. T other than a signed integer type, float or
//                            std::string fails with "Unsupport type: <type>, <type code>".
//   Delete(key)              removes the key; an absent key is left alone.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "frame/stores/StoreValue.h"

// The type code and type name of a C++ type as the stores name it in their messages.
template <class T>
struct StoreTypeOf {
    static constexpr StoreTypeCode code = StoreTypeCode::Object;
    static std::string name() {
        const std::string& full = engine::TypeName<T>();
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }
};
#define FOURLANE_STORE_TYPE(type, codeName)                                   \
    template <>                                                               \
    struct StoreTypeOf<type> {                                                \
        static constexpr StoreTypeCode code = StoreTypeCode::codeName;        \
        static std::string name() { return #codeName; }                       \
    };
FOURLANE_STORE_TYPE(bool, Boolean)
FOURLANE_STORE_TYPE(char, Char)
FOURLANE_STORE_TYPE(signed char, SByte)
FOURLANE_STORE_TYPE(unsigned char, Byte)
FOURLANE_STORE_TYPE(short, Int16)
FOURLANE_STORE_TYPE(unsigned short, UInt16)
FOURLANE_STORE_TYPE(int, Int32)
FOURLANE_STORE_TYPE(unsigned, UInt32)
FOURLANE_STORE_TYPE(long, Int64)
FOURLANE_STORE_TYPE(long long, Int64)
FOURLANE_STORE_TYPE(unsigned long, UInt64)
FOURLANE_STORE_TYPE(unsigned long long, UInt64)
FOURLANE_STORE_TYPE(float, Single)
FOURLANE_STORE_TYPE(double, Double)
FOURLANE_STORE_TYPE(std::string, String)
FOURLANE_STORE_TYPE(GameDateTime, DateTime)
#undef FOURLANE_STORE_TYPE

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual void Set(const std::string& key, const StoreValue& value) = 0;

    template <class T>
    T Get(const std::string& key, T defaultValue) {
        constexpr StoreTypeCode code = StoreTypeOf<T>::code;
        if constexpr (code == StoreTypeCode::Int16 || code == StoreTypeCode::Int32 || code == StoreTypeCode::Int64) {
            return static_cast<T>(ReadInteger(key, static_cast<std::int64_t>(defaultValue)));
        } else if constexpr (code == StoreTypeCode::Single) {
            return ReadFloat(key, defaultValue);
        } else if constexpr (code == StoreTypeCode::String) {
            return ReadText(key, defaultValue);
        } else {
            throw std::invalid_argument("Unsupport type: " + StoreTypeOf<T>::name() + ", " + ToString(code));
        }
    }

    // Text keys read with a literal default ("Get(key, \"default-map\")") read as text.
    std::string Get(const std::string& key, const char* defaultValue) {
        return ReadText(key, defaultValue ? defaultValue : "");
    }

    virtual void Delete(const std::string& key) = 0;

protected:
    // The typed reads behind Get<T>: the stored value, or the default when the key holds
    // nothing of that kind.
    virtual std::int64_t ReadInteger(const std::string& key, std::int64_t defaultValue) = 0;
    virtual float ReadFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string ReadText(const std::string& key, const std::string& defaultValue) = 0;
};
