#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace lv {

/// A 4D vector, kept in save files as it was given.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

/// A rotation as a quaternion, kept in save files as it was given.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
};

// Save records
// ------------
// A save record is a plain struct that opts in by naming itself and listing its members once:
//
//     struct MoneyRecord {
//         static constexpr std::string_view kSaveName = "MoneyService.Data";
//
//         void Describe(auto& members) {
//             members.Add("_currentMoney", _currentMoney);
//             members.Add("_history", _history);
//         }
//
//         int32_t _currentMoney = 0;
//         std::vector<std::string> _history;
//     };
//
// Its default constructor gives the fresh record. `kSaveName` is the class name written into the file; a file is
// read back only into a record of that name. Members are written in the order `Describe` lists them, under the
// given names (by convention the field's own name); reading finds them by name, so a member that an older file
// lacks keeps its fresh value, while a member stored with another type makes the file unreadable. `Describe` must
// list the same members every time, since one list drives both writing and reading.
//
// Member types:
// - bool, uint8_t, int32_t, int64_t, float, double, `enum class` (stored as Int32), eng::LocalDateTime;
// - std::string;
// - eng::Vec2, eng::Vec3, Vector4, eng::Color, Quaternion (stored as the classes Vector2_SS, Vector3_SS,
//   Vector4_SS, Color_SS and Quaternion_SS with single-precision members x, y, z, w or r, g, b, a);
// - further records;
// - std::vector of any of the above (std::vector<uint8_t> is a byte array);
// - std::map from std::string, int32_t or an `enum class` to any of the first four kinds.
//
// The root of a file is a record or a std::vector of records. A type that is neither is not serializable: saving
// it writes nothing and loading it gives a fresh one, each with an error in the log.

namespace save_detail {

/// Stands in for the writer and the reader when checking that a type declares its members.
struct MemberProbe {
    template <class V>
    void Add(std::string_view /*name*/, V& /*value*/) {}
};

/// Primitive types of the stream format, by their numbers in it.
enum class Primitive : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

template <class V>
struct PrimitiveOf {
    static constexpr bool kIs = false;
};
template <Primitive P, const std::string_view& Name>
struct PrimitiveIs {
    static constexpr bool kIs = true;
    static constexpr Primitive kType = P;
    static constexpr std::string_view kName = Name;
};
inline constexpr std::string_view kBooleanName = "Boolean";
inline constexpr std::string_view kByteName = "Byte";
inline constexpr std::string_view kInt32Name = "Int32";
inline constexpr std::string_view kInt64Name = "Int64";
inline constexpr std::string_view kSingleName = "Single";
inline constexpr std::string_view kDoubleName = "Double";
inline constexpr std::string_view kDateTimeName = "DateTime";

template <>
struct PrimitiveOf<bool> : PrimitiveIs<Primitive::Boolean, kBooleanName> {};
template <>
struct PrimitiveOf<uint8_t> : PrimitiveIs<Primitive::Byte, kByteName> {};
template <>
struct PrimitiveOf<int32_t> : PrimitiveIs<Primitive::Int32, kInt32Name> {};
template <>
struct PrimitiveOf<int64_t> : PrimitiveIs<Primitive::Int64, kInt64Name> {};
template <>
struct PrimitiveOf<float> : PrimitiveIs<Primitive::Single, kSingleName> {};
template <>
struct PrimitiveOf<double> : PrimitiveIs<Primitive::Double, kDoubleName> {};
template <>
struct PrimitiveOf<eng::LocalDateTime> : PrimitiveIs<Primitive::DateTime, kDateTimeName> {};

/// Enumerations are stored as Int32; only scoped ones, whose every Int32 value is a valid value of the type.
template <class V>
concept SaveEnum = std::is_enum_v<V> && !std::is_convertible_v<V, std::underlying_type_t<V>> && sizeof(V) <= 4;

template <class V>
concept SavePrimitive = PrimitiveOf<V>::kIs || SaveEnum<V>;

template <class V>
constexpr Primitive PrimitiveType() {
    if constexpr (SaveEnum<V>) {
        return Primitive::Int32;
    } else {
        return PrimitiveOf<V>::kType;
    }
}
template <class V>
constexpr std::string_view PrimitiveName() {
    if constexpr (SaveEnum<V>) {
        return kInt32Name;
    } else {
        return PrimitiveOf<V>::kName;
    }
}

/// The five value types stored through surrogate classes.
template <class V>
struct SurrogateOf {
    static constexpr bool kIs = false;
};
template <>
struct SurrogateOf<eng::Vec2> {
    static constexpr bool kIs = true;
    static constexpr std::string_view kName = "Vector2_SS";
    static void Describe(auto& m, eng::Vec2& v) {
        m.Add("x", v.x);
        m.Add("y", v.y);
    }
};
template <>
struct SurrogateOf<eng::Vec3> {
    static constexpr bool kIs = true;
    static constexpr std::string_view kName = "Vector3_SS";
    static void Describe(auto& m, eng::Vec3& v) {
        m.Add("x", v.x);
        m.Add("y", v.y);
        m.Add("z", v.z);
    }
};
template <>
struct SurrogateOf<Vector4> {
    static constexpr bool kIs = true;
    static constexpr std::string_view kName = "Vector4_SS";
    static void Describe(auto& m, Vector4& v) {
        m.Add("x", v.x);
        m.Add("y", v.y);
        m.Add("z", v.z);
        m.Add("w", v.w);
    }
};
template <>
struct SurrogateOf<eng::Color> {
    static constexpr bool kIs = true;
    static constexpr std::string_view kName = "Color_SS";
    static void Describe(auto& m, eng::Color& v) {
        m.Add("r", v.r);
        m.Add("g", v.g);
        m.Add("b", v.b);
        m.Add("a", v.a);
    }
};
template <>
struct SurrogateOf<Quaternion> {
    static constexpr bool kIs = true;
    static constexpr std::string_view kName = "Quaternion_SS";
    static void Describe(auto& m, Quaternion& v) {
        m.Add("x", v.x);
        m.Add("y", v.y);
        m.Add("z", v.z);
        m.Add("w", v.w);
    }
};

template <class V>
concept SaveSurrogate = SurrogateOf<V>::kIs;

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class V>
struct IsMap : std::false_type {};
template <class K, class E, class C, class A>
struct IsMap<std::map<K, E, C, A>> : std::true_type {};

}  // namespace save_detail

/// A type that is declared serializable: see "Save records" above.
template <class T>
concept SaveRecord = std::default_initializable<T> && !save_detail::SaveSurrogate<T> &&
                     requires(T& record, save_detail::MemberProbe& probe) {
                         { T::kSaveName } -> std::convertible_to<std::string_view>;
                         record.Describe(probe);
                     };

namespace save_detail {

/// Records and surrogates: written as class records with named members.
template <class V>
concept SaveClass = SaveRecord<V> || SaveSurrogate<V>;

template <class V>
concept SaveElement = SavePrimitive<V> || std::same_as<V, std::string> || SaveClass<V>;

template <class V>
concept SaveList = IsVector<V>::value && SaveElement<typename V::value_type>;

template <class K>
concept SaveMapKey = std::same_as<K, std::string> || std::same_as<K, int32_t> || SaveEnum<K>;

template <class V>
concept SaveMap = IsMap<V>::value && SaveMapKey<typename V::key_type> && SaveElement<typename V::mapped_type>;

template <class V>
concept SaveMember = SaveElement<V> || SaveList<V> || SaveMap<V>;

template <class V>
std::string_view ClassName() {
    if constexpr (SaveSurrogate<V>) {
        return SurrogateOf<V>::kName;
    } else {
        return V::kSaveName;
    }
}

template <class V>
void DescribeClass(auto& members, V& value) {
    if constexpr (SaveSurrogate<V>) {
        SurrogateOf<V>::Describe(members, value);
    } else {
        value.Describe(members);
    }
}

}  // namespace save_detail

/// What a save file may hold at its root: a record, or a list of records.
template <class T>
concept SaveRoot = SaveRecord<T> || (save_detail::IsVector<T>::value && SaveRecord<typename T::value_type>);

}  // namespace lv
