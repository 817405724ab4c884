/*
 * Loads one term table per language from JSON content and answers lookups in the current one. The
 * constructor reads the tables first, since both the list of codes and the starting language are
 * derived from them. After that the tables stay fixed: `SetLanguage` only changes which one
 * `Translate` and `HasTerm` search, then signals subscribers through `LocalizeAll`. `FormatText`
 * is independent of the tables and fills numbered places in whatever text it is given.
 */
#include "engine/locale/localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

Localization::Localization(Content& content, std::string_view language, std::string folder) : _content(&content) {
    for (auto& key : content.KeysUnder(folder, ".json")) {
        ReadTable(key);
    }
    // The map iterates in key order, so the codes come out sorted without a separate sort.
    for (auto& [code, table] : _tables) {
        _languages.push_back(code);
    }
    std::string wanted = language.empty() ? SystemLanguage() : std::string(language);
    // A requested language without a table is no error. With tables "de" and "fr" and "ru" wanted,
    // "en" is missing too, so "de" is taken. With no tables at all the current language is still
    // "en".
    if (_tables.contains(wanted)) {
        _current = wanted;
    } else if (_tables.contains(kFallbackLanguage) || _languages.empty()) {
        _current = kFallbackLanguage;
    } else {
        _current = _languages.front();
    }
}

void Localization::ReadTable(const std::string& key) {
    // For "locale/ru" this gives "ru". Without a slash, `npos + 1` wraps to 0 and the whole key is
    // the code.
    std::string code = key.substr(key.find_last_of('/') + 1);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(_content->ReadText(key, ".json"));
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(key + ".json: " + e.what());
    }
    if (!json.is_object()) {
        throw ContentError(key + ".json: a term table is an object of terms and their texts");
    }
    // Indexing creates the table even when the object is empty, so a file holding `{}` still adds
    // its language.
    auto& table = _tables[code];
    for (auto& [term, text] : json.items()) {
        if (!text.is_string()) {
            throw ContentError(key + ".json: the text of '" + term + "' is not a string");
        }
        // `emplace` keeps the text already there if the term is in the table.
        table.emplace(term, text.get<std::string>());
    }
}

std::string Localization::LanguageOf(std::string_view locale) {
    size_t end = 0;
    // The cast matters: `isalpha` is undefined for negative values, which a plain `char` can hold
    // for non-ASCII bytes.
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end])) != 0) {
        ++end;
    }
    std::string language(locale.substr(0, end));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "C.UTF-8" has been cut at the dot and lowered to "c" by now, so it is caught here too.
    if (language == "c" || language == "posix") {
        return {};
    }
    return language;
}

std::string Localization::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): read on the main loop
        // The first variable that is not empty decides, even if it names no language: with
        // LC_ALL=C and LANG=ru_RU the result is empty and LANG is not read.
        if (value != nullptr && *value != '\0') {
            return LanguageOf(value);
        }
    }
    return {};
}

int Localization::CurrentLanguageIndex() const {
    auto found = std::find(_languages.begin(), _languages.end(), _current);
    return found == _languages.end() ? -1 : static_cast<int>(found - _languages.begin());
}

bool Localization::SetLanguage(std::string_view code) {
    if (!_tables.contains(code)) {
        return false;
    }
    // Choosing the current language again succeeds without a signal. `_current` is set before
    // `LocalizeAll`, so handlers that call `Translate` get the new texts.
    if (_current != code) {
        _current = std::string(code);
        LocalizeAll();
    }
    return true;
}

std::string Localization::Translate(std::string_view term) const {
    auto table = _tables.find(_current);
    if (table != _tables.end()) {
        if (auto found = table->second.find(term); found != table->second.end()) {
            return found->second;
        }
    }
    // The key includes the language, so a term missing in both "en" and "ru" is logged once for
    // each.
    std::string report = _current + ":" + std::string(term);
    if (!_reported.contains(report)) {
        LogWarning("The term '{}' has no text in '{}'", term, _current);
        _reported.insert(std::move(report));
    }
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) const {
    auto table = _tables.find(_current);
    return table != _tables.end() && table->second.contains(term);
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are taken before places, so "{{0}}" becomes "{0}" and no argument is put
        // in.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            std::string_view inside = close == std::string_view::npos ? "" : pattern.substr(i + 1, close - i - 1);
            // At most five digits are accepted, which keeps `std::stoul` from overflowing. An
            // unclosed brace leaves `inside` empty and is copied as text.
            bool number = !inside.empty() && inside.size() < 6 &&
                          std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (number) {
                size_t index = std::stoul(std::string(inside));
                if (index < arguments.size()) {
                    out += arguments[index];
                    // The loop's own increment then steps past the closing brace. The inserted
                    // argument is not scanned again, so braces in it stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace eng
