#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/reactive/observable.h"
#include "engine/runtime/engine.h"

namespace eng {

/// The game's texts in its languages. Each language is a term table in the content, "locale/<code>.json", an
/// object of terms and their texts ({"level": "Level"}); its code is the file's name ("en", "ru"). The language
/// at start is the system's (from its locale settings) when there is a table for it, else English.
class Localization final : public EngineModule {
public:
    static constexpr std::string_view kFallbackLanguage = "en";

    /// Reads the tables under `folder` of `content`; `language` empty means the system's. Raises `ContentError`
    /// naming the file for a table that is not an object of texts.
    explicit Localization(Content& content, std::string_view language = {}, std::string folder = "locale");

    /// The language of the system's messages, from LC_ALL, LC_MESSAGES or LANG (the first one set): "ru" for
    /// "ru_RU.UTF-8". Empty when none names a language.
    static std::string SystemLanguage();
    /// The language part of a locale name: "pt" for "pt_BR.UTF-8"; empty for "C", "POSIX" or "".
    static std::string LanguageOf(std::string_view locale);

    /// The codes of the languages with a table, sorted.
    [[nodiscard]] const std::vector<std::string>& Languages() const { return _languages; }
    [[nodiscard]] const std::string& CurrentLanguage() const { return _current; }
    /// The current language's place in `Languages`; -1 when there are no tables.
    [[nodiscard]] int CurrentLanguageIndex() const;
    /// Switches to a language with a table and asks for every text to be applied again; false for any other.
    bool SetLanguage(std::string_view code);

    /// The term's text in the current language. A term without one yields the term itself, and is logged once.
    [[nodiscard]] std::string Translate(std::string_view term) const;
    [[nodiscard]] bool HasTerm(std::string_view term) const;
    /// The asset whose content key is the term's text in the current language (a voice or a picture per
    /// language). Raises `ContentError` when there is no such asset.
    template <class T>
    std::shared_ptr<T> TranslatedAsset(std::string_view term) const {
        return _content->Load<T>(Translate(term));
    }

    /// Raised when every text is to be applied again: after a change of language, or on `LocalizeAll`.
    [[nodiscard]] const IObservable<Unit>& OnLocalize() const { return _localize; }
    void LocalizeAll() { _localize.OnNext(); }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    void ReadTable(const std::string& key);

    Content* _content;
    std::map<std::string, Table, std::less<>> _tables;
    std::vector<std::string> _languages;
    std::string _current;
    mutable std::set<std::string, std::less<>> _reported;
    Subject<Unit> _localize;
};

/// Puts arguments into a text: "{0}" is the first, "{1}" the second; "{{" and "}}" are braces. A place with no
/// argument for it stays as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... arguments) {
    return FormatText(pattern, std::vector<std::string>{fmt::format("{}", arguments)...});
}

}  // namespace eng
