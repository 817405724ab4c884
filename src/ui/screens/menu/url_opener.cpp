/*
 * Checks web addresses and starts the desktop's opener on them. Open refuses what IsWebUrl rejects
 * and, unless headless, hands xdg-open and the address to the launcher, by default SpawnDetached.
 * PrivacyPolicyUrl shares its host test with IsWebUrl.
 */
#include "ui/screens/menu/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace lv {

namespace {

bool IsHostChar(char c) {
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

bool IsHost(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') {
        return false;
    }
    for (char c : host) {
        if (!IsHostChar(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    for (char c : url) {
        auto code = static_cast<unsigned char>(c);
        if (code <= 0x20 || code >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') {
            return false;
        }
    }
    auto end = rest.find_first_of("/?#");
    return IsHost(rest.substr(0, end == std::string_view::npos ? rest.size() : end));
}

std::string PrivacyPolicyUrl(std::string_view host) {
    if (!IsHost(host)) {
        return {};
    }
    return "https://" + std::string(host) + "/privacy-policy";
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        eng::LogWarning("Not a web address: {}", url);
        return false;
    }
    if (_headless) {
        return false;
    }
    return _launcher({"xdg-open", url});
}

bool SystemUrlOpener::SpawnDetached(const std::vector<std::string>& arguments) {
    // posix_spawnp wants mutable char pointers, so argv points into these copies, which must not
    // change until the call is over.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (auto& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        eng::LogWarning("Could not start {}", copies[0]);
        return false;
    }
    // The opener hands the page to the browser and exits; reap it aside so that the frame never waits for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace lv
