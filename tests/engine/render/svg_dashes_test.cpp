/*
 * Tests DrawDashesAsPaths, which takes SVG text and returns it with dashed strokes written out as
 * paths of plain line pieces. One test compares the exact coordinates; the other checks how fill
 * and stroke are split, and which elements come back untouched.
 */
#include "engine/render/svg_dashes.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

std::string Svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">)" + body + "</svg>";
}

TEST(SvgDashesTest, DashesBecomeAPathOfPlainStrokesThatFollowsThePattern) {
    struct Case {
        const char* element;
        const char* path;
    };
    // In the second case the offset starts 1 into the dash of 2, leaving 0 to 1; after the gap
    // come 4 to 6, then 9 to 10, cut by the line's end. The polygon's 3 acts as 3 on, 3 off: the
    // dash from 6 to 9 turns the corner (4, 4) at 8 and runs 1 along the diagonal, to 4 - 0.7071 =
    // 3.2929.
    const Case cases[] = {
        {R"(<line x1="0" y1="0" x2="10" y2="0" stroke="#FFF" stroke-dasharray="2 3"/>)",
         "M0.0000,0.0000L2.0000,0.0000M5.0000,0.0000L7.0000,0.0000"},
        {R"(<line x1="0" y1="0" x2="10" y2="0" stroke="#FFF" stroke-dasharray="2,3" stroke-dashoffset="1"/>)",
         "M0.0000,0.0000L1.0000,0.0000M4.0000,0.0000L6.0000,0.0000M9.0000,0.0000L10.0000,0.0000"},
        // An odd list repeats; a closed outline dashes its closing side too; each piece starts the pattern anew.
        {R"(<polygon points="0,0 4,0 4,4" stroke="#FFF" fill="none" stroke-dasharray="3"/>)",
         "M0.0000,0.0000L3.0000,0.0000M4.0000,2.0000L4.0000,4.0000L3.2929,3.2929M1.1716,1.1716L0.0000,0.0000"},
        {R"(<path d="M0,0 h4 M0,2 l4,0" stroke="#FFF" stroke-dasharray="1 2"/>)",
         "M0.0000,0.0000L1.0000,0.0000M3.0000,0.0000L4.0000,0.0000M0.0000,2.0000L1.0000,2.0000M3.0000,2.0000L4.0000,2."
         "0000"},
    };
    for (const Case& test : cases) {
        std::string drawn = DrawDashesAsPaths(Svg(test.element));
        EXPECT_EQ(drawn.find("dasharray"), std::string::npos) << test.element;
        EXPECT_NE(drawn.find(std::string(R"(<path d=")") + test.path + R"(" fill="none" stroke="#FFF")"),
                  std::string::npos)
            << test.element << "\n"
            << drawn;
    }
}

TEST(SvgDashesTest, AFilledShapeKeepsItsFillAndAnOutlineItCannotFollowStaysAsItIs) {
    std::string filled = DrawDashesAsPaths(
        Svg(R"(<rect x="1" y="1" width="8" height="6" rx="2" fill="#123" stroke="#FFF" stroke-width="3")"
            R"( stroke-dasharray="4 2" opacity="0.5"/>)"));
    // The shape keeps its fill but gets stroke="none", or the solid outline would show through the
    // gaps.
    EXPECT_NE(filled.find(R"(<rect x="1" y="1" width="8" height="6" rx="2" fill="#123" stroke-width="3")"
                          R"( opacity="0.5" stroke="none"/>)"),
              std::string::npos)
        << filled;
    EXPECT_NE(filled.find(R"(fill="none" stroke="#FFF" stroke-width="3" opacity="0.5"/>)"), std::string::npos)
        << filled;
    // The outline starts after the rounded corner, at x = 1 + 2, and the straight top is 8 - 2 * 2
    // = 4 long, exactly the first dash.
    EXPECT_NE(filled.find(R"(<path d="M3.0000,1.0000L7.0000,1.0000)"), std::string::npos) << filled;

    // Besides the arc: a percentage radius, patterns that SVG draws as a solid line, an element
    // with a child, and one without dashes.
    for (const char* kept : {
             R"(<path d="M0,0 A5,5 0 0 1 10,0" stroke="#FFF" stroke-dasharray="1 1"/>)",  // an arc
             R"(<circle cx="10" cy="10" r="50%" stroke="#FFF" stroke-dasharray="1 1"/>)",
             R"(<circle cx="10" cy="10" r="5" stroke="#FFF" stroke-dasharray="none"/>)",
             R"(<circle cx="10" cy="10" r="5" stroke="#FFF" stroke-dasharray="0 0"/>)",
             R"(<circle cx="10" cy="10" r="5" stroke="#FFF" stroke-dasharray="1 1"><title>t</title></circle>)",
             R"(<circle cx="10" cy="10" r="5" stroke="#FFF"/>)",
         }) {
        EXPECT_EQ(DrawDashesAsPaths(Svg(kept)), Svg(kept));
    }
}

}  // namespace
}  // namespace eng
