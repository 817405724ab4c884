/*
 * Parses a whole save stream in one forward pass into a flat list of objects plus an index from
 * object id to list position. Run reads the header and then the top-level records, and nested
 * records come back through Referenceable by recursion. Each read moves one shared position, so
 * the order of the calls is the layout of the format. References stay as ids while parsing and are
 * looked up later through IndexOf. Malformed input ends the parse with a SaveFormatError.
 */
#include "core/saves/save_stream_reader.h"

#include <fmt/format.h>

#include <unordered_set>

#include "core/saves/save_error.h"

namespace lv::save_detail {

// Lives for a single Parse call: it only refers to the input bytes and to the result it fills.
class StreamParser {
public:
    StreamParser(std::span<const uint8_t> bytes, ParsedStream& out) : _bytes(bytes), _out(out) {}

    void Run() {
        if (Record() != RecordType::SerializedStreamHeader) {
            Fail("The stream header is missing");
        }
        _out._rootId = Int32();
        // Read only to move past it; the value is not used.
        Int32();  // header id
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Fail(fmt::format("Unknown stream version {}.{}", major, minor));
        }
        for (;;) {
            RecordType type = Record();
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                Library();
            } else if (IsReferenceable(type)) {
                // Top-level records start at depth 0; ValueRecord adds one for each object written
                // inside another.
                Referenceable(type, 0);
            } else {
                Fail(fmt::format("Record type {} is out of place", static_cast<int>(type)));
            }
        }
        if (_pos != _bytes.size()) {
            Fail("Bytes follow the end record");
        }
        // Checked last because the root may be any object in the stream. Other ids are not checked
        // here but when IndexOf looks them up.
        if (!_out._index.contains(_out._rootId)) {
            Fail("The root object is missing");
        }
    }

private:
    // The position reported is where reading stopped, which is usually just after the offending
    // value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SaveFormatError(fmt::format("{} (at byte {} of {})", what, _pos, _bytes.size()));
    }

    // Cannot wrap below zero, because _pos advances only after a check that the bytes are there.
    [[nodiscard]] size_t Remaining() const { return _bytes.size() - _pos; }

    void Need(size_t count) const {
        // Compared with what is left rather than as `_pos + count`, which could overflow for a
        // huge count.
        if (count > Remaining()) {
            Fail("The data ends early");
        }
    }

    /// A count of items that each take at least `bytesPerItem` bytes of what is left.
    void CheckCount(int32_t count, size_t bytesPerItem) const {
        if (count < 0) {
            Fail(fmt::format("Negative count {}", count));
        }
        // Runs before memory is reserved, so a corrupt count cannot ask for more items than the
        // data could hold. Dividing avoids an overflowing product: with 10 bytes left and 4 per
        // item, 2 passes and 3 fails.
        if (static_cast<size_t>(count) > Remaining() / bytesPerItem) {
            Fail(fmt::format("A count of {} exceeds the data left", count));
        }
    }

    uint8_t Byte() {
        Need(1);
        return _bytes[_pos++];
    }
    RecordType Record() { return static_cast<RecordType>(Byte()); }

    // Little-endian: the bytes 01 02 00 00 give 0x0201, or 513. Each byte is widened before the
    // shift, since shifts reach 56 for 8-byte values.
    uint64_t Fixed(int size) {
        Need(static_cast<size_t>(size));
        uint64_t bits = 0;
        for (int i = 0; i < size; ++i) {
            bits |= static_cast<uint64_t>(_bytes[_pos++]) << (8 * i);
        }
        return bits;
    }
    int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))); }

    // The length comes first, in groups of 7 bits, lowest first, with the top bit meaning that
    // another follows. AC 02 gives 44 + (2 << 7) = 300. It counts bytes, not characters.
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t group = Byte();
            // The fifth group may hold only 3 bits, which keeps the length below 2^31. The test
            // also rejects a continuation bit here, so the loop ends after five bytes at most.
            if (shift == 28 && group > 0x07) {
                Fail("A string length is malformed");
            }
            length |= static_cast<uint32_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) {
                break;
            }
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return text;
    }

    Primitive PrimitiveType() {
        auto type = static_cast<Primitive>(Byte());
        // Size 0 covers the variable-length types and unknown numbers alike. Later code relies on
        // a nonzero size, as CheckCount divides by it.
        if (PrimitiveSize(type) == 0) {
            Fail(fmt::format("Primitive type {} is not supported", static_cast<int>(type)));
        }
        return type;
    }

    StreamValue PrimitiveValue(Primitive type) {
        // The value is kept as raw bits next to its type; nothing is converted to a float or a
        // date here.
        StreamValue value{StreamValue::Kind::Primitive, type, Fixed(PrimitiveSize(type)), 0};
        if (type == Primitive::Boolean && value.bits > 1) {
            Fail("A boolean is neither 0 nor 1");
        }
        return value;
    }

    // True for records that carry an object id of their own. Two of them, the class records
    // without member types, are let through here so that Referenceable can refuse them with a
    // clearer message.
    static bool IsReferenceable(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    void Library() {
        int32_t id = Int32();
        // The name is read past and dropped; only the id is kept, for ClassWithTypes to check.
        String();
        if (!_libraries.insert(id).second) {
            Fail(fmt::format("Library id {} is given twice", id));
        }
    }

    // Reads the data that follows a type byte, whose shape depends on the type. Reading too much
    // or too little here would shift everything after it.
    TypeInfo AdditionalInfo(BinaryType binaryType) {
        TypeInfo type{binaryType, Primitive::Null, {}};
        switch (binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = PrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class:
                type.className = String();
                Int32();  // library id
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail(fmt::format("Binary type {} is unknown", static_cast<int>(binaryType)));
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        auto type = static_cast<BinaryType>(Byte());
        // The known types run from 0 to 7 without gaps, so one comparison is enough.
        if (type > BinaryType::PrimitiveArray) {
            Fail(fmt::format("Binary type {} is unknown", static_cast<int>(type)));
        }
        return type;
    }

    /// A referenceable record whose type byte was read; returns its id.
    int32_t Referenceable(RecordType type, int depth) {
        // Limits the recursion through ClassValues, ObjectArray and ValueRecord, so that deeply
        // nested input cannot exhaust the stack. Objects joined by MemberReference do not add
        // depth.
        if (depth > ParsedStream::kMaxDepth) {
            Fail("Objects are nested too deeply");
        }
        switch (type) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                return ClassWithTypes(type == RecordType::ClassWithMembersAndTypes, depth);
            case RecordType::ClassWithId:
                return ClassWithId(depth);
            case RecordType::BinaryObjectString: {
                StreamObject object;
                object.kind = StreamObject::Kind::String;
                int32_t id = Int32();
                object.text = String();
                return Add(id, std::move(object));
            }
            case RecordType::ArraySinglePrimitive: {
                int32_t id = Int32();
                int32_t length = Int32();
                Primitive element = PrimitiveType();
                return PrimitiveArray(id, length, element);
            }
            case RecordType::ArraySingleString:
            case RecordType::ArraySingleObject: {
                int32_t id = Int32();
                int32_t length = Int32();
                BinaryType element = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                return ObjectArray(id, length, TypeInfo{element, Primitive::Null, {}}, depth);
            }
            case RecordType::BinaryArray:
                return BinaryArray(depth);
            default:
                Fail("Class records without member types are not supported");
        }
    }

    // The layout is id, class name, member count, all names, all type bytes, all additional type
    // data, and then the library id for non-system classes.
    int32_t ClassWithTypes(bool withLibrary, int depth) {
        int32_t id = Int32();
        auto metadata = std::make_shared<ClassMetadata>();
        metadata->name = String();
        int32_t count = Int32();
        CheckCount(count, 2);  // a name's length byte and a type byte at least
        metadata->memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            metadata->memberNames.push_back(String());
        }
        // The type bytes are collected first because the stream lists them all before the first
        // piece of additional data.
        std::vector<BinaryType> binaryTypes;
        binaryTypes.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            binaryTypes.push_back(ReadBinaryType());
        }
        metadata->memberTypes.reserve(static_cast<size_t>(count));
        for (BinaryType binaryType : binaryTypes) {
            metadata->memberTypes.push_back(AdditionalInfo(binaryType));
        }
        if (withLibrary) {
            int32_t library = Int32();
            // The library record has to come earlier in the stream than the class that uses it.
            if (!_libraries.contains(library)) {
                Fail(fmt::format("Library id {} is not known", library));
            }
        }
        // Registered before the values are read, because a nested object of the same class may
        // already refer to this description by id.
        if (!_metadata.emplace(id, metadata).second) {
            Fail(fmt::format("Object id {} is given twice", id));
        }
        return ClassValues(id, std::move(metadata), depth);
    }

    // Shares the description of an earlier object instead of repeating it. This object's own id is
    // not registered as metadata, so later records must name the one that carried the full
    // description.
    int32_t ClassWithId(int depth) {
        int32_t id = Int32();
        int32_t metadataId = Int32();
        auto found = _metadata.find(metadataId);
        if (found == _metadata.end()) {
            Fail(fmt::format("Class metadata {} is not known", metadataId));
        }
        return ClassValues(id, found->second, depth);
    }

    int32_t ClassValues(int32_t id, std::shared_ptr<const ClassMetadata> metadata, int depth) {
        StreamObject object;
        object.kind = StreamObject::Kind::Class;
        object.values.reserve(metadata->memberTypes.size());
        for (const TypeInfo& type : metadata->memberTypes) {
            // A primitive member is stored as bare bytes, as its type is already declared; other
            // members start with a record type byte.
            if (type.binaryType == BinaryType::Primitive) {
                object.values.push_back(PrimitiveValue(type.primitive));
            } else {
                object.values.push_back(ValueRecord(Record(), depth));
            }
        }
        // Moved only after the loop, which still reads the member types through it.
        object.metadata = std::move(metadata);
        // Objects nested in the values were added during the loop, so they stand before their
        // owner in the list.
        return Add(id, std::move(object));
    }

    /// A member's or element's record whose type byte was read, after any library records.
    StreamValue ValueRecord(RecordType type, int depth) {
        // Library records may come just before a value and do not count as one.
        while (type == RecordType::BinaryLibrary) {
            Library();
            type = Record();
        }
        switch (type) {
            case RecordType::MemberPrimitiveTyped:
                return PrimitiveValue(PrimitiveType());
            case RecordType::MemberReference:
                // Only the id is kept, since the object may come later in the stream.
                return StreamValue{StreamValue::Kind::Object, Primitive::Null, 0, Int32()};
            case RecordType::ObjectNull:
                return StreamValue{};
            default:
                if (!IsReferenceable(type)) {
                    Fail(fmt::format("Record type {} is out of place", static_cast<int>(type)));
                }
                // An object written in place is stored in the list too and represented by its id,
                // so it looks the same as one reached by MemberReference.
                return StreamValue{StreamValue::Kind::Object, Primitive::Null, 0, Referenceable(type, depth + 1)};
        }
    }

    // The elements lie in one block with no record bytes between them, and are copied undecoded in
    // stream order. CheckCount covers the whole block, so the copy stays within the input.
    int32_t PrimitiveArray(int32_t id, int32_t length, Primitive element) {
        auto size = static_cast<size_t>(PrimitiveSize(element));
        CheckCount(length, size);
        StreamObject object;
        object.kind = StreamObject::Kind::PrimitiveArray;
        object.elementType = TypeInfo{BinaryType::Primitive, element, {}};
        object.length = length;
        auto bytes = static_cast<size_t>(length) * size;
        object.elementBytes.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_pos),
                                   _bytes.begin() + static_cast<std::ptrdiff_t>(_pos + bytes));
        if (element == Primitive::Boolean) {
            for (uint8_t value : object.elementBytes) {
                if (value > 1) {
                    Fail("A boolean is neither 0 nor 1");
                }
            }
        }
        // Moved on only after the boolean check, so that an error there reports the start of the
        // block.
        _pos += bytes;
        return Add(id, std::move(object));
    }

    int32_t ObjectArray(int32_t id, int32_t length, TypeInfo element, int depth) {
        CheckCount(length, 1);
        StreamObject object;
        object.kind = StreamObject::Kind::Array;
        object.elementType = std::move(element);
        object.length = length;
        object.values.reserve(static_cast<size_t>(length));
        // Counts filled slots rather than records, because one null-run record can fill several.
        while (object.values.size() < static_cast<size_t>(length)) {
            RecordType type = Record();
            int32_t nulls = 0;
            if (type == RecordType::ObjectNullMultiple256) {
                nulls = Byte();
            } else if (type == RecordType::ObjectNullMultiple) {
                nulls = Int32();
            } else {
                object.values.push_back(ValueRecord(type, depth));
                continue;
            }
            // With length 5 and 2 slots filled, a run of 3 fits and 4 fails. Refusing runs below 1
            // keeps negative counts out of the casts.
            if (nulls < 1 || static_cast<size_t>(nulls) > static_cast<size_t>(length) - object.values.size()) {
                Fail(fmt::format("A run of {} nulls does not fit the array", nulls));
            }
            // The added slots are default StreamValues, the same value that ObjectNull gives.
            object.values.resize(object.values.size() + static_cast<size_t>(nulls));
        }
        return Add(id, std::move(object));
    }

    int32_t BinaryArray(int depth) {
        int32_t id = Int32();
        auto arrayType = static_cast<BinaryArrayType>(Byte());
        int32_t rank = Int32();
        if (arrayType != BinaryArrayType::Single || rank != 1) {
            Fail("Only single-dimensional arrays are supported");
        }
        int32_t length = Int32();
        TypeInfo element = AdditionalInfo(ReadBinaryType());
        // Primitive elements have no record bytes of their own, so they take the block path
        // instead of ObjectArray.
        if (element.binaryType == BinaryType::Primitive) {
            return PrimitiveArray(id, length, element.primitive);
        }
        return ObjectArray(id, length, std::move(element), depth);
    }

    int32_t Add(int32_t id, StreamObject object) {
        // The size before the push is the position the object is about to take, so the index and
        // the list must be changed together, in this order.
        if (!_out._index.emplace(id, _out._objects.size()).second) {
            Fail(fmt::format("Object id {} is given twice", id));
        }
        _out._objects.push_back(std::move(object));
        return id;
    }

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    ParsedStream& _out;
    // Class descriptions by the id of the object that introduced them, shared with each object of
    // that class.
    std::unordered_map<int32_t, std::shared_ptr<const ClassMetadata>> _metadata;
    std::unordered_set<int32_t> _libraries;
};

ParsedStream ParsedStream::Parse(std::span<const uint8_t> bytes) {
    ParsedStream stream;
    // When Run throws, the partly filled stream is discarded with the exception, so callers get a
    // complete result or none.
    StreamParser(bytes, stream).Run();
    return stream;
}

// A reference to an object that was never stored comes to light here, on lookup, not during Parse.
size_t ParsedStream::IndexOf(int32_t id) const {
    auto found = _index.find(id);
    if (found == _index.end()) {
        throw SaveFormatError(fmt::format("Object {} is referred to but missing", id));
    }
    return found->second;
}

}  // namespace lv::save_detail
