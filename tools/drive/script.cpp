/*
 * Turns the text of a driver script into a list of commands, one for each line that is neither
 * blank nor a comment. The first word of a line picks the command's kind, and the rest is read
 * either as separate words or, where spaces matter, as one piece of text. Numbers, points and
 * targets go through small helpers that share one way of failing: an exception that carries the
 * line number. The first bad line therefore ends the parse, and no partial list is returned.
 */
#include "script.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace lv::drive {
namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

// The whole word must be a finite number. `stod` stops at the first character it cannot use, so
// "1.5s" uses 3 of 4 characters and is refused; "inf" and "nan" do parse and are refused by the
// finite check. A value too large for a double throws and ends in the catch.
double ParseNumber(const std::string& word, int line) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        Fail(line, "not a number: " + word);
    }
    if (used != word.size() || !std::isfinite(value)) {
        Fail(line, "not a number: " + word);
    }
    return value;
}

// Splits at the first comma. In "1,2,3" the second part is "2,3", which ParseNumber refuses, so a
// point has exactly two numbers.
eng::Vec2 ParsePoint(const std::string& word, int line) {
    auto comma = word.find(',');
    if (comma == std::string::npos) {
        Fail(line, "expected X,Y but found " + word);
    }
    return {static_cast<float>(ParseNumber(word.substr(0, comma), line)),
            static_cast<float>(ParseNumber(word.substr(comma + 1), line))};
}

// Splits at the last '#', so "Item#2" gives the name Item and index 2, and "a#b#2" gives a#b and
// 2. A '#' at the very end stays part of the name. `command.line` must already be set, since the
// errors here use it.
void ParseTarget(const std::string& word, Command& command) {
    auto hash = word.rfind('#');
    command.name = word;
    if (hash != std::string::npos && hash + 1 < word.size()) {
        command.name = word.substr(0, hash);
        command.index = static_cast<int>(ParseNumber(word.substr(hash + 1), command.line));
        if (command.index < 1) {
            Fail(command.line, "object numbers start at 1");
        }
    }
}

// Drops the spaces before the text but keeps those inside and after it. Nothing but spaces gives
// an empty string.
std::string RestOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    auto start = rest.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : rest.substr(start);
}

}  // namespace

std::vector<Command> ParseScript(const std::string& text) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so that messages match the line
        // numbers of the script as written.
        ++number;
        // `getline` cuts at the line feed only, so a script with Windows line ends would otherwise
        // keep a carriage return in typed or expected text.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') {
            continue;
        }
        Command command;
        command.line = number;
        command.text = raw.substr(first);
        std::istringstream in(command.text);
        std::string verb;
        in >> verb;
        std::vector<std::string> words;
        // Takes everything left on the line and loses the exact spacing. The branches for typed
        // and expected text use RestOfLine instead.
        auto readWords = [&] {
            std::string word;
            while (in >> word) {
                words.push_back(word);
            }
        };
        if (verb == "wait" || verb == "monkey") {
            readWords();
            if (words.size() != 1) {
                Fail(number, verb + " takes SECONDS");
            }
            command.kind = verb == "wait" ? Command::Kind::Wait : Command::Kind::Monkey;
            command.seconds = ParseNumber(words[0], number);
            if (command.seconds < 0) {
                Fail(number, "seconds cannot be negative");
            }
        } else if (verb == "tap" || verb == "drag") {
            readWords();
            // A tap needs exactly one word; a drag needs the target and at least one point to move
            // to.
            if (words.empty() || (verb == "tap" && words.size() != 1) || (verb == "drag" && words.size() < 2)) {
                Fail(number, verb == "tap" ? "tap takes NAME" : "drag takes NAME X,Y ...");
            }
            command.kind = verb == "tap" ? Command::Kind::Tap : Command::Kind::Drag;
            ParseTarget(words[0], command);
            for (size_t i = 1; i < words.size(); ++i) {
                command.points.push_back(ParsePoint(words[i], number));
            }
        } else if (verb == "stroke") {
            readWords();
            if (words.size() == 1 && words[0] == "hint") {
                command.kind = Command::Kind::StrokeHint;
            } else {
                if (words.size() < 2) {
                    Fail(number, "stroke takes X,Y X,Y ... or hint");
                }
                command.kind = Command::Kind::Stroke;
                for (auto& word : words) {
                    command.points.push_back(ParsePoint(word, number));
                }
            }
        } else if (verb == "type") {
            command.kind = Command::Kind::Type;
            command.name = RestOfLine(in);
        } else if (verb == "expect") {
            std::string what;
            in >> what;
            // Read and checked before the kind of expectation is known, so "expect state" with
            // nothing after it fails here.
            command.name = RestOfLine(in);
            if (command.name.empty()) {
                Fail(number, "expect " + what + " takes a value");
            }
            if (what == "state") {
                command.kind = Command::Kind::ExpectState;
            } else if (what == "screen") {
                command.kind = Command::Kind::ExpectScreen;
            } else if (what == "popup") {
                command.kind = Command::Kind::ExpectPopup;
            } else if (what == "text") {
                command.kind = Command::Kind::ExpectText;
            } else if (what == "picture") {
                std::istringstream pair(command.name);
                std::string extra;
                // `pair` holds its own copy of the text, so the name can be overwritten while
                // reading from it. A third word is an error.
                if (!(pair >> command.name >> command.picture) || (pair >> extra)) {
                    Fail(number, "expect picture takes NAME KEY, or NAME none");
                }
                command.kind = Command::Kind::ExpectPicture;
            } else {
                Fail(number, "expect takes state, screen, popup, text or picture");
            }
        } else if (verb == "screenshot") {
            readWords();
            // The length test comes first because it keeps the subtraction from wrapping round on
            // short words. It also refuses a bare ".png": the shortest name accepted has one
            // character before the ending.
            if (words.size() != 1 || words[0].size() < 5 || words[0].substr(words[0].size() - 4) != ".png") {
                Fail(number, "screenshot takes FILE.png");
            }
            command.kind = Command::Kind::Screenshot;
            command.name = words[0];
        } else if (verb == "tree") {
            command.kind = Command::Kind::Tree;
        } else {
            Fail(number, "unknown command: " + verb);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace lv::drive
