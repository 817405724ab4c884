#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "online/backend.h"

/// The JSON forms in which the backend's records travel between `HttpBackend` and `BackendServer`. Bytes travel
/// as standard Base64, and so do cloud values, which may hold any bytes. Reading is strict: a missing field, a
/// field of the wrong type or bad Base64 throws `BackendError(BadRequest)` naming the fault.
namespace online::wire {

using Json = nlohmann::json;

std::string EncodeBase64(std::string_view bytes);
std::string EncodeBase64(const Bytes& bytes);
/// Standard alphabet with padding; anything else is refused.
std::string DecodeBase64(std::string_view text);
Bytes DecodeBase64Bytes(std::string_view text);

/// Parses a request or response body; malformed JSON is refused.
Json Parse(std::string_view body);
/// Writes a body; a text that is not UTF-8 cannot travel and is refused.
std::string Dump(const Json& json);

Json ToJson(const LevelDraft& draft);
LevelDraft DraftFromJson(const Json& json);

Json ToJson(const LevelRecord& level);
LevelRecord RecordFromJson(const Json& json);

/// Cloud entries as an object of Base64 values.
Json CloudToJson(const std::map<std::string, std::string>& entries);
std::map<std::string, std::string> CloudFromJson(const Json& json);

/// Remote values as an object of texts (each text is itself JSON, kept exactly as the backend gave it).
Json TextsToJson(const std::map<std::string, std::string>& texts);
std::map<std::string, std::string> TextsFromJson(const Json& json);

/// Reads one field of an object, of the wanted type; refuses a missing field or one of another type.
std::string StringField(const Json& object, const char* name);
int64_t IntegerField(const Json& object, const char* name);
bool BoolField(const Json& object, const char* name);
const Json& ObjectField(const Json& object, const char* name);
const Json& ArrayField(const Json& object, const char* name);

/// A listing query as the parameters of a URL's query, and back. The cursor travels as `afterId`, `afterLikes`,
/// `afterTime` and `afterText`; a query without `afterId` starts at the beginning.
using Params = std::multimap<std::string, std::string>;
Params ToParams(const ListQuery& query);
ListQuery QueryFromParams(const Params& params);

/// The listing's name in a query ("newest", "popular", "author", "name").
const char* ListingName(Listing listing);
Listing ListingFromName(std::string_view name);

/// The HTTP status that answers each kind of failure, and the kind that a status stands for.
int StatusOf(BackendError::Kind kind);
BackendError::Kind KindOfStatus(int status);

/// `{"error": reason}`.
std::string ErrorBody(std::string_view reason);

}  // namespace online::wire
