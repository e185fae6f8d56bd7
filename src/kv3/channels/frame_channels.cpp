// The channels of beams, columns, walls, shear elements and joint panels.

#include "formats/hd/multi_spring_record.h"
#include "formats/results/element_rows.h"
#include "kv3/channels/member_channels.h"
#include "shared/text/quotient.h"

namespace kovra::kv3 {
namespace {

using Field = DescriptorField;
using enum OutputOption;

/// The springs at the bottom of columns and walls are shown negated, as in the text results report.
constexpr SpringStyle kBottomSpring{.sign = -1};

/// The state of a shear spring holds its displacement over the square of the member's clear length.
SpringStyle ShearSpring(float clearLength, SpringLabels labels = SpringStyle{}.labels) {
    // With a clear length of 3 the scale is 9, and a state deformation of 0.02 is shown as 0.18.
    // The force is not scaled.
    return {.labels = labels, .deformationScale = clearLength * clearLength};
}

template <MemberRecord Member>
void AddStrainEnergy(MemberChannels& list, const Member& member, std::string_view label = "energy",
                     Field field = Field::MemberEnergy) {
    if (!list.output.Has(MemberEnergy)) return;
    // In text form this channel moves to the front of the item and takes its "strain" title along.
    // The member is held by reference, so it must outlive the item.
    list.Mark(field).Group("strain").AddLeading(label, [&member] { return static_cast<float>(member.step.energy); });
}

/// `value(i)` is that of the i-th label.
void AddSeries(MemberChannels& list, std::span<const std::string_view> labels, auto value) {
    // Each channel has its own copy of `value` and `i`. Whatever `value` itself refers to must
    // still exist when the rows are made, so callers let it capture records and not their own
    // locals.
    for (std::size_t i = 0; i < labels.size(); ++i) list.Add(labels[i], [=] { return static_cast<float>(value(i)); });
}

// Multi-spring sections.

std::string SectionTitle(int end, std::string_view part) {
    return (end == kEnd1 ? "MS1 " : "MS2 ") + std::string(part);
}

/// A value that `read(head, hd)` takes from a section and its HD.
Channel::Source FromSection(const MemberChannels& list, const ComponentRef& section, auto read) {
    // The section reference is copied and the table is held by reference; the HD is looked up at
    // each reading. A section without an HD gives 0 before the table is touched.
    return list.From<SectionHead>(section.state, [&table = list.model.hdTable, section, read](const SectionHead& head) {
        return section.hd == kNoHd ? 0.0F : read(head, MultiSpringAt(table.Data(), section.hd).head);
    });
}

Channel::Source Current(const MemberChannels& list, const ComponentRef& section, Tracked SectionHead::*quantity) {
    return list.From<SectionHead>(section.state,
                                  [quantity](const SectionHead& head) { return (head.*quantity).value; });
}

/// In the place of a ductility stands the force over the capacity on its side.
void AddSectionAxial(MemberChannels& list, const ComponentRef& section, int end) {
    // Force, strain and ratio pass through AddChosen, so the ratio is shown under the Ductility
    // option and with the default label of a ductility.
    list.Group(SectionTitle(end, "axial"))
        .AddChosen(SpringStyle{}.labels, Current(list, section, &SectionHead::axialForce),
                   Current(list, section, &SectionHead::axialStrain),
                   FromSection(list, section, [](const SectionHead& head, const MultiSpringHead& hd) {
                       const float force = head.axialForce.value;
                       // The sign of the force picks the side. A force of 50 against a compressive
                       // capacity of 200 gives 0.25; a force of -30 with a tensile capacity of 60
                       // gives -30 / -60 = 0.5. Zero counts as compression.
                       return Quotient(force, force >= 0 ? hd.compressiveCapacity : -hd.tensileCapacity);
                   }));
}

// No ductility source is passed, so AddChosen adds at most two channels. The descriptor is given
// the options without Ductility to agree with that. The caller sets the title beforehand.
void AddSectionBending(MemberChannels& list, const ComponentRef& section, int plane, Field field) {
    const bool first = plane == kPlaneX;
    list.Describe(field, list.output.options.Without(Ductility))
        .AddChosen({"m", "r"}, Current(list, section, first ? &SectionHead::moment1 : &SectionHead::moment2),
                   Current(list, section, first ? &SectionHead::curvature1 : &SectionHead::curvature2));
}

float ColumnCurvature(const SectionHead& head) {
    // A section that bends in both planes uses the resultant of its curvatures. Otherwise the one
    // plane that bends supplies the value, and it keeps its sign.
    if (head.flags.Has(SectionFlag::Biaxial)) return head.resultantCurvature;
    return (head.flags.Has(SectionFlag::Bending1) ? head.curvature1 : head.curvature2).value;
}

float WallCurvature(const SectionHead& head) {
    return head.curvature1.value;
}

// Adds five channels under one title: the curvature over the yield curvature, the yielded share of
// the steel area, and three strain ratios. The way to choose the curvature is passed in, since a
// column may bend in either plane and a wall reads just the first.
void AddSectionDuctilities(MemberChannels& list, const ComponentRef& section, int end,
                           float (*curvature)(const SectionHead&)) {
    if (!list.output.Has(Ductility)) return;
    list.Mark(Field::SectionDuctilities).Group(SectionTitle(end, "ductility factor"));
    list.Add("um", list.From<SectionHead>(section.state, [curvature](const SectionHead& head) {
        return Quotient(curvature(head), head.yieldCurvature);
    }));
    list.Add("ra", FromSection(list, section, [](const SectionHead& head, const MultiSpringHead& hd) {
                 return Quotient(head.yieldedArea, hd.steelArea);
             }));
    constexpr std::array<std::string_view, 3> kLabels{"(-s)", "(+s)", "c"};
    // The ratios are restored from the section's state at each reading, and one of the three is
    // taken. The labels must stand in the order in which RestoredStrainRatios returns them.
    AddSeries(list, kLabels, [&memory = list.model.hdStates, section](std::size_t i) {
        return RestoredStrainRatios(RecordAt<SectionHead>(memory, section.state))[i];
    });
}

// Columns.

struct ColumnPlane {
    // The names and descriptor fields of one bending plane. The table is indexed by plane, and the
    // titles and fields in it by end. The span labels must follow the order of the step's
    // responses for that plane.
    std::array<std::string_view, 2> springTitles;
    std::array<Field, 2> endFields;
    std::string_view sectionTitle, shearTitle;
    Field shearField;
    std::string_view spanTitle;
    std::array<std::string_view, 4> spanLabels;
    Field spanField;
};

// clang-format off
constexpr std::array<ColumnPlane, 2> kColumnPlanes{{
    {{"My1", "My2"}, {Field::End1X, Field::End2X}, "my", "x-z shear", Field::ShearX,
     "x-z Q12 mid QM", {"Qx1", "Qx2", "Qxc", "Myc"}, Field::SpanForcesX},
    {{"Mx1", "Mx2"}, {Field::End1Y, Field::End2Y}, "mx", "y-z shear", Field::ShearY,
     "y-z Q12 mid QM", {"Qy1", "Qy2", "Qyc", "Mxc"}, Field::SpanForcesY},
}};
// clang-format on

void AddColumnSections(MemberChannels& list, const ColumnRecord& column) {
    for (int end : kBothEnds) {
        const ComponentRef& section = column.Section(end);
        // The channels of a section run axial, bending by plane, then ductilities, and the first
        // end is finished before the second begins.
        AddSectionAxial(list.Describe(Field::SectionAxial), section, end);
        for (int plane : kBothPlanes) {
            if (!column.HasFlexural(plane, end)) continue;
            // The title waits in the list until AddSectionBending adds its first channel; adding
            // to the descriptor does not use it up.
            list.Group(SectionTitle(end, kColumnPlanes[plane].sectionTitle));
            AddSectionBending(list, section, plane, kColumnPlanes[plane].endFields[end]);
        }
        AddSectionDuctilities(list, section, end, ColumnCurvature);
    }
    const ModelHeader& header = list.model.header;
    // The mark and the channel are added under one condition, so that the descriptor and the row
    // agree.
    if (list.form == OutputForm::Binary && header.IsMonotonic() && header.Has(DampingFlag::MsBondStress)) {
        // The extreme record has no stress difference: the column would keep that of the last step.
        list.Mark(Field::StressDifference).AddStepOnly({}, [&] {
            return static_cast<float>(column.step.stressDifference);
        });
    }
}

void AddColumnFlexuralSprings(MemberChannels& list, const ColumnRecord& column) {
    for (int end : kBothEnds) {
        for (int plane : kBothPlanes) {
            if (!column.HasFlexural(plane, end)) continue;
            // The sign of the first end turns force, deformation and ductility alike: a state
            // force of 12 is shown as -12. Both planes of one end come before the other end.
            list.Describe(kColumnPlanes[plane].endFields[end])
                .Group(kColumnPlanes[plane].springTitles[end])
                .AddSpring(column.Flexural(plane, end), end == kEnd1 ? kBottomSpring : SpringStyle{});
        }
    }
}

void AddColumnShear(MemberChannels& list, const ColumnRecord& column) {
    for (int plane : kBothPlanes) {
        // A shear spring in a plane that the column lacks would have no valid state to read, so
        // both tests come before anything is described.
        if (!column.flags.HasAny(ColumnFlag::Shear) || !column.HasPlane(plane)) continue;
        list.Describe(kColumnPlanes[plane].shearField).Group(kColumnPlanes[plane].shearTitle);
        // A biaxial ring serves both planes, and its deformation is multiplied by the clear length
        // once. A single shear spring takes the square: for a length of 3 the factors are 3 and 9.
        if (column.flags.Has(ColumnFlag::BiaxialShear)) {
            list.AddRingPlane(column.BiaxialShear(), plane, column.BiaxialSpringState(plane),
                              column.clearLength[plane]);
        } else {
            list.AddSpring(column.shear[plane], ShearSpring(column.clearLength[plane]));
        }
    }
}

/// An extraction file has both planes, whether the column bends in them or not.
void AddColumnSpanForces(MemberChannels& list, const ColumnRecord& column) {
    for (int plane : kBothPlanes) {
        // A column with one plane has four span channels in text form and eight in binary form.
        if (list.form == OutputForm::Text && !column.HasPlane(plane)) continue;
        const ColumnPlane& names = kColumnPlanes[plane];
        AddSeries(list.Mark(names.spanField).Group(names.spanTitle), names.spanLabels,
                  [&column, plane](std::size_t i) { return column.step.responses[plane][i]; });
    }
}

void AddWallSections(MemberChannels& list, const WallRecord& wall) {
    for (int end : kBothEnds) {
        const ComponentRef& section = wall.flexural[end];
        // The first end is described by the plain axial field and the second by the section field,
        // whereas a column uses the section field for both its ends.
        AddSectionAxial(list.Describe(end == kEnd1 ? Field::Axial : Field::SectionAxial), section, end);
        list.Group(SectionTitle(end, "flexural"));
        AddSectionBending(list, section, kPlaneX, end == kEnd1 ? Field::End1X : Field::End2X);
        AddSectionDuctilities(list, section, end, WallCurvature);
    }
}

int ChosenSection(const OutputDescriptor& output) {
    // Anything without the first section's option means the second end, so callers must first make
    // sure that the output is one of section springs.
    return output.Has(Section1Springs) ? kEnd1 : kEnd2;
}

// Names, fields and values for one pair of sides. `moments` must match `momentLabels` entry by
// entry: moment and rotation of one side, then of the other.
struct ShearPair {
    std::string_view shearTitle, axialTitle, momentTitle;
    Field shearField, axialField, momentField;
    std::array<std::string_view, 4> momentLabels;
    std::array<float ShearElementStepValues::*, 4> moments;
};

using Step = ShearElementStepValues;
// clang-format off
constexpr std::array<ShearPair, 2> kShearPairs{{
    {"shear x-dir", "axial z-dir", "base-top moment", Field::ShearOfPairX, Field::AxialOfPairX, Field::MomentsOfPairX,
     {"mb", "rb", "mt", "rt"}, {&Step::moment1X, &Step::rotation1X, &Step::moment2X, &Step::rotation2X}},
    {"shear z-dir", "axial x-dir", "left-right moment", Field::ShearOfPairZ, Field::AxialOfPairZ, Field::MomentsOfPairZ,
     {"ml", "rl", "mr", "rr"}, {&Step::moment1Z, &Step::rotation1Z, &Step::moment2Z, &Step::rotation2Z}},
}};
// clang-format on

}  // namespace

void ListChannels(MemberChannels& list, const BeamRecord& beam) {
    // The descriptor and the channels of a spring are added together or not at all. A beam has no
    // group titles for its springs; the labels tell them apart.
    const auto add = [&](BeamFlag flag, Field field, const ComponentRef& spring, const SpringStyle& style) {
        if (beam.flags.Has(flag)) list.Describe(field).AddSpring(spring, style);
    };
    add(BeamFlag::Torsion, Field::Torsion, beam.torsion, {{"Mj", "rj", "duj"}});
    add(BeamFlag::Axial, Field::Axial, beam.axial, {{"Fa", "da", "dua"}});
    add(BeamFlag::Flexural1, Field::BeamEnd1, beam.flexural[kEnd1], {{"M1", "r1", "du1"}});
    add(BeamFlag::Flexural2, Field::BeamEnd2, beam.flexural[kEnd2], {{"M2", "r2", "du2"}});
    add(BeamFlag::Shear, Field::BeamShear, beam.shear, ShearSpring(beam.clearLength, {"Qs", "ds", "dus"}));
    if (list.output.Has(SpanForces)) {
        constexpr std::array<std::string_view, 4> kLabels{"Q1", "Q2", "Qc", "Mc"};
        AddSeries(list.Mark(Field::BeamSpanForces), kLabels, [&beam](std::size_t i) { return beam.step.responses[i]; });
    }
    // Added last, the energy stays last in binary form and comes first in text form.
    AddStrainEnergy(list, beam, "e");
}

void ListChannels(MemberChannels& list, const ColumnRecord& column) {
    // This must be tested before the section springs, because ChosenSection would answer with the
    // second end. The springs of the ring lie in many directions, so they share the mean clear
    // length instead of that of one plane.
    if (list.output.Has(ShearSprings)) return list.AddRingSprings(column.BiaxialShear(), column.meanClearLength);
    if (list.output.IsSubSprings()) return list.AddSectionSprings(column.Section(ChosenSection(list.output)));

    if (column.flags.Has(ColumnFlag::Torsion)) list.Describe(Field::Torsion).Group("torsion").AddSpring(column.torsion);
    if (column.flags.Has(ColumnFlag::Axial)) list.Describe(Field::Axial).Group("axial").AddSpring(column.axial);
    // A multi-spring column takes its bending from its sections, and the flexural springs are
    // listed just for a column without them.
    if (column.flags.Has(ColumnFlag::MultiSpring)) {
        AddColumnSections(list, column);
    } else {
        AddColumnFlexuralSprings(list, column);
    }
    AddColumnShear(list, column);
    if (list.output.Has(SpanForces)) AddColumnSpanForces(list, column);
    AddStrainEnergy(list, column);
}

void ListChannels(MemberChannels& list, const WallRecord& wall) {
    if (list.output.IsSubSprings()) return list.AddSectionSprings(wall.flexural[ChosenSection(list.output)]);

    if (wall.flags.Has(WallFlag::MultiSpring)) {
        AddWallSections(list, wall);
    } else {
        list.Describe(Field::Axial).Group("axial").AddSpring(wall.axial);
        // A wall with a pinned base has no base spring to show, so its channels go from the axial
        // spring straight to the top one.
        if (!wall.flags.Has(WallFlag::BasePin)) {
            list.Describe(Field::End1X).Group("base M1").AddSpring(wall.flexural[kEnd1], kBottomSpring);
        }
        list.Describe(Field::End2X).Group("top M2").AddSpring(wall.flexural[kEnd2]);
    }
    // The shear and the span forces of a wall use the descriptor fields of the Y plane, while its
    // bending uses those of X.
    list.Describe(Field::ShearY).Group("shear Q").AddSpring(wall.shear, ShearSpring(wall.clearHeight));
    if (list.output.Has(SpanForces)) {
        constexpr std::array<std::string_view, 2> kLabels{"Qb", "Qt"};
        AddSeries(list.Mark(Field::SpanForcesY), kLabels, [&wall](std::size_t i) { return wall.step.responses[i]; });
    }
    AddStrainEnergy(list, wall);
}

void ListChannels(MemberChannels& list, const ShearElementRecord& element) {
    // The graphs draw the axial springs with the opposite sign.
    const SpringStyle axialStyle{.sign = list.form == OutputForm::Binary ? -1.0F : 1.0F};
    // The springs of both pairs come first and the moments follow in a loop of their own. With two
    // full pairs the order is shear, axial, shear, axial, moments, moments; a single loop would
    // mix them.
    for (int pair : kBothPairs) {
        const ShearPair& names = kShearPairs[pair];
        if (element.HasShear(pair))
            list.Describe(names.shearField).Group(names.shearTitle).AddSpring(element.shear[pair]);
        if (element.HasAxial(pair)) {
            list.Describe(names.axialField).Group(names.axialTitle).AddSpring(element.Axial(pair), axialStyle);
        }
    }
    // The option alone is not enough: the element must also be flagged as having member results,
    // or its side moments are left out.
    const bool withMoments = list.output.Has(SideMoments) && element.flags.Has(ShearElementFlag::MemberResults);
    for (int pair : kBothPairs) {
        if (!withMoments || !element.HasShear(pair)) continue;
        const ShearPair& names = kShearPairs[pair];
        AddSeries(list.Mark(names.momentField).Group(names.momentTitle), names.momentLabels,
                  [&element, &names](std::size_t i) { return element.step.*names.moments[i]; });
    }
    AddStrainEnergy(list, element, "energy", Field::ShearElementEnergy);
}

void ListChannels(MemberChannels& list, const PanelRecord& panel) {
    const auto add = [&](int plane, std::string_view title, SpringLabels labels, Field field, Field energyField) {
        const ComponentRef& spring = panel.shear[plane];
        // A plane without an HD has no spring, and leaves neither channels nor descriptor entries.
        if (spring.hd == kNoHd) return;
        list.Describe(field).Group(title).AddSpring(spring, {labels});
        if (!list.output.Has(MemberEnergy)) return;
        // With energy as the sole option, AddSpring adds no channel and still clears the title, so
        // it is set again. With force and energy the title already stands over the force, and the
        // energy continues that group.
        if (list.output.options == MemberEnergy) list.Group(title);
        list.Mark(energyField).Add("e", list.EnergyOf(spring.state));
    };
    add(kPlaneX, "x-z plane", {"my", "ry", "u"}, Field::PanelX, Field::PanelEnergyX);
    add(kPlaneY, "y-z plane", {"mx", "rx", "u"}, Field::PanelY, Field::PanelEnergyY);
}

}  // namespace kovra::kv3
