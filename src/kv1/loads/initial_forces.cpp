/*
 * Puts initial forces into the HD states of the members before the analysis uses them.
 * ApplyInitialForces first has ApplyBlock write the member entries of the initial force block
 * through InitialForceApplier, while node entries collect in a list of node loads. The weights of
 * the nodes may join that list, and TakeDown then spreads it over the carriers, where
 * AddAxialForce adds each share. Both ways end in StateForces, which accumulates, so entries and
 * shares for one component add up.
 */
#include "formats/hd/hd_state_memory.h"
#include "kv1/loads/load_paths.h"
#include "kv1/loads/load_stages.h"
#include "kv1/loads/load_vector.h"

namespace kovra::kv1 {
namespace {

/// A force that is given at one end only holds for the whole member.
double MeanOfGiven(double end1, double end2) {
    // Ends of 100 and 60 give 80, but 100 and 0 give 100, because a zero counts as not given. Two
    // zeros give 0.
    return end1 != 0 && end2 != 0 ? (end1 + end2) / 2 : end1 + end2;
}

/// Adds forces to the states of components. A component without HD has no state, and is passed over.
class StateForces {
public:
    explicit StateForces(Model& model) : states_(model.hdStates) {}

    void Add(const ComponentRef& spring, double force) {
        if (spring.hd != kNoHd) Accumulate(MutableRecordAt<HdStateRecord>(states_, spring.state).force, force);
    }

    /// The moments are those of the planes x and y.
    void AddToSection(const ComponentRef& section, double axial, double momentX = 0, double momentY = 0) {
        if (section.hd == kNoHd) return;
        auto& head = MutableRecordAt<SectionHead>(states_, section.state);
        Accumulate(head.axialForce.value, axial);
        Accumulate(head.moment1.value, momentX);
        Accumulate(head.moment2.value, momentY);
    }

    void AddToRing(const ComponentRef& ring, double x, double y) {
        if (ring.hd == kNoHd) return;
        auto& head = MutableRecordAt<IsolatorHead>(states_, ring.state);
        Accumulate(head.forceX.value, x);
        Accumulate(head.forceY.value, y);
    }

private:
    Bytes& states_;
};

/// Writes the entries of the initial force block into the states. Axial forces are positive in compression.
class InitialForceApplier {
public:
    InitialForceApplier(Model& model, const LoadBlockHeader& head) : states_(model) {
        const UnitScale scale = UnitScale::Between(head.units, model.header.Units());
        // A load factor of zero stands for none given and counts as 1.
        const double factor = head.loadFactor != 0 ? head.loadFactor : 1;
        toForce_ = factor * scale.force;
        toMoment_ = factor * scale.Moment();
    }

    double NodeLoad(const LoadEntry& entry) const { return toForce_ * entry.As<SingleLoad>().value; }

    /// Both moments are given as the springs hold them: equal ones bend the beam without shear.
    void Apply(const BeamRecord& beam, const LoadEntry& entry) {
        const auto& given = entry.As<BeamInitialForce>();
        // A moment where the beam has no flexural spring is dropped here, so that it doesn't enter
        // the shear below either.
        const double moment1 = beam.HasFlexural(kEnd1) ? toMoment_ * given.m1 : 0;
        const double moment2 = beam.HasFlexural(kEnd2) ? toMoment_ * given.m2 : 0;
        if (moment1 != 0) states_.Add(beam.flexural[kEnd1], moment1);
        if (moment2 != 0) states_.Add(beam.flexural[kEnd2], moment2);
        // Shear follows from equilibrium over the inner length: moments of 50 and -50 over 4 give
        // 25, while 50 and 50 give 0.
        if (beam.flags.Has(BeamFlag::Shear)) states_.Add(beam.shear, (moment1 - moment2) / beam.innerLength);
        ApplyAxialAndTorsion(beam, given);
    }

    void Apply(const ColumnRecord& column, const LoadEntry& entry) {
        const auto& given = entry.As<ColumnInitialForce>();
        // Indexed by plane, then by end: the first row takes the my values and the second the mx
        // values.
        std::array<std::array<double, 2>, 2> moments{{{given.my1, given.my2}, {given.mx1, given.mx2}}};
        std::array<double, 2> shears{};
        for (int plane : kBothPlanes) {
            for (int end : kBothEnds) moments[plane][end] *= column.HasFlexural(plane, end) ? toMoment_ : 0;
            if (!column.HasPlane(plane)) continue;
            // Column moments are given so that equal ones cause shear: 30 and 50 over 4 give -20.
            // This must come before the multi-spring test, as such a column needs its shears too.
            shears[plane] = -(moments[plane][kEnd1] + moments[plane][kEnd2]) / column.innerLength[plane];
            if (column.flags.Has(ColumnFlag::MultiSpring)) continue;
            // Only end 1 changes sign. With the springs holding -m1 and m2, the shear above equals
            // their difference over the length, just as for a beam.
            if (column.HasFlexural(plane, kEnd1)) states_.Add(column.Flexural(plane, kEnd1), -moments[plane][kEnd1]);
            if (column.HasFlexural(plane, kEnd2)) states_.Add(column.Flexural(plane, kEnd2), moments[plane][kEnd2]);
        }
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            for (int end : kBothEnds) {
                // The end sections take the axial force of their own end, not the mean, along with
                // the moments as given.
                states_.AddToSection(column.Section(end), toForce_ * (end == kEnd1 ? given.n1 : given.n2),
                                     moments[kPlaneX][end], moments[kPlaneY][end]);
            }
        }
        ApplyShears(column, shears);
        ApplyAxialAndTorsion(column, given);
    }

    void Apply(const WallRecord& wall, const LoadEntry& entry) {
        const auto& given = entry.As<WallInitialForce>();
        const bool multiSpring = wall.flags.Has(WallFlag::MultiSpring);
        // A pinned base holds no moment unless the wall has multi-spring sections, and the shear
        // below then comes from the top moment alone.
        const double base = wall.flags.Has(WallFlag::BasePin) && !multiSpring ? 0 : toMoment_ * given.mb;
        const double top = toMoment_ * given.mt;
        if (multiSpring) {
            states_.AddToSection(wall.flexural[kEnd1], toForce_ * given.nb, base);
            states_.AddToSection(wall.flexural[kEnd2], toForce_ * given.nt, top);
        } else {
            // As for columns, a plain spring at end 1 takes the opposite sign, while the sections
            // above take the moment as given.
            states_.Add(wall.flexural[kEnd1], -base);
            states_.Add(wall.flexural[kEnd2], top);
            states_.Add(wall.axial, toForce_ * MeanOfGiven(given.nb, given.nt));
        }
        // A base moment of 40 and a top moment of 20 over a clear height of 3 give -20.
        states_.Add(wall.shear, -(base + top) / wall.clearHeight);
    }

    void Apply(const ShearElementRecord& element, const LoadEntry& entry) {
        const auto& given = entry.As<ShearInitialForce>();
        if (element.HasAxial(kPairX)) states_.Add(element.axialOfPairX, toForce_ * given.fz);
        if (element.HasAxial(kPairZ)) states_.Add(element.axialOfPairZ, toForce_ * given.fx);
    }

    void Apply(const LinkRecord& link, const LoadEntry& entry) {
        states_.Add(link.axial, toForce_ * MeanOfGiven(entry.As<LinkEndLoad>().n1, entry.As<LinkEndLoad>().n2));
    }

    void Apply(const CableRecord& cable, const LoadEntry& entry) {
        states_.Add(cable.axial, toForce_ * entry.As<SingleLoad>().value);
    }

    void Apply(const SpringRecord& spring, const LoadEntry& entry) {
        const bool translational = spring.flags.HasAny(SpringFlag::Translational);
        // A rotational spring is given a moment, so it needs the moment scale, which includes a
        // length.
        states_.Add(spring.spring, (translational ? toForce_ : toMoment_) * entry.As<SingleLoad>().value);
    }

    void Apply(const IsolatorRecord& isolator, const LoadEntry& entry) {
        const auto& given = entry.As<IsolatorLoad>();
        states_.Add(isolator.axial, toForce_ * given.f0);
        states_.AddToRing(isolator.shear, toForce_ * given.qx, toForce_ * given.qy);
    }

private:
    template <typename Member, typename Given>
    void ApplyAxialAndTorsion(const Member& member, const Given& given) {
        if (member.flags.Has(Member::Flag::Axial))
            states_.Add(member.axial, toForce_ * MeanOfGiven(given.n1, given.n2));
        if (member.flags.Has(Member::Flag::Torsion))
            states_.Add(member.torsion, toMoment_ * MeanOfGiven(given.mj1, given.mj2));
    }

    void ApplyShears(const ColumnRecord& column, const std::array<double, 2>& shears) {
        // A biaxial spring takes both shears in one state, uniaxial ones take one for each plane.
        // Without either flag the shears are not stored.
        if (column.flags.Has(ColumnFlag::BiaxialShear)) {
            states_.AddToRing(column.BiaxialShear(), shears[kPlaneX], shears[kPlaneY]);
        } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
            for (int plane : kBothPlanes) {
                if (column.HasPlane(plane)) states_.Add(column.shear[plane], shears[plane]);
            }
        }
    }

    StateForces states_;
    double toForce_;
    double toMoment_;
};

/// Applies the entries of the members, and adds those of the nodes to `nodeLoads`.
void ApplyBlock(Model& model, const LoadBlock& block, std::vector<double>& nodeLoads) {
    InitialForceApplier applier(model, block.head);
    for (const LoadItem& item : block.items) {
        // Only the first entry is used, and the item must have at least one.
        const LoadEntry& entry = item.entries.front();
        const auto kind = MemberKindOfLoadLetter(static_cast<char>(item.kind));
        // A letter that names no member kind marks a node item, whose force waits in `nodeLoads`
        // until it is taken down.
        if (!kind) {
            nodeLoads[item.index] += applier.NodeLoad(entry);
            continue;
        }
        VisitMemberArray(model, *kind, [&](const auto& members) {
            // Visiting compiles for every member array, so kinds without an Apply overload must be
            // filtered here; their items are passed over.
            if constexpr (requires { applier.Apply(members[0], entry); }) {
                if (!IsFaulty(members[item.index])) applier.Apply(members[item.index], entry);
            }
        });
    }
}

void AddAxialForce(Model& model, const Carrier& carrier, double force) {
    StateForces states(model);
    const auto addToSections = [&](const ComponentRef& end1, const ComponentRef& end2) {
        // Both end sections get the full force, not half each, because the same axial force runs
        // through the whole member.
        states.AddToSection(end1, force);
        states.AddToSection(end2, force);
    };
    switch (carrier.kind) {
        case MemberKind::Column: {
            const ColumnRecord& column = model.columns[carrier.index];
            // A column may have both sections and an axial spring, so the two tests are
            // independent.
            if (column.flags.Has(ColumnFlag::MultiSpring)) addToSections(column.Section(kEnd1), column.Section(kEnd2));
            if (column.flags.Has(ColumnFlag::Axial)) states.Add(column.axial, force);
            return;
        }
        case MemberKind::Wall: {
            const WallRecord& wall = model.walls[carrier.index];
            if (wall.flags.Has(WallFlag::MultiSpring)) return addToSections(wall.flexural[kEnd1], wall.flexural[kEnd2]);
            return states.Add(wall.axial, force);
        }
        case MemberKind::Beam: return states.Add(model.beams[carrier.index].axial, force);
        case MemberKind::ShearElement: return states.Add(model.shearElements[carrier.index].Axial(carrier.pair), force);
        case MemberKind::Link: return states.Add(model.links[carrier.index].axial, force);
        case MemberKind::Spring: return states.Add(model.springs[carrier.index].spring, force);
        // Whatever kind isn't named above is indexed as an isolator, so a new kind of carrier
        // needs its own case.
        default: return states.Add(model.isolators[carrier.index].axial, force);
    }
}

}  // namespace

void ApplyInitialForces(const StageContext& context) {
    Model& model = context.model;
    context.log.Tell("\nTreating element initial force ......");
    std::vector<double> nodeLoads(model.nodes.size());
    if (model.header.Has(AnalysisFlag::InitialForce)) {
        // With the flag set, the block must be there, since value() throws on an empty optional.
        ApplyBlock(model, model.loads.blocks[kInitialForceSlot].value(), nodeLoads);
    }
    if (model.header.Has(AnalysisFlag::WeightAsInitialForce)) {
        // Weight acts downwards and node loads count upwards, hence the minus. The two flags are
        // independent, so weights add to the node loads of the block.
        for (int node = 0; node < model.header.structuralNodeCount; ++node)
            nodeLoads[node] -= model.nodes[node].weight[2];
    }
    // Comes last because the node loads must be complete: they are moved away here.
    TakeDown(model, FindLoadPaths(model), std::move(nodeLoads),
             [&](int, const Carrier& carrier, double share) { AddAxialForce(model, carrier, carrier.sense * share); });
}

}  // namespace kovra::kv1
