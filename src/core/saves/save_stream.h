#pragma once

#include <cstdint>
#include <string>

#include "core/saves/save_record.h"
#include "engine/core/clock.h"

// The building blocks of a save file. Each file is one stream in the .NET Remoting Binary Format (MS-NRBF) as
// published: the stream header, one library record, the root object, the objects it refers to, the end record.
// Layout choices within the format, kept so that files stay readable:
// - a record is a ClassWithMembersAndTypes record (ClassWithId for each later object of the same class) of the
//   library "Lunavessa"; nested records and all lists and maps are separate objects after it, referred to by
//   MemberReference, in the order they are met;
// - the five surrogate value types are class records written in place of the member;
// - strings are BinaryObjectString records in place of the member;
// - a list of primitives is an ArraySinglePrimitive, a list of strings an ArraySingleString, a list of classes a
//   BinaryArray (single, rank 1) of the element class whose member type is the class "<element>[]";
// - a map is a class "Map[<key>,<value>]" with the members "_keys" and "_values", two lists of equal length in
//   key order (key names Int32 or String, value names a primitive's, String or a class name);
// - a date is the format's DateTime primitive: ticks of 100 ns since 0001-01-01 00:00 of the local wall clock,
//   kind "unspecified"; an enumeration value is an Int32.

namespace lv::save_detail {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class BinaryArrayType : uint8_t { Single = 0 };

/// The declared type of a member or of an array's elements: its binary type and the primitive or class name that
/// goes with it. Library ids are not part of it.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    Primitive primitive = Primitive::Null;  // Primitive and PrimitiveArray
    std::string className;                  // Class and SystemClass
    bool operator==(const TypeInfo&) const = default;
};

inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;
inline constexpr std::string_view kLibraryName = "Lunavessa";

/// Bytes of one value of a fixed-size primitive; 0 for the others (Char, Decimal, String, Null, unknown).
int PrimitiveSize(Primitive type);

/// Dates as the format's DateTime: ticks in the low 62 bits, the kind in the top two.
uint64_t DateToBits(const eng::LocalDateTime& date);
/// Raises SaveFormatError for ticks outside the years 1 to 9999.
eng::LocalDateTime DateFromBits(uint64_t bits);

}  // namespace lv::save_detail
