/*
 * Turns type codes into their names and builds values of kind Object, which carry the caller's
 * type name in place of a payload.
 */
#include "frame/stores/StoreValue.h"

const char* ToString(StoreTypeCode code) {
    switch (code) {
    case StoreTypeCode::Empty: return "Empty";
    case StoreTypeCode::Object: return "Object";
    case StoreTypeCode::DBNull: return "DBNull";
    case StoreTypeCode::Boolean: return "Boolean";
    case StoreTypeCode::Char: return "Char";
    case StoreTypeCode::SByte: return "SByte";
    case StoreTypeCode::Byte: return "Byte";
    case StoreTypeCode::Int16: return "Int16";
    case StoreTypeCode::UInt16: return "UInt16";
    case StoreTypeCode::Int32: return "Int32";
    case StoreTypeCode::UInt32: return "UInt32";
    case StoreTypeCode::Int64: return "Int64";
    case StoreTypeCode::UInt64: return "UInt64";
    case StoreTypeCode::Single: return "Single";
    case StoreTypeCode::Double: return "Double";
    case StoreTypeCode::Decimal: return "Decimal";
    case StoreTypeCode::DateTime: return "DateTime";
    case StoreTypeCode::String: return "String";
    }
    // Reached only by a number without an enumerator, such as 17 cast to the enum.
    return "Object";
}

// The payload stays empty, so asSigned, asFloat and asString throw std::bad_variant_access on such
// a value.
StoreValue StoreValue::OfObject(std::string typeName) {
    StoreValue v;
    v.code_ = StoreTypeCode::Object;
    v.typeName_ = std::move(typeName);
    return v;
}
