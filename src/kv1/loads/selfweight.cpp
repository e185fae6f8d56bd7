/*
 * Turns the sections, lengths and flags of the members into weights for two uses, which share the
 * unit weights and the treatment of walls, shear elements and panels. As a load, beams, columns
 * and links normally carry their weight spread along them, and switched-off members are left out.
 * As node weights, each share is lumped at a node, and switched-off members count. The two uses
 * read the rigid zones in different forms and take different lengths for columns and links, so a
 * change to one does not carry over to the other.
 */
#include "kv1/loads/selfweight.h"

#include <unordered_map>

#include "kv1/loads/line_member_load.h"
#include "shared/section/section_analysis.h"

namespace kovra::kv1 {
namespace {

/// The weights per length of the sections.
class UnitWeights {
public:
    // Members refer to a section by its offset in the block, not by its index, so the offsets are
    // rebuilt by adding up the lengths in stored order. The order of the sections therefore
    // matters.
    explicit UnitWeights(const SectionDataBlock& block) {
        std::int32_t offset = kFirstSectionOffset;
        for (const Section& section : block.sections) {
            // Only a pointer is kept: the block must outlive this object and its sections must
            // stay in place.
            sections_[offset] = &section;
            offset += section.Length();
        }
    }

    // An offset at which no section starts throws std::out_of_range, so callers deal with 0 first.
    const Section& SectionAt(std::int32_t offset) const { return *sections_.at(offset); }
    /// 0 without a section.
    double Of(std::int32_t offset) const { return offset == 0 ? 0 : SectionAt(offset).unitWeight; }
    /// The mean over the two ends and the middle.
    double Of(const std::array<std::int32_t, 3>& offsets) const {
        if (offsets[kSectionEnd1] == 0) return 0;
        double sum = 0;
        // A missing middle or second end borrows the section of end 1: unit weights of 6, none and
        // 9 give (6 + 6 + 9) / 3 = 7.
        for (std::int32_t offset : offsets) sum += Of(offset != 0 ? offset : offsets[kSectionEnd1]);
        return sum / 3;
    }

private:
    std::unordered_map<std::int32_t, const Section*> sections_;
};

// Being switched off is not tested here, because the load and the node weights treat it
// differently.
template <MemberRecord Member>
bool HasWeight(const Member& member) {
    if constexpr (MemberOfKind<Member, BeamRecord>) {
        return !IsFaulty(member) && !member.extraFlags.Has(BeamExtraFlag::NoSelfWeight);
    } else {
        return !IsFaulty(member) && !OptionFlags(member).Has(OptionFlag<Member>::NoSelfWeight);
    }
}

double WeighedLength(const BeamRecord& beam) {
    return beam.extraFlags.Has(BeamExtraFlag::ClearSpanWeight) ? beam.clearLength : beam.length;
}

double WeightOf(const WallRecord& wall, const UnitWeights& weights) {
    const double height = wall.flags.Has(WallFlag::ClearSpanWeight) ? wall.clearHeight : wall.height;
    const auto [openingWidth, openingHeight] = wall.perforation;
    double opening = 0;
    // Without a middle section there is no ratio to work out, and the wall counts as solid.
    if (openingWidth != 0 && wall.sections[kSectionMiddle] != 0) {
        opening =
            MultiSpringStiffnessRatio(weights.SectionAt(wall.sections[kSectionMiddle]), openingWidth) * openingHeight;
    }
    // The opening is taken off as a height without weight: a height of 3, a ratio of 0.5 and an
    // opening 1.2 high leave 3 - 0.6 = 2.4. The lower limit of 0 keeps the weight from turning
    // negative.
    return weights.Of(wall.sections) * std::max(height - opening, 0.0);
}

/// The sections of the two pairs describe the same plate.
double WeightOf(const ShearElementRecord& element, const UnitWeights& weights) {
    const auto [x, z] = element.sections;
    // Each pair alone gives the whole weight, so two are averaged: 2 * 3 from x and 1.5 * 4 from z
    // give (6 + 6) / 2 = 6. With one pair missing, its term is 0 and the other counts in full.
    return (weights.Of(x) * element.height + weights.Of(z) * element.length) / (x != 0 && z != 0 ? 2 : 1);
}

/// The members whose weight always goes straight to their nodes.
void ForEachLumpedShare(const Model& model, const UnitWeights& weights, bool withSwitchedOff,
                        const std::function<void(int, double)>& add) {
    const auto counts = [&](const auto& member) {
        return HasWeight(member) && (withSwitchedOff || !IsSwitchedOff(member));
    };
    const auto shareOut = [&](const auto& members) {
        for (const auto& member : members) {
            if (!counts(member)) continue;
            for (int node : member.nodes) add(node, WeightOf(member, weights) / 4);
        }
    };
    shareOut(model.walls);
    shareOut(model.shearElements);
    for (const PanelRecord& panel : model.panels) {
        // A panel has a single node, which takes the weight undivided.
        if (counts(panel)) add(panel.node, weights.Of(panel.section) * panel.size[2]);
    }
}

/// A member that joins the structure only after the initial load cannot carry its weight: the nodes do.
template <MemberRecord Member>
void AddLineWeight(const Model& model, const Member& member, int index, double unitWeight, LeverSpan span,
                   LoadVector& vector) {
    if (unitWeight == 0 || !HasWeight(member) || IsSwitchedOff(member)) return;
    // This must come before the line load is built, or the member would carry the weight itself.
    // Each node gets half, wherever the span lies on the member.
    if (SkipsInitialLoad(member)) {
        for (int node : member.nodes) {
            vector.AddNodeForces(LoadPart::Both, node, NodeForce::Vertical(-unitWeight * span.length / 2));
        }
        return;
    }
    LineMemberLoad load(DescribeLineMember(model, KindOf(member), index));
    load.AddVertical({.forces = {}, .pieces = {{span.start, span.start + span.length, -unitWeight, -unitWeight}}});
    load.Finish(vector);
}

}  // namespace

void AddSelfweightLoad(const Model& model, LoadVector& vector) {
    const UnitWeights weights(model.sectionData);
    for (int index = 0; const BeamRecord& beam : model.beams) {
        const bool clearSpan = beam.extraFlags.Has(BeamExtraFlag::ClearSpanWeight);
        // The rigid zone is a ratio to the clear length here: 0.1 on a clear length of 5 starts
        // the weight at 0.5 and ends it at 5.5.
        const LeverSpan span{clearSpan ? double{beam.rigidZones[kEnd1]} * beam.clearLength : 0, WeighedLength(beam)};
        // The index advances even for a beam that adds nothing, which keeps it equal to the
        // position in the model.
        AddLineWeight(model, beam, index++, weights.Of(beam.sections), span, vector);
    }
    for (int index = 0; const ColumnRecord& column : model.columns) {
        AddLineWeight(model, column, index++, weights.Of(column.sections), {0, column.length}, vector);
    }
    for (int index = 0; const LinkRecord& link : model.links) {
        AddLineWeight(model, link, index++, weights.Of(link.section), {0, link.clearLength}, vector);
    }
    ForEachLumpedShare(model, weights, false, [&](int node, double weight) {
        vector.AddNodeForces(LoadPart::Both, node, NodeForce::Vertical(-weight));
    });
}

void ForEachSelfweightShare(const Model& model, const std::function<void(int, double)>& add) {
    const UnitWeights weights(model.sectionData);
    for (const BeamRecord& beam : model.beams) {
        if (!HasWeight(beam)) continue;
        for (int node : beam.nodes) add(node, weights.Of(beam.sections) * WeighedLength(beam) / 2);
    }
    for (const ColumnRecord& column : model.columns) {
        if (!HasWeight(column) || !HasSection(column)) continue;
        for (int end : kBothEnds) {
            // The zones in the two vertical planes may differ, so their mean counts. Each end
            // weighs its zone with its own section, and the clear part uses the mean section:
            // zones of 0.3 and 0.5, a clear length of 3 and a unit weight of 10 throughout give 15
            // + 4 = 19 at that end.
            const double zone = (column.rigidZones[kPlaneX][end] + column.rigidZones[kPlaneY][end]) / 2.0;
            const double inZone = zone * weights.Of(column.sections[end == kEnd1 ? kSectionEnd1 : kSectionEnd2]);
            add(column.nodes[end], weights.Of(column.sections) * column.meanClearLength / 2 + inZone);
        }
    }
    for (const LinkRecord& link : model.links) {
        if (!HasWeight(link)) continue;
        // The zones are added as lengths; ratios would give a wrong sum.
        const double length = double{link.clearLength} + link.rigidZones[kEnd1] + link.rigidZones[kEnd2];
        for (int node : link.nodes) add(node, weights.Of(link.section) * length / 2);
    }
    ForEachLumpedShare(model, weights, true, add);
}

}  // namespace kovra::kv1
