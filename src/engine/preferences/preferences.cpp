/*
 * Keeps a keyed set of integers, floats and texts in memory and mirrors it to one JSON file.
 * Construction loads the file once; after that lookups are answered from the map alone, while
 * setters and deletions change the map first and then rewrite the whole file through Save. The
 * file has a separate object for each kind of value, so a float that happens to be whole comes
 * back as a float. The disc work is done by a free function on POSIX calls, which reports failure
 * through its result and a text built from errno.
 */
#include "engine/preferences/preferences.h"

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Section names in the file, shared by Load and Save. Values stored under a renamed section would
// no longer be found.
constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

// Reads errno, so it has to run before any clean-up call that could change it.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

// A write may accept only part of the text: if 4 of 10 bytes go out, the next round offers the
// remaining 6. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        // A signal arrived before anything was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view text, std::string* error) {
    fs::path temporary = path;
    // Appends to the file name itself, where /= would add a path component. Staying in the same
    // folder also keeps the later rename within one file system.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, "cannot create " + temporary.string());
    }
    // The contents must reach the disc before the rename does, or a crash could leave the final
    // name on an incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno.
    int reason = errno;
    // A close error counts only when everything before it succeeded, so the first failure is the
    // one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        errno = reason;
        Fail(error, "cannot write " + temporary.string());
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disc with the folder's entry.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is not an error for the caller: the path already holds the new
    // text.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The path is built from the member, since the parameter has already been moved from. This relies
// on _folder being declared before _path.
Preferences::Preferences(fs::path folder) : _folder(std::move(folder)), _path(_folder / kFileName) {
    Load();
}

void Preferences::Load() {
    std::error_code missing;
    // With an error code the check does not throw; a check that fails is treated like a missing
    // file.
    if (!fs::exists(_path, missing)) {
        return;
    }
    std::ifstream in(_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto json = nlohmann::json::parse(text.str());
        // A missing section reads as an empty object. A root that is not an object throws here and
        // ends in the catch below.
        auto ints = json.value(kInts, nlohmann::json::object());
        auto floats = json.value(kFloats, nlohmann::json::object());
        auto strings = json.value(kStrings, nlohmann::json::object());
        for (auto& [key, value] : ints.items()) {
            if (value.is_number_integer()) {
                _values[key] = value.get<int>();
            }
        }
        for (auto& [key, value] : floats.items()) {
            // Whole numbers are accepted too, so a 2 in this section loads as 2.0.
            if (value.is_number()) {
                _values[key] = value.get<float>();
            }
        }
        for (auto& [key, value] : strings.items()) {
            if (value.is_string()) {
                _values[key] = value.get<std::string>();
            }
        }
    } catch (const nlohmann::json::exception& e) {
        LogError("The preferences in {} cannot be read, so they start empty: {}", _path.string(), e.what());
        _values.clear();
    }
}

bool Preferences::Save() {
    nlohmann::json json = {
        {kInts, nlohmann::json::object()}, {kFloats, nlohmann::json::object()}, {kStrings, nlohmann::json::object()}};
    for (auto& [key, value] : _values) {
        std::visit(
            [&json, &key](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                // The held type picks the section: the integer 3 under "level" is stored as
                // {"int": {"level": 3}}.
                const char* section = std::is_same_v<T, int> ? kInts : (std::is_same_v<T, float> ? kFloats : kStrings);
                json[section][key] = held;
            },
            value);
    }
    std::error_code ignored;
    // The result can be ignored, because a folder that is still missing makes creating the
    // temporary file fail, and that is logged.
    fs::create_directories(_folder, ignored);
    std::string error;
    if (!WriteFileAtomically(_path, json.dump(2), &error)) {
        LogError("The preferences were not saved: {}", error);
        return false;
    }
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto found = _values.find(key);
    // Kinds are not converted: a key set as the float 2 gives the fallback here.
    return found != _values.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second)
                                                                                  : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : std::string(fallback);
}

void Preferences::Put(std::string_view key, Value value) {
    auto found = _values.find(key);
    // An unchanged value costs no disc write. Variants compare their kind first, so the integer 1
    // replaces a float 1.
    if (found != _values.end() && found->second == value) {
        return;
    }
    _values.insert_or_assign(std::string(key), std::move(value));
    Save();
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    // Deleting an unknown key leaves the file alone.
    if (found != _values.end()) {
        _values.erase(found);
        Save();
    }
}

void Preferences::DeleteAll() {
    if (!_values.empty()) {
        _values.clear();
        Save();
    }
}

}  // namespace eng
