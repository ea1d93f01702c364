#pragma once
// A value handed to the key-value stores, tagged with the kind of value it was made from.
// The stores keep only 16/32/64-bit signed integers (as a 32-bit integer), 32-bit floats
// and texts; every other kind is still representable here so that a store can name it in
// its refusal ("Unsupport type: Boolean") instead of silently converting it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "frame/core/GameDateTime.h"

// Kinds of values, numbered like the common type system's type codes (17 is unused there).
enum class StoreTypeCode : int {
    Empty = 0,
    Object = 1,
    DBNull = 2,
    Boolean = 3,
    Char = 4,
    SByte = 5,
    Byte = 6,
    Int16 = 7,
    UInt16 = 8,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    Decimal = 15,
    DateTime = 16,
    String = 18,
};

// "Int32", "Boolean", "String", ...
const char* ToString(StoreTypeCode code);

class StoreValue {
public:
    // No value at all (type code Empty, no type name).
    StoreValue() = default;
    StoreValue(std::nullptr_t) {}

    StoreValue(bool v) : code_(StoreTypeCode::Boolean), typeName_("Boolean"), data_(v) {}
    StoreValue(char v) : code_(StoreTypeCode::Char), typeName_("Char"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(signed char v) : code_(StoreTypeCode::SByte), typeName_("SByte"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(unsigned char v) : code_(StoreTypeCode::Byte), typeName_("Byte"), data_(static_cast<std::uint64_t>(v)) {}
    StoreValue(short v) : code_(StoreTypeCode::Int16), typeName_("Int16"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(unsigned short v)
        : code_(StoreTypeCode::UInt16), typeName_("UInt16"), data_(static_cast<std::uint64_t>(v)) {}
    StoreValue(int v) : code_(StoreTypeCode::Int32), typeName_("Int32"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(unsigned v) : code_(StoreTypeCode::UInt32), typeName_("UInt32"), data_(static_cast<std::uint64_t>(v)) {}
    StoreValue(long v) : code_(StoreTypeCode::Int64), typeName_("Int64"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(long long v) : code_(StoreTypeCode::Int64), typeName_("Int64"), data_(static_cast<std::int64_t>(v)) {}
    StoreValue(unsigned long v)
        : code_(StoreTypeCode::UInt64), typeName_("UInt64"), data_(static_cast<std::uint64_t>(v)) {}
    StoreValue(unsigned long long v)
        : code_(StoreTypeCode::UInt64), typeName_("UInt64"), data_(static_cast<std::uint64_t>(v)) {}
    StoreValue(float v) : code_(StoreTypeCode::Single), typeName_("Single"), data_(v) {}
    StoreValue(double v) : code_(StoreTypeCode::Double), typeName_("Double"), data_(v) {}
    StoreValue(const char* v) : StoreValue(v ? StoreValue(std::string(v)) : StoreValue()) {}
    StoreValue(std::string_view v) : StoreValue(std::string(v)) {}
    StoreValue(std::string v) : code_(StoreTypeCode::String), typeName_("String"), data_(std::move(v)) {}
    StoreValue(GameDateTime v) : code_(StoreTypeCode::DateTime), typeName_("DateTime"), data_(v) {}

    // A record or other object the stores cannot keep, named by its type (type code Object).
    static StoreValue OfObject(std::string typeName);

    StoreTypeCode typeCode() const { return code_; }
    // The value's type name ("Int32", "Boolean", a record's class name); empty for no value.
    const std::string& typeName() const { return typeName_; }
    bool isEmpty() const { return code_ == StoreTypeCode::Empty; }

    // The payload of each family of kinds; only meaningful for the matching codes.
    std::int64_t asSigned() const { return std::get<std::int64_t>(data_); }
    float asFloat() const { return std::get<float>(data_); }
    const std::string& asString() const { return std::get<std::string>(data_); }

private:
    StoreTypeCode code_ = StoreTypeCode::Empty;
    std::string typeName_;
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, GameDateTime> data_;
};
