/*
 * Adds the vertical loads of the load cases with a weight factor to the weights of the model's
 * nodes. For each such block a collector converts units and sends every item to the method for its
 * kind, which reduces it to vertical forces at nodes. Loads on beams, columns and links become the
 * reactions of a simple span in the member's own axes, are summed per end and then turned into the
 * global axes. All paths meet in AddWeight, which adds to what a node already holds, so a second
 * run would count the loads again.
 */
#include "kv1/loads/node_weights.h"

#include "kv1/loads/line_member.h"
#include "kv1/loads/member_loads.h"
#include "kv1/loads/panel_load.h"
#include "kv1/loads/selfweight.h"
#include "shared/geometry/floor_panels.h"
#include "shared/geometry/member_axes.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra::kv1 {
namespace {

/// A beam, column or link on two supports.
struct SimpleSpan {
    std::array<std::int32_t, 2> nodes{};
    Axes axes{};
    double length{};
    /// [local axis][end]: a load along that axis within this distance of the end goes to it alone.
    std::array<std::array<float, 2>, 3> rigidZones{};
};

// A beam has the same rigid zones for both transverse axes. The third axis, along the member,
// keeps zones of 0.
SimpleSpan SimpleSpanOf(const Model& model, const BeamRecord& beam) {
    return {
        beam.nodes, MemberAxes(beam, model.elementData.Read(beam)), beam.length, {beam.rigidZones, beam.rigidZones}};
}

// A column's rigid zones may differ between its two planes.
SimpleSpan SimpleSpanOf(const Model& model, const ColumnRecord& column) {
    return {column.nodes,
            MemberAxes(column, model.elementData.Read(column)),
            column.length,
            {column.rigidZones[kPlaneX], column.rigidZones[kPlaneY]}};
}

// A link has no rigid zones and spans its clear length.
SimpleSpan SimpleSpanOf(const Model&, const LinkRecord& link) {
    return {link.nodes, LinkAxes(link), link.clearLength};
}

/// Adds to the loads on the two ends, in the member's axes, those of a load along one of these axes.
void AddReactions(const SimpleSpan& span, const SpanLoad& load, int axis, double factor, std::array<Vec3, 2>& ends) {
    const std::array<double, 2> faces{span.rigidZones[axis][kEnd1], span.length - span.rigidZones[axis][kEnd2]};
    for (const auto& [at, force] : load.AsForces(faces)) {
        // With a length of 6 and zones of 0.5 and 1, the faces lie at 0.5 and 5. A force at 0.3
        // goes wholly to end 1, one at 5.5 wholly to end 2, and one at 3 half to each. Between the
        // faces the lever is the full length, not the clear one.
        const double toEnd2 = at < faces[kEnd1] ? 0 : at > faces[kEnd2] ? 1 : at / span.length;
        ends[kEnd1][axis] += factor * force * (1 - toEnd2);
        ends[kEnd2][axis] += factor * force * toEnd2;
    }
}

class NodeWeightCollector {
public:
    NodeWeightCollector(Model& model, const StructureIndex& index, const LoadBlockHeader& head)
        : model_(model),
          index_(index),
          scale_(UnitScale::Between(head.units, model.header.Units())),
          weightFactor_(head.weightFactor) {}

    void AddItem(const LoadItem& item) {
        // Items of a kind not listed here add no weight.
        if (item.IsFloorLoad()) AddFloorLoad(item);
        if (item.kind == LoadTarget::Node) AddNodeLoads(item);
        if (item.kind == LoadTarget::Beam) AddSpanLoads(model_.beams[item.index], item);
        if (item.kind == LoadTarget::Column) AddSpanLoads(model_.columns[item.index], item);
        if (item.kind == LoadTarget::Link) AddSpanLoads(model_.links[item.index], item);
        if (item.kind == LoadTarget::Wall) AddWallEndForces(model_.walls[item.index], item);
    }

    void AddWeight(int node, double weight) {
        // Every component of the node's weight receives the same amount.
        for (float& sum : model_.nodes[node].weight) Accumulate(sum, weight);
    }

private:
    /// An upward force takes no weight away.
    void AddIfDownward(int node, double verticalForce) {
        // Global z points up, so a weight is a negative force and changes its sign here.
        if (verticalForce < 0) AddWeight(node, -verticalForce * weightFactor_);
    }

    void AddNodeLoads(const LoadItem& item) {
        for (const LoadEntry& entry : item.entries) {
            // Forces give their vertical component directly, spread loads their resultant.
            // Prescribed displacements weigh nothing.
            if (entry.type == LoadType::Force) {
                AddIfDownward(item.index, double{entry.As<NodalLoad>()[Dof::TZ]} * scale_.force);
            } else if (entry.type != LoadType::Displacement) {
                AddIfDownward(item.index, SpreadLoadResultant(entry, scale_).force.z);
            }
        }
    }

    template <typename Member>
    void AddSpanLoads(const Member& member, const LoadItem& item) {
        // Loads on an inactive member reach no node.
        if (!IsActive(member)) return;
        const SimpleSpan span = SimpleSpanOf(model_, member);
        std::array<Vec3, 2> ends;
        for (const LoadEntry& entry : item.entries) {
            if (entry.IsAlongMember()) AddTerm(span, entry, ends);
            if (entry.type != LoadType::Force) continue;
            // The end forces of a beam or a link are the first of those of a column.
            const auto& forces = entry.As<ColumnEndLoad>();
            ends[kEnd1] += scale_.force * Vec3(forces.xz.q1, forces.yz.q1, -forces.n1);
            // End 2 is subtracted, because the end forces of a member have opposite sign
            // conventions at its two ends.
            ends[kEnd2] -= scale_.force * Vec3(forces.xz.q2, forces.yz.q2, -forces.n2);
        }
        // The sign is tested after the sum over all entries, so an upward term in `ends` can
        // offset a downward one at the same end.
        for (int end : kBothEnds) AddIfDownward(span.nodes[end], span.axes.ToGlobal(ends[end]).z);
    }

    void AddTerm(const SimpleSpan& span, const LoadEntry& term, std::array<Vec3, 2>& ends) {
        const SpanLoad load = SpanLoad::OfTerm(term, span.length, scale_);
        if (!term.IsGlobalDirection()) return AddReactions(span, load, term.DirectionAxis(), 1, ends);
        // A global horizontal load has no vertical part.
        if (term.direction != 'Z') return;
        if (term.type != LoadType::Point) {
            // A vertical load is split along the local axes, so that each part meets the rigid
            // zones of its own axis. ToGlobal later joins the parts again.
            for (int axis = 0; axis < 3; ++axis) AddReactions(span, load, axis, span.axes[axis].z, ends);
            return;
        }
        // Vertical point loads skip the local axes and the rigid zones. On a length of 6, a force
        // at 2 gives two thirds to end 1 and one third to end 2. Each force is tested for its
        // direction by itself.
        for (const auto& [at, force] : load.forces) {
            AddIfDownward(span.nodes[kEnd1], force * (1 - at / span.length));
            AddIfDownward(span.nodes[kEnd2], force * at / span.length);
        }
    }

    // The wall is taken by value because its rigid zones are turned into ratios, which
    // WallCornerLoads expects; the model keeps its lengths.
    void AddWallEndForces(WallRecord wall, const LoadItem& item) {
        const LoadEntry* entry = item.FindEntry(LoadType::Force);
        if (!entry || !IsActive(wall)) return;
        RigidZonesToRatios(wall);
        const auto& [nb, nt, mb, qb, mt, qt] = entry->As<WallEndLoad>();
        // Only the length part of the moments is converted before the call. The force part is
        // common to all six values and is applied to the corner loads at the end.
        const float toMoment = scale_.length;
        const auto loads = WallCornerLoads(model_, wall, {nb, nt, mb * toMoment, qb, mt * toMoment, qt});
        for (int corner = 0; corner < 4; ++corner) AddIfDownward(wall.nodes[corner], loads[corner].z * scale_.force);
    }

    void AddFloorLoad(const LoadItem& item) {
        // One floor item can cover several panels, each with its own spans and corner shares.
        for (const PanelCorners& corners : PanelsOfItem(index_, item)) {
            const FloorPanel panel(item, scale_, PanelSpans(model_, corners));
            if (!panel.IsLoaded()) continue;
            for (int corner = 0; corner < 4; ++corner) {
                // The lever share differs from corner to corner, while the weight of the sub-beams
                // is divided equally among the four.
                AddWeight(corners[corner], -panel.LeverShare(corner) - panel.SubBeamWeight() / 4);
            }
        }
    }

    Model& model_;
    const StructureIndex& index_;
    UnitScale scale_;
    double weightFactor_;
};

}  // namespace

void CollectNodeWeights(Model& model, const StructureIndex& index) {
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        const auto& block = model.loads.blocks[slot];
        // Empty slots and load cases with a factor of 0 take no part, not even with their
        // selfweight.
        if (!block || block->head.weightFactor == 0) continue;
        // Units and weight factor belong to the block, so each block needs a collector of its own.
        NodeWeightCollector collector(model, index, block->head);
        for (const LoadItem& item : block->items) collector.AddItem(item);
        // Selfweight is not among the items; the block only carries a flag for it.
        if (block->head.blockFlags.Has(LoadBlockFlag::Selfweight)) {
            ForEachSelfweightShare(model, [&](int node, double weight) { collector.AddWeight(node, weight); });
        }
    }
}

}  // namespace kovra::kv1
