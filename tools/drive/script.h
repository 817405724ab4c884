#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace lv::drive {

/// One line of a driver script, parsed.
struct Command {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Stroke,
        StrokeHint,
        Type,
        ExpectState,
        ExpectScreen,
        ExpectPopup,
        ExpectText,
        ExpectPicture,
        Screenshot,
        Tree,
        Monkey
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;               // the line as written, for messages
    std::string name;               // tap/drag target, expectation, file, typed text
    std::string picture;            // expect picture: the content key, or "none"
    int index = 1;                  // NAME#2 is the second of several
    double seconds = 0;             // wait, monkey
    std::vector<eng::Vec2> points;  // drag, stroke
};

/// Parses a script: one command a line, blank lines and lines starting with '#' ignored. Raises
/// `std::runtime_error` with "line N: ..." for anything it cannot read.
std::vector<Command> ParseScript(const std::string& text);

}  // namespace lv::drive
