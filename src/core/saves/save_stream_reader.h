#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/saves/save_stream.h"

namespace lv::save_detail {

/// A member's or element's value as the stream gives it: nothing, a primitive, or an object by its id.
struct StreamValue {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive = Primitive::Null;
    uint64_t bits = 0;
    int32_t id = 0;
};

struct ClassMetadata {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
};

/// One object of a stream. Nothing of the program's types is built here: records are made from these later, and
/// only of the type asked for.
struct StreamObject {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, Array };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassMetadata> metadata;  // Class
    std::vector<StreamValue> values;                // Class: one per member; Array: one per element
    std::string text;                               // String
    TypeInfo elementType;                           // PrimitiveArray and Array
    std::vector<uint8_t> elementBytes;              // PrimitiveArray: the elements, little-endian
    int32_t length = 0;                             // PrimitiveArray and Array
};

/// The objects of one stream by id. Parsing checks every length and count against the bytes that are left, so a
/// lying length can neither allocate more than the data could fill nor read past the end, and nesting in place is
/// bounded by `kMaxDepth`. Any fault raises SaveFormatError.
class ParsedStream {
public:
    static constexpr int kMaxDepth = 32;

    static ParsedStream Parse(std::span<const uint8_t> bytes);

    [[nodiscard]] int32_t RootId() const { return _rootId; }
    [[nodiscard]] size_t ObjectCount() const { return _objects.size(); }
    /// The index of the object with this id; raises when there is none.
    [[nodiscard]] size_t IndexOf(int32_t id) const;
    [[nodiscard]] const StreamObject& At(size_t index) const { return _objects[index]; }

private:
    friend class StreamParser;
    int32_t _rootId = 0;
    std::vector<StreamObject> _objects;
    std::unordered_map<int32_t, size_t> _index;
};

}  // namespace lv::save_detail
