/*
 * Works out the size and the polylines of the symbols that stand for springs and dampers in space.
 * An outline of size 1 along x is turned into the device's axes, scaled and moved to the middle
 * between the two ends; leads then run from the ends to the symbol. Leads are straight unless the
 * device acts along a global axis that its nodes do not lie on.
 */
#include "main/view3d/device_symbol.h"

#include <numbers>
#include <utility>

#include "shared/geometry/directions.h"

namespace kovra::app {
namespace {

constexpr double kRadius = 0.15;
constexpr double kArcStep = std::numbers::pi / 8;

/// Along x, for a size of 1.
std::vector<Vec3> Outline(DeviceShape shape, bool translational) {
    std::vector<Vec3> points;
    if (!translational) {
        // Sixteen steps of 22.5 degrees go round once; the first point is not repeated at the end.
        for (int i = 0; i < 16; ++i)
            points.push_back(kRadius * Vec3(0, std::cos(i * kArcStep), std::sin(i * kArcStep)));
    } else if (shape == DeviceShape::Spring) {
        points.emplace_back(-0.3, 0, 0);
        for (int i = 0; i < 6; ++i) points.emplace_back(-0.25 + 0.1 * i, 0, i % 2 == 0 ? 0.125 : -0.125);
        points.emplace_back(0.3, 0, 0);
    } else {
        // A half circle on the side of negative x with a straight lip at each end, so the cup
        // opens towards positive x, the side of the second end.
        points.emplace_back(kRadius, 0, kRadius);
        for (int i = 0; i <= 8; ++i)
            points.push_back(kRadius * Vec3(-std::sin(i * kArcStep), 0, std::cos(i * kArcStep)));
        points.emplace_back(kRadius, 0, -kRadius);
    }
    return points;
}

/// The first axis along or about which the device acts.
int DirectionAxis(Flags<DeviceFlag> flags) {
    if (flags.HasAny({DeviceFlag::TX, DeviceFlag::RX})) return 0;
    return DeviceSystemAxis(flags);
}

// A vertical span has no direction in plan, and dividing by its plan length would fail, so its
// axes are fixed. A span of no length counts as pointing up.
Axes AxesAlong(const Vec3& span) {
    if (PlanLength(span) == 0) return {Vec3(0, 0, span.z < 0 ? -1 : 1), Vec3::Unit(1), -Vec3::Unit(0)};
    const Vec3 x = span / Length(span);
    const Vec3 y = Vec3(-span.y, span.x, 0) / PlanLength(span);
    return {x, y, CrossProduct(x, y)};
}

/// The axes in which the outline is drawn.
Axes SymbolAxes(Flags<DeviceFlag> flags, const Vec3& span, const Axes& system) {
    if (flags.HasAny(DeviceFlag::LineDirections)) return AxesAlong(span);
    Axes axes = flags.Has(DeviceFlag::LocalSystem) ? system : Axes();
    // The outline runs along x, so the axis of action takes the place of x. All axes are then
    // negated if x points away from the second end; a zero span leaves them as they are.
    std::swap(axes.x, axes[DirectionAxis(flags)]);
    return Dot(span, axes.x) < 0 ? Axes{-axes.x, -axes.y, -axes.z} : axes;
}

/// The two corners between a node and its end of the symbol, the one nearer to the node first.
std::array<Vec3, 2> LeadCorners(const Vec3& node, const Vec3& tip, const Vec3& toOtherNode, int axis, double size) {
    // `a` and `b` are the two axes across the device, and `wide` is the one in which the nodes lie
    // further apart.
    const int a = axis == 0 ? 1 : 0;
    const int b = axis == 2 ? 1 : 2;
    const int wide = std::abs(toOtherNode[b]) <= std::abs(toOtherNode[a]) ? a : b;
    Vec3 nearNode = node;
    Vec3 nearTip = tip;
    // With room along the axis, the lead takes one direction at a time: along `wide` to the
    // symbol's line, along the other cross axis, then along the device to the tip.
    if (std::abs(toOtherNode[axis]) > size) {
        nearNode[wide] = tip[wide];
        nearTip[axis] = node[axis];
        return {nearNode, nearTip};
    }
    nearTip[a + b - wide] = node[a + b - wide];
    if (std::abs(toOtherNode[wide]) < size / 2) {
        nearNode[axis] = tip[axis];
    } else {
        // The corner stays a quarter of the size short of the symbol's line, on the node's side.
        // For size 1 and nodes 0.5 apart, the node itself is 0.25 from that line, so the lead
        // never starts backwards.
        nearNode[wide] = nearTip[wide] = tip[wide] - std::copysign(size / 4, toOtherNode[wide]);
    }
    return {nearNode, nearTip};
}

}  // namespace

float GetSymbolLength(const Model& model) {
    constexpr double kShare = 0.75;
    double sum = 0;
    int count = 0;
    const auto add = [&](const auto& devices, Flags<DeviceFlag> withoutLength) {
        for (const auto& device : devices) {
            if (device.flags.HasAny(withoutLength)) continue;
            sum += NodeDistance(model, device.nodes[0], device.nodes[1]);
            ++count;
        }
    };
    add(model.springs, DeviceFlag::OneNode);
    add(model.dampers, {DeviceFlag::OneNode, DeviceFlag::SubElement});
    // Two devices of lengths 2 and 4 give 0.75 * 3 = 2.25. Testing the sum and not the count also
    // passes over devices whose nodes coincide, and means the sum is still 0 when the story
    // heights are added below.
    if (sum > 0) return static_cast<float>(kShare * sum / count);
    if (model.stories.empty()) return 1 / model.header.Units().Metres();
    for (const StoryRecord& story : model.stories) sum += story.height;
    return static_cast<float>(kShare * sum / static_cast<double>(model.stories.size()));
}

DeviceSymbol MakeDeviceSymbol3D(DeviceShape shape, Vec3 start, Vec3 end, double size, Flags<DeviceFlag> flags,
                                const Axes& system) {
    // One end is moved out by the symbol's size, so that the rest can treat the device as one with
    // two ends. This has to come before the span is taken.
    if (flags.Has(DeviceFlag::OneNode)) {
        const Vec3 reach = size * SymbolAxes(flags, {}, system).x;
        if (flags.Has(DeviceFlag::Reversed)) {
            start -= reach;
        } else {
            end += reach;
        }
    }
    const Vec3 span = end - start;
    const Axes axes = SymbolAxes(flags, span, system);
    const bool turned = flags.HasAny(DeviceFlag::LineDirections);
    // The tolerance is relative to the span, so it does not depend on the length unit; a span of
    // no length counts as in line.
    const bool inLine = turned || Length(CrossProduct(span, axes.x)) <= 1e-6 * Length(span);
    // For size 1, a span of 0.8 brings the tips to the nodes and the leads shrink to nothing. A
    // span of 0.5 or less keeps length 1, and the tips lie beyond the nodes.
    const double length = inLine && Length(span) < size && size < 2 * Length(span) ? Length(span) : size;

    DeviceSymbol symbol{.centre = (start + end) / 2,
                        .body = Outline(shape, flags.HasAny(DeviceFlag::Translational)),
                        .firstLead = {},
                        .secondLead = {}};
    for (Vec3& point : symbol.body) point = symbol.centre + size * axes.ToGlobal(point);
    const Vec3 firstTip = symbol.centre - length / 2 * axes.x;
    const Vec3 secondTip = symbol.centre + length / 2 * axes.x;
    symbol.firstLead = {start, firstTip};
    symbol.secondLead = {secondTip, end};
    // `LeadCorners` works on global coordinates, so a device in a local system keeps its straight
    // leads.
    if (!inLine && !flags.Has(DeviceFlag::LocalSystem) && flags.HasAny(DeviceFlag::Components)) {
        const auto first = LeadCorners(start, firstTip, span, DirectionAxis(flags), size);
        // Worked out from the end towards the symbol, hence the negated span and the reversed
        // order when stored.
        const auto second = LeadCorners(end, secondTip, -span, DirectionAxis(flags), size);
        symbol.firstLead = {start, first[0], first[1], firstTip};
        symbol.secondLead = {secondTip, second[1], second[0], end};
    }
    return symbol;
}

}  // namespace kovra::app
