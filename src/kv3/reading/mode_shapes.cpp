/*
 * Derives displayable values from the mode shapes of a run, which hold results for the independent
 * DOFs. CompleteModeShape has to come first where constrained DOFs matter: FloorModeShape reads
 * the corner nodes' DOFs, constrained or not, while ModeParticipation reads independent DOFs and
 * gives the same result before and after. The floor motion is found by choosing four corner nodes,
 * averaging the rotation along their diagonals and then removing it from the corner displacements.
 * No state is kept between calls.
 */
#include "kv3/reading/mode_shapes.h"

#include <algorithm>
#include <cmath>

#include "shared/geometry/local_dofs.h"
#include "shared/text/quotient.h"

namespace kovra::kv3 {
namespace {

/// Of the largest participation factor: less is rounding noise.
constexpr double kNegligibleShare = 1e-5;
// Shorter distances between corners are left out of the rotation, since dividing by them would
// blow up small differences.
constexpr double kShortestLever = 1e-6;

/// u = U + Θ × d, with U and Θ the motion of the supernode and d the node's offset from it.
double RigidBodyMotion(const Model& model, const NodeRecord& node, Dof component, const std::vector<float>& shape) {
    // A rotation of the node gets no value here. For TX the sum is U + RY·dz − RZ·dy: with U =
    // 0.5, RY = 0.1, dz = 2, RZ = 0.2 and dy = 3 it gives 0.5 + 0.2 − 0.6 = 0.1.
    if (!IsTranslation(component)) return 0;
    const auto master = [&](Dof dof) -> double { return shape.at(model.nodes.at(node.supernode).dofNumbers[dof]); };
    // The other two axes in cyclic order, which gives the cross product its signs: Y and Z for X,
    // Z and X for Y, X and Y for Z.
    const int next = (DofAxis(component) + 1) % 3;
    const int last = (DofAxis(component) + 2) % 3;
    return master(component) + master(kRotations[next]) * node.offset[last] -
           master(kRotations[last]) * node.offset[next];
}

double CoupledMotion(const Model& model, const NodeRecord& node, Dof component, const std::vector<float>& shape) {
    double sum = 0;
    for (const CoupledDofRecord& term : model.CoupledGroup(node.FirstCoupledRecord(component))) {
        sum += double{term.coefficient} * shape.at(term.dofNumber);
    }
    return sum;
}

double LocalMotion(const Model& model, const NodeRecord& node, Dof component, std::span<const float> shape) {
    double sum = 0;
    for (const auto& [equation, cosine] : LocalAxisShares(model, node, component)) sum += cosine * shape[equation];
    return sum;
}

/// The nodes of a floor that lie furthest along its two diagonals: south-west, north-east, south-east, north-west.
using Corners = std::array<const NodeRecord*, 4>;
// Entries 0 and 1 are the ends of one diagonal, 2 and 3 those of the other. FloorRotation steps
// through them in pairs and depends on this order.
constexpr std::array<std::array<float, 2>, 4> kCornerDirections{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};

std::vector<Corners> FloorCorners(const Model& model) {
    std::vector<Corners> floors(model.floors.size());
    for (const NodeRecord& node : model.StructuralNodes()) {
        // Nodes that belong to no floor are passed over.
        if (node.floor < 0 || node.floor >= std::ssize(floors)) continue;
        for (std::size_t i = 0; i < kCornerDirections.size(); ++i) {
            const auto reach = [&](const NodeRecord& n) {
                return kCornerDirections[i][0] * n.position[0] + kCornerDirections[i][1] * n.position[1];
            };
            const NodeRecord*& corner = floors[node.floor][i];
            // The first node of a floor fills all four corners, so they are either all set or all
            // null. Of equally distant nodes the first stays, and one node may hold several
            // corners.
            if (!corner || reach(node) > reach(*corner)) corner = &node;
        }
    }
    return floors;
}

/// In a rigid motion u = U − θ·(y − y0) and v = V + θ·(x − x0), so each diagonal gives θ once for each direction.
double FloorRotation(const ModelHeader& header, const Corners& corners, std::span<const float> shape) {
    // With a at (0, 0), b at (10, 5) and θ = 0.01, u differs by −0.05 over a lever of −5 and v by
    // 0.1 over a lever of 10; both give 0.01. Up to four such terms are averaged.
    double sum = 0;
    int terms = 0;
    for (std::size_t first = 0; first < corners.size(); first += 2) {
        const NodeRecord& a = *corners[first];
        const NodeRecord& b = *corners[first + 1];
        const auto add = [&](Dof dof, double lever) {
            if (std::abs(lever) < kShortestLever) return;
            sum += (double{shape[b.dofNumbers[dof]]} - shape[a.dofNumbers[dof]]) / lever;
            ++terms;
        };
        if (header.DeformsInX()) add(Dof::TX, a.position[1] - b.position[1]);
        if (header.DeformsInY()) add(Dof::TY, b.position[0] - a.position[0]);
    }
    // Without a usable lever, as on a floor with a single node, there is no rotation to find and
    // no term to divide by.
    return terms == 0 ? 0 : sum / terms;
}

std::array<float, 3> FloorMotion(const ModelHeader& header, const FloorRecord& floor, const Corners& corners,
                                 std::span<const float> shape) {
    // The rotation is needed first, because its part is taken off each corner to bring the motion
    // back to the floor's centre. A direction in which the model does not deform stays 0.
    const double rotation = FloorRotation(header, corners, shape);
    double x = 0;
    double y = 0;
    for (const NodeRecord* node : corners) {
        if (header.DeformsInX())
            x += shape[node->dofNumbers[Dof::TX]] + rotation * (node->position[1] - floor.centre[1]);
        if (header.DeformsInY())
            y += shape[node->dofNumbers[Dof::TY]] - rotation * (node->position[0] - floor.centre[0]);
    }
    return {Quotient(x, corners.size()), Quotient(y, corners.size()), static_cast<float>(rotation)};
}

}  // namespace

void CompleteModeShape(const Model& model, std::span<float> shape) {
    const auto forEachConstrained = [&](auto&& complete) {
        for (int dof = model.header.equationCount; dof < model.header.dofCount; ++dof) {
            complete(shape[dof], model.dofFlags.at(dof), model.nodes.at(model.dofNodes.at(dof)));
        }
    };
    // Local axes come first, so that their values are in the copy that the coupled DOFs read. The
    // comparison admits a DOF whose only constraint is the local axes.
    forEachConstrained([&](float& value, DofFlags flags, const NodeRecord& node) {
        if ((flags & DofFlag::Constrained) == DofFlag::LocalAxes)
            value = LocalMotion(model, node, flags.Component(), shape);
    });
    // As in the analysis, a master that is itself coupled counts for nothing.
    const std::vector<float> masters(shape.begin(), shape.end());
    // Reading from the copy makes the result independent of the order of the DOFs: a coupled
    // master is still 0 there, even if its value has just been computed in `shape`.
    forEachConstrained([&](float& value, DofFlags flags, const NodeRecord& node) {
        if (flags.Has(DofFlag::SuperCoupled)) {
            value = RigidBodyMotion(model, node, flags.Component(), masters);
        } else if (flags.Has(DofFlag::MultiCoupled)) {
            value = CoupledMotion(model, node, flags.Component(), masters);
        }
    });
}

Participation ModeParticipation(const Model& model, std::span<const float> shape) {
    DofArray<double> excitation{};
    double modalMass = 0;
    double amplitude = 0;
    for (int dof = 0; dof < model.header.independentDofCount; ++dof) {
        const double value = shape[dof];
        const double inertia = value * model.equationMass.at(dof);
        for (Dof component : kSixDofs) {
            // A DOF that acts in several directions adds its inertia to each of them.
            if (model.dofFlags[dof].Dofs().Has(component)) excitation[component] += inertia;
        }
        modalMass += inertia * value;
        amplitude = std::max(amplitude, std::abs(value));
    }
    // A shape of zeros keeps a scale of 1 instead of dividing by zero.
    if (amplitude == 0) amplitude = 1;

    const double largest = std::abs(std::ranges::max(excitation, {}, [](double sum) { return std::abs(sum); }));
    Participation participation{.scale = Quotient(1, amplitude)};
    std::ranges::transform(excitation, participation.factors.begin(), [&](double sum) {
        // Dividing the shape by its amplitude multiplies the factor by it. Two unit masses in TX
        // with values 2 and 1 have a sum of 3, a modal mass of 5 and an amplitude of 2, hence a
        // factor of 6 / 5 = 1.2 and a scale of 0.5.
        return std::abs(sum) < kNegligibleShare * largest ? 0.0F : Quotient(amplitude * sum, modalMass);
    });
    return participation;
}

std::vector<std::array<float, 3>> FloorModeShape(const Model& model, std::span<const float> shape) {
    const std::vector<Corners> corners = FloorCorners(model);
    std::vector<std::array<float, 3>> motions(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // One corner stands for all four. A floor without nodes keeps zeros, so the result still
        // has one entry for each floor.
        if (corners[i][0]) motions[i] = FloorMotion(model.header, model.floors[i], corners[i], shape);
    }
    return motions;
}

}  // namespace kovra::kv3
