#include "frame/stores/NrbfSingleList.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Record kinds of the format.
enum Record : std::uint8_t {
    kSerializedStreamHeader = 0,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};

// Member kinds (BinaryTypeEnumeration) and primitive kinds (PrimitiveTypeEnumeration).
enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kPrimitiveArray = 7 };
enum PrimitiveType : std::uint8_t { kInt32 = 8, kSingle = 11 };

constexpr std::int32_t kListId = 1;
constexpr std::int32_t kItemsId = 2;
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[System.Single,";

class Writer {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    void Int32(std::int32_t v) { UInt32(static_cast<std::uint32_t>(v)); }
    void UInt32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Single(float v) { UInt32(std::bit_cast<std::uint32_t>(v)); }
    // LengthPrefixedString: UTF-8 bytes after their count in 7-bit groups, low group first.
    void String(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> out;
};

// Reads with bounds checks; any read past the end marks the reader failed.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }

    std::uint8_t Byte() {
        if (!Need(1)) return 0;
        return bytes_[pos_++];
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(UInt32()); }
    std::uint32_t UInt32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    float Single() { return std::bit_cast<float>(UInt32()); }
    std::string String() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) return Fail(), std::string();
            const std::uint8_t b = Byte();
            if (!ok_) return {};
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    void Skip(std::size_t n) {
        if (Need(n)) pos_ += n;
    }
    void Fail() { ok_ = false; }

private:
    bool Need(std::size_t n) {
        if (!ok_ || bytes_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Size in bytes of a primitive value written inline, for the fixed-size kinds.
std::size_t PrimitiveSize(std::uint8_t type) {
    switch (type) {
        case 1: case 2: case 10: return 1;   // Boolean, Byte, SByte
        case 7: case 14: return 2;           // Int16, UInt16
        case 8: case 11: case 15: return 4;  // Int32, Single, UInt32
        case 6: case 9: case 12: case 13: case 16: return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
        default: return 0;
    }
}

struct Member {
    std::string name;
    std::uint8_t binaryType = 0;
    std::uint8_t primitiveType = 0;
};

// The float array record after its kind byte: object id, length, element kind, values.
bool ReadSingleArray(Reader& in, std::int32_t& id, std::vector<float>& values) {
    id = in.Int32();
    const std::int32_t length = in.Int32();
    const std::uint8_t elementType = in.Byte();
    if (!in.ok() || length < 0 || elementType != kSingle) return false;
    if (static_cast<std::size_t>(length) > in.remaining() / 4) return false;
    values.resize(static_cast<std::size_t>(length));
    for (float& v : values) v = in.Single();
    return in.ok();
}

}  // namespace

std::vector<std::uint8_t> NrbfSingleList::Encode(const std::vector<float>& values) {
    Writer w;
    // SerializationHeaderRecord: root object 1, header id -1, format version 1.0.
    w.Byte(kSerializedStreamHeader);
    w.Int32(kListId);
    w.Int32(-1);
    w.Int32(1);
    w.Int32(0);

    // SystemClassWithMembersAndTypes: the list (an mscorlib type, so no library record).
    w.Byte(kSystemClassWithMembersAndTypes);
    w.Int32(kListId);
    w.String(kTypeName);
    w.Int32(3);
    w.String("_items");
    w.String("_size");
    w.String("_version");
    w.Byte(kPrimitiveArray);
    w.Byte(kPrimitive);
    w.Byte(kPrimitive);
    w.Byte(kSingle);  // _items: float[]
    w.Byte(kInt32);   // _size
    w.Byte(kInt32);   // _version
    // Member values: a reference to the array (written after the list), the count, and
    // the version counter of a list that was never changed after it was built.
    w.Byte(kMemberReference);
    w.Int32(kItemsId);
    w.Int32(static_cast<std::int32_t>(values.size()));
    w.Int32(0);

    // ArraySinglePrimitive: the backing array, exactly as long as the list.
    w.Byte(kArraySinglePrimitive);
    w.Int32(kItemsId);
    w.Int32(static_cast<std::int32_t>(values.size()));
    w.Byte(kSingle);
    for (float v : values) w.Single(v);

    w.Byte(kMessageEnd);
    return std::move(w.out);
}

std::optional<std::vector<float>> NrbfSingleList::Decode(const std::vector<std::uint8_t>& bytes) {
    Reader in(bytes);
    if (in.Byte() != kSerializedStreamHeader) return std::nullopt;
    const std::int32_t rootId = in.Int32();
    in.Int32();  // header id
    const std::int32_t major = in.Int32();
    const std::int32_t minor = in.Int32();
    if (!in.ok() || major != 1 || minor != 0) return std::nullopt;

    std::uint8_t record = in.Byte();
    while (in.ok() && record == kBinaryLibrary) {  // only written before user-assembly classes
        in.Int32();
        in.String();
        record = in.Byte();
    }
    if (!in.ok() || (record != kSystemClassWithMembersAndTypes && record != kClassWithMembersAndTypes)) return std::nullopt;

    const std::int32_t listId = in.Int32();
    const std::string typeName = in.String();
    const std::int32_t memberCount = in.Int32();
    if (!in.ok() || listId != rootId || typeName.rfind(kListPrefix, 0) != 0) return std::nullopt;
    if (memberCount < 0 || static_cast<std::size_t>(memberCount) > in.remaining()) return std::nullopt;

    std::vector<Member> members(static_cast<std::size_t>(memberCount));
    for (Member& m : members) m.name = in.String();
    for (Member& m : members) m.binaryType = in.Byte();
    for (Member& m : members) {
        switch (m.binaryType) {
            case kPrimitive:
            case kPrimitiveArray: m.primitiveType = in.Byte(); break;
            case kSystemClass: in.String(); break;
            case kClass: in.String(); in.Int32(); break;
            default: break;
        }
    }
    if (record == kClassWithMembersAndTypes) in.Int32();  // library id
    if (!in.ok()) return std::nullopt;

    std::optional<std::int32_t> size;
    std::optional<std::int32_t> itemsRef;
    std::optional<std::vector<float>> items;
    bool itemsNull = false;
    for (const Member& m : members) {
        if (m.name == "_items") {
            if (m.binaryType != kPrimitiveArray || m.primitiveType != kSingle) return std::nullopt;
            const std::uint8_t value = in.Byte();
            if (value == kMemberReference) {
                itemsRef = in.Int32();
            } else if (value == kObjectNull) {
                itemsNull = true;
            } else if (value == kArraySinglePrimitive) {
                std::int32_t id = 0;
                std::vector<float> values;
                if (!ReadSingleArray(in, id, values)) return std::nullopt;
                items = std::move(values);
            } else {
                return std::nullopt;
            }
        } else if (m.binaryType == kPrimitive) {
            if (m.name == "_size") {
                if (m.primitiveType != kInt32) return std::nullopt;
                size = in.Int32();
            } else {
                const std::size_t n = PrimitiveSize(m.primitiveType);
                if (n == 0) return std::nullopt;
                in.Skip(n);
            }
        } else {
            return std::nullopt;  // no other members belong to the list
        }
        if (!in.ok()) return std::nullopt;
    }
    if (!size || *size < 0) return std::nullopt;

    // The records after the list: the referenced array, then the end of the stream.
    for (;;) {
        const std::uint8_t next = in.Byte();
        if (!in.ok()) return std::nullopt;
        if (next == kMessageEnd) break;
        if (next != kArraySinglePrimitive || !itemsRef || items) return std::nullopt;
        std::int32_t id = 0;
        std::vector<float> values;
        if (!ReadSingleArray(in, id, values) || id != *itemsRef) return std::nullopt;
        items = std::move(values);
    }

    if (itemsNull || !items) {
        if (*size != 0 || (itemsRef && !items)) return std::nullopt;
        return std::vector<float>{};
    }
    // The array is the list's capacity; the list holds its first _size values.
    if (static_cast<std::size_t>(*size) > items->size()) return std::nullopt;
    items->resize(static_cast<std::size_t>(*size));
    return items;
}
