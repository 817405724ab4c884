#include "online/device_token.h"

#include "online/digest.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace online {
namespace {

constexpr size_t kTokenBytes = 32;

[[noreturn]] void FailFile(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(fmt::format("sign-in file {}: {}", file.string(), what));
}

[[noreturn]] void FailErrno(const std::filesystem::path& file, const std::string& what) {
    FailFile(file, fmt::format("{}: {}", what, std::strerror(errno)));
}

/// Closes a descriptor when it goes.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

/// Reads the token of an existing file, narrowing its permissions to the owner's when they are wider. Yields
/// nothing when the file does not exist.
std::optional<std::string> ReadExisting(const std::filesystem::path& file) {
    FileDescriptor descriptor{open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (descriptor.fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        FailErrno(file, "cannot open");
    }
    struct stat status{};
    if (fstat(descriptor.fd, &status) != 0) {
        FailErrno(file, "cannot read its status");
    }
    if (!S_ISREG(status.st_mode)) {
        FailFile(file, "is not a regular file");
    }
    if ((status.st_mode & 077) != 0 && fchmod(descriptor.fd, 0600) != 0) {
        FailErrno(file, "cannot limit its permissions to the owner");
    }
    // A valid file holds the token and at most a line end, so anything much longer is refused unread.
    std::array<char, kTokenBytes * 2 + 8> buffer{};
    size_t size = 0;
    for (;;) {
        const ssize_t got = read(descriptor.fd, buffer.data() + size, buffer.size() - size);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailErrno(file, "cannot read");
        }
        if (got == 0 || (size += static_cast<size_t>(got)) == buffer.size()) {
            break;
        }
    }
    std::string text(buffer.data(), size);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (!DeviceToken::IsWellFormed(text)) {
        FailFile(file,
                 "does not hold a valid sign-in token; it is kept as it is, since replacing it would lose "
                 "the account");
    }
    return text;
}

void WriteAll(const std::filesystem::path& file, int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailErrno(file, "cannot write");
        }
        written += static_cast<size_t>(count);
    }
    if (fsync(fd) != 0) {
        FailErrno(file, "cannot write");
    }
}

/// Writes a new token to a private file beside `file` and links it into place, so that the token file appears
/// whole or not at all. Yields false when another process made `file` first.
bool TryCreate(const std::filesystem::path& file, const std::string& token) {
    const std::filesystem::path temporary =
        file.string() + fmt::format(".new-{}-{}", getpid(), DeviceToken::Generate().substr(0, 8));
    {
        FileDescriptor descriptor{open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (descriptor.fd < 0) {
            FailErrno(temporary, "cannot create");
        }
        try {
            WriteAll(temporary, descriptor.fd, token + "\n");
        } catch (...) {
            unlink(temporary.c_str());
            throw;
        }
    }
    const int linked = link(temporary.c_str(), file.c_str());
    const int linkError = errno;
    unlink(temporary.c_str());
    if (linked != 0) {
        if (linkError == EEXIST) {
            return false;
        }
        errno = linkError;
        FailErrno(file, "cannot create");
    }
    return true;
}

}  // namespace

std::string DeviceToken::LoadOrCreate(const std::filesystem::path& file) {
    // Two starts at once both find no file; the one whose link lands first wins and the other reads its token.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (auto existing = ReadExisting(file)) {
            return *existing;
        }
        std::string token = Generate();
        if (TryCreate(file, token)) {
            return token;
        }
    }
    FailFile(file, "appears and disappears while it is read");
}

std::string DeviceToken::Generate() {
    std::array<unsigned char, kTokenBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's secure random source failed");
    }
    return HexText(bytes.data(), bytes.size());
}

bool DeviceToken::IsWellFormed(const std::string& token) {
    if (token.size() != kTokenBytes * 2) {
        return false;
    }
    return std::all_of(token.begin(), token.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string DeviceToken::Hash(const std::string& token) {
    return Sha256Hex(token);
}

}  // namespace online
