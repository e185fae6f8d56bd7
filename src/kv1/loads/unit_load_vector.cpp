#include <algorithm>
#include <cmath>

#include "formats/load_vectors.h"
#include "kv1/loads/load_stages.h"
#include "kv1/loads/load_vector.h"
#include "shared/control/lateral_load.h"

namespace kovra::kv1 {
namespace {

constexpr std::array kHorizontalDofs{Dof::TX, Dof::TY};

bool FollowsLoadFactors(const Model& model) {
    const ModelHeader& header = model.header;
    return !header.Has(AnalysisFlag::FloorLateralLoad) && model.loads.blocks[kLoadFactorSlot] &&
           (header.IsPushover() || header.IsAutomaticLoading() || header.IsMultiEvent());
}

/// A pattern has no force unit: only its moments are converted, for the length in them.
void AddLoadFactors(const Model& model, LoadVector& vector) {
    const LoadBlock& block = *model.loads.blocks[kLoadFactorSlot];
    const UnitScale scale{.length = LengthRatio(block.head.units.length, model.header.lengthUnit)};
    for (const LoadItem& item : block.items) vector.AddNodalItem(item, scale);
}

/// The weight by which a node shares in the lateral load of its floor. That of a super-coupled node is its supernode's.
double LateralWeight(const Model& model, const NodeRecord& node, Dof dof) {
    const bool moves = (node.dofWord.Free() | node.dofWord.Identical() | node.dofWord.MultiCoupled()).Has(dof);
    const bool onFloor = node.floor >= 0 && node.floor < std::ssize(model.floors);
    return moves && onFloor && !node.LimitedDofs().Has(dof) ? node.weight[DofAxis(dof)] : 0;
}

/// Each floor takes its load factor in the loading direction, spread over its nodes as their weights.
void AddFloorPattern(const Model& model, LoadVector& vector) {
    const Vec3 direction(model.header.directionCos, model.header.directionSin, 0);
    for (Dof dof : kHorizontalDofs) {
        std::vector<double> floorWeights(model.floors.size());
        for (const NodeRecord& node : model.nodes) {
            if (const double weight = LateralWeight(model, node, dof); weight != 0) floorWeights[node.floor] += weight;
        }
        for (int index = 0; index < std::ssize(model.nodes); ++index) {
            const NodeRecord& node = model.nodes[index];
            const double weight = LateralWeight(model, node, dof);
            if (weight == 0 || floorWeights[node.floor] == 0) continue;
            const double load = model.floors[node.floor].loadFactor * weight / floorWeights[node.floor];
            vector.AddNodeForces(LoadPart::Total, index, {load * direction[DofAxis(dof)] * Vec3::Unit(DofAxis(dof))});
        }
    }
}

/// Appends the pattern to the load vectors and returns it. A limited support takes no load through coupled DOFs.
std::span<const float> StorePattern(Model& model, const LoadVector& vector, bool byFloors) {
    ModelHeader& header = model.header;
    model.loadVectors.resize(LoadVectorCount(header) * LoadVectorFloats(header));
    for (int equation = 0; double load : vector.Total()) {
        const bool spared = byFloors && model.dofFlags.at(equation++).Has(DofFlag::LimitedSupport);
        model.loadVectors.push_back(spared ? 0 : static_cast<float>(load));
    }
    header.loadVectorLength = static_cast<std::int32_t>(std::span(model.loadVectors).size_bytes());
    return UnitLoadVector(header, model.loadVectors);
}

/// The load factor at which the base shear equals the weight. A pattern without base shear has none.
Kv1Message SetLoadScale(Model& model, const LoadVector& vector) {
    ModelHeader& header = model.header;
    Vec3 resultant;
    double sizes = 0;
    for (const NodeRecord& node : model.nodes) {
        const Vec3 force = vector.TotalForceAt(node);
        resultant += force;
        sizes += Length(force);
    }
    constexpr double kRounding = 1e-6;
    const bool hasShear = PlanLength(resultant) > kRounding * sizes;
    const double weight = std::max(header.totalWeight[0], header.totalWeight[1]);
    header.integrationConstants.LoadScale() = hasShear ? weight / PlanLength(resultant) : 0;
    return !hasShear && header.autoLoadCode == ControlLetter::BaseShear ? Kv1Message::NoCombinations : Kv1Message::None;
}

/// The only loaded equation, or else in each direction the one whose load has the largest moment about the level 0.
void ChooseMasterDisplacements(Model& model, std::span<const float> pattern) {
    ModelHeader& header = model.header;
    const auto isLoaded = [](float load) { return load != 0; };
    if (std::ranges::count_if(pattern, isLoaded) == 1) {
        header.masterDispDof = static_cast<int>(std::ranges::find_if(pattern, isLoaded) - pattern.begin());
        return;
    }
    for (Dof dof : kHorizontalDofs) {
        double largest = -1;
        for (const NodeRecord& node : model.nodes) {
            if (!node.dofWord.Free().Without(node.LimitedDofs()).Has(dof)) continue;
            const int equation = OwnEquation(node, dof);
            const double moment = std::abs(double{node.position[2]} * pattern[equation]);
            if (!isLoaded(pattern[equation]) || moment <= largest) continue;
            largest = moment;
            (dof == Dof::TX ? header.masterDispDof : header.masterDispDof2) = equation;
        }
    }
}

bool IsEquationOf(const Model& model, int equation, DofSet components) {
    return equation < model.header.independentDofCount && model.dofFlags.at(equation).Dofs().HasAny(components);
}

/// The master must move in a direction that has a ground motion.
bool FitMasterToGroundMotion(Model& model) {
    ModelHeader& header = model.header;
    DofSet shaken;
    for (Dof dof : kHorizontalDofs) shaken.Set(dof, header.HasInput(GroundFile(dof)));
    if (!IsEquationOf(model, header.masterDispDof, shaken) && header.HasSecondMasterDisp()) {
        header.masterDispDof = header.masterDispDof2;
    }
    return IsEquationOf(model, header.masterDispDof, shaken);
}

/// The first master must move in the loading direction; an oblique load needs one in X and a second in Y.
bool FitMastersToDirection(Model& model) {
    ModelHeader& header = model.header;
    const float degrees = header.loadingDirection;
    const bool inY = header.DeformsInY() && degrees != 0 && degrees != 180;
    const bool oblique = inY && header.DeformsInX() && degrees != 90 && degrees != 270;
    if (oblique && !(header.HasMasterDisp() && header.HasSecondMasterDisp())) return false;

    const Dof wanted = inY && !oblique ? Dof::TY : Dof::TX;
    if (!IsEquationOf(model, header.masterDispDof, wanted) &&
        (oblique || IsEquationOf(model, header.masterDispDof2, wanted))) {
        std::swap(header.masterDispDof, header.masterDispDof2);
    }
    return IsEquationOf(model, header.masterDispDof, wanted) &&
           (!oblique || IsEquationOf(model, header.masterDispDof2, Dof::TY));
}

bool FitMasterDisplacements(Model& model) {
    const ModelHeader& header = model.header;
    if (header.IsPseudoDynamic()) return FitMasterToGroundMotion(model);
    const bool pushesFloors =
        (header.IsPushover() || header.IsAutomaticLoading()) && header.Has(AnalysisFlag::FloorLateralLoad);
    return !pushesFloors || FitMastersToDirection(model);
}

}  // namespace

Kv1Message BuildUnitLoadVector(const StageContext& context) {
    Model& model = context.model;
    const ModelHeader& header = model.header;
    context.log.Tell("\nPreparing unit-load vector ......");
    const DofRelations dofs(model);
    LoadVector vector(model, dofs);
    const bool byFloors = !FollowsLoadFactors(model);
    if (byFloors) {
        AddFloorPattern(model, vector);
    } else {
        AddLoadFactors(model, vector);
    }
    const std::span<const float> pattern = StorePattern(model, vector, byFloors);
    if (byFloors && !FloorLateralLoadActs(model.floors.size())) {
        context.log.PrintMessage(Kv1Message::NoLoadDistribution);
        return Kv1Message::NoLoadDistribution;
    }

    if (header.IsAutomaticLoading()) {
        if (const Kv1Message problem = SetLoadScale(model, vector); problem != Kv1Message::None) return problem;
    }
    if (!header.HasMasterDisp() && !header.HasSecondMasterDisp()) ChooseMasterDisplacements(model, pattern);
    return FitMasterDisplacements(model) ? Kv1Message::None : Kv1Message::ImproperMasterDisplacement;
}

}  // namespace kovra::kv1
