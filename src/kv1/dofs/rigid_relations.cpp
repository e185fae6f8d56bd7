/*
 * Turns the demand that nodes stay on a straight line or in a plane into linear equations. The TZ
 * of the two line ends or of three corner nodes stay independent, and the TZ and tilts of the
 * other nodes, as well as the tilts of the ends and corners, are expressed by them. Each relation
 * first checks its geometry and those independent components, and changes nothing when they fail.
 * After that, a node that cannot follow is flagged and the rest are still coupled. Equations are
 * appended to the model, and the nodes' components are marked as multi-coupled or identical.
 */
#include "kv1/dofs/rigid_relations.h"

#include <algorithm>

#include "kv1/dofs/line_slopes.h"

namespace kovra::kv1 {
namespace {

constexpr double kLargestLineDeviation = 0.1;   // of the line's length
constexpr double kLeastTriangleHeight = 0.15;   // of its longest side
constexpr double kNegligibleWeight = 0.000001;  // rounding, at a node on a side of the triangle

using Corners = std::array<int, 3>;

Vec3 Span(const Model& model, int from, int to) {
    return Vec3(model.nodes[to].position) - model.nodes[from].position;
}

bool IsFree(const Model& model, int node, Dof dof) {
    return model.nodes[node].dofWord.Free().Has(dof);
}

// An identical tilt may still take an equation. `ShareRoll` on one line can leave such a tilt, and
// a crossing line then replaces it.
bool IsFreeOrIdentical(const NodeRecord& node, Dof dof) {
    return (node.dofWord.Free() | node.dofWord.Identical()).Has(dof);
}

/// The two nodes farthest apart in plan; `pair` unless some are farther apart than those.
std::pair<int, int> FarthestPair(const Model& model, const std::vector<int>& nodes, std::pair<int, int> pair) {
    // Only a strictly larger distance replaces the pair, so ties keep the earlier one.
    double largest = PlanLength(Span(model, pair.first, pair.second));
    for (auto a = nodes.begin(); a != nodes.end(); ++a) {
        for (auto b = a + 1; b != nodes.end(); ++b) {
            const double distance = PlanLength(Span(model, *a, *b));
            if (distance <= largest) continue;
            largest = distance;
            pair = {*a, *b};
        }
    }
    return pair;
}

struct RigidLine {
    int first = 0;
    int last = 0;
    int axis = 0;  ///< the one that it is closer to
    Vec3 span;     ///< zero across the axis when it runs along it

    bool IsEnd(int node) const { return node == first || node == last; }
};

// Picks the ends by distance in plan, not by their place in the list. A span of (6, 2) gives axis
// 0 and (3, -4) axis 1; at 45° axis 0 is taken.
RigidLine LineThrough(const Model& model, const std::vector<int>& nodes) {
    const auto [first, last] = FarthestPair(model, nodes, {nodes.front(), nodes.back()});
    RigidLine line{.first = first, .last = last, .span = Span(model, first, last)};
    line.axis = std::abs(line.span.y) <= std::abs(line.span.x) ? 0 : 1;
    double& across = line.span[1 - line.axis];
    // Set to exactly zero, so that later code can tell an oblique line by a plain comparison.
    if (std::abs(across) < model.header.LengthTolerance()) across = 0;
    return line;
}

bool LiesFarOff(const Model& model, const RigidLine& line, int node) {
    const Vec3 span = Span(model, line.first, line.last);
    // The cross product is the distance from the line times its length, so both sides carry one
    // length more and no division is needed. On a line of length 10, a node 1.2 off gives 12 > 10
    // and is far off; one 0.8 off gives 8 and is not.
    return Length(CrossProduct(span, Span(model, line.first, node))) > kLargestLineDeviation * Dot(span, span);
}

/// False, with nothing changed, when the node's components do not allow it.
bool FollowLine(Model& model, const RigidLine& line, int index) {
    NodeRecord& node = model.nodes[index];
    const Dof tilt = TiltOfAxis(line.axis);
    // A tilt that already has an equation, say from another line through the node, keeps it and
    // does not stop the node from following.
    const bool keepsEquation = node.dofWord.MultiCoupled().Has(tilt);
    const bool oblique = line.span[1 - line.axis] != 0;
    if (!IsFree(model, index, Dof::TZ) || !(keepsEquation || IsFreeOrIdentical(node, tilt))) return false;
    // The slope along an oblique line involves both tilts, so the node needs the other one too.
    if (oblique && !IsFreeOrIdentical(node, TiltOfAxis(1 - line.axis))) return false;

    if (!keepsEquation) {
        MakeMultiCoupled(node, tilt,
                         AppendEquation(model, LineTilt(index, line.first, line.last, line.span, line.axis)));
    }
    // The ends carry the line, so their TZ must stay free for the equations of the others.
    if (!line.IsEnd(index)) {
        Terms terms = LinearBetween(model, index, Dof::TZ, line.first, line.last, line.axis);
        // A node level with one end along the axis depends on that end alone, and the zero term
        // would only take up a record.
        std::erase_if(terms, [](const Term& term) { return term.factor == 0; });
        MakeMultiCoupled(node, Dof::TZ, AppendEquation(model, terms));
    }
    return true;
}

// The rotation across the line's axis is made common to the nodes that have it free. The first end
// is the master, or the last if the first lacks it; with neither, each node keeps its own.
void ShareRoll(Model& model, const RigidLine& line, const std::vector<int>& nodes) {
    const Dof roll = TiltOfAxis(1 - line.axis);
    const int master = IsFree(model, line.first, roll) ? line.first : line.last;
    if (!IsFree(model, master, roll)) return;
    for (int node : nodes) {
        if (node != master && IsFree(model, node, roll)) MakeIdentical(model.nodes[node], roll, master);
    }
}

/// Twice the signed area of a triangle in plan.
double PlanArea(const Model& model, int a, int b, int c) {
    return CrossProduct(Span(model, a, b), Span(model, a, c)).z;
}

/// The longest side in plan and the node farthest from it; nothing when the triangle is too flat to give a plane.
std::optional<Corners> FindCorners(const Model& model, const std::vector<int>& nodes) {
    const std::pair<int, int> side = FarthestPair(model, nodes, {nodes[0], nodes[1]});
    const auto area = [&](int node) { return std::abs(PlanArea(model, side.first, side.second, node)); };
    // The base is the same for every node, so the largest area means the largest distance. The
    // ends of the side give 0.
    const int apex = *std::ranges::max_element(nodes, {}, area);
    const Vec3 base = Span(model, side.first, side.second);
    // Rejects a height in plan within the tolerance, also when all nodes coincide, and so protects
    // the division by the area in `PlaneHeight`.
    if (area(apex) <= model.header.LengthTolerance() * PlanLength(base)) return std::nullopt;
    // With a longest side of 10, a height of 1.2 gives 12 < 15 and is refused, while a height of 2
    // gives 20 and passes.
    if (Length(CrossProduct(base, Span(model, side.first, apex))) < kLeastTriangleHeight * Dot(base, base)) {
        return std::nullopt;
    }
    return Corners{side.first, side.second, apex};
}

/// TZ in the plane through the corners, by the node's barycentric weights.
Terms PlaneHeight(const Model& model, const Corners& corners, int node) {
    const double whole = PlanArea(model, corners[0], corners[1], corners[2]);
    Terms terms;
    for (int i = 0; i < 3; ++i) {
        // The area opposite a corner over the whole one. Both are signed, so the corners' sense of
        // rotation cancels out, and a node outside the triangle gets a negative weight. For
        // corners (0, 0), (4, 0) and (0, 4), node (1, 1) gets 8/16, 4/16 and 4/16.
        const double weight = PlanArea(model, node, corners[(i + 1) % 3], corners[(i + 2) % 3]) / whole;
        if (std::abs(weight) > kNegligibleWeight) terms.push_back({corners[i], Dof::TZ, weight});
    }
    return terms;
}

/// RY = −∂w/∂x (axis 0) or RX = ∂w/∂y (axis 1): the slope from one corner, along the axis, to the opposite side. The
/// side is the one that reaches farthest across the axis.
Terms PlaneTilt(const Model& model, const Corners& corners, int axis) {
    const int across = 1 - axis;
    const auto [c, d, g] = corners;
    const std::array<Corners, 3> choices{{{c, d, g}, {d, g, c}, {c, g, d}}};
    // The longest reach across the axis gives the largest divisor for `shareOfQ`.
    const auto [p, q, r] = *std::ranges::max_element(
        choices, {}, [&](const Corners& choice) { return std::abs(Span(model, choice[0], choice[1])[across]); });

    const double tolerance = model.header.LengthTolerance();
    // Finds the point of side p-q that is level with r across the axis. For axis 0 with p (0, 0),
    // q (0, 4) and r (4, 1), the share is 0.25 and the run to r is 4, so `perRise` is -0.25. The
    // factors are -0.25 for r, 0.1875 for p and 0.0625 for q; they add up to 0, as lifting the
    // whole plane must not tilt it.
    double shareOfQ = Span(model, p, r)[across] / Span(model, p, q)[across];
    // Snapped to the ends, so that a corner practically level with r leaves a single term for the
    // side.
    if (std::abs(Span(model, p, r)[across]) <= tolerance) shareOfQ = 0;
    if (std::abs(Span(model, q, r)[across]) <= tolerance) shareOfQ = 1;
    const double perRise = (axis == 0 ? -1 : 1) / (Span(model, p, r)[axis] - shareOfQ * Span(model, p, q)[axis]);

    Terms terms{{r, Dof::TZ, perRise}};
    if (shareOfQ != 1) terms.push_back({p, Dof::TZ, -perRise * (1 - shareOfQ)});
    if (shareOfQ != 0) terms.push_back({q, Dof::TZ, -perRise * shareOfQ});
    return terms;
}

/// False when some node neither takes the equation nor has one already.
bool ShareTilt(Model& model, const std::vector<int>& nodes, const Corners& corners, int axis) {
    const Dof tilt = TiltOfAxis(axis);
    std::optional<std::int32_t> equation;
    bool complete = true;
    for (int index : nodes) {
        NodeRecord& node = model.nodes[index];
        if (IsFreeOrIdentical(node, tilt)) {
            // A plane has the same tilt everywhere, so all nodes share one equation, which is made
            // only when the first node takes it.
            if (!equation) equation = AppendEquation(model, PlaneTilt(model, corners, axis));
            MakeMultiCoupled(node, tilt, *equation);
        }
        complete &= node.dofWord.MultiCoupled().Has(tilt);
    }
    return complete;
}

}  // namespace

RelationProblems CoupleCollinearNodes(Model& model, const std::vector<int>& nodes) {
    if (nodes.size() < 2) return {.tooFewNodes = true};
    const RigidLine line = LineThrough(model, nodes);
    // Nodes above one another have no direction in plan, so no slope can be formed.
    if (std::abs(line.span[line.axis]) < model.header.LengthTolerance()) {
        return {.noIndependentDofs = true, .poorLine = true};
    }
    RelationProblems problems{
        .noIndependentDofs = !IsFree(model, line.first, Dof::TZ) || !IsFree(model, line.last, Dof::TZ),
        .poorLine = std::ranges::any_of(nodes, [&](int node) { return LiesFarOff(model, line, node); })};
    // A poor line alone does not stop the coupling; it is only passed on to the caller.
    if (problems.noIndependentDofs) return problems;

    for (int node : nodes) problems.improperDofs |= !FollowLine(model, line, node);
    ShareRoll(model, line, nodes);
    return problems;
}

RelationProblems CoupleCoplanarNodes(Model& model, const std::vector<int>& nodes) {
    if (nodes.size() < 3) return {.tooFewNodes = true};
    const auto corners = FindCorners(model, nodes);
    if (!corners || !std::ranges::all_of(*corners, [&](int node) { return IsFree(model, node, Dof::TZ); })) {
        return {.noIndependentDofs = true};
    }

    RelationProblems problems;
    for (int node : nodes) {
        // The corners define the plane and keep their TZ, but they take part in the shared tilts
        // below.
        if (std::ranges::count(*corners, node) > 0) continue;
        if (IsFree(model, node, Dof::TZ)) {
            // Unlike the tilts, each height has weights of its own and so needs its own equation.
            MakeMultiCoupled(model.nodes[node], Dof::TZ, AppendEquation(model, PlaneHeight(model, *corners, node)));
        } else {
            problems.improperDofs = true;
        }
    }
    for (int axis : {0, 1}) problems.improperDofs |= !ShareTilt(model, nodes, *corners, axis);
    return problems;
}

}  // namespace kovra::kv1
