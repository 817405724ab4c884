/*
 * Moves remote values through stages: FetchAsync fills _fetched from the cache file or the
 * backend, ActivateAsync copies that into _active, and GetValue looks in _active before _defaults.
 * A fetch alone therefore changes no reading until it is activated. Values stay JSON text
 * throughout and are parsed again on each typed read, so a malformed one shows up only there, as
 * nothing, zero, false or its raw text.
 */
#include "platform/remote_config/remote_config_client.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/saves/save_error.h"
#include "core/saves/save_folder.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

using Json = nlohmann::json;

std::optional<Json> Parse(const std::string& text) {
    // The false argument turns exceptions off: bad or empty text comes back as a discarded value
    // instead.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<int64_t> ParseWhole(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12" gives 12, but "12a" stops
    // short of the end and is refused. A leading space or plus sign and a number beyond 64 bits
    // set the error.
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Fetch times and cache ages both come from this clock, so they can be subtracted from each other.
int64_t LocalNow() {
    return eng::Engine::Current().GetClock().Now().SecondsSinceEpoch();
}

}  // namespace

RemoteConfigValue RemoteConfigValue::FromJson(std::string json) {
    RemoteConfigValue value;
    value._json = std::move(json);
    return value;
}

RemoteConfigValue RemoteConfigValue::Of(int64_t value) {
    return FromJson(std::to_string(value));
}

RemoteConfigValue RemoteConfigValue::Of(bool value) {
    return FromJson(value ? "true" : "false");
}

RemoteConfigValue RemoteConfigValue::Of(const std::string& value) {
    // dump adds the quotes and escapes that make the text valid JSON; a bare 1.4.0 would not
    // parse.
    return FromJson(nlohmann::json(value).dump());
}

std::optional<int64_t> RemoteConfigValue::TryLong() const {
    auto parsed = Parse(_json);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->is_number_integer()) {
        // Beyond 64 bits the reader keeps only a float, which is no whole number here; an unsigned value above
        // the signed range is out as well.
        if (parsed->is_number_unsigned() && parsed->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return parsed->get<int64_t>();
    }
    if (parsed->is_string()) {
        return ParseWhole(parsed->get<std::string>());
    }
    // Floats end here even when whole, so 150.0 gives nothing, as do bools, null, arrays and
    // objects.
    return std::nullopt;
}

int64_t RemoteConfigValue::LongValue() const {
    return TryLong().value_or(0);
}

bool RemoteConfigValue::BoolValue() const {
    auto parsed = Parse(_json);
    if (!parsed) {
        return false;
    }
    if (parsed->is_boolean()) {
        return parsed->get<bool>();
    }
    if (parsed->is_string()) {
        auto text = parsed->get<std::string>();
        return text == "true" || text == "1";
    }
    // A bare number ends here: 1 reads as false, although the text "1" reads as true.
    return false;
}

std::string RemoteConfigValue::StringValue() const {
    auto parsed = Parse(_json);
    if (parsed && parsed->is_string()) {
        return parsed->get<std::string>();
    }
    return _json;
}

eng::Task<> RemoteConfigClient::SetDefaultsAsync(Defaults defaults) {
    // Each call replaces the whole set; if a key occurs twice in the list, the later value stands.
    _defaults.clear();
    for (auto& [key, value] : defaults) {
        _defaults[key] = std::move(value);
    }
    co_return;
}

eng::Task<> RemoteConfigClient::FetchAsync(int64_t cacheExpirySeconds) {
    int64_t now = LocalNow();
    if (auto cached = ReadCache()) {
        // With an expiry of 600, an age of 599 is served from the cache, while 600 or -1 goes on
        // to the backend. An expiry of 0 makes every cache stale.
        int64_t age = now - cached->first;
        // A clock set back makes the cache look newer than it is: that counts as stale.
        if (age >= 0 && age < cacheExpirySeconds) {
            _fetched = std::move(cached->second);
            _info = {.fetchTime = cached->first, .lastFetchStatus = LastFetchStatus::Success};
            co_return;
        }
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    try {
        auto values = co_await _onlineBackend->CallAsync<Values>(
            [](online::IBackend& backend, const std::string& /*token*/) { return backend.RemoteValues(); });
        // Read again after the wait, so that the age counts from the answer's arrival and not from
        // the request.
        int64_t fetchTime = LocalNow();
        // The cache is written before the move below, which would leave nothing in values to
        // write.
        WriteCache(fetchTime, values);
        _fetched = std::move(values);
        _info = {.fetchTime = fetchTime, .lastFetchStatus = LastFetchStatus::Success};
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        eng::LogWarning("Remote values could not be fetched: {}", e.what());
        // Only the status changes: values and fetch time from an earlier success stay, so they can
        // still be activated.
        _info.lastFetchStatus = LastFetchStatus::Failure;
    }
}

eng::Task<bool> RemoteConfigClient::ActivateAsync() {
    // The maps are compared by content, so fetching the same values again and activating them
    // returns false.
    if (!_fetched || _active == _fetched) {
        co_return false;
    }
    // Copied rather than moved, because the next activation compares against _fetched.
    _active = _fetched;
    co_return true;
}

RemoteConfigValue RemoteConfigClient::GetValue(const std::string& key) const {
    if (_active) {
        // An active entry hides the default even when its text can't be read as the wanted type;
        // falling back is then up to the caller.
        if (auto found = _active->find(key); found != _active->end()) {
            return RemoteConfigValue::FromJson(found->second);
        }
    }
    if (auto found = _defaults.find(key); found != _defaults.end()) {
        return found->second;
    }
    return {};
}

std::optional<std::pair<int64_t, RemoteConfigClient::Values>> RemoteConfigClient::ReadCache() const {
    std::ifstream file(_cacheFile);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = Parse(text.str());
    // The object test must come first, since looking up a name in an array or a number throws. A
    // missing key is added as null by the lookup and then fails its type test.
    if (!parsed || !parsed->is_object() || !(*parsed)["fetchTime"].is_number_integer() ||
        !(*parsed)["values"].is_object()) {
        return std::nullopt;  // an unreadable cache is as good as none: the next fetch asks the backend
    }
    Values values;
    for (const auto& [key, value] : (*parsed)["values"].items()) {
        if (!value.is_string()) {
            // One value that isn't a text rejects the whole cache, so a partly read set is never
            // served.
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return std::make_pair((*parsed)["fetchTime"].get<int64_t>(), std::move(values));
}

void RemoteConfigClient::WriteCache(int64_t fetchTime, const Values& values) const {
    // Each value is stored as a JSON string holding JSON text: a price of 150 is written as "150",
    // which is why ReadCache accepts only strings.
    Json document{{"fetchTime", fetchTime}, {"values", values}};
    std::error_code error;
    std::filesystem::create_directories(_cacheFile.parent_path(), error);
    try {
        ReplaceFileWhole(_cacheFile, document.dump(2) + '\n');
    } catch (const SaveError&) {
        eng::LogWarning("Remote values could not be kept in {}", _cacheFile.filename().string());
    }
}

}  // namespace lv
