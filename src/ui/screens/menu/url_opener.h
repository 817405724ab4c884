#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

/// Opens web pages in the player's browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// True when the browser was asked to open the page; false for an address that is not a web page.
    virtual bool Open(const std::string& url) = 0;
};

/// Whether `url` is a plain web address: "http://" or "https://", a host, and only printable characters without
/// spaces or quotes.
[[nodiscard]] bool IsWebUrl(std::string_view url);

/// "https://{host}/privacy-policy"; empty when the host is not a plain host name.
[[nodiscard]] std::string PrivacyPolicyUrl(std::string_view host);

/// Starts the desktop's opener program directly, never through a shell: the address is its one argument. Does
/// nothing without a screen.
class SystemUrlOpener final : public IUrlOpener {
public:
    /// Starts a program from its arguments (the first names it) and returns at once; false when it can't.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    explicit SystemUrlOpener(bool headless, Launcher launcher = SpawnDetached)
        : _headless(headless), _launcher(std::move(launcher)) {}
    bool Open(const std::string& url) override;

    static bool SpawnDetached(const std::vector<std::string>& arguments);

private:
    bool _headless;
    Launcher _launcher;
};

}  // namespace lv
