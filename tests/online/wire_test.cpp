/*
 * Checks the wire format in both directions: values are turned into Base64, JSON or query
 * parameters and read back, and malformed input must be refused. Round trips compare the result
 * with the start value, while refusals go through one helper that looks at the error's kind and
 * part of its text. The last test ties error kinds to HTTP statuses.
 */
#include "online/wire.h"

#include <gtest/gtest.h>

namespace online::wire {
namespace {

// Passes only if `read` throws a BackendError of kind BadRequest whose text contains `reasonPart`.
// An exception of another type isn't caught here and fails the test by itself.
void ExpectRefused(const std::function<void()>& read, const std::string& reasonPart) {
    try {
        read();
        ADD_FAILURE() << "accepted, expected a refusal with \"" << reasonPart << "\"";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.GetKind(), BackendError::Kind::BadRequest);
        EXPECT_NE(std::string(e.what()).find(reasonPart), std::string::npos) << e.what();
    }
}

TEST(WireTest, Base64RoundTripsEveryLengthAndByte) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        // The string grows by one byte per pass, so lengths 1 to 300 cover full groups of three
        // and both padded endings. As 37 is odd, i * 37 % 256 takes all 256 byte values within the
        // first 256 passes.
        bytes += static_cast<char>(i * 37 % 256);
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    }
    EXPECT_EQ(EncodeBase64(std::string_view("Cat")), "Q2F0");
    EXPECT_EQ(EncodeBase64(std::string_view("Ca")), "Q2E=");
    EXPECT_EQ(EncodeBase64(std::string_view("C")), "Qw==");
    EXPECT_EQ(EncodeBase64(std::string_view("")), "");
}

TEST(WireTest, Base64RefusesWhatIsNotStandard) {
    // Besides wrong lengths, alphabets and padding places, the list holds texts with stray bits.
    // In "Q2F=" the F is 5, binary 000101, and its last two bits belong to no byte; the accepted
    // "Q2E=" has E, 000100, with both at zero. "Qx==" fails likewise against "Qw==".
    for (const char* text : {"Q2F", "Q2E", "Q2F0=", "Q-F0", "Q_F0", "Q2F0\n", "=Q2F", "Q=F0", "Q2E=Q2F0",
                             "Qx==", "Q2F=", "Q w=", "===="}) {
        ExpectRefused([&] { DecodeBase64(text); }, "Base64");
    }
}

TEST(WireTest, RecordsRoundTrip) {
    const LevelRecord level{.id = "L1",
                            .author = "u-1",
                            .name = "Über",
                            .data = {0, 1, 255},
                            .image = {},
                            .likes = -3,
                            .uploadTime = 1'700'000'000'000'000};
    const LevelRecord read = RecordFromJson(Parse(Dump(ToJson(level))));
    EXPECT_EQ(read.id, level.id);
    EXPECT_EQ(read.author, level.author);
    EXPECT_EQ(read.name, level.name);
    EXPECT_EQ(read.data, level.data);
    EXPECT_EQ(read.image, level.image);
    EXPECT_EQ(read.likes, level.likes);
    EXPECT_EQ(read.uploadTime, level.uploadTime);

    // The length 4 is needed because the first byte is zero: built from the bare literal, the
    // string would end there and be empty.
    const std::map<std::string, std::string> cloud{{"Progress", std::string("\0\xff{}", 4)}, {"Empty", ""}};
    EXPECT_EQ(CloudFromJson(Parse(Dump(CloudToJson(cloud)))), cloud);
}

TEST(WireTest, DraftsAreReadStrictly) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{", "malformed JSON"},
        {"[]", "expected an object"},
        {R"({"data":"","image":""})", "missing field \"name\""},
        {R"({"name":5,"data":"","image":""})", "\"name\" must be a string"},
        {R"({"name":"a","data":[1],"image":""})", "\"data\" must be a string"},
        {R"({"name":"a","data":"@@@@","image":""})", "Base64"},
        {R"({"name":"a","data":""})", "missing field \"image\""},
    };
    for (const auto& [body, reason] : cases) {
        ExpectRefused([&] { DraftFromJson(Parse(body)); }, reason);
    }
    EXPECT_EQ(DraftFromJson(Parse(R"({"name":"a","data":"AAE=","image":""})")).data, (Bytes{0, 1}));
}

TEST(WireTest, FieldsOfTheWrongKindAreRefused) {
    // "big" is 2^64 - 1, an integer in JSON but above the signed 64-bit maximum, so it must be
    // refused and not wrap to -1. Likewise a 1 isn't taken as true.
    const Json json = Parse(R"({"big": 18446744073709551615, "real": 1.5, "flag": 1, "text": "x"})");
    ExpectRefused([&] { IntegerField(json, "big"); }, "64-bit");
    ExpectRefused([&] { IntegerField(json, "real"); }, "an integer");
    ExpectRefused([&] { BoolField(json, "flag"); }, "true or false");
    ExpectRefused([&] { ObjectField(json, "text"); }, "an object");
    ExpectRefused([&] { CloudFromJson(Parse(R"({"k": 1})")); }, "Base64 string");
    ExpectRefused([&] { TextsFromJson(Parse(R"({"k": 150})")); }, "must be a string");
}

TEST(WireTest, ListQueriesRoundTripThroughParameters) {
    // The text holds &, = and a space, which have a meaning in a query string, and the likes are
    // negative; all must come back unchanged.
    const ListQuery query{.listing = Listing::Author,
                          .limit = 7,
                          .since = 5,
                          .text = "a&b=c d",
                          .after = ListCursor{.id = "L9", .likes = -2, .uploadTime = 44, .text = "x"}};
    const ListQuery read = QueryFromParams(ToParams(query));
    EXPECT_EQ(read.listing, query.listing);
    EXPECT_EQ(read.limit, query.limit);
    EXPECT_EQ(read.since, query.since);
    EXPECT_EQ(read.text, query.text);
    ASSERT_TRUE(read.after);
    EXPECT_EQ(read.after->id, "L9");
    EXPECT_EQ(read.after->likes, -2);
    EXPECT_EQ(read.after->uploadTime, 44);
    EXPECT_EQ(read.after->text, "x");
    EXPECT_FALSE(QueryFromParams({{"listing", "newest"}}).after);
}

TEST(WireTest, BadListQueriesAreRefused) {
    // Params can hold a name twice, so a repeated limit reaches the reader and is refused, with
    // neither value winning.
    const std::vector<std::pair<Params, const char*>> cases = {
        {{}, "missing parameter \"listing\""},
        {{{"listing", "oldest"}}, "unknown listing"},
        {{{"listing", "newest"}, {"limit", "ten"}}, "\"limit\" must be an integer"},
        {{{"listing", "newest"}, {"limit", "5x"}}, "\"limit\" must be an integer"},
        {{{"listing", "newest"}, {"limit", "1"}, {"limit", "2"}}, "given twice"},
        {{{"listing", "newest"}, {"afterLikes", "3"}}, "needs \"afterId\""},
        {{{"listing", "newest"}, {"order", "up"}}, "unknown parameter"},
    };
    for (const auto& [params, reason] : cases) {
        ExpectRefused([&] { QueryFromParams(params); }, reason);
    }
}

TEST(WireTest, EveryKindHasAStatusThatMeansIt) {
    using Kind = BackendError::Kind;
    // Going to a status and back must give the same kind, which also proves that no two of these
    // kinds share a status. The statuses below it are checked in the reading direction only.
    for (Kind kind :
         {Kind::Unavailable, Kind::BadRequest, Kind::Unauthorized, Kind::Forbidden, Kind::NotFound, Kind::Internal}) {
        EXPECT_EQ(KindOfStatus(StatusOf(kind)), kind);
    }
    EXPECT_EQ(KindOfStatus(413), Kind::BadRequest);
    EXPECT_EQ(KindOfStatus(405), Kind::BadRequest);
    EXPECT_EQ(KindOfStatus(502), Kind::Unavailable);
}

}  // namespace
}  // namespace online::wire
