/*
 * Finds how vertical load can travel from node to node towards the ground, and moves loads along
 * those ways. `FindLoadPaths` lets the members of each kind with an `AddCarriers` overload enter
 * themselves at the nodes they can relieve, with a stiffness and the feet that receive the load.
 * `TakeDown` then starts at the highest loaded node, splits its load by stiffness, reports the
 * shares to the callback and adds them to the feet. The paths hold no loads, so one set of paths
 * can serve several load vectors.
 */
#include "kv1/loads/load_paths.h"

#include <cmath>
#include <set>

#include "kv1/loads/member_loads.h"
#include "kv1/loads/member_stiffness.h"
#include "shared/geometry/member_axes.h"

namespace kovra::kv1 {
namespace {

/// Flatter axes than these carry nothing.
constexpr double kFlattestSpring = 0.15;
// Compared with the vertical part of a unit axis, the sine of its slope: 0.5 is 30 degrees, and an
// axis of exactly that slope is still refused.
constexpr double kFlattestShearElement = 0.5;

/// Isolators and walls need not lead downwards, so faulty data can make a load go round in a circle.
constexpr int kMostVisits = 1000;

double Level(const Model& model, int node) {
    return model.nodes[node].position[2];
}

/// Enters a two-node member at its higher end, if it has one.
void AddHanging(const Model& model, const std::array<std::int32_t, 2>& nodes, Carrier carrier, LoadPaths& paths) {
    for (int end : kBothEnds) {
        // Strictly higher, so a level member is entered at neither end and cannot pass load back
        // and forth between its nodes.
        if (Level(model, nodes[end]) <= Level(model, nodes[1 - end])) continue;
        carrier.feet = {{nodes[1 - end]}};
        paths.at(nodes[end]).push_back(carrier);
    }
}

template <MemberOfKind<BeamRecord, ColumnRecord> Member>
void AddCarriers(const Model& model, const Member& member, Carrier carrier, LoadPaths& paths) {
    if (!OptionFlags(member).Has(OptionFlag<Member>::CarriesInitialAxialForce)) return;
    // Taken as it stands, without the factor `steepness` that links, springs and shear elements
    // apply below.
    carrier.stiffness = member.prepared.projectedAxialStiffness;
    carrier.steepness = std::abs(MemberAxes(member, model.elementData.Read(member)).z.z);
    AddHanging(model, member.nodes, carrier, paths);
}

void AddCarriers(const Model& model, const LinkRecord& link, Carrier carrier, LoadPaths& paths) {
    if (!link.flags.Has(LinkFlag::AlongZ)) return;
    carrier.steepness = std::abs(link.axisVector[2]);
    carrier.stiffness = carrier.steepness * InitialStiffness(model, link.axial);
    AddHanging(model, link.nodes, carrier, paths);
}

void AddCarriers(const Model& model, const WallRecord& wall, Carrier carrier, LoadPaths& paths) {
    carrier.stiffness = wall.prepared.projectedAxialStiffness;
    const auto add = [&](int node, std::vector<Carrier::Foot> feet) {
        carrier.feet = std::move(feet);
        paths.at(node).push_back(carrier);
    };
    add(wall.nodes[kUpperLeft], {{wall.nodes[kLowerLeft]}});
    add(wall.nodes[kUpperRight], {{wall.nodes[kLowerRight]}});
    const Vec3 upperLeft = model.nodes[wall.nodes[kUpperLeft]].position;
    // The nodes counted for the first end come first in the list and are skipped; the rest lie
    // between the upper corners and share their load by distance. With a width of 4, a node 1 away
    // from the upper left has `toRight` 0.25 and gives 0.75 to the left foot and 0.25 to the
    // right.
    for (int node : model.elementData.MidNodes(wall).subspan(wall.midNodeCounts[kEnd1])) {
        const double toRight = PlanLength(Vec3(model.nodes[node].position) - upperLeft) * wall.inverseWidths[kEnd2];
        add(node, {{wall.nodes[kLowerLeft], 1 - toRight}, {wall.nodes[kLowerRight], toRight}});
    }
}

void AddCarriers(const Model& model, const ShearElementRecord& element, Carrier carrier, LoadPaths& paths) {
    const Axes axes = MemberAxes(element, model.elementData.Read(element));
    for (int pair : kBothPairs) {
        // The axial spring of the x pair runs beside the left and right sides, that of the z pair beside the others.
        const double rise = pair == kPairX ? axes.z.z : axes.x.z;
        if (!element.HasAxial(pair) || std::abs(rise) <= kFlattestShearElement) continue;
        carrier.pair = pair;
        carrier.steepness = std::abs(rise);
        carrier.stiffness = carrier.steepness * InitialStiffness(model, element.Axial(pair));
        for (int side : pair == kPairX ? std::array{kSideLeft, kSideRight} : std::array{kSideBase, kSideTop}) {
            const auto [first, second] = kShearElementSides[side].corners;
            // With a positive rise the axis climbs from the first corner to the second, so the
            // first is the foot; a negative rise swaps them.
            carrier.feet = {{element.nodes[rise > 0 ? first : second]}};
            paths.at(element.nodes[rise > 0 ? second : first]).push_back(carrier);
        }
    }
}

void AddCarriers(const Model& model, const SpringRecord& spring, Carrier carrier, LoadPaths& paths) {
    if (spring.flags.Has(SpringFlag::AcrossLine)) return;
    const std::vector<SpringEnd> ends = SpringEnds(model, spring);
    const bool grounded = ends.size() == 1;
    // A grounded spring has one entry in `ends`, so the test for it must come first and keeps the
    // index at the first end.
    const int upper = grounded || Level(model, spring.nodes[kEnd1]) > Level(model, spring.nodes[kEnd2]) ? kEnd1 : kEnd2;
    const double push = ends[upper].unitLoad.force.z;
    // Also drops rotational springs, whose unit load holds a moment and no force, so that `push`
    // is 0.
    if (std::abs(push) <= kFlattestSpring) return;
    carrier.steepness = std::abs(push);
    carrier.stiffness = carrier.steepness * InitialStiffness(model, spring.spring);
    // A positive `push` means that a positive spring force bears the upper end upwards. An upward
    // load on that end then calls for a negative force, hence -1.
    carrier.sense = push > 0 ? -1 : 1;
    if (!grounded) return AddHanging(model, spring.nodes, carrier, paths);
    paths.at(spring.nodes[kEnd1]).push_back(carrier);
}

void AddCarriers(const Model& model, const IsolatorRecord& isolator, Carrier carrier, LoadPaths& paths) {
    carrier.stiffness = InitialStiffness(model, isolator.axial);
    if (!isolator.flags.Has(IsolatorFlag::OneNode)) carrier.feet = {{isolator.nodes[kEnd1]}};
    paths.at(isolator.nodes[kEnd2]).push_back(carrier);
}

}  // namespace

LoadPaths FindLoadPaths(const Model& model) {
    LoadPaths paths(model.nodes.size());
    ForEachMemberArray(model, [&](const auto& members) {
        // Kinds without a matching overload are left out at compile time. The expression is not
        // evaluated, so an empty array does no harm.
        if constexpr (requires { AddCarriers(model, members[0], Carrier(), paths); }) {
            for (int i = 0; i < std::ssize(members); ++i) {
                if (!TakesInitialLoad(model.header, members[i])) continue;
                AddCarriers(model, members[i], Carrier{.kind = KindOf(members[i]), .index = i}, paths);
            }
        }
    });
    return paths;
}

std::vector<double> TakeDown(const Model& model, const LoadPaths& paths, std::vector<double> loads,
                             const std::function<void(int, const Carrier&, double)>& carry) {
    // The level is negated to make the first element the highest: levels 6 and 3 give the keys -6
    // and -3. A node that several carriers reach before its turn is held once, so it passes on
    // their sum in one visit.
    std::set<std::pair<double, int>> waiting;  // the highest first
    const auto wait = [&](int node) { waiting.emplace(-Level(model, node), node); };
    for (int node = 0; node < std::ssize(loads); ++node) {
        if (loads[node] != 0) wait(node);
    }
    std::vector<int> visits(loads.size());
    while (!waiting.empty()) {
        const int node = waiting.extract(waiting.begin()).value().second;
        double stiffness = 0;
        for (const Carrier& carrier : paths[node]) stiffness += carrier.stiffness;
        // Without stiffness there is nothing to divide by, and the load stays where it is for the
        // caller to see. The same happens to a load that comes to a node after its last permitted
        // visit.
        if (stiffness == 0 || ++visits[node] > kMostVisits) continue;

        // The load is taken out before it is shared, so that whatever a circular path brings back
        // counts as new load. A load of -100 on stiffnesses of 300 and 100 gives shares of -75 and
        // -25.
        const double load = std::exchange(loads[node], 0);
        for (const Carrier& carrier : paths[node]) {
            const double share = load * (carrier.stiffness / stiffness);
            carry(node, carrier, share);
            for (const Carrier::Foot& foot : carrier.feet) {
                loads[foot.node] += share * foot.share;
                wait(foot.node);
            }
        }
    }
    return loads;
}

}  // namespace kovra::kv1
