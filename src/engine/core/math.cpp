/*
 * Parses hex colour text, and builds and inverts the affine transforms that the header's inline
 * matrix code applies and multiplies.
 */
#include "engine/core/math.h"

#include <cstdio>
#include <cstring>

namespace eng {

// Each pair of hex digits makes one channel, divided by 255. "#FF8000" gives 255, 128, 0 and the
// preset alpha 255, so (1, 0.502, 0, 1). `out` is written only after all digits pass, so a failed
// parse leaves it unchanged.
bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) {
        return false;
    }
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            unsigned digit = 0;
            if (ch >= '0' && ch <= '9') {
                digit = static_cast<unsigned>(ch - '0');
            } else if (ch >= 'a' && ch <= 'f') {
                digit = static_cast<unsigned>(ch - 'a' + 10);
            } else if (ch >= 'A' && ch <= 'F') {
                digit = static_cast<unsigned>(ch - 'A' + 10);
            } else {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[i] = value;
    }
    out = {static_cast<float>(channels[0]) / 255.f, static_cast<float>(channels[1]) / 255.f,
           static_cast<float>(channels[2]) / 255.f, static_cast<float>(channels[3]) / 255.f};
    return true;
}

// Scales first, then rotates counter-clockwise, then translates. With translation (5, 0), 90
// degrees and scale (2, 1), the point (1, 0) lands on about (5, 2).
Matrix2D Matrix2D::Trs(Vec2 translation, float degrees, Vec2 scale) {
    float radians = degrees * kDegToRad;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

Matrix2D Matrix2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) {
        return {0, 0, 0, 0, -tx, -ty};
    }
    float inv = 1.f / det;
    Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The offset is the original translation sent through the already inverted 2x2 part and
    // negated, so that part must be filled in first.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace eng
