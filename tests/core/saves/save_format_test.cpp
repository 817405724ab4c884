/*
 * Tests the save format from both ends: records are encoded, decoded and compared, and byte
 * streams put together by hand are fed to the decoder, which has to answer with SaveFormatError.
 * RoundTrip serves the first kind of test. HostileStream serves the second, writing one stream
 * record after another into a ByteSink. Small local records borrow the kSaveName of a shared test
 * record, so that a stream can carry the expected class name with other members. The last tests
 * cover the log lines for types that cannot be saved, and the Base64 helpers.
 */
#include "core/saves/save_format.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/saves/base64.h"
#include "core/saves/test_records.h"
#include "engine/core/log.h"

namespace lv {
namespace {

using save_detail::BinaryType;
using save_detail::ByteSink;
using save_detail::Primitive;
using save_detail::RecordType;
using test::EveryKindRecord;

template <class T>
T RoundTrip(const T& record) {
    std::vector<uint8_t> bytes = EncodeSave(record);
    return DecodeSave<T>(bytes);
}

// A node of the chain at position k (from 1) is nested 2k - 1 deep: root, list, node, list, ...
constexpr int kDeepestChain = (save_detail::ParsedStream::kMaxDepth + 1) / 2;

TEST(SaveFormatTest, RecordsComeBackMemberByMember) {
    EveryKindRecord filled = test::FilledRecord();
    EveryKindRecord back = RoundTrip(filled);
    // Field by field first, so that a failure names the member.
    EXPECT_EQ(back._date, filled._date);
    EXPECT_EQ(back._dates, filled._dates);
    EXPECT_EQ(back._bytes, filled._bytes);
    EXPECT_EQ(back._flags, filled._flags);
    EXPECT_EQ(back._mood, filled._mood);
    EXPECT_EQ(back._moods, filled._moods);
    EXPECT_EQ(back._name, filled._name);
    EXPECT_EQ(back._names, filled._names);
    EXPECT_EQ(back._quests, filled._quests);
    EXPECT_EQ(back._counts, filled._counts);
    EXPECT_EQ(back._questsByName, filled._questsByName);
    EXPECT_EQ(back._titles, filled._titles);
    EXPECT_EQ(back._moodTints, filled._moodTints);
    EXPECT_EQ(back._points, filled._points);
    EXPECT_EQ(back._rotation, filled._rotation);
    EXPECT_EQ(back._plane, filled._plane);
    // Also covers the members without a line of their own above, such as _flag, _reward and
    // _numbers; if only this check fails, look among those.
    EXPECT_TRUE(back == filled);

    // A fresh record has empty strings, lists and maps, which the filled one mostly lacks.
    EXPECT_TRUE(RoundTrip(EveryKindRecord{}) == EveryKindRecord{});
    std::vector<test::BoughtItemRecord> unlocks = {{"Crown", {0, 2}}, {"Сap", {}}};
    EXPECT_EQ(RoundTrip(unlocks), unlocks);
    // The longest chain within the depth limit. With a limit of 9, for example, kDeepestChain is 5
    // and the fifth node is 2 * 5 - 1 = 9 deep; a sixth would be 11 deep, which
    // NestingIsBoundedBothWays expects to be refused.
    EXPECT_EQ(RoundTrip(test::NodeChain(kDeepestChain)), test::NodeChain(kDeepestChain));
}

TEST(SaveFormatTest, StreamStartsWithTheHeaderAndLibrary) {
    std::vector<uint8_t> bytes = EncodeSave(test::SettingsRecord{});
    // Integers are little-endian. The header is a zero type byte and the int32 values 1, -1, 1 and
    // 0, 17 bytes together. The library record has id 2 and a name whose length byte, 9, counts
    // the letters that follow. The class record takes id 1, the root id that the header announces.
    const std::vector<uint8_t> start = {
        0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1,   0,   0,   0,   0,   0,   0, 0,  // header
        0x0C, 2, 0, 0, 0, 9,    'L',  'u',  'n',  'a', 'v', 'e', 's', 's', 'a',        // library
        0x05, 1, 0, 0, 0};                                                             // the root's class record
    // Has to stop the test on failure, because std::equal below reads start.size() bytes from
    // `bytes` without checking where it ends.
    ASSERT_GT(bytes.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
    EXPECT_EQ(bytes.back(), 0x0B);
}

// The same classes as another build might have written them.
struct OldSettings {
    // Must equal the name of SettingsRecord, since a stream with another class name is refused.
    // The member is false here and true in a fresh SettingsRecord, so a false read back can only
    // come from the stream.
    static constexpr std::string_view kSaveName = "SettingsService.Data";
    void Describe(auto& m) { m.Add("_musicEnabled", _musicEnabled); }
    bool _musicEnabled = false;
};
struct CountAsInt64 {
    // The class and member names both exist in EveryKindRecord, where _count is an int32_t, so the
    // integer width is the only thing left to object to.
    static constexpr std::string_view kSaveName = "EveryKind";
    void Describe(auto& m) { m.Add("_count", _count); }
    int64_t _count = 5;
};
struct RewardAsList {
    // EveryKindRecord holds a single RewardRecord under this member name, so here a list meets a
    // plain record.
    static constexpr std::string_view kSaveName = "EveryKind";
    void Describe(auto& m) { m.Add("_reward", _reward); }
    std::vector<test::RewardRecord> _reward;
};

TEST(SaveFormatTest, OlderFilesKeepFreshValuesForNewMembers) {
    test::SettingsRecord read = DecodeSave<test::SettingsRecord>(EncodeSave(OldSettings{}));
    EXPECT_FALSE(read._musicEnabled);
    // The stream has no such member, so the value is the one that SettingsRecord's initializer
    // gives.
    EXPECT_TRUE(read._soundEnabled);
    EXPECT_TRUE(read._vibrationEnabled);
}

TEST(SaveFormatTest, OtherRecordsAndOtherMemberTypesAreRefused) {
    EXPECT_THROW(DecodeSave<EveryKindRecord>(EncodeSave(test::SettingsRecord{})), SaveFormatError);
    EXPECT_THROW(DecodeSave<EveryKindRecord>(EncodeSave(CountAsInt64{})), SaveFormatError);
    EXPECT_THROW(DecodeSave<EveryKindRecord>(EncodeSave(RewardAsList{})), SaveFormatError);
    // The root itself has the wrong shape here: a single record where a list is expected.
    EXPECT_THROW(DecodeSave<std::vector<test::BoughtItemRecord>>(EncodeSave(test::SettingsRecord{})), SaveFormatError);
}

TEST(SaveFormatTest, EveryShortenedFileIsRefused) {
    std::vector<uint8_t> bytes = EncodeSave(test::FilledRecord());
    // Tries each cut from the empty stream to all but the last byte. Even that last one must fail,
    // as only the end record is missing from it.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(DecodeSave<EveryKindRecord>(std::span(bytes).first(length)), SaveFormatError) << length;
    }
    // Too long is refused as well: one byte after the end record is enough.
    bytes.push_back(0);
    EXPECT_THROW(DecodeSave<EveryKindRecord>(bytes), SaveFormatError);
}

TEST(SaveFormatTest, NestingIsBoundedBothWays) {
    // The writer applies the reader's limit too; otherwise a game could write a file that it
    // cannot load again.
    EXPECT_THROW(EncodeSave(test::NodeChain(kDeepestChain + 1)), SaveFormatError);
}

// Hand-made streams that a careless reader would trust.
class HostileStream {
public:
    HostileStream() {
        _sink.Record(RecordType::SerializedStreamHeader);
        // Root id 1, header id -1 and version 1.0. The library that follows takes id 2, so streams
        // built on this start use 1 for their root and number further objects from 3.
        for (int32_t field : {1, -1, 1, 0}) {
            _sink.Int32(field);
        }
        _sink.Record(RecordType::BinaryLibrary);
        _sink.Int32(2);
        _sink.String("L");
    }
    // Like the other writing methods, returns the stream itself so that calls can be chained in
    // the order of the bytes.
    HostileStream& Byte(uint8_t value) {
        _sink.Byte(value);
        return *this;
    }
    HostileStream& Record(RecordType type) {
        _sink.Record(type);
        return *this;
    }
    HostileStream& Int32(int32_t value) {
        _sink.Int32(value);
        return *this;
    }
    HostileStream& String(std::string_view text) {
        _sink.String(text);
        return *this;
    }
    /// A class record's start up to its member values: one member of each given type, named "_a", "_b", ...
    /// unless named otherwise.
    HostileStream& Class(int32_t id, std::string_view name, const std::vector<save_detail::TypeInfo>& members,
                         std::vector<std::string> names = {}) {
        // The order is fixed by the format: id, class name, member count, all names, all type
        // bytes, then the extra type information, and last the library id. The member values have
        // to be appended by the caller.
        Record(RecordType::ClassWithMembersAndTypes).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            // Names given in `names` are used first, the rest are lettered: with two members and
            // no names they are "_a" and "_b", which is what PairRecord describes.
            String(i < names.size() ? names[i] : std::string("_") + static_cast<char>('a' + i));
        }
        for (const auto& member : members) {
            Byte(static_cast<uint8_t>(member.binaryType));
        }
        for (const auto& member : members) {
            // Only some types carry extra information: a primitive its type code, a class its name
            // and library id. An Object member, as in the deep stream below, adds nothing, and a
            // stray byte here would shift all that follows.
            if (member.binaryType == BinaryType::PrimitiveArray || member.binaryType == BinaryType::Primitive) {
                Byte(static_cast<uint8_t>(member.primitive));
            } else if (member.binaryType == BinaryType::Class) {
                String(member.className).Int32(2);
            }
        }
        return Int32(2);
    }
    HostileStream& End() { return Record(RecordType::MessageEnd); }
    [[nodiscard]] std::vector<uint8_t>& Bytes() { return _sink.Bytes(); }

private:
    ByteSink _sink;
};

struct PairRecord {
    static constexpr std::string_view kSaveName = "Pair";
    void Describe(auto& m) {
        m.Add("_a", _a);
        m.Add("_b", _b);
    }
    std::vector<int32_t> _a;
    std::vector<int32_t> _b;
};

TEST(SaveFormatTest, HostileStreamsAreRefusedCheaply) {
    const save_detail::TypeInfo intList{BinaryType::PrimitiveArray, Primitive::Int32, {}};
    const save_detail::TypeInfo nodeList{BinaryType::Class, Primitive::Null, "Node[]"};
    // Returns a copy, since `auto` drops the reference that Class returns; a reference would
    // dangle once the temporary stream is gone. Each call therefore starts a new stream, ready for
    // the values of _a and _b.
    auto pair = [&] { return HostileStream().Class(1, "Pair", {intList, intList}); };
    // The closing 8 is the type code for int32 elements. The elements are left to the caller, so
    // the announced length need not match what follows.
    auto intArray = [](HostileStream& s, int32_t id, int32_t length) -> HostileStream& {
        return s.Record(RecordType::ArraySinglePrimitive).Int32(id).Int32(length).Byte(8);
    };

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        // The default reader, used by the cases that give only a name and bytes; the cycle case
        // passes its own because its root is a NodeRecord.
        void (*read)(std::span<const uint8_t>) = [](std::span<const uint8_t> bytes) {
            (void)DecodeSave<PairRecord>(bytes);
        };
    };
    std::vector<Case> cases;
    // Sound, as a reference for the others: two lists of one number each.
    HostileStream sound = pair();
    // The members only refer to ids 3 and 4; the arrays with those ids come after the record. If
    // this stream were refused, the refusals below would prove nothing about the one thing each of
    // them changes.
    sound.Record(RecordType::MemberReference).Int32(3).Record(RecordType::MemberReference).Int32(4);
    intArray(sound, 3, 1).Int32(7);
    intArray(sound, 4, 1).Int32(8).End();
    ASSERT_EQ(DecodeSave<PairRecord>(sound.Bytes())._b, std::vector<int32_t>{8});

    HostileStream lyingLength = pair();
    lyingLength.Record(RecordType::MemberReference).Int32(3).Record(RecordType::ObjectNull);
    // Announces 2147483647 numbers, about 8 GB, and supplies one. Reserving memory before
    // comparing the length with the bytes left would be the costly mistake.
    intArray(lyingLength, 3, 0x7FFFFFFF).Int32(7).End();
    cases.push_back({"an array longer than the data", lyingLength.Bytes()});

    HostileStream lyingMembers;
    lyingMembers.Record(RecordType::ClassWithMembersAndTypes).Int32(1).String("Pair").Int32(0x40000000).End();
    cases.push_back({"more members than the data", lyingMembers.Bytes()});

    HostileStream lyingString;
    // The length is written seven bits to a byte, lowest first: four times 0xFF gives 28 set bits
    // and 0x07 three more, so 2147483647 is announced while only a few bytes follow.
    lyingString.Record(RecordType::BinaryObjectString).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07);
    lyingString.String("x").End();
    cases.push_back({"a string longer than the data", lyingString.Bytes()});

    HostileStream shared = pair();
    // Both members refer to id 3. Each vector owns its elements, so the record could not express
    // that they are one list.
    shared.Record(RecordType::MemberReference).Int32(3).Record(RecordType::MemberReference).Int32(3);
    intArray(shared, 3, 1).Int32(7).End();
    cases.push_back({"one list in two members", shared.Bytes()});

    HostileStream cycle = HostileStream().Class(1, "Node", {nodeList}, {"_children"});
    cycle.Record(RecordType::MemberReference).Int32(3);
    // An array with id 3, one dimension and one element of class Node. The element refers to id 1,
    // the root that holds this array, so following it would never end.
    cycle.Record(RecordType::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(1).Byte(4).String("Node").Int32(2);
    cycle.Record(RecordType::MemberReference).Int32(1).End();
    cases.push_back({"a record inside itself", cycle.Bytes(),
                     [](std::span<const uint8_t> bytes) { (void)DecodeSave<test::NodeRecord>(bytes); }});

    HostileStream dangling = pair();
    dangling.Record(RecordType::MemberReference).Int32(99).Record(RecordType::ObjectNull).End();
    cases.push_back({"a reference to nothing", dangling.Bytes()});

    HostileStream twice = pair();
    twice.Record(RecordType::ObjectNull).Record(RecordType::ObjectNull);
    // Id 1 already belongs to the root record.
    intArray(twice, 1, 0).End();
    cases.push_back({"an id given twice", twice.Bytes()});

    // Classes nested in place, each the only member of the one before: an unbounded reader recurses until the
    // stack ends.
    HostileStream deep;
    const save_detail::TypeInfo object{BinaryType::Object, Primitive::Null, {}};
    deep.Class(1, "Pair", {object});
    // Each record reuses the class description of id 1 and gets its own id, starting at 3 because
    // 2 is the library's. That nests 99998 records in the root, and no value or end record ever
    // follows.
    for (int32_t id = 2; id < 100000; ++id) {
        deep.Record(RecordType::ClassWithId).Int32(id + 1).Int32(1);
    }
    cases.push_back({"classes nested without end", deep.Bytes()});

    for (const Case& c : cases) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(c.read(c.bytes), SaveFormatError) << c.name;
        // The time limit catches a reader that does refuse, but only after working through the
        // claimed size.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    }
}

TEST(SaveFormatTest, DatesOutsideTheFormatsYearsAreRefused) {
    EveryKindRecord record;
    // One past the last year that FilledRecord saves successfully, 9999.
    record._date = {10000, 1, 1};
    EXPECT_THROW(EncodeSave(record), SaveFormatError);
}

TEST(SaveFormatTest, NotSerializableTypesAreNamedInTheLog) {
    struct Loose {
        int _value = 0;
    };
    eng::LogCapture log;
    EXPECT_TRUE(IsSerializable<test::SettingsRecord>());
    EXPECT_FALSE(IsSerializable<Loose>());
    // A list can be a root only if its elements are records, as with BoughtItemRecord above.
    EXPECT_FALSE(IsSerializable<std::vector<int>>());
    // One error for each of the two refused types, and none for SettingsRecord.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Loose is not marked as serializable", eng::LogLevel::Error));
}

TEST(Base64Test, StandardAlphabetWithPadding) {
    // The first rows cover the three possible remainders of length modulo 3. The last reaches the
    // two non-alphanumeric characters: bytes FB FF split into 62, 63 and 60, which are '+', '/'
    // and '8', plus one '='.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        std::vector<uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(EncodeBase64(bytes), encoded);
        EXPECT_EQ(DecodeBase64(encoded), bytes);
    }
    // In turn: padding too short, padding missing, padding too long, a letter after padding, a
    // line break, a character of the URL alphabet, padding in front, and two padded texts joined.
    for (std::string_view bad : {"Zg=", "Zg", "Z===", "Zg=a", "Zm9v\n", "Zm-v", "=Zm9", "Zg==Zg=="}) {
        EXPECT_THROW(DecodeBase64(bad), SaveError) << bad;
    }
}

}  // namespace
}  // namespace lv
