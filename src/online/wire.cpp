/*
 * Translates the backend's values to and from their transport form: JSON bodies, request
 * parameters and HTTP status codes. Raw bytes travel inside JSON as Base64. The decoders build on
 * small field and parameter readers that check presence and type and throw
 * `BackendError(BadRequest)` at the first fault. They judge form only, so a negative like count
 * passes through. Each encoder shares its key names with a decoder, and the two must change
 * together.
 */
#include "online/wire.h"

#include <array>
#include <charconv>

namespace online::wire {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void Refuse(const std::string& reason) {
    throw BackendError(BackendError::Kind::BadRequest, reason);
}

// The result refers into `object`, which must outlive it. A field holding null counts as present
// and is left for the caller's type check to refuse.
const Json& Field(const Json& object, const char* name) {
    if (!object.is_object()) {
        Refuse(std::string("expected an object holding \"") + name + "\"");
    }
    auto it = object.find(name);
    if (it == object.end()) {
        Refuse(std::string("missing field \"") + name + "\"");
    }
    return *it;
}

[[noreturn]] void WrongType(const char* name, const char* type) {
    Refuse(std::string("field \"") + name + "\" must be " + type);
}

std::array<int8_t, 256> DecodingTable() {
    std::array<int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. `=` is among them, so padding has to be recognised
    // before the table is consulted.
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast to an unsigned byte matters here and at the lookup: a plain char may be
        // negative and would index outside the table.
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

// Each four characters give 24 bits, cut into up to three bytes. "TWE=" has the values 19, 22 and
// 4, and the padding shifts in six zero bits: the group is 0x4D6100, which yields 0x4D and 0x61,
// "Ma". Empty text decodes to nothing. On a refusal `out` may already hold earlier bytes.
template <typename Out>
void DecodeInto(std::string_view text, Out& out) {
    static const std::array<int8_t, 256> table = DecodingTable();
    if (text.size() % 4 != 0) {
        Refuse("bad Base64: length is not a multiple of 4");
    }
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts only in the last two places of the final group. Elsewhere `=` falls
            // through to the table and is refused, as in "T===".
            if (c == '=' && last && j >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int8_t value = table[static_cast<uint8_t>(c)];
            // Once padding has begun, nothing but padding may follow: "TQ=A" is refused.
            if (value < 0 || padding > 0) {
                Refuse("bad Base64: unexpected character");
            }
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        out.push_back(static_cast<typename Out::value_type>((group >> 16) & 0xff));
        if (padding < 2) {
            out.push_back(static_cast<typename Out::value_type>((group >> 8) & 0xff));
        }
        if (padding < 1) {
            out.push_back(static_cast<typename Out::value_type>(group & 0xff));
        }
        // Bits that the padding drops must be zero, so that every byte string has one spelling.
        if ((padding == 1 && (group & 0xff) != 0) || (padding == 2 && (group & 0xffff) != 0)) {
            // "TQ==" decodes to "M". "TR==" would give the same byte, but its group is 0x4D1000,
            // and the leftover 0x1000 has it refused.
            Refuse("bad Base64: stray bits before the padding");
        }
    }
}

// A missing parameter gives `nullopt`, while one present without a value gives an empty string.
std::optional<std::string> Param(const Params& params, const char* name) {
    auto it = params.find(name);
    if (it == params.end()) {
        return std::nullopt;
    }
    // Parameters may repeat in the container; a repeat is refused, since picking one would
    // silently drop the other.
    if (params.count(name) > 1) {
        Refuse(std::string("parameter \"") + name + "\" given twice");
    }
    return it->second;
}

int64_t IntegerParam(const std::string& text, const char* name) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character it cannot use, so the end is compared to catch
    // "12x". A leading space or plus sign is refused too, and a value beyond 64 bits is reported
    // through `error`.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        Refuse(std::string("parameter \"") + name + "\" must be an integer");
    }
    return value;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Going through `uint8_t` first stops a byte of 0x80 or more from being sign-extended over
        // its neighbours. "Man" makes 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const uint32_t group = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8) |
                               static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left over gives two characters and "==", two give three and "=". The unused low
        // bits stay zero, as the decoder demands.
        uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (rest == 2) {
            group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string EncodeBase64(const Bytes& bytes) {
    return EncodeBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    DecodeInto(text, out);
    return out;
}

Bytes DecodeBase64Bytes(std::string_view text) {
    Bytes out;
    DecodeInto(text, out);
    return out;
}

Json Parse(std::string_view body) {
    // The last argument turns parse exceptions off; a syntax error then yields a discarded value,
    // reported as a bad request.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        Refuse("malformed JSON");
    }
    return json;
}

std::string Dump(const Json& json) {
    // The library checks UTF-8 only when writing, so a bad text placed in a `Json` earlier first
    // shows up here.
    try {
        return json.dump();
    } catch (const Json::type_error&) {
        Refuse("a text is not valid UTF-8");
    }
}

std::string StringField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_string()) {
        WrongType(name, "a string");
    }
    return value.get<std::string>();
}

int64_t IntegerField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    // True for signed and unsigned integers but not for 1.0, which the parser stores as a
    // floating-point number.
    if (!value.is_number_integer()) {
        WrongType(name, "an integer");
    }
    // The parser stores non-negative integers as unsigned. Without this check 9223372036854775808
    // would pass and turn negative in the conversion below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        WrongType(name, "a 64-bit integer");
    }
    return value.get<int64_t>();
}

bool BoolField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_boolean()) {
        WrongType(name, "true or false");
    }
    return value.get<bool>();
}

// Like `Field`, this returns a reference into `object`, so do not pass a temporary and keep the
// result.
const Json& ObjectField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_object()) {
        WrongType(name, "an object");
    }
    return value;
}

const Json& ArrayField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_array()) {
        WrongType(name, "an array");
    }
    return value;
}

Json ToJson(const LevelDraft& draft) {
    return Json{{"name", draft.name}, {"data", EncodeBase64(draft.data)}, {"image", EncodeBase64(draft.image)}};
}

// Fields other than these three are ignored rather than refused.
LevelDraft DraftFromJson(const Json& json) {
    return LevelDraft{.name = StringField(json, "name"),
                      .data = DecodeBase64Bytes(StringField(json, "data")),
                      .image = DecodeBase64Bytes(StringField(json, "image"))};
}

Json ToJson(const LevelRecord& level) {
    return Json{{"id", level.id},
                {"author", level.author},
                {"name", level.name},
                {"data", EncodeBase64(level.data)},
                {"image", EncodeBase64(level.image)},
                {"likes", level.likes},
                {"uploadTime", level.uploadTime}};
}

LevelRecord RecordFromJson(const Json& json) {
    return LevelRecord{.id = StringField(json, "id"),
                       .author = StringField(json, "author"),
                       .name = StringField(json, "name"),
                       .data = DecodeBase64Bytes(StringField(json, "data")),
                       .image = DecodeBase64Bytes(StringField(json, "image")),
                       .likes = IntegerField(json, "likes"),
                       .uploadTime = IntegerField(json, "uploadTime")};
}

Json CloudToJson(const std::map<std::string, std::string>& entries) {
    // Starting from an object makes an empty map come out as `{}`; a default `Json` would be null,
    // which `CloudFromJson` refuses.
    Json json = Json::object();
    for (const auto& [key, value] : entries) {
        // Only the value is encoded. The key goes as plain text and must be valid UTF-8 for `Dump`
        // to accept it.
        json[key] = EncodeBase64(value);
    }
    return json;
}

std::map<std::string, std::string> CloudFromJson(const Json& json) {
    if (!json.is_object()) {
        Refuse("cloud entries must be an object");
    }
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Refuse("the value of cloud key \"" + key + "\" must be a Base64 string");
        }
        entries.emplace(key, DecodeBase64(value.get<std::string>()));
    }
    return entries;
}

Json TextsToJson(const std::map<std::string, std::string>& texts) {
    Json json = Json::object();
    for (const auto& [key, value] : texts) {
        // The value goes out as a JSON string even when it is JSON text itself, so it arrives as
        // the same text and not as a nested value.
        json[key] = value;
    }
    return json;
}

std::map<std::string, std::string> TextsFromJson(const Json& json) {
    if (!json.is_object()) {
        Refuse("expected an object of texts");
    }
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Refuse("the value of \"" + key + "\" must be a string");
        }
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

Params ToParams(const ListQuery& query) {
    Params params{{"listing", ListingName(query.listing)}, {"limit", std::to_string(query.limit)}};
    // A zero `since` and an empty `text` are left out. The reader then keeps the defaults of
    // `ListQuery`, which have to mean the same.
    if (query.since != 0) {
        params.emplace("since", std::to_string(query.since));
    }
    if (!query.text.empty()) {
        params.emplace("text", query.text);
    }
    // All four parts of a cursor are sent, zero or empty ones included.
    if (query.after) {
        params.emplace("afterId", query.after->id);
        params.emplace("afterLikes", std::to_string(query.after->likes));
        params.emplace("afterTime", std::to_string(query.after->uploadTime));
        params.emplace("afterText", query.after->text);
    }
    return params;
}

ListQuery QueryFromParams(const Params& params) {
    static const std::array<std::string_view, 8> known = {"listing", "limit",      "since",     "text",
                                                          "afterId", "afterLikes", "afterTime", "afterText"};
    for (const auto& [name, value] : params) {
        // A misspelt name such as "limt" would otherwise be ignored and the default used in its
        // place.
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            Refuse("unknown parameter \"" + name + "\"");
        }
    }
    ListQuery query;
    auto listing = Param(params, "listing");
    if (!listing) {
        Refuse("missing parameter \"listing\"");
    }
    query.listing = ListingFromName(*listing);
    if (auto limit = Param(params, "limit")) {
        const int64_t value = IntegerParam(*limit, "limit");
        // The backend judges the range; this only keeps the value within an int.
        query.limit = static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (auto since = Param(params, "since")) {
        query.since = IntegerParam(*since, "since");
    }
    if (auto text = Param(params, "text")) {
        query.text = *text;
    }
    auto afterId = Param(params, "afterId");
    // The presence of "afterId" alone decides whether there is a cursor, even if its value is
    // empty. The other parts keep their `ListCursor` defaults when missing.
    if (afterId) {
        ListCursor cursor;
        cursor.id = *afterId;
        if (auto likes = Param(params, "afterLikes")) {
            cursor.likes = IntegerParam(*likes, "afterLikes");
        }
        if (auto time = Param(params, "afterTime")) {
            cursor.uploadTime = IntegerParam(*time, "afterTime");
        }
        if (auto text = Param(params, "afterText")) {
            cursor.text = *text;
        }
        query.after = cursor;
    } else if (params.contains("afterLikes") || params.contains("afterTime") || params.contains("afterText")) {
        // Ignoring stray cursor parts would answer with the listing from its beginning, as if no
        // cursor had been sent.
        Refuse("a cursor needs \"afterId\"");
    }
    return query;
}

const char* ListingName(Listing listing) {
    switch (listing) {
        case Listing::Newest:
            return "newest";
        case Listing::Popular:
            return "popular";
        case Listing::Author:
            return "author";
        case Listing::Name:
            return "name";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    Refuse("unknown listing " + std::to_string(static_cast<int>(listing)));
}

Listing ListingFromName(std::string_view name) {
    // Comparing against `ListingName` keeps both directions in step, but a new listing must be
    // added to this list as well. The match is case-sensitive.
    for (Listing listing : {Listing::Newest, Listing::Popular, Listing::Author, Listing::Name}) {
        if (name == ListingName(listing)) {
            return listing;
        }
    }
    Refuse("unknown listing \"" + std::string(name) + "\"");
}

int StatusOf(BackendError::Kind kind) {
    switch (kind) {
        case BackendError::Kind::BadRequest:
            return 400;
        case BackendError::Kind::Unauthorized:
            return 401;
        case BackendError::Kind::Forbidden:
            return 403;
        case BackendError::Kind::NotFound:
            return 404;
        case BackendError::Kind::Unavailable:
            return 503;
        case BackendError::Kind::Internal:
            return 500;
    }
    return 500;
}

// Undoes `StatusOf` for each kind it maps, and also has to place statuses that function never
// produces.
BackendError::Kind KindOfStatus(int status) {
    switch (status) {
        case 401:
            return BackendError::Kind::Unauthorized;
        case 403:
            return BackendError::Kind::Forbidden;
        case 404:
            return BackendError::Kind::NotFound;
        // A proxy in front of the server says so when the server is down or slow.
        case 502:
        case 503:
        case 504:
            return BackendError::Kind::Unavailable;
        default:
            // What remains splits at 500: 400 and 418 become `BadRequest`, 500 and 501 become
            // `Internal`. A success status would also land in `BadRequest`, so call this for
            // failures only.
            return status < 500 ? BackendError::Kind::BadRequest : BackendError::Kind::Internal;
    }
}

// Unlike `Dump`, this does not refuse bad UTF-8, because throwing here would lose the error being
// reported.
std::string ErrorBody(std::string_view reason) {
    // The reason may quote what a client sent; replacing bad UTF-8 keeps the answer writable.
    return Json{{"error", std::string(reason)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace online::wire
