// Families whose danger is the bees: the line is a roof, a lid or a plug between the hives and the cat.

#include <algorithm>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;

/// Hives high over the level, each somewhere else; more and busier ones as the difficulty grows.
void Hives(LevelPlan& plan, const Order& order, Rng& rng, int count) {
    // Starts far outside the range of x, so the first hive passes the spacing test without a
    // redraw.
    float lastX = 99;
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(-3.6f, 3.6f);
        // Redraws while the hive is within 2.2 of the one before it. After eight redraws the last
        // x stands even if it is still too close, so the loop ends whatever the draws are. Only
        // the previous hive is compared, which covers the one or two that RoofPit asks for.
        for (int tries = 0; tries < 8 && std::abs(x - lastX) < 2.2f; ++tries) {
            x = rng.Range(-3.6f, 3.6f);
        }
        lastX = x;
        // The cast drops the fraction, so the count grows in whole steps: difficulty 0.5 adds 2,
        // and 0.7 gives 2.8 and also adds 2.
        int bees = 4 + static_cast<int>(order.difficulty * 4) + rng.Int(0, 1);
        // The last argument, called delay in CliffWall, shrinks as difficulty grows: 0.75 at
        // difficulty 0.5 and 0.55 at 1, each give or take 0.1.
        plan.Hive({x, rng.Range(0.8f, 4.2f)}, bees, 0.95f - 0.4f * order.difficulty + rng.Range(-0.1f, 0.1f));
    }
}

/// A pit with the cat asleep on its floor; a lid laid across the rims is its roof.
LevelPlan RoofPit(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "the cat sleeps in a pit; a lid across the rims keeps the bees out.");
    Pit pit;
    float width = rng.Range(1.8f, 2.4f + 0.8f * order.difficulty);
    float centre = rng.Range(-2.6f, 2.6f);
    pit.left = centre - width / 2;
    pit.right = centre + width / 2;
    float rim = rng.Range(-3.6f, -2.4f);
    // Half the tilt goes to each rim, so their mean stays at rim: a tilt of 0.4 lifts the left one
    // by 0.2 and lowers the right one by 0.2. At difficulty 0 the rims are level.
    float tilt = rng.Range(-0.6f, 0.6f) * order.difficulty;
    pit.leftRim = rim + tilt / 2;
    pit.rightRim = rim - tilt / 2;
    // Measured from the lower rim, so the pit is at least 1.7 deep on both sides. Rims at -2.8 and
    // -3.2 with a drop of 2 put the floor at -5.2.
    pit.floor = std::min(pit.leftRim, pit.rightRim) - rng.Range(1.7f, 2.6f);
    plan.ground = GroundWithPit(pit, rng);
    // The cat may stray from the middle only as far as the width allows: 0.04 either way in a pit
    // 1.8 wide, 0.16 in one 2.4 wide. The width must stay above 1.6 for this to hold, and its draw
    // starts at 1.8.
    plan.Cat({centre + rng.Range(-0.2f, 0.2f) * (width - 1.6f), pit.floor});
    Hives(plan, order, rng, order.difficulty > 0.55f && rng.Chance(0.7f) ? 2 : 1);
    plan.survivalTime = 6 + rng.Int(0, 2) + static_cast<int>(2 * order.difficulty);
    float overhang = 0.45f;
    // Each end lies 0.45 beyond its own rim and 0.2 above it, so the lid rests on ground on both
    // sides even when the rims differ. The middle point starts from the mean of the rims with the
    // same 0.2 and can only be raised from there, so the line never sags into the pit.
    plan.hint = {{pit.left - overhang, pit.leftRim + 0.2f},
                 {centre, (pit.leftRim + pit.rightRim) / 2 + 0.2f + rng.Range(0, 0.15f)},
                 {pit.right + overhang, pit.rightRim + 0.2f}};
    return plan;
}

/// A hive on each side of a cat out in the open; the tent's legs must reach the ground on both sides.
LevelPlan Tent(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "hives on both sides of the cat; the tent must come down to the ground on each side.");
    float base = rng.Range(-4.8f, -3.6f);
    // The ground has to be filled in before the SurfaceAt calls below, which give the cat, the
    // hives and the tent's feet their heights.
    plan.ground = RollingGround(base, rng, 0.25f);
    float x = rng.Range(-1.6f, 1.6f);
    float y = plan.SurfaceAt(x);
    plan.Cat({x, y});
    for (float side : {-1.f, 1.f}) {
        // The clamp can pull a hive closer to the cat: x = 1.6 with an offset of 3 gives 4.6, cut
        // to 3.9, which is 2.3 away. That is the least distance possible, and it stays outside the
        // tent's feet, which stand at most 2.0 from the cat. Widening the range of x or the spread
        // would break this.
        float hx = std::clamp(x + side * rng.Range(2.4f, 3.6f), -3.9f, 3.9f);
        bool aloft = rng.Chance(0.3f + 0.4f * order.difficulty);
        float hy = aloft ? rng.Range(-1.5f, 2.5f) : plan.SurfaceAt(hx) - 0.05f;
        plan.Hive({hx, hy}, 3 + static_cast<int>(3 * order.difficulty) + rng.Int(0, 1), rng.Range(0.6f, 0.9f));
    }
    plan.survivalTime = 6 + rng.Int(0, 2) + static_cast<int>(2 * order.difficulty);
    float spread = rng.Range(1.6f, 2.0f);
    float height = rng.Range(2.1f, 2.6f);
    float shoulder = rng.Range(0.6f, 0.9f);
    float leftFoot = plan.SurfaceAt(x - spread) + 0.15f;
    float rightFoot = plan.SurfaceAt(x + spread) + 0.15f;
    // Crown and shoulders are measured from the cat's ground, but each foot from the ground under
    // it, so the legs fit a slope. With y = -4 and a height of 2.4 the shoulders are at -2.56 and
    // the crown at -1.6.
    plan.hint = {{x - spread, leftFoot},     {x - spread + 0.15f, y + height * 0.6f}, {x - shoulder, y + height},
                 {x + shoulder, y + height}, {x + spread - 0.15f, y + height * 0.6f}, {x + spread, rightFoot}};
    return plan;
}

/// Two cats asleep apart, often at different heights; one tent must cover both.
LevelPlan TwoCatsTent(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "two cats nap apart; one roof must cover them both, down to the ground at each end.");
    float step = rng.Range(0, 1.6f) * rng.Side();
    float bankX = rng.Range(-1.f, 1.f);
    float high = rng.Range(-3.6f, -2.6f);
    // The sign of step picks the lower side and its size the drop, while the higher side stays at
    // high. With high = -3, a step of 1 gives left -3 and right -4; a step of -1 gives left -4 and
    // right -3.
    float left = step > 0 ? high : high + step;
    float right = step > 0 ? high - step : high;
    // The bank is the slope between bankX - 0.7 and bankX + 0.7. As bankX stays within 1 of the
    // middle, both knots lie between -1.7 and 1.7, inside the ones at -3.2 and 3.2, and the list
    // keeps running left to right.
    plan.ground = {Smooth(LevelPlan::kGroundLeft, left + rng.Range(0, 0.3f)),
                   Smooth(-3.2f, left + rng.Range(-0.1f, 0.1f)),
                   Smooth(bankX - 0.7f, left),
                   Smooth(bankX + 0.7f, right),
                   Smooth(3.2f, right + rng.Range(-0.1f, 0.1f)),
                   Smooth(LevelPlan::kGroundRight, right + rng.Range(0, 0.3f))};
    float gap = rng.Range(2.6f, 3.4f + 0.8f * order.difficulty);
    float x1 = std::clamp(bankX - gap / 2 + rng.Range(-0.4f, 0.4f), -3.3f, 0.5f);
    // The right cat gives way at the limit, so the gap can end up smaller than drawn: x1 = -0.7
    // with a gap of 4.2 gives 3.5, cut to 3.3, and the cats lie 4.0 apart. The roof's foot needs
    // another 1.4 beyond the cat.
    float x2 = std::min(x1 + gap, 3.3f);
    float y1 = plan.SurfaceAt(x1);
    float y2 = plan.SurfaceAt(x2);
    plan.Cat({x1, y1});
    plan.Cat({x2, y2}, "Cat2");
    int hives = order.difficulty > 0.5f && rng.Chance(0.6f) ? 2 : 1;
    for (int i = 0; i < hives; ++i) {
        // A single hive hangs between the cats; of two, one hangs left of the first cat and one
        // right of the second. The cats stay within 3.3 of the middle, so the ranges out to -4 and
        // 4 are never upside down.
        float hx = hives == 1 ? rng.Range(x1, x2) : (i == 0 ? rng.Range(-4.f, x1) : rng.Range(x2, 4.f));
        plan.Hive({hx, rng.Range(1.2f, 3.5f)}, 4 + static_cast<int>(3 * order.difficulty), rng.Range(0.55f, 0.8f));
    }
    plan.survivalTime = 7 + rng.Int(0, 2);
    float lift = rng.Range(1.5f, 1.9f);
    // Each half of the roof takes its height from its own cat, so the crown slopes along with the
    // bank and both cats get the same headroom.
    plan.hint = {{x1 - 1.4f, plan.SurfaceAt(x1 - 1.4f) + 0.15f},
                 {x1 - 1.3f, y1 + lift * 0.75f},
                 {x1 - 0.4f, y1 + lift},
                 {x2 + 0.4f, y2 + lift},
                 {x2 + 1.3f, y2 + lift * 0.75f},
                 {x2 + 1.4f, plan.SurfaceAt(x2 + 1.4f) + 0.15f}};
    return plan;
}

/// The cat sleeps out in the open, too far from any cover; the hive sits low, so the lid goes over the hive.
LevelPlan LidHive(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "the cat sleeps out in the open; put the lid over the hive instead, and the bees stay in.");
    float side = rng.Side();
    // The hive takes this side and the cat the other one, at least 1.4 from the middle, so the two
    // are never less than 3.0 apart.
    float hx = side * rng.Range(1.6f, 3.4f);
    float base = rng.Range(-4.6f, -3.4f);
    bool dip = rng.Chance(0.5f);
    float depth = dip ? rng.Range(0.6f, 1.1f) : 0;
    float half = rng.Range(0.9f, 1.2f);
    plan.ground = {Smooth(LevelPlan::kGroundLeft, base + rng.Range(-0.2f, 0.3f))};
    // The stretch from lo to hi gets no rolling knots: it spans the hive's spot with 0.6 to spare
    // and reaches to 3 on the cat's side. With side = 1, hx = 2.5 and half = 1 it runs from -3 to
    // 4.1.
    float lo = std::min(hx - half - 0.6f, -side * 3.f);
    float hi = std::max(hx + half + 0.6f, -side * 3.f);
    for (float x = LevelPlan::kGroundLeft + 1.5f; x < lo; x += 1.6f) {
        plan.ground.push_back(Smooth(x, base + rng.Range(-0.15f, 0.15f)));
    }
    if (dip) {
        // Corners keep the rims sharp where the lid will rest, and smooth knots round the bottom.
        // With base = -4, depth = 0.8 and half = 1 the rims are at -4 and the bottom is at -4.8,
        // from 0.6 left of hx to 0.6 right of it.
        plan.ground.push_back(Corner(hx - half, base));
        plan.ground.push_back(Smooth(hx - half * 0.6f, base - depth));
        plan.ground.push_back(Smooth(hx + half * 0.6f, base - depth));
        plan.ground.push_back(Corner(hx + half, base));
    } else {
        plan.ground.push_back(Smooth(hx - half, base));
        plan.ground.push_back(Smooth(hx + half, base));
    }
    for (float x = hi + 0.2f; x < LevelPlan::kGroundRight - 0.8f; x += 1.6f) {
        plan.ground.push_back(Smooth(x, base + rng.Range(-0.15f, 0.15f)));
    }
    plan.ground.push_back(Smooth(LevelPlan::kGroundRight, base + rng.Range(-0.2f, 0.3f)));
    // Ordering by x works because this ground has no overhang; an outline that doubles back, as in
    // CurtainOverhang, would be scrambled. It comes before the first SurfaceAt call.
    std::sort(plan.ground.begin(), plan.ground.end(), [](const Knot& a, const Knot& b) { return a.at.x < b.at.x; });
    float cx = -side * rng.Range(1.4f, 3.4f);
    plan.Cat({cx, plan.SurfaceAt(cx)});
    float floor = plan.SurfaceAt(hx);
    plan.Hive({hx, floor - 0.03f}, 5 + static_cast<int>(3 * order.difficulty), rng.Range(0.5f, 0.7f));
    plan.survivalTime = 7 + rng.Int(0, 2);
    if (dip) {
        // Over a dip the lid lies almost flat and rests on the ground 0.35 beyond each rim. On
        // level ground there are no rims to carry it, so the other branch arches over the hive on
        // legs of its own.
        plan.hint = {{hx - half - 0.35f, base + 0.2f}, {hx, base + 0.3f}, {hx + half + 0.35f, base + 0.2f}};
    } else {
        float top = floor + rng.Range(1.3f, 1.6f);
        // A wide stance: a narrow arch tips over when the bees shove it.
        plan.hint = {{hx - 1.2f, plan.SurfaceAt(hx - 1.2f) + 0.15f},
                     {hx - 1.1f, top - 0.45f},
                     {hx - 0.55f, top},
                     {hx + 0.55f, top},
                     {hx + 1.1f, top - 0.45f},
                     {hx + 1.2f, plan.SurfaceAt(hx + 1.2f) + 0.15f}};
    }
    return plan;
}

/// The cat naps at the foot of a cliff, and the bees come from the open side; a wall leans from the cliff's edge
/// down past the cat.
LevelPlan CliffWall(const Order& order, Rng& rng) {
    // The bees' hive stands on the open ground, hangs over it, or sits on a ledge of rock there; late on, a second
    // cat sleeps beside the first and the wall must reach past both.
    enum class Hive { Ground, Aloft, Ledge };
    bool twoCats = order.difficulty > 0.45f && rng.Chance(0.4f);
    // Two cats always get the hanging hive. Otherwise the draw is cast straight to the enum, so
    // its range has to match the enumerators, which count from 0.
    Hive hive = twoCats ? Hive::Aloft : static_cast<Hive>(rng.Int(0, 2));
    LevelPlan plan(order.world, twoCats
                                    ? "two cats nap at the foot of a cliff; lean one wall from its edge down past both."
                                    : "the bees come from the open side; lean a wall from the cliff's edge down past "
                                      "the cat.");
    float side = rng.Side();  // where the cliff stands
    float edge = side * rng.Range(twoCats ? 1.2f : 0.6f, 1.8f);
    float low = rng.Range(-5.2f, -4.4f);
    float top = low + rng.Range(1.8f, 2.8f);
    // For positions given as if the cliff stood on the right. The edge already carries its sign,
    // so offsets from it are multiplied by side instead; passing it through here would flip it
    // twice.
    auto mirror = [side](float x) { return x * side; };
    std::vector<Knot> knots = {Smooth(mirror(-5.6f), low + rng.Range(0.2f, 0.5f)),
                               Smooth(mirror(-3.5f), low + rng.Range(-0.1f, 0.1f)),
                               Smooth(edge - side * 1.6f, low),
                               Corner(edge - side * 0.35f, low),
                               Smooth(edge - side * 0.1f, low + 0.3f),
                               Smooth(edge + side * 0.1f, top - 0.8f),
                               Smooth(edge + side * 0.35f, top - 0.15f),
                               Smooth(edge + side * 1.0f, top),
                               Smooth(mirror(5.6f), top + rng.Range(-0.2f, 0.3f))};
    // The knots are listed from the open end to the cliff, which runs right to left when the cliff
    // is on the left. Reversing them restores the left to right order.
    if (side < 0) {
        std::reverse(knots.begin(), knots.end());
    }
    plan.ground = knots;
    float cx = edge - side * rng.Range(0.95f, 1.2f);
    plan.Cat({cx, low});
    float last = cx;  // the cat farthest from the cliff
    if (twoCats) {
        last = cx - side * rng.Range(1.35f, 1.6f);
        plan.Cat({last, low}, "Cat2");
    }
    // Even after the clamp the hive is at least 2.3 beyond the last cat, while the wall's foot is
    // at most 1.9 beyond it, so the wall always comes down between them. With side = 1 and last =
    // -1.1, an offset of 3 gives -4.1, cut to -3.9.
    float hx = std::clamp(last - side * rng.Range(2.6f, 3.6f), -3.9f, 3.9f);
    int bees = 5 + static_cast<int>(3 * order.difficulty);
    float delay = rng.Range(0.5f, 0.7f);
    switch (hive) {
        case Hive::Ground:
            plan.Hive({hx, plan.SurfaceAt(hx) + 0.1f}, bees, delay);
            break;
        case Hive::Aloft:
            plan.Hive({hx, rng.Range(-2.f, 1.f)}, bees, delay);
            break;
        case Hive::Ledge: {
            Vec2 ledge{hx, rng.Range(-2.2f, 0.2f)};
            Vec2 size{rng.Range(1.4f, 1.8f), rng.Range(0.45f, 0.6f)};
            plan.rocks.push_back(Slab(ledge, size, rng));
            // Half the slab's height above its centre is its top: a ledge at -1 that is 0.5 high
            // carries the hive at -0.75.
            plan.Hive({hx, ledge.y + size.y / 2}, bees, delay);
            break;
        }
    }
    plan.survivalTime = 7 + rng.Int(0, 2);
    float reach = last - side * rng.Range(1.6f, 1.9f);
    // The line starts on the cliff's top, 0.6 behind the edge, so that the wall has rock to rest
    // on before it leans out.
    plan.hint = {{edge + side * 0.6f, top + 0.2f}, {edge - side * 0.5f, top + 0.2f}};
    if (twoCats) {
        plan.hint.push_back({cx - side * 0.6f, top - 0.3f});
        // Kept high over the second cat: with a cliff 2.4 high this point is 1.74 above the low
        // ground. With one cat the line may already drop to 0.84 at its last bend.
        plan.hint.push_back({last - side * 0.3f, low + 1.5f + (top - low) * 0.1f});
        plan.hint.push_back({reach + side * 0.1f, low + 0.8f});
    } else {
        plan.hint.push_back({cx - side * 0.9f, top - 0.5f});
        plan.hint.push_back({reach + side * 0.1f, low + (top - low) * 0.35f});
    }
    plan.hint.push_back({reach, plan.SurfaceAt(reach) + 0.15f});
    return plan;
}

/// The cat naps on a shelf under an overhang, open to one side; a curtain hooked over the overhang's lip hangs
/// down past the shelf's edge.
LevelPlan CurtainOverhang(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "the cat naps on a shelf under an overhang; hook the curtain over the lip, or it drops.");
    float side = rng.Side();
    float low = rng.Range(-5.6f, -5.f);
    float shelf = low + rng.Range(1.0f, 1.6f);
    float stepX = rng.Range(-1.2f, -0.2f);
    float backX = stepX + rng.Range(1.9f, 2.4f);
    float under = shelf + rng.Range(1.9f, 2.4f);
    float thick = rng.Range(0.6f, 0.9f);
    float lipX = stepX + rng.Range(-0.2f, 0.25f);
    float top = under + thick;
    Facing facing{-side};  // laid out open to the left
    // The outline climbs the step, follows the shelf to the back wall, returns under the roof to
    // the lip and then runs back over the top. One x can therefore have several heights, so the
    // cat and the curtain below use shelf, under and top directly instead of SurfaceAt.
    plan.ground =
        facing.Ground({Smooth(-5.6f, low + rng.Range(0.1f, 0.4f)), Smooth(-3.6f, low + rng.Range(-0.1f, 0.1f)),
                       Smooth(stepX - 0.9f, low), Corner(stepX - 0.1f, low), Smooth(stepX, low + 0.7f * (shelf - low)),
                       Corner(stepX + 0.1f, shelf), Smooth(stepX + 0.8f, shelf + 0.05f),
                       Smooth(backX - 0.4f, shelf + 0.2f), Smooth(backX, shelf + 0.7f),
                       Smooth(backX - 0.15f, under - 0.25f), Smooth(backX - 0.9f, under), Smooth(lipX + 0.35f, under),
                       Corner(lipX, under + 0.3f), Smooth(lipX + 0.2f, top), Smooth(lipX + 1.2f, top + 0.1f),
                       Smooth(3.6f, top + rng.Range(0, 0.2f)), Smooth(5.6f, top + rng.Range(0.1f, 0.4f))});
    // Each x of the cat, the hive and the hint has to pass through here to match the ground, which
    // facing.Ground has already turned. Heights stay as they are.
    auto x = [&facing](float at) { return facing.X(at); };
    plan.Cat({x((stepX + backX) / 2 - rng.Range(0.1f, 0.3f)), shelf + 0.02f});
    float hx = stepX - rng.Range(2.2f, 3.6f);
    bool aloft = rng.Chance(0.3f + 0.5f * order.difficulty);
    // One limit is enough, because hx is at most -2.4 before the level is turned.
    plan.Hive({x(std::max(hx, -3.9f)), aloft ? rng.Range(-2.5f, 0.5f) : low + 0.05f},
              5 + static_cast<int>(3 * order.difficulty), rng.Range(0.5f, 0.7f));
    plan.survivalTime = 7 + rng.Int(0, 2);
    // The first two points lie over the roof and the rest hang outside the lip, so the curtain is
    // held by its bend. It ends 0.55 below the shelf; the shelf is at least 1.0 above the low
    // ground, so the end hangs at least 0.45 clear of it.
    for (Vec2 point : std::vector<Vec2>{{lipX + 1.0f, top + 0.25f},
                                        {lipX - 0.15f, top + 0.25f},
                                        {lipX - 0.45f, under + 0.1f},
                                        {lipX - 0.55f, (under + shelf) / 2},
                                        {stepX - 0.45f, shelf + 0.1f},
                                        {stepX - 0.35f, shelf - 0.55f}}) {
        plan.hint.push_back({x(point.x), point.y});
    }
    return plan;
}

/// Bees in a burrow beside the cat and more above: one stroke lies flat over the burrow's mouth, then rises into a
/// tent over the cat.
LevelPlan BurrowTent(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "bees in a burrow beside the cat and more above; one stroke lids the burrow, then tents the cat.");
    float side = rng.Side();  // where the cat lies from the burrow
    Pit burrow;
    float centre = -side * rng.Range(1.2f, 2.4f);
    float width = rng.Range(1.3f, 1.8f);
    burrow.left = centre - width / 2;
    burrow.right = centre + width / 2;
    burrow.leftRim = burrow.rightRim = rng.Range(-3.8f, -3.f);
    burrow.floor = burrow.leftRim - rng.Range(1.1f, 1.5f);
    plan.ground = GroundWithPit(burrow, rng);
    // The rim on the cat's side. With side = 1, a centre of -1.8 and a width of 1.5 the rims are
    // at -2.55 and -1.05, so near is -1.05, and a cat 2.1 further on lies at 1.05.
    float near = side > 0 ? burrow.right : burrow.left;
    float cx = near + side * rng.Range(1.9f, 2.4f);
    float cy = plan.SurfaceAt(cx);
    plan.Cat({cx, cy});
    plan.Hive({centre, burrow.floor}, 3 + static_cast<int>(2 * order.difficulty), rng.Range(0.55f, 0.75f)).name =
        "HiveBurrow";
    plan.Hive({cx + rng.Range(-1.5f, 1.5f), rng.Range(1.5f, 3.5f)}, 4 + static_cast<int>(3 * order.difficulty),
              rng.Range(0.55f, 0.75f))
        .name = "HiveSky";
    plan.survivalTime = 8 + rng.Int(0, 1);
    float far = side > 0 ? burrow.left : burrow.right;
    float rim = burrow.leftRim;
    float height = rng.Range(2.1f, 2.5f);
    // Runs from the far rim across the mouth and on over the cat. The cat is at least 1.9 from the
    // near rim, so the tent's first shoulder, 1.15 before the cat, comes at least 0.4 after the
    // lid's end and the stroke never doubles back. For a cat at 1.05 and rims at -2.55 and -1.05
    // the x values are -3.0, -0.7, -0.1, 0.45, 1.65, 2.2 and 2.35.
    std::vector<Vec2> line = {{far - side * 0.45f, rim + 0.2f},
                              {near + side * 0.35f, rim + 0.25f},
                              {cx - side * 1.15f, cy + height * 0.55f},
                              {cx - side * 0.6f, cy + height},
                              {cx + side * 0.6f, cy + height},
                              {cx + side * 1.15f, cy + height * 0.55f},
                              {cx + side * 1.3f, plan.SurfaceAt(cx + side * 1.3f) + 0.15f}};
    plan.hint = line;
    return plan;
}

}  // namespace

std::vector<Family> ShelterFamilies() {
    // Shared by every entry in the table, so a change here affects all of these families; one that
    // must leave out a world needs its own list, as in SpaceFamilies.
    const std::vector<World> kEvery = {World::Normal, World::Space, World::Water, World::Jungle};
    return {
        {"roof_pit", "roof a pit", kEvery, 0, RoofPit},
        {"tent", "a tent down to the ground on both sides", kEvery, 0, Tent},
        {"two_cats_tent", "shelter two cats with one stroke", kEvery, 0.1f, TwoCatsTent},
        {"lid_hive", "lid the hive, not the cat", kEvery, 0, LidHive},
        {"cliff_wall", "a wall from the cliff's edge", kEvery, 0, CliffWall},
        {"curtain_overhang", "hook a curtain over a ledge so that it is not pushed away", kEvery, 0.1f,
         CurtainOverhang},
        {"burrow_tent", "lid a burrow and tent the cat in one stroke", kEvery, 0.35f, BurrowTent},
    };
}

}  // namespace lv::levels::maker
