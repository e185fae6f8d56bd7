#include "kv1/dofs/lumped_mass.h"

#include <algorithm>

#include "shared/geometry/local_dofs.h"
#include "shared/geometry/seismic_weight.h"

namespace kovra::kv1 {
namespace {

/// A mass is effective above this share of the largest translational one.
constexpr double kEffectiveShare = 0.0001;
constexpr int kManyModes = 200;
/// The mode extraction iterates on twice as many vectors as modes, but on no more than this many further ones.
constexpr int kMostExtraVectors = 8;

/// The diagonal of Tᵀ·M·T: a DOF u = Σ c·x gives each of its equations c² times its mass. A super-coupled DOF gives
/// nothing, because its supernode carries the weights of its nodes.
class MassLumper {
public:
    explicit MassLumper(const Model& model) : model_(model), masses_(model.header.equationCount) {
        for (const NodeRecord& node : model.nodes) {
            for (Dof dof : kSixDofs) AddWeight(node, dof);
        }
    }

    std::vector<float> Masses() const { return {masses_.begin(), masses_.end()}; }

private:
    void AddWeight(const NodeRecord& node, Dof dof) {
        const double weight = (IsTranslation(dof) ? node.weight : node.inertia)[DofAxis(dof)];
        if (weight == 0 || (dof == Dof::TZ && node.flags.Has(NodeFlag::NoVerticalMass))) return;
        const double mass = weight / model_.header.gravity;
        if (node.dofNumbers[dof] != model_.header.dofCount) {
            AddDofMass(node.dofNumbers[dof], mass);
        } else if (node.SystemOf(dof) != 0) {
            AddLocalMass(node, dof, mass);  // a node on an inclined axis also moves where it has no DOF
        }
    }

    void AddDofMass(int number, double mass) {
        const DofFlags flags = model_.dofFlags[number];
        if (!flags.Has(DofFlag::MultiCoupled)) return AddMasterMass(number, mass);
        const NodeRecord& node = model_.nodes[model_.dofNodes[number]];
        for (const CoupledDofRecord& term : model_.CoupledGroup(node.FirstCoupledRecord(flags.Component()))) {
            AddMasterMass(term.dofNumber, mass * term.coefficient * term.coefficient);
        }
    }

    void AddMasterMass(int number, double mass) {
        const DofFlags flags = model_.dofFlags[number];
        if (number < std::ssize(masses_)) {
            masses_[number] += mass;
        } else if (flags.Has(DofFlag::LocalAxes)) {
            AddLocalMass(model_.nodes[model_.dofNodes[number]], flags.Component(), mass);
        }
    }

    void AddLocalMass(const NodeRecord& node, Dof dof, double mass) {
        for (const auto [equation, cosine] : LocalAxisShares(model_, node, dof)) {
            if (equation < std::ssize(masses_)) masses_[equation] += mass * cosine * cosine;
        }
    }

    const Model& model_;
    std::vector<double> masses_;
};

int CountEffectiveMasses(const Model& model) {
    const int independent = model.header.independentDofCount;
    float largest = 0;
    for (int dof = 0; dof < independent; ++dof) {
        if (IsTranslation(model.dofFlags[dof].Component())) largest = std::max(largest, model.equationMass[dof]);
    }
    int count = 0;
    for (int dof = 0; dof < independent; ++dof) {
        count += model.equationMass[dof] > kEffectiveShare * largest &&
                 !model.dofFlags[dof].HasAny({DofFlag::Device, DofFlag::LimitedSupport});
    }
    return count;
}

/// Whether a DOF beyond the equations follows a DOF that is marked as having mass.
bool FollowsMass(const Model& model, int number) {
    const auto hasMass = [&model](int master) { return model.dofFlags[master].Has(DofFlag::Mass); };
    const DofFlags flags = model.dofFlags[number];
    const NodeRecord& node = model.nodes[model.dofNodes[number]];
    const Dof dof = flags.Component();
    if (flags.Has(DofFlag::SuperCoupled)) return hasMass(model.nodes.at(node.supernode).dofNumbers[dof]);
    if (flags.Has(DofFlag::MultiCoupled)) {
        return std::ranges::any_of(model.CoupledGroup(node.FirstCoupledRecord(dof)), hasMass,
                                   &CoupledDofRecord::dofNumber);
    }
    return std::ranges::any_of(LocalAxisShares(model, node, dof),
                               [&](LocalAxisShare share) { return share.cosine != 0 && hasMass(share.equation); });
}

void MarkMassDofs(Model& model) {
    const ModelHeader& header = model.header;
    for (int dof = 0; dof < header.equationCount; ++dof) {
        model.dofFlags[dof].Set(DofFlag::Mass, model.equationMass[dof] != 0);
    }
    // The other two kinds may be masters of a multi-coupled DOF.
    for (DofFlag kind : {DofFlag::LocalAxes, DofFlag::SuperCoupled, DofFlag::MultiCoupled}) {
        for (int dof = header.equationCount; dof < header.dofCount; ++dof) {
            if (model.dofFlags[dof].Has(kind)) model.dofFlags[dof].Set(DofFlag::Mass, FollowsMass(model, dof));
        }
    }
}

void LimitModes(ModelHeader& header, int effectiveMasses, MessageLog& log) {
    if (header.modeCount > effectiveMasses) {
        header.modeCount = static_cast<std::uint16_t>(effectiveMasses);
        log.PrintMessage(Kv1Message::ModesReduced, effectiveMasses);
    }
    if (header.modeCount >= kManyModes) log.PrintMessage(Kv1Message::ManyModes);
    const int modes = header.modeCount;
    const int vectors = modes == 0 ? header.modeVectorCount : modes + std::min(modes, kMostExtraVectors);
    header.modeVectorCount = static_cast<std::uint16_t>(std::min({vectors, effectiveMasses, UINT16_MAX}));
}

/// Makes `master` the free DOF of this direction with the largest positive product of mass and level, if there is one.
/// Where every mass lies at level 0 or below (a mass on an isolator at the ground), the largest mass.
void TakeHighestMass(const Model& model, std::span<const NodeRecord> nodes, Dof dof, std::int32_t& master) {
    double largestMoment = 0;
    double largestMass = 0;
    std::int32_t heaviest = master;
    for (const NodeRecord& node : nodes) {
        const int number = node.dofNumbers[dof];
        const bool usable = node.dofWord.Free().Without(node.LimitedDofs()).Has(dof);
        if (!usable || number >= model.header.independentDofCount) continue;
        const double mass = model.equationMass[number];
        if (mass > largestMass) {
            largestMass = mass;
            heaviest = number;
        }
        const double moment = mass * node.position[2];
        if (moment <= largestMoment) continue;
        largestMoment = moment;
        master = number;
    }
    if (largestMoment == 0) master = heaviest;
}

Kv1Message ChooseMasterDisplacements(Model& model) {
    ModelHeader& header = model.header;
    if (header.IsPseudoDynamic()) header.masterDispDof = header.masterDispDof2 = header.dofCount;
    if (!header.HasMasterDisp()) {
        const bool x = header.HasInput(InputFile::TX);
        const bool y = header.HasInput(InputFile::TY);
        const bool z = header.HasInput(InputFile::TZ);
        if (x || (!y && !z)) TakeHighestMass(model, model.nodes, Dof::TX, header.masterDispDof);
        if (y || (!x && !z)) TakeHighestMass(model, model.nodes, Dof::TY, header.masterDispDof2);
    }
    if (!header.HasMasterDisp() && header.HasSecondMasterDisp()) {
        header.masterDispDof = std::exchange(header.masterDispDof2, header.dofCount);
    }
    if (!header.HasMasterDisp() && header.HasInput(InputFile::TZ)) {
        TakeHighestMass(model, model.StructuralNodes(), Dof::TZ, header.masterDispDof);
    }
    if (!header.HasMasterDisp()) return Kv1Message::ImproperMasterDisplacement;
    header.masterDof |= model.dofFlags[header.masterDispDof].Dofs();
    if (header.HasSecondMasterDisp()) header.masterDof |= model.dofFlags[header.masterDispDof2].Dofs();
    return Kv1Message::None;
}

}  // namespace

Kv1Message BuildMassVector(Model& model, MessageLog& log) {
    ModelHeader& header = model.header;
    model.equationMass = MassLumper(model).Masses();
    if (LacksSeismicWeight(header)) return Kv1Message::ZeroWeight;
    MarkMassDofs(model);
    const int effectiveMasses = CountEffectiveMasses(model);
    if (effectiveMasses == 0 && (header.IsDynamic() || header.IsModePushover())) return Kv1Message::NoEffectiveMass;
    LimitModes(header, effectiveMasses, log);
    return header.IsTimeHistory() ? ChooseMasterDisplacements(model) : Kv1Message::None;
}

}  // namespace kovra::kv1
