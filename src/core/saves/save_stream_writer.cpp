/*
 * Builds one object stream in memory. The constructor writes the header and library record, the
 * record methods append to the main sink or to one the caller passes, and `Finish` runs the
 * deferred writes and ends the stream. Fields pass through `ByteSink`, which fixes byte order and
 * length encoding. `NewId` supplies the ids that tie references to objects, and `_classes`
 * remembers each class's first layout so that later records can cite it.
 */
#include "core/saves/save_stream_writer.h"

#include <fmt/format.h>

#include <limits>

#include "core/saves/save_error.h"

namespace lv::save_detail {

void ByteSink::Int32(int32_t value) {
    Bits(Primitive::Int32, static_cast<uint32_t>(value));
}

void ByteSink::Int64(int64_t value) {
    Bits(Primitive::Int64, static_cast<uint64_t>(value));
}

// Only as many low bytes as the primitive's size are written, so higher bits are dropped. An Int32
// of 258 becomes 02 01 00 00.
void ByteSink::Bits(Primitive type, uint64_t bits) {
    for (int i = 0; i < PrimitiveSize(type); ++i) {
        _bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

void ByteSink::String(std::string_view text) {
    auto length = static_cast<uint32_t>(CheckedLength(text.size()));
    // Seven bits go out per byte, lowest group first, with the high bit set while more follow: 300
    // gives 0xAC, then 0x02. Testing at the end lets an empty text still write its single zero
    // byte.
    do {
        auto group = static_cast<uint8_t>(length & 0x7F);
        length >>= 7;
        Byte(length != 0 ? static_cast<uint8_t>(group | 0x80) : group);
    } while (length != 0);
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

StreamWriter::StreamWriter() {
    _out.Record(RecordType::SerializedStreamHeader);
    _out.Int32(kRootId);
    _out.Int32(-1);  // header id
    _out.Int32(1);   // major version
    _out.Int32(0);   // minor version
    _out.Record(RecordType::BinaryLibrary);
    _out.Int32(kLibraryId);
    _out.String(kLibraryName);
}

int32_t StreamWriter::NewId() {
    // Checked before the increment, so the counter can't overflow; the maximum itself is never
    // handed out.
    if (_nextId == std::numeric_limits<int32_t>::max()) {
        throw SaveFormatError("A save record holds too many objects");
    }
    return _nextId++;
}

void StreamWriter::WriteClass(ByteSink& sink, int32_t id, std::string_view name, const ClassBody& body) {
    auto known = _classes.find(name);
    // The short form carries no member list, so it is used only when names and types match the
    // remembered layout exactly, order included. A class whose layout differs gets full metadata
    // again, while the first layout stays the one remembered.
    if (known != _classes.end() && known->second.names == body.names && known->second.types == body.types) {
        sink.Record(RecordType::ClassWithId);
        sink.Int32(id);
        sink.Int32(known->second.metadataId);
        sink.Append(body.values);
        return;
    }
    if (known == _classes.end()) {
        _classes.emplace(std::string(name), KnownClass{id, body.names, body.types});
    }
    sink.Record(RecordType::ClassWithMembersAndTypes);
    sink.Int32(id);
    sink.String(name);
    sink.Int32(CheckedLength(body.names.size()));
    for (const auto& member : body.names) {
        sink.String(member);
    }
    for (const auto& type : body.types) {
        sink.Byte(static_cast<uint8_t>(type.binaryType));
    }
    // A second pass, because the type bytes of all members come before any extra type details.
    // Kinds that reach the default case add nothing here.
    for (const auto& type : body.types) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                sink.Byte(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                sink.String(type.className);
                break;
            case BinaryType::Class:
                sink.String(type.className);
                sink.Int32(kLibraryId);
                break;
            default:
                break;
        }
    }
    sink.Int32(kLibraryId);
    sink.Append(body.values);
}

void StreamWriter::WriteString(ByteSink& sink, int32_t id, std::string_view text) {
    sink.Record(RecordType::BinaryObjectString);
    sink.Int32(id);
    sink.String(text);
}

void StreamWriter::WriteReference(ByteSink& sink, int32_t id) {
    sink.Record(RecordType::MemberReference);
    sink.Int32(id);
}

void StreamWriter::WritePrimitiveArrayHeader(int32_t id, int32_t length, Primitive type) {
    _out.Record(RecordType::ArraySinglePrimitive);
    _out.Int32(id);
    _out.Int32(length);
    _out.Byte(static_cast<uint8_t>(type));
}

void StreamWriter::WriteStringArrayHeader(int32_t id, int32_t length) {
    _out.Record(RecordType::ArraySingleString);
    _out.Int32(id);
    _out.Int32(length);
}

void StreamWriter::WriteClassArrayHeader(int32_t id, int32_t length, std::string_view elementClass) {
    _out.Record(RecordType::BinaryArray);
    _out.Int32(id);
    _out.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    _out.Int32(1);  // rank
    _out.Int32(length);
    _out.Byte(static_cast<uint8_t>(BinaryType::Class));
    _out.String(elementClass);
    _out.Int32(kLibraryId);
}

std::vector<uint8_t> StreamWriter::Finish() {
    // Each write leaves the queue before it runs, since it may defer more; those join the back and
    // are still written before the end record.
    while (!_deferred.empty()) {
        auto write = std::move(_deferred.front());
        _deferred.pop_front();
        write();
    }
    _out.Record(RecordType::MessageEnd);
    return std::move(_out.Bytes());
}

int32_t CheckedLength(size_t size) {
    // Compared as `size_t`, before narrowing: 2147483647 passes, 2147483648 raises.
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw SaveFormatError(fmt::format("A list or text of {} items is too long for a save file", size));
    }
    return static_cast<int32_t>(size);
}

}  // namespace lv::save_detail
