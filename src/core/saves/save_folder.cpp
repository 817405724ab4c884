/*
 * Keeps save records as files in one folder and replaces each of them through a temporary file, so
 * that readers never meet a half-written one. Each name that a caller passes goes through
 * FilePath, which refuses unusable names before the disk is touched. Write then hands over to
 * ReplaceFileWhole, whose order is fixed: write, flush, close, rename, flush the folder. Failures
 * of the system calls leave as SaveError through Raise, while the simple queries answer false
 * instead. The constructor clears the temporaries of an interrupted run, so it must not run while
 * another object is writing to the same folder.
 */
#include "core/saves/save_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/saves/save_error.h"
#include "engine/runtime/engine.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// Temporaries are hidden files with this prefix; no save file may start with it.
constexpr std::string_view kTemporaryPrefix = ".saving-";

bool IsTemporary(std::string_view name) {
    return name.starts_with(kTemporaryPrefix);
}

// The error number comes in by value, so callers pass errno at the moment of failure and the
// formatting here cannot change it.
[[noreturn]] void Raise(std::string_view what, const fs::path& path, int error) {
    throw SaveError(fmt::format("{} {}: {}", what, path.string(), std::strerror(error)));
}

/// Closes the descriptor when it goes.
class FileDescriptor {
public:
    // Takes ownership of the descriptor. A negative one is accepted, so the result of open can be
    // wrapped first and checked afterwards through Get.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    [[nodiscard]] int Get() const { return _fd; }
    /// Closes now and reports the result: a delayed write error shows here.
    int Close() {
        int result = ::close(_fd);
        // Forgotten whatever the result was: the system may hand the same number to another file,
        // which the destructor would then close.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

void WriteAll(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
    // One write may take fewer bytes than offered. Of 10 bytes with 6 written, the span shrinks to
    // the last 4 and the loop goes round again; an empty span writes nothing.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                // A signal came before anything was written, so the same span is offered again.
                continue;
            }
            Raise("Could not write", path, errno);
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

/// Makes a rename in the folder durable. Some file systems cannot flush a folder; that is no failure.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is passed over silently; only a flush that fails for a reason
    // other than the two listed raises.
    if (fd.Get() >= 0 && ::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        Raise("Could not flush the folder", folder, errno);
    }
}

}  // namespace

SaveFolder::SaveFolder(fs::path dataFolder)
    : _dataFolder(std::move(dataFolder)), _path(_dataFolder / std::string(kFolderName)) {
    // _path is built from the member _dataFolder, because the parameter has been moved from by
    // then. This relies on _dataFolder being declared before _path in the class.
    RemoveTemporaries();
}

bool SaveFolder::Exists() const {
    std::error_code error;
    return fs::is_directory(_path, error);
}

bool SaveFolder::IsPlainName(std::string_view name) {
    // The length 3 is given because the set itself ends in a NUL: taken as a plain C string it
    // would stop after the backslash, and names with a NUL would pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && !IsTemporary(name);
}

fs::path SaveFolder::FilePath(const std::string& name) const {
    if (!IsPlainName(name)) {
        throw SaveError(fmt::format("'{}' is not a plain file name", name));
    }
    return _path / name;
}

bool SaveFolder::Has(const std::string& name) const {
    std::error_code error;
    // File system errors read as "no such file", but a name that is not plain still raises, from
    // FilePath.
    return fs::is_regular_file(FilePath(name), error);
}

std::optional<std::vector<uint8_t>> SaveFolder::Read(const std::string& name) const {
    fs::path path = FilePath(name);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A missing save folder gives the same error number as a missing file, so both read as no
        // file.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        Raise("Could not open", path, errno);
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise("Could not read", path, errno);
        }
        // Zero bytes mean the end of the file. An empty file therefore gives an empty vector,
        // which differs from the nullopt of a missing one.
        if (count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

void SaveFolder::Write(const std::string& name, std::span<const uint8_t> bytes, bool createFolder) const {
    fs::path path = FilePath(name);
    if (!createFolder && !Exists()) {
        throw SaveError(fmt::format("Save folder {} not found", _path.string()));
    }
    if (createFolder) {
        std::error_code error;
        fs::create_directories(_path, error);
        if (error) {
            throw SaveError(fmt::format("Could not create {}: {}", _path.string(), error.message()));
        }
    }
    // The temporary for "Money" is ".saving-Money", in the same folder so that the rename stays
    // within one file system. IsPlainName refuses that prefix, so a temporary cannot collide with
    // a save file.
    ReplaceFileWhole(path, _path / (std::string(kTemporaryPrefix) + name), bytes);
}

void ReplaceFileWhole(const fs::path& path, const fs::path& temporary, std::span<const uint8_t> bytes) {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        Raise("Could not create", temporary, errno);
    }
    try {
        WriteAll(fd.Get(), bytes, temporary);
        // The flush must come before the rename; otherwise a crash could leave the final name on
        // contents that never reached the device.
        if (::fsync(fd.Get()) != 0) {
            Raise("Could not flush", temporary, errno);
        }
        if (fd.Close() != 0) {
            Raise("Could not close", temporary, errno);
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            Raise("Could not replace", path, errno);
        }
    } catch (...) {
        // An error while removing the temporary is dropped, so that the caller gets the one that
        // stopped the write.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    // Outside the try because the rename is done and no temporary is left. If this raises, the new
    // contents already stand under the final name. A bare file name has no parent path, hence ".".
    SyncFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
}

void ReplaceFileWhole(const fs::path& path, std::string_view text) {
    auto temporary = path;
    temporary += ".tmp";
    ReplaceFileWhole(path, temporary,
                     std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<std::string> SaveFolder::List() const {
    std::error_code error;
    fs::directory_iterator entries(_path, error);
    if (error) {
        throw SaveError(fmt::format("Save folder {} not found: {}", _path.string(), error.message()));
    }
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        // Temporaries, and names that no save could have written, are no save files.
        if (IsPlainName(name) && entry.is_regular_file(error)) {
            names.push_back(std::move(name));
        }
    }
    // The order in which a directory is iterated is unspecified; sorting makes the result
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path SaveFolder::SetAside(const std::string& name) const {
    fs::path source = FilePath(name);
    fs::path folder = _dataFolder / std::string(kDamagedFolderName);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw SaveError(fmt::format("Could not create {}: {}", folder.string(), error.message()));
    }
    // The engine's clock when there is an engine, so that runs on a virtual clock repeat.
    eng::LocalDateTime now =
        eng::Engine::HasCurrent() ? eng::Engine::Current().GetClock().Now() : eng::SystemClock().Now();
    std::string base = fmt::format("{}.{:04}{:02}{:02}-{:02}{:02}{:02}", name, now.year, now.month, now.day, now.hour,
                                   now.minute, now.second);
    fs::path target = folder / base;
    // The first try has no suffix, so counting starts at 2. The check keeps the rename from
    // replacing a file set aside within the same second.
    for (int attempt = 2; fs::exists(target, error); ++attempt) {
        target = folder / fmt::format("{}-{}", base, attempt);
    }
    fs::rename(source, target, error);
    if (error) {
        throw SaveError(fmt::format("Could not move {} to {}: {}", source.string(), target.string(), error.message()));
    }
    return target;
}

void SaveFolder::RemoveTemporaries() const {
    std::error_code error;
    fs::directory_iterator entries(_path, error);
    if (error) {
        // A folder that does not exist yet has nothing to clear, so opening goes on.
        return;
    }
    for (const auto& entry : entries) {
        if (IsTemporary(entry.path().filename().string())) {
            fs::remove(entry.path(), error);
        }
    }
}

}  // namespace lv
