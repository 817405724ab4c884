/*
 * Rewrites dashed SVG shapes so that their dashes become separate pieces of plain path data.
 * DrawDashesAsPaths scans the text for self-closing tags that mention a dash pattern,
 * ParseAttributes splits such a tag, and Redraw builds its replacement: OutlineOf flattens the
 * shape into runs of straight sides, and Dashes walks those and emits move and line commands.
 * Failure travels back as an empty optional, and the element then stays exactly as it was written.
 * The functions share no state, so the order of elements does not matter.
 */
#include "engine/render/svg_dashes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace eng {
namespace {

struct Point {
    double x = 0;
    double y = 0;
};

/// One piece of an outline as points joined by straight lines.
struct Run {
    std::vector<Point> points;
    // A closed run has an implied side from its last point back to its first; Dashes adds that
    // point when it walks the run.
    bool closed = false;
};

using Outline = std::vector<Run>;

// The value is the raw text between the quotes, with entity references left undecoded.
struct Attribute {
    std::string name;
    std::string value;
};

/// The attributes of a start tag, or nothing if the tag is not plain `name="value"` pairs.
std::optional<std::vector<Attribute>> ParseAttributes(std::string_view text) {
    std::vector<Attribute> attributes;
    size_t i = 0;
    auto skipSpace = [&] {
        // The cast matters for bytes above 127: passing a negative char to the character functions
        // is undefined.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
    };
    while (true) {
        skipSpace();
        if (i >= text.size()) {
            // Text with nothing but space in it gives an empty list, which is not a failure.
            return attributes;
        }
        size_t start = i;
        while (i < text.size() && text[i] != '=' && std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
        }
        std::string name(text.substr(start, i - start));
        skipSpace();
        // One name without a value rejects the whole tag, because a partly read tag could not be
        // written out again in full.
        if (name.empty() || i >= text.size() || text[i] != '=') {
            return std::nullopt;
        }
        ++i;
        skipSpace();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            return std::nullopt;
        }
        char quote = text[i++];
        // Only the same kind of quote ends the value, so the other kind may appear inside it.
        size_t end = text.find(quote, i);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        attributes.push_back({std::move(name), std::string(text.substr(i, end - i))});
        i = end + 1;
    }
}

// The first of any duplicates wins. The pointer leads into the vector and holds only while that is
// unchanged; null means missing, which differs from an empty value.
const std::string* Find(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const auto& attribute : attributes) {
        if (attribute.name == name) {
            return &attribute.value;
        }
    }
    return nullptr;
}

/// Numbers in a list such as `22 14`, `1,2.5` or `1-2.5e1.5`; nothing if anything else is in it.
std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    std::vector<double> numbers;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    const char* at = copy.c_str();
    while (true) {
        while (*at != 0 && (std::isspace(static_cast<unsigned char>(*at)) != 0 || *at == ',')) {
            ++at;
        }
        if (*at == 0) {
            return numbers;
        }
        char* end = nullptr;
        // strtod takes the longest number it can, so 1-2.5e1.5 splits without separators into 1,
        // -25 and 0.5.
        double value = std::strtod(at, &end);
        // No progress means a stray character; the finite test also turns away inf, nan and
        // overflow such as 1e999.
        if (end == at || !std::isfinite(value)) {
            return std::nullopt;
        }
        numbers.push_back(value);
        at = end;
    }
}

/// A length attribute in user units (an optional `px` allowed); nothing when missing or in other units.
std::optional<double> Length(const std::vector<Attribute>& attributes, std::string_view name, double fallback) {
    const std::string* value = Find(attributes, name);
    if (value == nullptr) {
        // A missing attribute yields the fallback. Nothing is returned only when the text is
        // present but is not a single number, as with 50% or 2em, and the caller then gives up on
        // the element.
        return fallback;
    }
    std::string text = *value;
    if (text.size() > 2 && text.ends_with("px")) {
        text.resize(text.size() - 2);
    }
    auto numbers = ParseNumbers(text);
    if (!numbers || numbers->size() != 1) {
        return std::nullopt;
    }
    return (*numbers)[0];
}

constexpr double kPi = std::numbers::pi;

/// Points along an elliptic arc about (cx, cy) from angle `from` to `to`, the first left out.
void AddArc(Run& run, double cx, double cy, double rx, double ry, double from, double to) {
    // Aims at steps of about half a unit: a full circle of radius 10 is 62.8 long and gets 126
    // steps. The limits keep tiny arcs round and bound the work for huge ones.
    int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(to - from) * std::max(rx, ry) / 0.5)), 4, 2048);
    // Starts at 1 because the run already ends at the arc's first point. Since y grows downwards
    // in SVG, a growing angle runs clockwise on screen.
    for (int i = 1; i <= steps; ++i) {
        double t = from + (to - from) * i / steps;
        run.points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// Flattens a cubic Bézier curve from p0 to p3. The length of the control polygon is never less
// than that of the curve, so it gives a cheap upper estimate for the step count: 30 units give 60
// steps. The start point is left out, as it is already in the run, and the last step lands on p3.
void AddCurve(Run& run, Point p0, Point p1, Point p2, Point p3) {
    double hull = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                  std::hypot(p3.x - p2.x, p3.y - p2.y);
    int steps = std::clamp(static_cast<int>(std::ceil(hull / 0.5)), 4, 2048);
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double u = 1 - t;
        double a = u * u * u;
        double b = 3 * u * u * t;
        double c = 3 * u * t * t;
        double d = t * t * t;
        run.points.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

/// The outline of path data, or nothing for data this cannot follow (arcs, errors).
std::optional<Outline> ParsePath(std::string_view data) {
    Outline outline;
    std::string text(data);
    const char* at = text.c_str();
    auto skip = [&] {
        while (*at != 0 && (std::isspace(static_cast<unsigned char>(*at)) != 0 || *at == ',')) {
            ++at;
        }
    };
    // On failure the read position stays where it was, past any separators.
    auto number = [&]() -> std::optional<double> {
        skip();
        char* end = nullptr;
        double value = std::strtod(at, &end);
        if (end == at || !std::isfinite(value)) {
            return std::nullopt;
        }
        at = end;
        return value;
    };
    Point current;
    Point start;
    // The last curve's control point, which S and T reflect. It means something only while
    // previous names a curve of the same family.
    Point lastControl;
    char previous = 0;
    char command = 0;
    // Gives the run to draw into, opening one at the current point when there is none or the last
    // is closed. Thus drawing that goes on after Z without a new M starts a fresh run at the
    // closed one's start.
    auto run = [&]() -> Run& {
        if (outline.empty() || outline.back().closed) {
            outline.push_back({{current}, false});
        }
        return outline.back();
    };
    while (true) {
        skip();
        if (*at == 0) {
            break;
        }
        // Without a letter the last command repeats, so L 1 1 2 2 draws two lines. Numbers before
        // the first command, or straight after Z, which takes none, are an error.
        if (std::isalpha(static_cast<unsigned char>(*at)) != 0) {
            command = *at++;
        } else if (command == 0 || command == 'Z' || command == 'z') {
            return std::nullopt;
        }
        bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // Absolute commands add to the origin, so point() serves both kinds.
        Point base = relative ? current : Point{};
        auto point = [&]() -> std::optional<Point> {
            auto x = number();
            auto y = number();
            if (!x || !y) {
                return std::nullopt;
            }
            return Point{base.x + *x, base.y + *y};
        };
        switch (upper) {
            case 'M': {
                auto p = point();
                if (!p) {
                    return std::nullopt;
                }
                // Z returns to this start, so it has to be recorded with each move.
                current = start = *p;
                outline.push_back({{current}, false});
                command = relative ? 'l' : 'L';  // pairs after the first draw lines
                break;
            }
            case 'L': {
                auto p = point();
                if (!p) {
                    return std::nullopt;
                }
                // run() must be called before current changes, because a new run begins at the old
                // position.
                run().points.push_back(*p);
                current = *p;
                break;
            }
            case 'H':
            case 'V': {
                auto value = number();
                if (!value) {
                    return std::nullopt;
                }
                // Only one coordinate changes: from (3, 4), h5 leads to (8, 4) and V5 to (3, 5).
                Point p = current;
                (upper == 'H' ? p.x : p.y) = *value + (relative ? (upper == 'H' ? current.x : current.y) : 0);
                run().points.push_back(p);
                current = p;
                break;
            }
            case 'C':
            case 'S': {
                // The last control point mirrored through the current one, for S: with current
                // (10, 0) and control (8, 3) it is (12, -3). C overwrites it with the point it
                // reads.
                Point first{2 * current.x - lastControl.x, 2 * current.y - lastControl.y};
                // After anything but a cubic there is nothing to mirror, and the control point
                // falls on the current point.
                if (upper == 'S' && previous != 'C' && previous != 'S') {
                    first = current;
                }
                if (upper == 'C') {
                    auto p = point();
                    if (!p) {
                        return std::nullopt;
                    }
                    first = *p;
                }
                auto second = point();
                auto end = point();
                if (!second || !end) {
                    return std::nullopt;
                }
                AddCurve(run(), current, first, *second, *end);
                lastControl = *second;
                current = *end;
                break;
            }
            case 'Q':
            case 'T': {
                Point control{2 * current.x - lastControl.x, 2 * current.y - lastControl.y};
                if (upper == 'T' && previous != 'Q' && previous != 'T') {
                    control = current;
                }
                if (upper == 'Q') {
                    auto p = point();
                    if (!p) {
                        return std::nullopt;
                    }
                    control = *p;
                }
                auto end = point();
                if (!end) {
                    return std::nullopt;
                }
                // Raises the quadratic to an equal cubic so that AddCurve serves both. From (0, 0)
                // by control (3, 3) to (6, 0), the cubic controls are (2, 2) and (4, 2).
                Point c1{current.x + 2.0 / 3 * (control.x - current.x), current.y + 2.0 / 3 * (control.y - current.y)};
                Point c2{end->x + 2.0 / 3 * (control.x - end->x), end->y + 2.0 / 3 * (control.y - end->y)};
                AddCurve(run(), current, c1, c2, *end);
                // Keeps the quadratic's own control point, not the cubic ones, since that is what
                // a following T mirrors.
                lastControl = control;
                current = *end;
                break;
            }
            case 'Z':
                if (!outline.empty() && !outline.back().closed) {
                    outline.back().closed = true;
                }
                // Relative commands after Z measure from here.
                current = start;
                break;
            default:
                return std::nullopt;  // arcs and anything unknown
        }
        previous = upper;
    }
    return outline;
}

/// The outline of a basic shape or path, in the order SVG walks it, or nothing.
std::optional<Outline> OutlineOf(std::string_view element, const std::vector<Attribute>& attributes) {
    // Missing lengths count as 0. For the sizes tested below that means no outline, so a circle
    // without a radius is left alone.
    auto length = [&](std::string_view name, double fallback = 0) { return Length(attributes, name, fallback); };
    if (element == "path") {
        const std::string* data = Find(attributes, "d");
        return data != nullptr ? ParsePath(*data) : std::nullopt;
    }
    if (element == "circle" || element == "ellipse") {
        auto cx = length("cx");
        auto cy = length("cy");
        auto rx = element == "circle" ? length("r") : length("rx");
        auto ry = element == "circle" ? rx : length("ry");
        if (!cx || !cy || !rx || !ry || *rx <= 0 || *ry <= 0) {
            return std::nullopt;
        }
        // Begins at the rightmost point and goes clockwise. The starting point and direction
        // matter, because they decide where the first dash falls.
        Run run{{{*cx + *rx, *cy}}, true};
        AddArc(run, *cx, *cy, *rx, *ry, 0, 2 * kPi);
        run.points.pop_back();  // back at the start, which the closing side reaches
        return Outline{run};
    }
    if (element == "rect") {
        auto x = length("x");
        auto y = length("y");
        auto width = length("width");
        auto height = length("height");
        // Presence is checked separately because length() gives 0 both for a missing radius and
        // for one written as 0.
        bool hasRx = Find(attributes, "rx") != nullptr;
        bool hasRy = Find(attributes, "ry") != nullptr;
        auto rx = length("rx");
        auto ry = length("ry");
        if (!x || !y || !width || !height || !rx || !ry || *width <= 0 || *height <= 0) {
            return std::nullopt;
        }
        // A radius given alone serves both axes: rx 4 without ry gives 4 by 4. Each is then held
        // to half its side, so a width of 6 allows only 3 across.
        double radiusX = hasRx ? *rx : (hasRy ? *ry : 0);
        double radiusY = hasRy ? *ry : radiusX;
        radiusX = std::clamp(radiusX, 0.0, *width / 2);
        radiusY = std::clamp(radiusY, 0.0, *height / 2);
        double left = *x;
        double top = *y;
        double right = *x + *width;
        double bottom = *y + *height;
        // The walk starts where the top side leaves the top-left corner and goes clockwise; each
        // point pushed between the arcs ends a straight side.
        Run run{{{left + radiusX, top}, {right - radiusX, top}}, true};
        bool round = radiusX > 0 && radiusY > 0;
        if (round) {
            AddArc(run, right - radiusX, top + radiusY, radiusX, radiusY, -kPi / 2, 0);
        }
        run.points.push_back({right, bottom - radiusY});
        if (round) {
            AddArc(run, right - radiusX, bottom - radiusY, radiusX, radiusY, 0, kPi / 2);
        }
        run.points.push_back({left + radiusX, bottom});
        if (round) {
            AddArc(run, left + radiusX, bottom - radiusY, radiusX, radiusY, kPi / 2, kPi);
        }
        // With both radii 0 this repeats the first point. The closing side then has no length and
        // uses up nothing of the dash pattern.
        run.points.push_back({left, top + radiusY});
        if (round) {
            AddArc(run, left + radiusX, top + radiusY, radiusX, radiusY, kPi, 3 * kPi / 2);
            // The arc's last point is the run's first, which the closing side reaches anyway.
            run.points.pop_back();
        }
        return Outline{run};
    }
    if (element == "line") {
        auto x1 = length("x1");
        auto y1 = length("y1");
        auto x2 = length("x2");
        auto y2 = length("y2");
        if (!x1 || !y1 || !x2 || !y2) {
            return std::nullopt;
        }
        return Outline{Run{{{*x1, *y1}, {*x2, *y2}}, false}};
    }
    if (element == "polyline" || element == "polygon") {
        const std::string* points = Find(attributes, "points");
        auto numbers = points != nullptr ? ParseNumbers(*points) : std::nullopt;
        // A line needs two points, so four numbers at least.
        if (!numbers || numbers->size() < 4) {
            return std::nullopt;
        }
        Run run;
        // An odd number left at the end is dropped.
        for (size_t i = 0; i + 1 < numbers->size(); i += 2) {
            run.points.push_back({(*numbers)[i], (*numbers)[i + 1]});
        }
        run.closed = element == "polygon";
        return Outline{run};
    }
    return std::nullopt;
}

/// Path data for the dashes of an outline; the pattern starts afresh on each run, as SVG has it.
std::string Dashes(const Outline& outline, const std::vector<double>& pattern, double offset) {
    double period = 0;
    for (double dash : pattern) {
        period += dash;
    }
    std::string data;
    auto add = [&](char command, Point p) { data += fmt::format("{}{:.4f},{:.4f}", command, p.x, p.y); };
    for (const Run& run : outline) {
        std::vector<Point> points = run.points;
        if (run.closed && !points.empty()) {
            points.push_back(points.front());
        }
        // fmod keeps the sign of the offset, so with a period of 10 an offset of -3 stays -3 and
        // is lifted to 7.
        double phase = std::fmod(offset, period);
        if (phase < 0) {
            phase += period;
        }
        size_t index = 0;
        // Finds the entry the run starts in. For pattern 6 4 and offset 7, the 6 is used up, phase
        // becomes 1 in the gap, and 3 units of that gap are left.
        while (phase >= pattern[index]) {
            phase -= pattern[index];
            index = (index + 1) % pattern.size();
        }
        double left = pattern[index] - phase;  // of the current dash or gap
        bool on = index % 2 == 0;
        // A run that starts inside a dash needs a move to its first point before any line.
        if (on && !points.empty()) {
            add('M', points[0]);
        }
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Point a = points[i];
            Point b = points[i + 1];
            double side = std::hypot(b.x - a.x, b.y - a.y);
            double done = 0;
            // Cuts the side at each change between dash and gap. With pattern 6 4, a side 25 long
            // from x = 0 gives moves to 0, 10 and 20 and lines to 6, 16 and 25. The strict test
            // also keeps a side of no length out of the loop, where it would be a divisor.
            while (side - done > left) {
                done += left;
                Point p{a.x + (b.x - a.x) * done / side, a.y + (b.y - a.y) * done / side};
                add(on ? 'L' : 'M', p);
                on = !on;
                index = (index + 1) % pattern.size();
                left = pattern[index];
            }
            // What the side did not use carries over to the next; in that example 1 unit of the
            // third dash remains.
            left -= side - done;
            if (on) {
                // A dash that goes on past this point bends through it instead of cutting the
                // corner.
                add('L', b);
            }
        }
    }
    return data;
}

/// The replacement for one dashed element, or nothing to keep it as it is.
std::optional<std::string> Redraw(std::string_view element, const std::vector<Attribute>& attributes) {
    const std::string* dashes = Find(attributes, "stroke-dasharray");
    // The value none is not a number, so an element that asks for no dashes ends here and is kept.
    auto pattern = dashes != nullptr ? ParseNumbers(*dashes) : std::nullopt;
    if (!pattern || pattern->empty()) {
        return std::nullopt;
    }
    double period = 0;
    for (double dash : *pattern) {
        if (dash < 0) {
            return std::nullopt;
        }
        period += dash;
    }
    // With a sum of 0 the walk in Dashes would never advance along a side.
    if (!(period > 0)) {
        return std::nullopt;
    }
    // An odd list is doubled so that dashes and gaps keep alternating: 5 3 2 becomes 5 3 2 5 3 2,
    // in which the second 5 is a gap.
    if (pattern->size() % 2 == 1) {
        std::vector<double> twice = *pattern;
        twice.insert(twice.end(), pattern->begin(), pattern->end());
        pattern = std::move(twice);
    }
    auto offset = Length(attributes, "stroke-dashoffset", 0);
    auto outline = OutlineOf(element, attributes);
    if (!offset || !outline) {
        return std::nullopt;
    }
    // Attributes the dash path must not inherit as they stand: the geometry now in its path data,
    // the dash settings already applied, and fill and stroke, which are written separately. The
    // rest, such as stroke-width or transform, are carried over.
    static constexpr std::string_view kShape[] = {"d",
                                                  "cx",
                                                  "cy",
                                                  "r",
                                                  "rx",
                                                  "ry",
                                                  "x",
                                                  "y",
                                                  "width",
                                                  "height",
                                                  "x1",
                                                  "y1",
                                                  "x2",
                                                  "y2",
                                                  "points",
                                                  "stroke-dasharray",
                                                  "stroke-dashoffset",
                                                  "fill",
                                                  "stroke"};
    std::string common;
    for (const auto& attribute : attributes) {
        if (std::find(std::begin(kShape), std::end(kShape), attribute.name) == std::end(kShape)) {
            common += fmt::format(" {}=\"{}\"", attribute.name, attribute.value);
        }
    }
    std::string result;
    const std::string* fill = Find(attributes, "fill");
    const std::string* stroke = Find(attributes, "stroke");
    // A missing fill still counts as a fill, because SVG shapes are filled by default.
    if (fill == nullptr || *fill != "none") {
        // The fill on its own, then the dashes over it.
        result += "<" + std::string(element);
        // The old stroke is left out because stroke="none" is added at the end, and an attribute
        // may appear only once in a tag.
        for (const auto& attribute : attributes) {
            if (attribute.name != "stroke-dasharray" && attribute.name != "stroke-dashoffset" &&
                attribute.name != "stroke") {
                result += fmt::format(" {}=\"{}\"", attribute.name, attribute.value);
            }
        }
        result += " stroke=\"none\"/>";
    }
    std::string data = Dashes(*outline, *pattern, *offset);
    if (!data.empty()) {
        // The fill is switched off because an open path would otherwise have its area filled.
        // Without a stroke attribute none is written, so the path can still inherit one from its
        // parent.
        result += fmt::format("<path d=\"{}\" fill=\"none\"{}{}/>", data,
                              stroke != nullptr ? fmt::format(" stroke=\"{}\"", *stroke) : "", common);
    }
    // An empty string is still a replacement and removes the element; only an empty optional keeps
    // it.
    return result;
}

}  // namespace

std::string DrawDashesAsPaths(std::string_view svg) {
    if (svg.find("stroke-dasharray") == std::string_view::npos) {
        return std::string(svg);
    }
    std::string result;
    // Everything before this position is already in the result. It moves only when an element is
    // replaced, so untouched text is copied in one piece.
    size_t copied = 0;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        size_t close = svg.find('>', at);
        // An unfinished tag ends the scan, and the text from there on is copied as it is.
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view tag = svg.substr(at + 1, close - at - 1);
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && std::isalpha(static_cast<unsigned char>(tag[nameEnd])) != 0) {
            ++nameEnd;
        }
        std::string_view name = tag.substr(0, nameEnd);
        bool selfClosing = tag.ends_with('/');
        // Only self-closing tags qualify: replacing an opening tag would leave its children and
        // end tag behind. The name test passes over end tags and comments, which do not begin with
        // a letter.
        if (selfClosing && nameEnd > 0 && tag.find("stroke-dasharray") != std::string_view::npos) {
            // The last character cut off is the slash. The name holds letters only and cannot
            // include it, so the length never falls below 0.
            auto attributes = ParseAttributes(tag.substr(nameEnd, tag.size() - nameEnd - 1));
            if (attributes) {
                if (auto replacement = Redraw(name, *attributes)) {
                    result += svg.substr(copied, at - copied);
                    result += *replacement;
                    copied = close + 1;
                }
            }
        }
        at = close + 1;
    }
    // Copies what follows the last replacement, or the whole text if there was none.
    result += svg.substr(copied);
    return result;
}

}  // namespace eng
