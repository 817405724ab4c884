/*
 * Turns C++ records into the bytes of a save file and back, with the member lists of each class's
 * Describe driving both directions. Writing walks the value from the root: simple members go in
 * place, while records, lists and maps leave a reference and are queued on the StreamWriter to be
 * written later. Reading first parses the whole stream, then follows the references from the root
 * and checks kinds, types and class names against the C++ types on the way. Both sides build their
 * names through TypeOf, ElementName and MapClassName and count depth alike, so a change to one
 * side must be matched on the other.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/save_error.h"
#include "core/saves/save_record.h"
#include "core/saves/save_stream_reader.h"
#include "core/saves/save_stream_writer.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace lv {

namespace save_detail {

// ---- Declared types --------------------------------------------------------------------------------------------

template <class E>
std::string ElementName() {
    if constexpr (SavePrimitive<E>) {
        return std::string(PrimitiveName<E>());
    } else if constexpr (std::same_as<E, std::string>) {
        return "String";
    } else {
        return std::string(ClassName<E>());
    }
}

template <class M>
std::string MapClassName() {
    // The name is part of the file format, since TakeClass compares it on reading. A map from
    // string to string is "Map[String,String]".
    return fmt::format("Map[{},{}]", ElementName<typename M::key_type>(), ElementName<typename M::mapped_type>());
}

/// The type a member of C++ type `V` is declared with in its class record.
template <class V>
TypeInfo TypeOf() {
    if constexpr (SavePrimitive<V>) {
        return {BinaryType::Primitive, PrimitiveType<V>(), {}};
    } else if constexpr (std::same_as<V, std::string>) {
        return {BinaryType::String, Primitive::Null, {}};
    } else if constexpr (SaveClass<V>) {
        return {BinaryType::Class, Primitive::Null, std::string(ClassName<V>())};
    } else if constexpr (SaveList<V>) {
        using E = typename V::value_type;
        if constexpr (SavePrimitive<E>) {
            return {BinaryType::PrimitiveArray, PrimitiveType<E>(), {}};
        } else if constexpr (std::same_as<E, std::string>) {
            return {BinaryType::StringArray, Primitive::Null, {}};
        } else {
            // Lists of records, and lists of anything else that is neither primitive nor string,
            // are declared as a class named after the element with "[]" added.
            return {BinaryType::Class, Primitive::Null, ElementName<E>() + "[]"};
        }
    } else {
        static_assert(SaveMap<V>, "not a type a save record can hold: see core/saves/save_record.h");
        return {BinaryType::Class, Primitive::Null, MapClassName<V>()};
    }
}

// ---- Primitive values ------------------------------------------------------------------------------------------

template <class V>
uint64_t ToBits(const V& value) {
    if constexpr (std::same_as<V, bool>) {
        return value ? 1 : 0;
    } else if constexpr (SaveEnum<V>) {
        // Goes through uint32_t so that a negative value does not spread its sign into the upper
        // half: -1 becomes 0x00000000FFFFFFFF, not 64 set bits.
        return static_cast<uint32_t>(static_cast<int32_t>(value));
    } else if constexpr (std::same_as<V, float>) {
        return std::bit_cast<uint32_t>(value);
    } else if constexpr (std::same_as<V, double>) {
        return std::bit_cast<uint64_t>(value);
    } else if constexpr (std::same_as<V, eng::LocalDateTime>) {
        return DateToBits(value);
    } else if constexpr (std::same_as<V, int32_t>) {
        return static_cast<uint32_t>(value);
    } else {
        return static_cast<uint64_t>(value);
    }
}

template <class V>
V FromBits(uint64_t bits) {
    if constexpr (std::same_as<V, bool>) {
        return bits != 0;
    } else if constexpr (SaveEnum<V>) {
        // Undoes ToBits by keeping the low 32 bits and reading them as signed, so 0xFFFFFFFF comes
        // back as -1. A number that matches no enumerator is not refused here.
        return static_cast<V>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    } else if constexpr (std::same_as<V, float>) {
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    } else if constexpr (std::same_as<V, double>) {
        return std::bit_cast<double>(bits);
    } else if constexpr (std::same_as<V, eng::LocalDateTime>) {
        return DateFromBits(bits);
    } else if constexpr (std::same_as<V, int32_t>) {
        return static_cast<int32_t>(static_cast<uint32_t>(bits));
    } else {
        return static_cast<V>(bits);
    }
}

// ---- Writing ---------------------------------------------------------------------------------------------------

// Depth counts the classes, lists and maps from the root down; writing refuses what reading would.
inline void CheckDepth(int depth) {
    // The root has depth 1, a list in it 2 and a record in that list 3. A depth equal to the limit
    // still passes.
    if (depth > ParsedStream::kMaxDepth) {
        throw SaveFormatError("Records are nested too deeply");
    }
}

// Declared ahead because the recursion is mutual: MemberWriter and WriteArray call it, and its
// definition calls the writers of classes, lists and maps.
template <class V>
void WriteMember(StreamWriter& stream, ByteSink& sink, const V& value, int depth);

/// Gathers the members that a class's `Describe` lists.
class MemberWriter {
public:
    MemberWriter(StreamWriter& stream, ClassBody& body, int depth) : _stream(&stream), _body(&body), _depth(depth) {}

    template <class V>
    void Add(std::string_view name, V& value) {
        static_assert(SaveMember<V>, "not a type a save record can hold: see core/saves/save_record.h");
        // Name, type and value are appended together, so the three parts of the body stay in the
        // order in which Describe lists the members.
        _body->names.emplace_back(name);
        _body->types.push_back(TypeOf<V>());
        WriteMember(*_stream, _body->values, value, _depth);
    }

private:
    StreamWriter* _stream;
    ClassBody* _body;
    int _depth;
};

template <class C>
void WriteClassRecord(StreamWriter& stream, ByteSink& sink, int32_t id, const C& value, int depth) {
    CheckDepth(depth);
    // The values are gathered in a body of their own, because the record is written with all names
    // and types known, and those are complete only once Describe has run.
    ClassBody body;
    MemberWriter members(stream, body, depth);
    // Describe lists the members for reading too, so it takes them by reference; writing only reads them.
    DescribeClass(members, const_cast<C&>(value));
    stream.WriteClass(sink, id, ClassName<C>(), body);
}

/// A list: its array header, then `project(item)` for each item of `range`.
template <class E, class Range, class Project>
void WriteArray(StreamWriter& stream, int32_t id, const Range& range, Project project, int depth) {
    CheckDepth(depth);
    // The length goes into the header ahead of the elements, so the range must not change while it
    // is being written.
    int32_t length = CheckedLength(range.size());
    if constexpr (SavePrimitive<E>) {
        stream.WritePrimitiveArrayHeader(id, length, PrimitiveType<E>());
    } else if constexpr (std::same_as<E, std::string>) {
        stream.WriteStringArrayHeader(id, length);
    } else {
        stream.WriteClassArrayHeader(id, length, ClassName<E>());
    }
    if constexpr (std::same_as<Range, std::vector<uint8_t>>) {
        stream.Out().Bytes().insert(stream.Out().Bytes().end(), range.begin(), range.end());  // byte arrays at once
    } else {
        for (const auto& item : range) {
            // The projection has to return a reference into the range, not a copy: for records,
            // lists and maps WriteMember queues work that keeps the address of the item until
            // later.
            WriteMember<E>(stream, stream.Out(), project(item), depth);
        }
    }
}

template <class M>
void WriteMap(StreamWriter& stream, int32_t id, const M& map, int depth) {
    using K = typename M::key_type;
    using E = typename M::mapped_type;
    CheckDepth(depth);
    ClassBody body;
    body.names = {"_keys", "_values"};
    body.types = {TypeOf<std::vector<K>>(), TypeOf<std::vector<E>>()};
    // Both ids are taken up front because the map's own record refers to the two arrays before
    // either is written.
    int32_t keysId = stream.NewId();
    int32_t valuesId = stream.NewId();
    stream.WriteReference(body.values, keysId);
    stream.WriteReference(body.values, valuesId);
    stream.WriteClass(stream.Out(), id, MapClassName<M>(), body);
    // Keys and values are two separate passes over the same map, and reading pairs them by
    // position. The map must therefore stay alive and unchanged until both queued writes have run.
    // They count one level deeper: a map at depth 2 has its arrays at depth 3.
    stream.Defer([&stream, keysId, &map, depth] {
        WriteArray<K>(stream, keysId, map, [](const auto& entry) -> const K& { return entry.first; }, depth + 1);
    });
    stream.Defer([&stream, valuesId, &map, depth] {
        WriteArray<E>(stream, valuesId, map, [](const auto& entry) -> const E& { return entry.second; }, depth + 1);
    });
}

/// A member of a class at `depth`, or an element of a list at `depth`.
template <class V>
void WriteMember(StreamWriter& stream, ByteSink& sink, const V& value, int depth) {
    if constexpr (SavePrimitive<V>) {
        sink.Bits(PrimitiveType<V>(), ToBits(value));
    } else if constexpr (std::same_as<V, std::string>) {
        stream.WriteString(sink, stream.NewId(), value);
    } else if constexpr (SaveSurrogate<V>) {
        // Surrogates are written in place, inside the record or list that holds them, yet still
        // take an id and count as a level of depth.
        WriteClassRecord(stream, sink, stream.NewId(), value, depth + 1);
    } else {
        int32_t id = stream.NewId();
        // Only the reference goes to the sink now; the object itself follows under the same id
        // once its turn comes.
        stream.WriteReference(sink, id);
        if constexpr (SaveRecord<V>) {
            // The queued write goes to stream.Out() and not to sink, which may be the body of a
            // class record that no longer exists by then. It holds value by reference, so the data
            // being encoded must outlive the queue.
            stream.Defer(
                [&stream, id, &value, depth] { WriteClassRecord(stream, stream.Out(), id, value, depth + 1); });
        } else if constexpr (SaveList<V>) {
            using E = typename V::value_type;
            stream.Defer([&stream, id, &value, depth] {
                WriteArray<E>(stream, id, value, [](const auto& item) -> const E& { return item; }, depth + 1);
            });
        } else {
            stream.Defer([&stream, id, &value, depth] { WriteMap(stream, id, value, depth + 1); });
        }
    }
}

// ---- Reading ---------------------------------------------------------------------------------------------------

/// Hands out the objects of a parsed stream, each at most once: a stream whose objects share parts or refer to
/// themselves is refused, so that reading can neither loop nor copy one object into many.
class StreamBinder {
public:
    // Keeps a pointer to the parsed stream, which must outlive the binder. There is one flag per
    // object, in the stream's own index order.
    explicit StreamBinder(const ParsedStream& stream) : _stream(&stream), _taken(stream.ObjectCount(), false) {}

    const StreamObject& Take(int32_t id) {
        size_t index = _stream->IndexOf(id);
        // If two members both refer to object 5, the first gets it and the second raises here. An
        // object that refers back to itself is stopped in the same way.
        if (_taken[index]) {
            throw SaveFormatError(fmt::format("Object {} is used twice", id));
        }
        _taken[index] = true;
        return _stream->At(index);
    }

private:
    const ParsedStream* _stream;
    std::vector<bool> _taken;
};

template <class V>
void ReadMember(StreamBinder& binder, const StreamValue& stored, V& value, int depth);

/// Finds the members that a class's `Describe` lists by name in a class object.
class MemberReader {
public:
    MemberReader(StreamBinder& binder, const StreamObject& object, int depth)
        : _binder(&binder), _object(&object), _depth(depth) {}

    template <class V>
    void Add(std::string_view name, V& value) {
        static_assert(SaveMember<V>, "not a type a save record can hold: see core/saves/save_record.h");
        const ClassMetadata& metadata = *_object->metadata;
        // The search goes by name, so the stored order does not matter. A member the stream lacks
        // keeps the value it had, and a stored member that Describe does not list is passed over;
        // this lets records gain or lose members without making older files unreadable.
        for (size_t i = 0; i < metadata.memberNames.size(); ++i) {
            if (metadata.memberNames[i] != name) {
                continue;
            }
            // Types must match exactly and nothing is converted: an int32_t member that was stored
            // as a double is refused. Changing a member's C++ type under the same name therefore
            // makes files that hold it unreadable.
            if (metadata.memberTypes[i] != TypeOf<V>()) {
                throw SaveFormatError(fmt::format("Member {} of {} is stored with another type", name, metadata.name));
            }
            ReadMember(*_binder, _object->values[i], value, _depth);
            return;
        }
    }

private:
    StreamBinder* _binder;
    const StreamObject* _object;
    int _depth;
};

inline const StreamObject& TakeObject(StreamBinder& binder, const StreamValue& stored, StreamObject::Kind kind) {
    if (stored.kind != StreamValue::Kind::Object) {
        throw SaveFormatError("An object is missing where one is declared");
    }
    // The object counts as used even if its kind turns out wrong; the exception ends the whole
    // decoding, so no retry takes place.
    const StreamObject& object = binder.Take(stored.id);
    if (object.kind != kind) {
        throw SaveFormatError(fmt::format("Object {} is not of its declared kind", stored.id));
    }
    return object;
}

inline const StreamObject& TakeClass(StreamBinder& binder, const StreamValue& stored, std::string_view name) {
    const StreamObject& object = TakeObject(binder, stored, StreamObject::Kind::Class);
    if (object.metadata->name != name) {
        throw SaveFormatError(fmt::format("Found a {} where a {} belongs", object.metadata->name, name));
    }
    return object;
}

template <class C>
void ReadClass(StreamBinder& binder, const StreamObject& object, C& value, int depth) {
    CheckDepth(depth);
    MemberReader members(binder, object, depth);
    DescribeClass(members, value);
}

/// Raises unless `object` is a list of `E`.
template <class E>
void CheckArray(const StreamObject& object) {
    bool fits = false;
    if constexpr (SavePrimitive<E>) {
        fits = object.kind == StreamObject::Kind::PrimitiveArray && object.elementType.primitive == PrimitiveType<E>();
    } else if constexpr (std::same_as<E, std::string>) {
        fits = object.kind == StreamObject::Kind::Array && object.elementType.binaryType == BinaryType::String;
    } else {
        // The element class is compared without "[]": that suffix belongs to the declared type of
        // a list member, not to the array's own header.
        fits = object.kind == StreamObject::Kind::Array && object.elementType.binaryType == BinaryType::Class &&
               object.elementType.className == ClassName<E>();
    }
    if (!fits) {
        throw SaveFormatError(fmt::format("A list of {} holds other values", ElementName<E>()));
    }
}

template <class E, class A>
void ReadList(StreamBinder& binder, const StreamValue& stored, std::vector<E, A>& list, int depth) {
    if (stored.kind != StreamValue::Kind::Object) {
        throw SaveFormatError("A list is missing where one is declared");
    }
    CheckDepth(depth);
    const StreamObject& object = binder.Take(stored.id);
    CheckArray<E>(object);
    list.clear();
    // Each element starts out as a fresh value, which matters for records: a null element, or one
    // with members missing, keeps those defaults.
    list.resize(static_cast<size_t>(object.length));
    if constexpr (std::same_as<E, uint8_t>) {
        std::copy(object.elementBytes.begin(), object.elementBytes.end(), list.begin());
    } else if constexpr (SavePrimitive<E>) {
        auto size = static_cast<size_t>(PrimitiveSize(PrimitiveType<E>()));
        for (size_t i = 0; i < list.size(); ++i) {
            uint64_t bits = 0;
            for (size_t b = 0; b < size; ++b) {
                // The lowest byte comes first, whatever the machine's own order: the four bytes 01
                // 02 00 00 give 1 + 2 * 256 = 513.
                bits |= static_cast<uint64_t>(object.elementBytes[i * size + b]) << (8 * b);
            }
            list[i] = FromBits<E>(bits);
        }
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            // The list's own depth is passed on; ReadMember adds the level for an element that is
            // itself a record, list or map.
            ReadMember(binder, object.values[i], list[i], depth);
        }
    }
}

template <class M>
void ReadMap(StreamBinder& binder, const StreamObject& object, M& map, int depth) {
    using K = typename M::key_type;
    using E = typename M::mapped_type;
    CheckDepth(depth);
    std::vector<K> keys;
    std::vector<E> values;
    MemberReader members(binder, object, depth);
    // A map is read like a class with two list members. If both are absent or null the map comes
    // out empty; if just one is, the size check below raises, unless the other is empty too.
    members.Add("_keys", keys);
    members.Add("_values", values);
    if (keys.size() != values.size()) {
        throw SaveFormatError("A map has more keys than values or the other way round");
    }
    map.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        // emplace leaves an existing entry alone and reports false, so a repeated key raises
        // instead of losing one of its values unnoticed.
        if (!map.emplace(std::move(keys[i]), std::move(values[i])).second) {
            throw SaveFormatError("A map holds a key twice");
        }
    }
}

template <class V>
void ReadMember(StreamBinder& binder, const StreamValue& stored, V& value, int depth) {
    if constexpr (SavePrimitive<V>) {
        // List elements of primitive type do not pass here; ReadList decodes those from raw bytes
        // after CheckArray has compared their type.
        if (stored.kind != StreamValue::Kind::Primitive || stored.primitive != PrimitiveType<V>()) {
            throw SaveFormatError(fmt::format("A {} is stored as something else", PrimitiveName<V>()));
        }
        value = FromBits<V>(stored.bits);
    } else if (stored.kind == StreamValue::Kind::Null) {
        // A null string or list reads as an empty one; a null record keeps its fresh state.
        if constexpr (!SaveClass<V>) {
            value = V{};
        }
    } else if constexpr (std::same_as<V, std::string>) {
        value = TakeObject(binder, stored, StreamObject::Kind::String).text;
    } else if constexpr (SaveClass<V>) {
        // Name and kind are checked before any member is read, and the value is then filled in
        // place, over the defaults it already has.
        ReadClass(binder, TakeClass(binder, stored, ClassName<V>()), value, depth + 1);
    } else if constexpr (SaveList<V>) {
        ReadList(binder, stored, value, depth + 1);
    } else {
        ReadMap(binder, TakeClass(binder, stored, MapClassName<V>()), value, depth + 1);
    }
}

// ---- Whole streams ---------------------------------------------------------------------------------------------

template <SaveRoot T>
std::string RootName() {
    if constexpr (SaveRecord<T>) {
        return std::string(ClassName<T>());
    } else {
        // Gives, for example, "String[]" for a list of strings; DecodeSaveFile uses it to name the
        // expected type in its error.
        return ElementName<typename T::value_type>() + "[]";
    }
}

template <SaveRoot T>
std::vector<uint8_t> EncodeSave(const T& data) {
    StreamWriter stream;
    if constexpr (SaveRecord<T>) {
        // The root uses the fixed kRootId instead of a new id and starts at depth 1, as DecodeSave
        // does.
        WriteClassRecord(stream, stream.Out(), kRootId, data, 1);
    } else {
        using E = typename T::value_type;
        WriteArray<E>(stream, kRootId, data, [](const E& item) -> const E& { return item; }, 1);
    }
    // The queued writes refer into data, so Finish has to be called before this function returns.
    return stream.Finish();
}

template <SaveRoot T>
T DecodeSave(std::span<const uint8_t> bytes) {
    ParsedStream stream = ParsedStream::Parse(bytes);
    StreamBinder binder(stream);
    // A made-up reference to the root lets it pass through the same checks as a member. It also
    // marks the root as used, so a member that points back at it raises.
    StreamValue root{StreamValue::Kind::Object, Primitive::Null, 0, stream.RootId()};
    // Starts from the type's defaults, which remain for members that the stream does not hold.
    T result{};
    if constexpr (SaveRecord<T>) {
        ReadClass(binder, TakeClass(binder, root, ClassName<T>()), result, 1);
    } else {
        ReadList(binder, root, result, 1);
    }
    return result;
}

}  // namespace save_detail

/// Logs the error for a type that is not declared serializable; true when it is.
template <class T>
bool IsSerializable() {
    // T is left unconstrained on purpose of the check: an unsupported type compiles and is
    // reported at run time, whereas EncodeSave and DecodeSave do not accept it at all.
    if constexpr (SaveRoot<T>) {
        return true;
    } else {
        eng::LogError("Type {} is not marked as serializable", eng::TypeName<T>());
        return false;
    }
}

/// The bytes of a save file holding `data`.
template <SaveRoot T>
std::vector<uint8_t> EncodeSave(const T& data) {
    return save_detail::EncodeSave(data);
}

/// The record that `bytes` hold; raises SaveFormatError when they are not a whole, undamaged stream of a `T`.
template <SaveRoot T>
T DecodeSave(std::span<const uint8_t> bytes) {
    return save_detail::DecodeSave<T>(bytes);
}

/// `DecodeSave` of a file's bytes; the error names the file.
template <SaveRoot T>
T DecodeSaveFile(std::span<const uint8_t> bytes, const std::string& filename) {
    try {
        return save_detail::DecodeSave<T>(bytes);
    } catch (const SaveFormatError& error) {
        // Raised again as the same type, so handlers for SaveFormatError or SaveError still catch
        // it. Other exceptions pass through without the file's name.
        throw SaveFormatError(
            fmt::format("Save file {} does not hold a {}: {}", filename, save_detail::RootName<T>(), error.what()));
    }
}

}  // namespace lv
