#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/save_stream.h"

namespace lv::save_detail {

/// Little-endian output of the format's fields.
class ByteSink {
public:
    void Byte(uint8_t value) { _bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Int32(int32_t value);
    void Int64(int64_t value);
    /// A value of a fixed-size primitive given as its bits, low bytes first.
    void Bits(Primitive type, uint64_t bits);
    /// A LengthPrefixedString: the UTF-8 byte count in 7-bit groups, then the bytes.
    void String(std::string_view text);
    void Append(const ByteSink& other) { _bytes.insert(_bytes.end(), other._bytes.begin(), other._bytes.end()); }

    [[nodiscard]] std::vector<uint8_t>& Bytes() { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

/// The members of one class record, gathered before the record is written.
struct ClassBody {
    std::vector<std::string> names;
    std::vector<TypeInfo> types;
    ByteSink values;
};

/// One stream being written: ids, the class metadata already written, and the objects still to write.
class StreamWriter {
public:
    /// Starts the stream: the header naming object 1 as the root, then the library record.
    StreamWriter();

    [[nodiscard]] int32_t NewId();
    [[nodiscard]] ByteSink& Out() { return _out; }

    /// A class record: full metadata the first time a class is written, ClassWithId after that.
    void WriteClass(ByteSink& sink, int32_t id, std::string_view name, const ClassBody& body);
    void WriteString(ByteSink& sink, int32_t id, std::string_view text);
    void WriteReference(ByteSink& sink, int32_t id);
    void WritePrimitiveArrayHeader(int32_t id, int32_t length, Primitive type);
    void WriteStringArrayHeader(int32_t id, int32_t length);
    void WriteClassArrayHeader(int32_t id, int32_t length, std::string_view elementClass);

    /// Writes `write` after the objects already waiting; nested objects follow the one that refers to them.
    void Defer(std::function<void()> write) { _deferred.push_back(std::move(write)); }

    /// Writes the waiting objects and the end record, and hands over the bytes.
    [[nodiscard]] std::vector<uint8_t> Finish();

private:
    struct KnownClass {
        int32_t metadataId;
        std::vector<std::string> names;
        std::vector<TypeInfo> types;
    };

    ByteSink _out;
    int32_t _nextId = kLibraryId + 1;
    std::map<std::string, KnownClass, std::less<>> _classes;
    std::deque<std::function<void()>> _deferred;
};

/// Raises SaveFormatError when a list is longer than the format can hold.
int32_t CheckedLength(size_t size);

}  // namespace lv::save_detail
