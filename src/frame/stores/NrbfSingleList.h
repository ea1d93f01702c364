#pragma once
// A list of 32-bit floats in the .NET Remoting Binary Format ([MS-NRBF]), the layout in
// which the note recorder's ".dat" files are kept: the list object
// System.Collections.Generic.List`1[[System.Single, ...]] with its members _items, _size
// and _version, followed by the float array the list refers to.
#include <cstdint>
#include <optional>
#include <vector>

class NrbfSingleList {
public:
    // The list's type name in mscorlib, as the format records it.
    static constexpr const char* kTypeName =
        "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    // The stream for one list: header, list record, float array, end record.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& values);

    // The list of a stream holding a List<float> as its root object; nothing for any other
    // content (another type, a truncated or damaged stream). Bytes after the end record are ignored.
    static std::optional<std::vector<float>> Decode(const std::vector<std::uint8_t>& bytes);
};
