/*
 * Checks that structural members edited or added through the dialog drafts come back from KV1 with
 * the values that the saved source data states. An edit test hands over a set of callbacks: count
 * the records, commit a draft untouched, commit a draft with a known edit, and compare the edited
 * model with the one read back. The comparison first looks for the edit in the edited model, so
 * that two models that both lack it cannot pass, and then goes through the record field by field.
 * Sections and HDs are compared by name, each looked up in its own model, and chosen flags are
 * masked on both sides. The tests that add a member reuse the same ExpectSameRecord overloads,
 * picked by record type.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "kv1/run/sample_sources.h"

#include "main/elements/beam_draft.h"
#include "main/elements/cable_draft.h"
#include "main/elements/column_draft.h"
#include "main/elements/damper_draft.h"
#include "main/elements/isolator_draft.h"
#include "main/elements/link_draft.h"
#include "main/elements/panel_draft.h"
#include "main/elements/shear_element_draft.h"
#include "main/elements/spring_draft.h"
#include "main/elements/toggle_draft.h"
#include "main/elements/wall_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;

// Turns a section offset into a name, so that two models can be compared even where the same
// section sits at different offsets. Offset 0 and an offset that IndexAt does not resolve both
// give an empty string, so two such references count as equal.
std::string SectionName(const Model& model, std::int32_t offset) {
    // An offset of 0 stands for no section and is not passed to IndexAt.
    const auto index = offset != 0 ? model.sectionData.IndexAt(offset) : std::nullopt;
    return index ? model.sectionData.sections[*index].name.Text() : std::string();
}

// The same idea for an HD reference: the index is only meaningful in its own model, so the name is
// what gets compared. A reference holding kNoHd gives an empty string, which keeps kNoHd from
// reaching At.
std::string HdName(const Model& model, const ComponentRef& ref) {
    return ref.hd != kNoHd ? model.hdTable.At(ref.hd).name.Text() : std::string();
}

/// The name of the HD, where it is one that the preparation builds for a wall from its section ("Ub-W1", "Ut-W1",
/// "Us-W1"), with the wall left out: a new wall holds the built HDs of the wall that it was copied from until the
/// preparation builds its own.
std::string WallHdName(const Model& model, const ComponentRef& ref) {
    std::string name = HdName(model, ref);
    // The length test comes first and keeps the character accesses in range. "Ub-W1" has 5
    // characters, starts with U, has b from the set "bts" and then a dash, so it counts as built;
    // a name such as "U2" fails on length alone.
    const bool built = name.size() > 4 && name[0] == 'U' && name[2] == '-' &&
                       std::string_view("bts").find(name[1]) != std::string_view::npos;
    // Keeps only the prefix: "Ub-W1" and "Ub-W901" both become "Ub-" and compare equal, while
    // "Ub-" and "Ut-" still differ, so bending HDs mixed up with others of another letter are
    // still noticed.
    if (built) name.resize(3);
    return name;
}

/// What the source data file states of a member, which KV1 reads back.
template <typename Member>
void ExpectSameInput(const Model& edited, const Model& readBack, const Member& a, const Member& b) {
    // EXPECT is used rather than ASSERT, so one run reports all the fields that differ, not just
    // the first.
    EXPECT_EQ(a.name.View(), b.name.View());
    // The automatic number is compared besides the visible text, as two names can show the same
    // text and still differ in it.
    EXPECT_EQ(a.name.AutomaticNumber(), b.name.AutomaticNumber());
    EXPECT_EQ(a.nodes, b.nodes);
    // The bound comes from a and also indexes b, so both records must hold the same number of
    // section slots.
    for (std::size_t k = 0; k < a.sections.size(); ++k) {
        EXPECT_EQ(SectionName(edited, a.sections[k]), SectionName(readBack, b.sections[k]));
    }
    // EXPECT_FLOAT_EQ allows 4 units in the last place, which absorbs the rounding of writing a
    // float as text and reading it again, but not a real change of value.
    EXPECT_FLOAT_EQ(a.dampingRatio, b.dampingRatio);
    EXPECT_FLOAT_EQ(a.dampingCoeff, b.dampingCoeff);
    // A shear span ratio of 0 is none given, for which the preparation takes its default.
    if (a.ssRatio != 0) {
        // Only a is asked whether a ratio was given. If a holds 0, b may hold whatever default was
        // filled in and is not looked at.
        EXPECT_FLOAT_EQ(a.ssRatio, b.ssRatio);
    }
    // The test is made at compile time, so one helper serves record types with and without a
    // length; for a type without it the comparison is not compiled at all.
    if constexpr (requires { a.length; }) {
        EXPECT_FLOAT_EQ(a.length, b.length);
    }
}

template <typename Draft>
ui::CommitResult OkUntouched(CKovraApp& app, std::int32_t index) {
    // Opens the record at index and commits it with no field touched and without setting changed,
    // the counterpart of pressing OK straight away. Works for any Draft built from the app and a
    // RecordOpening that has a matching Commit.
    return Draft(app, RecordOpening::Edit(index)).Commit(app.prompter);
}

/// The edit that both kinds take: a damping factor of 0.04.
template <typename Draft>
ui::CommitResult EditDamping(CKovraApp& app, std::int32_t index) {
    // Usable for drafts that have a field named dampingRatio. The value 0.04 is repeated in the
    // expectSame callbacks of the beam and column tests, so the two places must be altered
    // together.
    Draft draft(app, RecordOpening::Edit(index));
    draft.dampingRatio = 0.04F;
    // Marks the draft as edited by hand, since the line above writes the field directly; this is
    // the other thing that sets this commit apart from OkUntouched.
    draft.changed = true;
    return draft.Commit(app.prompter);
}

/// What the source data file states of a beam, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const BeamRecord& a, const BeamRecord& b) {
    // Flags left out on both sides, so a difference in these alone does not fail the test. A flag
    // added to BeamFlag is compared unless it is also listed here.
    constexpr Flags<BeamFlag> kDerived{BeamFlag::CarriesInitialAxialForce, BeamFlag::CorrectionPending,
                                       BeamFlag::WorkMark, BeamFlag::Faulty};
    ExpectSameInput(edited, readBack, a, b);
    EXPECT_EQ(a.flags.Without(kDerived), b.flags.Without(kDerived));
    EXPECT_EQ(a.extraFlags.Without(BeamExtraFlag::PDelta), b.extraFlags.Without(BeamExtraFlag::PDelta));
    for (int end : kBothEnds) {
        EXPECT_EQ(HdName(edited, a.flexural[end]), HdName(readBack, b.flexural[end]));
        // An absolute tolerance suits lengths that may be 0: 0 against 0.0000001 passes here,
        // whereas EXPECT_FLOAT_EQ measures in units of the last place and would reject it.
        EXPECT_NEAR(a.rigidZones[end], b.rigidZones[end], 1e-6);
    }
    EXPECT_EQ(HdName(edited, a.axial), HdName(readBack, b.axial));
}

TEST(ElementRoundTrip, Beams) {
    // The kind is described by data and callbacks only, so the steps of the round trip stay in one
    // shared function. OkUntouched and EditDamping are instantiated for BeamDraft and passed as
    // plain function pointers.
    CheckAreaRoundTrip(AreaKind{
        .name = "beam",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.beams.size()); },
        .okUntouched = OkUntouched<BeamDraft>,
        .edit = EditDamping<BeamDraft>,
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                // The same index is used in both models, so a beam must keep its place when the
                // file is read back. An index out of range makes at throw, which gtest reports as
                // a failure of this test.
                const BeamRecord& a = edited.beams.at(index);
                const BeamRecord& b = readBack.beams.at(index);
                // Checks the edited model on its own. Had the commit dropped the new value, both
                // models would still agree on the old one and the comparison below would pass.
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a column, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const ColumnRecord& a, const ColumnRecord& b) {
    // A longer list than for beams, as the failure states of a column are kept among its extra
    // flags. The ordinary flags are compared further down with nothing masked.
    constexpr Flags<ColumnExtraFlag> kDerived{ColumnExtraFlag::CarriesInitialAxialForce,
                                              ColumnExtraFlag::CorrectionPending,
                                              ColumnExtraFlag::PDelta,
                                              ColumnExtraFlag::Failed,
                                              ColumnExtraFlag::SectionsFailed,
                                              ColumnExtraFlag::ShearFailed,
                                              ColumnExtraFlag::WorkMark,
                                              ColumnExtraFlag::Faulty};
    ExpectSameInput(edited, readBack, a, b);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.extraFlags.Without(kDerived), b.extraFlags.Without(kDerived));
    for (int plane : kBothPlanes) {
        for (int end : kBothEnds) {
            EXPECT_NEAR(a.rigidZones[plane][end], b.rigidZones[plane][end], 1e-6);
            // The flexural HDs are compared only for a column that is not multi-spring; its rigid
            // zones are compared either way. Asking a alone is enough, because the flags were
            // compared whole above and a b that disagrees is already reported.
            if (!a.flags.Has(ColumnFlag::MultiSpring)) {
                // Flexural picks the HD by plane and end, so with two planes and two ends up to
                // four names are compared per column.
                EXPECT_EQ(HdName(edited, a.Flexural(plane, end)), HdName(readBack, b.Flexural(plane, end)));
            }
        }
    }
    EXPECT_EQ(HdName(edited, a.axial), HdName(readBack, b.axial));
    EXPECT_EQ(HdName(edited, a.torsion), HdName(readBack, b.torsion));
}

TEST(ElementRoundTrip, Columns) {
    CheckAreaRoundTrip(AreaKind{
        .name = "column",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.columns.size()); },
        .okUntouched = OkUntouched<ColumnDraft>,
        .edit = EditDamping<ColumnDraft>,
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const ColumnRecord& a = edited.columns.at(index);
                const ColumnRecord& b = readBack.columns.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a wall, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const WallRecord& a, const WallRecord& b) {
    ExpectSameInput(edited, readBack, a, b);
    // The same three flags have to be listed in both lines; leaving one out on one side would
    // compare a masked value with an unmasked one.
    EXPECT_EQ(a.flags.Without({WallFlag::PDelta, WallFlag::CorrectionPending, WallFlag::WorkMark}),
              b.flags.Without({WallFlag::PDelta, WallFlag::CorrectionPending, WallFlag::WorkMark}));
    EXPECT_FLOAT_EQ(a.height, b.height);
    EXPECT_FLOAT_EQ(a.clearHeight, b.clearHeight);
    EXPECT_EQ(a.midNodeCounts, b.midNodeCounts);
    for (int end : kBothEnds) {
        EXPECT_NEAR(a.rigidZones[end], b.rigidZones[end], 1e-6);
        // Compared relative to its size rather than with the fixed 1e-6 of the rigid zones, since
        // a fixed margin would mean little for a reciprocal that may itself be small.
        EXPECT_FLOAT_EQ(a.inverseWidths[end], b.inverseWidths[end]);
        // The end HDs are skipped for a multi-spring wall, as for columns, but the shear HD below
        // is compared for both sorts.
        if (!a.flags.Has(WallFlag::MultiSpring)) {
            // WallHdName rather than HdName, because a wall made from a template may still refer
            // to "Ub-W1" in the edited model while the model read back has "Ub-W901"; both shorten
            // to "Ub-".
            EXPECT_EQ(WallHdName(edited, a.flexural[end]), WallHdName(readBack, b.flexural[end]));
        }
    }
    EXPECT_EQ(WallHdName(edited, a.shear), WallHdName(readBack, b.shear));
}

TEST(ElementRoundTrip, Walls) {
    CheckAreaRoundTrip(AreaKind{
        .name = "wall",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.walls.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                // The same steps as OkUntouched, written out. The draft is a temporary that lives
                // until the end of the full expression, so it outlasts its own Commit.
                return WallDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                WallDraft draft(app, RecordOpening::Edit(index));
                draft.dampingRatio = 0.04F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const WallRecord& a = edited.walls.at(index);
                const WallRecord& b = readBack.walls.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a shearelement, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const ShearElementRecord& a,
                      const ShearElementRecord& b) {
    ExpectSameInput(edited, readBack, a, b);
    EXPECT_EQ(a.flags.Without({ShearElementFlag::PDelta, ShearElementFlag::WorkMark}),
              b.flags.Without({ShearElementFlag::PDelta, ShearElementFlag::WorkMark}));
    EXPECT_FLOAT_EQ(a.height, b.height);
    // KV1 puts the springs of a position not given in the middle.
    if (a.flags.Has(ShearElementFlag::SpringHeightGiven)) {
        // Only a is asked for the flag. It is not among the masked ones, so a b that lacks it has
        // already failed the flags comparison above.
        EXPECT_FLOAT_EQ(a.springHeight, b.springHeight);
    }
    if (a.flags.Has(ShearElementFlag::SpringDistanceGiven)) {
        EXPECT_FLOAT_EQ(a.springDistance, b.springDistance);
    }
    // Each pair has a shear HD and an axial HD, the first read from an array and the second
    // through the Axial accessor.
    for (int pair : kBothPairs) {
        EXPECT_EQ(HdName(edited, a.shear[pair]), HdName(readBack, b.shear[pair]));
        EXPECT_EQ(HdName(edited, a.Axial(pair)), HdName(readBack, b.Axial(pair)));
    }
}

TEST(ElementRoundTrip, ShearElements) {
    CheckAreaRoundTrip(AreaKind{
        .name = "shear element",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.shearElements.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return ShearElementDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                ShearElementDraft draft(app, RecordOpening::Edit(index));
                // The draft calls this dampingConstant, while the value is looked for in
                // dampingRatio of the record. The check in expectSame thereby also covers that
                // mapping.
                draft.dampingConstant = 0.04F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const ShearElementRecord& a = edited.shearElements.at(index);
                const ShearElementRecord& b = readBack.shearElements.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a link, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const LinkRecord& a, const LinkRecord& b) {
    // Does not go through ExpectSameInput, since a link refers to a single section rather than to
    // a list of them.
    EXPECT_EQ(a.name.View(), b.name.View());
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(SectionName(edited, a.section), SectionName(readBack, b.section));
    EXPECT_FLOAT_EQ(a.dampingCoeff, b.dampingCoeff);
    EXPECT_EQ(a.flags.Without({LinkFlag::PDelta, LinkFlag::WorkMark}),
              b.flags.Without({LinkFlag::PDelta, LinkFlag::WorkMark}));
    EXPECT_FLOAT_EQ(a.clearLength, b.clearLength);
    // Both ends are compared at once and with plain equality, unlike the rigid zones of beams,
    // columns and walls, which have a tolerance.
    EXPECT_EQ(a.rigidZones, b.rigidZones);
    EXPECT_EQ(HdName(edited, a.axial), HdName(readBack, b.axial));
}

TEST(ElementRoundTrip, Links) {
    CheckAreaRoundTrip(AreaKind{
        .name = "link",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.links.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return LinkDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                // The draft stays in scope until Commit has returned, and the edit is made between
                // opening and commit, the order that the other edit callbacks follow too.
                LinkDraft draft(app, RecordOpening::Edit(index));
                draft.dampingRatio = 0.04F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const LinkRecord& a = edited.links.at(index);
                const LinkRecord& b = readBack.links.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a panel, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const PanelRecord& a, const PanelRecord& b) {
    // A panel has no name to compare; the node it sits on is what identifies it.
    EXPECT_EQ(a.node, b.node);
    EXPECT_EQ(a.coordSystem, b.coordSystem);
    // Compared whole, with no flag masked, so a change in any flag of a panel shows up here.
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(SectionName(edited, a.section), SectionName(readBack, b.section));
    EXPECT_FLOAT_EQ(a.dampingCoeff, b.dampingCoeff);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.offset, b.offset);
    for (int plane : kBothPlanes) {
        EXPECT_EQ(HdName(edited, a.shear[plane]), HdName(readBack, b.shear[plane]));
    }
    // Looks past the panel to its node, because the node's dofWord has to agree as well. Each node
    // is taken from the model that its panel belongs to.
    EXPECT_EQ(edited.nodes.at(a.node).dofWord, readBack.nodes.at(b.node).dofWord);
}

TEST(ElementRoundTrip, Panels) {
    CheckAreaRoundTrip(AreaKind{
        .name = "panel",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.panels.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return PanelDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                PanelDraft draft(app, RecordOpening::Edit(index));
                draft.dampingRatio = 0.04F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const PanelRecord& a = edited.panels.at(index);
                const PanelRecord& b = readBack.panels.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a isolator, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const IsolatorRecord& a, const IsolatorRecord& b) {
    EXPECT_EQ(a.name.View(), b.name.View());
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(HdName(edited, a.axial), HdName(readBack, b.axial));
    EXPECT_EQ(HdName(edited, a.shear), HdName(readBack, b.shear));
    // Five flags are left out for isolators, more than for springs and dampers. Flags not in this
    // list have to come back as they were saved.
    constexpr Flags<IsolatorFlag> kDerived{IsolatorFlag::StrainDependent, IsolatorFlag::Sliding,
                                           IsolatorFlag::NeedsInitialPressure, IsolatorFlag::PDelta,
                                           IsolatorFlag::WorkMark};
    EXPECT_EQ(a.flags.Without(kDerived), b.flags.Without(kDerived));
    // Damping is kept separately for the axial and the shear direction, so dampingRatio is a
    // struct here and not a single number as in beams or springs.
    EXPECT_FLOAT_EQ(a.dampingRatio.axial, b.dampingRatio.axial);
    EXPECT_FLOAT_EQ(a.dampingRatio.shear, b.dampingRatio.shear);
    EXPECT_FLOAT_EQ(a.dampingCoeff.axial, b.dampingCoeff.axial);
    EXPECT_FLOAT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.rigidZones, b.rigidZones);
}

TEST(ElementRoundTrip, Isolators) {
    CheckAreaRoundTrip(AreaKind{
        .name = "isolator",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.isolators.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return IsolatorDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                IsolatorDraft draft(app, RecordOpening::Edit(index));
                // Scaled rather than set, so the new thickness differs from the old whatever a
                // model starts with, unless that is 0; a thickness of 10 becomes 15.
                draft.thickness *= 1.5F;
                // Has to be false for this edit: the numbers below are then expected in
                // dampingRatio of the record and not in dampingCoeff.
                draft.inCoefficient = false;
                draft.axialDamping = 0.04F;
                // Differs from the axial value on purpose of the check: if the two were swapped,
                // the axial ratio would be 0.03 and the test for 0.04 would fail.
                draft.lateralDamping = 0.03F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const IsolatorRecord& a = edited.isolators.at(index);
                const IsolatorRecord& b = readBack.isolators.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio.axial, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a spring, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const SpringRecord& a, const SpringRecord& b) {
    EXPECT_EQ(a.name.View(), b.name.View());
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(HdName(edited, a.spring), HdName(readBack, b.spring));
    constexpr Flags<DeviceFlag> kDerived{DeviceFlag::PDelta, DeviceFlag::WorkMark};
    EXPECT_EQ(a.flags.Without(kDerived), b.flags.Without(kDerived));
    EXPECT_FLOAT_EQ(a.dampingRatio, b.dampingRatio);
    EXPECT_FLOAT_EQ(a.dampingCoeff, b.dampingCoeff);
    // The end offsets and the coordinate system are read through elementData, not from the record
    // itself. Each record must be read through the elementData of its own model.
    const DeviceData dataA = edited.elementData.Read(a);
    const DeviceData dataB = readBack.elementData.Read(b);
    // Compared with plain equality, so an offset such as the 0.05 set by the edit must come back
    // as the same float.
    EXPECT_EQ(dataA.endOffsets.offsets, dataB.endOffsets.offsets);
    EXPECT_EQ(dataA.coordSystem, dataB.coordSystem);
}

TEST(ElementRoundTrip, Springs) {
    CheckAreaRoundTrip(AreaKind{
        .name = "spring",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.springs.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return SpringDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                SpringDraft draft(app, RecordOpening::Edit(index));
                // As for isolators, the damping below is meant as a ratio, and expectSame looks
                // for it in dampingRatio.
                draft.inCoefficient = false;
                draft.damping = 0.04F;
                // Only the third component is nonzero, so an offset that ended up in another
                // component or at the other end in just one of the models would show.
                draft.offsets[kEnd1] = {0, 0, 0.05F};
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const SpringRecord& a = edited.springs.at(index);
                const SpringRecord& b = readBack.springs.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a cable, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const CableRecord& a, const CableRecord& b) {
    EXPECT_EQ(a.name.View(), b.name.View());
    EXPECT_EQ(a.flags.Without(CableFlag::WorkMark), b.flags.Without(CableFlag::WorkMark));
    EXPECT_EQ(HdName(edited, a.axial), HdName(readBack, b.axial));
    EXPECT_FLOAT_EQ(a.dampingRatio, b.dampingRatio);
    EXPECT_FLOAT_EQ(a.dampingCoeff, b.dampingCoeff);
    EXPECT_FLOAT_EQ(a.length, b.length);
    // The nodes and coefficients of a cable are read through elementData, so a comparison of the
    // two records alone would miss a cable attached to other nodes.
    const CableData dataA = edited.elementData.Read(a);
    const CableData dataB = readBack.elementData.Read(b);
    EXPECT_EQ(dataA.nodes, dataB.nodes);
    EXPECT_EQ(dataA.coefficients, dataB.coefficients);
}

TEST(ElementRoundTrip, Cables) {
    CheckAreaRoundTrip(AreaKind{
        .name = "cable",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.cables.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return CableDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                CableDraft draft(app, RecordOpening::Edit(index));
                draft.dampingRatio = 0.04F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const CableRecord& a = edited.cables.at(index);
                const CableRecord& b = readBack.cables.at(index);
                EXPECT_FLOAT_EQ(a.dampingRatio, 0.04F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// What the source data file states of a toggle, as KV1 reads it back.
void ExpectSameRecord(const Model& edited, const Model& readBack, const ToggleRecord& a, const ToggleRecord& b) {
    EXPECT_EQ(a.name.View(), b.name.View());
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.flags.Without(ToggleFlag::PDelta), b.flags.Without(ToggleFlag::PDelta));
    // Four HD references of the toggle checked in one loop. The first entry spells out std::pair
    // and so fixes the element type for the braced entries after it. The pairs hold copies of the
    // references; the names are looked up in the two models in the body.
    for (const auto& [x, y] :
         {std::pair{a.dashpot, b.dashpot}, {a.spring, b.spring}, {a.arm1, b.arm1}, {a.joint, b.joint}}) {
        // A failure message shows x and y, so the HD names printed with it tell which of the pairs
        // differs.
        EXPECT_EQ(HdName(edited, x), HdName(readBack, y));
    }
    EXPECT_FLOAT_EQ(a.weight, b.weight);
    EXPECT_FLOAT_EQ(a.armLength, b.armLength);
    EXPECT_FLOAT_EQ(a.linkLength, b.linkLength);
    EXPECT_FLOAT_EQ(a.linkAngle, b.linkAngle);
    EXPECT_EQ(a.offsets, b.offsets);
    EXPECT_FLOAT_EQ(a.damperLength, b.damperLength);
}

TEST(ElementRoundTrip, Toggles) {
    CheckAreaRoundTrip(AreaKind{
        .name = "toggle",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.toggles.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return ToggleDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                ToggleDraft draft(app, RecordOpening::Edit(index));
                // selfWeight of the draft is weight in the record, which is where expectSame looks
                // for 2.5. A toggle is edited by weight and offset here, not by damping as most
                // other kinds are.
                draft.selfWeight = 2.5F;
                draft.offsets[0][2] = 0.1F;
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                const ToggleRecord& a = edited.toggles.at(index);
                const ToggleRecord& b = readBack.toggles.at(index);
                EXPECT_FLOAT_EQ(a.weight, 2.5F);
                ExpectSameRecord(edited, readBack, a, b);
            },
    });
}

/// The portal with a local system, HDs for dampers, and these dampers. The edit is tried on the last.
std::string PortalWithDampers(std::string_view dampers) {
    using kv1::test::With;
    // Builds the text in three steps, each on the result of the one before. Every step repeats its
    // anchor text in the replacement, so the anchor line stays in place and the portal must
    // contain it. The added HDs U3, U4 and U5 are the ones that the damper lines refer to.
    const std::string hds =
        With(kv1::test::kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\nU3 EL1 5000\nU4 EL1 8000\nU5 EL1 100\n");
    // LC2 is defined for the source whose damper gives its direction in a local system. The
    // section goes in front of the beams.
    const std::string systems =
        With(hds, "//beam\n", "//local coordinate\nLC2 origin (1 0 0) X(1 3 0) Z(1 0 5)\n//beam\n");
    // D1 is put before the dampers passed in, so these come last and the damper under test is
    // never the first in the model. The text passed in must end with a line break, or its last
    // line would run into the HD heading.
    return With(systems, "//HD\n", "//damper\nD1 N3-N4 TX C(U5) S(U4)\n" + std::string(dampers) + "//HD\n");
}

// A damper may take several records in a row, a head followed by its sub elements, so the
// comparison covers the whole run instead of a single record. The seven extra sources each add one
// D2 written in a different way: with sub elements, with angles, with a weight, on a single node,
// or in a local system.
TEST(ElementRoundTrip, Dampers) {
    constexpr Flags<DeviceFlag> kDerived{DeviceFlag::PDelta, DeviceFlag::WorkMark};
    // Walks back from any record of a damper to its head. If records 2 and 3 are sub elements of
    // the head at 1, an index of 3 gives 1. The test for index > 0 comes first and stops the walk
    // at the start of the list.
    const auto head = [](const Model& model, std::int32_t index) {
        while (index > 0 && model.dampers.at(index).IsSubElement()) --index;
        return index;
    };
    CheckAreaRoundTrip(AreaKind{
        .name = "damper",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.dampers.size()); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t index) {
                return DamperDraft(app, RecordOpening::Edit(index)).Commit(app.prompter);
            },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                DamperDraft draft(app, RecordOpening::Edit(index));
                draft.factor = 1.5F;
                draft.offsets[kEnd1] = {0, 0, 0.05F};
                draft.changed = true;
                return draft.Commit(app.prompter);
            },
        .expectSame =
            [&](const Model& edited, const Model& readBack, std::int32_t index) {
                // index may point at a sub element, while the factor and the offsets are checked
                // on the head.
                const std::int32_t first = head(edited, index);
                // A failed ASSERT leaves this callback at once. The sizes have to agree before the
                // same positions are read from both lists.
                ASSERT_EQ(edited.dampers.size(), readBack.dampers.size());
                const DamperRecord& a = edited.dampers.at(first);
                const DamperRecord& b = readBack.dampers.at(first);
                EXPECT_FLOAT_EQ(a.factor, 1.5F);
                EXPECT_FLOAT_EQ(a.factor, b.factor);
                // Settles the length of the run before the loop, which uses the count of a for
                // both models.
                ASSERT_EQ(a.RecordCount(), b.RecordCount());
                // With the head at 1 and a count of 3, this visits records 1, 2 and 3. The index
                // is added to each message, since the fields of several records are checked by the
                // same lines.
                for (std::int32_t k = first; k < first + a.RecordCount(); ++k) {
                    const DamperRecord& x = edited.dampers.at(k);
                    const DamperRecord& y = readBack.dampers.at(k);
                    // ASSERT, because the type decides below which fields are compared; with
                    // differing types those results would say nothing.
                    ASSERT_EQ(x.Type(), y.Type()) << k;
                    EXPECT_EQ(x.name.View(), y.name.View()) << k;
                    EXPECT_EQ(x.nodes, y.nodes) << k;
                    EXPECT_EQ(x.flags.Without(kDerived), y.flags.Without(kDerived)) << k;
                    EXPECT_EQ(HdName(edited, x.spring), HdName(readBack, y.spring)) << k;
                    // True only for the head of a composite or multi-direction damper. Such a
                    // record is compared by its number of sub elements and the others by their
                    // dashpot HD, so SubCount is not asked of a record without one.
                    const bool counts = !x.IsSubElement() &&
                                        (x.Type() == DamperType::Composite || x.Type() == DamperType::MultiDirection);
                    if (counts) {
                        EXPECT_EQ(x.SubCount(), y.SubCount()) << k;
                    } else {
                        EXPECT_EQ(HdName(edited, x.dashpot), HdName(readBack, y.dashpot)) << k;
                    }
                    // The margin is relative to the mass read back: for a mass of 2 it is 0.00002.
                    // For a mass of 0 it is 0 as well, so x must then be exactly 0.
                    EXPECT_NEAR(x.mass, y.mass, 1e-5 * std::abs(y.mass)) << k;
                }
                // Read for the head only, as the offsets and directions are checked once for the
                // damper as a whole.
                const DeviceData dataA = edited.elementData.Read(a);
                const DeviceData dataB = readBack.elementData.Read(b);
                EXPECT_EQ(dataA.endOffsets.offsets, dataB.endOffsets.offsets);
                EXPECT_EQ(dataA.coordSystem, dataB.coordSystem);
                for (int axis = 0; axis < 3; ++axis) {
                    // Direction vectors are compared component by component with a small margin,
                    // as plain equality would reject a difference in the last digits.
                    EXPECT_NEAR(dataA.direction[axis], dataB.direction[axis], 1e-6);
                    EXPECT_NEAR(dataA.acrossLine.direction[axis], dataB.acrossLine.direction[axis], 1e-6);
                    EXPECT_NEAR(dataA.multiDirection.across[axis], dataB.multiDirection.across[axis], 1e-6);
                    EXPECT_NEAR(dataA.multiDirection.along[axis], dataB.multiDirection.along[axis], 1e-6);
                }
                EXPECT_NEAR(dataA.acrossLine.splitLength, dataB.acrossLine.splitLength, 1e-6);
            },
        .extraSources = {PortalWithDampers("D2 N3-N4 TX U3 C(U5) S(U4) C(U5 U4)\n"),
                         PortalWithDampers("D2 N1-N4 S(U4, 0) C(U5, 30) x(0 1 0)\n"),
                         PortalWithDampers("D2 N1-N4 S(U4, 15) x(0 1 0) /r0\n"),
                         PortalWithDampers("D2 N3 TX W=24.5 C(U5)\n"),
                         PortalWithDampers("D2 N1-N4 SN U5 x(0 1 0) SL=2\n"),
                         PortalWithDampers("D2 N1-N4 TN C(U5 U3)\n"), PortalWithDampers("D2 N3 -TY (LC2) U5 /o\n")},
    });
}

/// A new member typed into the dialog that the data table opens on Add (the last member as template) or on Insert
/// before the first: a name of its own, the rest as the template has it.
template <typename Draft>
test::AddedRecord AddMember(CKovraApp& app, std::int32_t count, bool insert, std::string name) {
    // With 3 members, Add opens a record at 3 with the member at 2 as template, and Insert opens
    // one at 0. Add needs a count of at least 1, since 0 would give a template index of -1; the
    // caller skips models without a member of the kind.
    Draft draft(app, insert ? RecordOpening::Insert(0) : RecordOpening::Add(count, count - 1));
    // Copied rather than moved, because name is still needed for the message below and for the
    // result.
    draft.name = name;
    // An empty text means that the name is accepted. A name that the model rejects is reported
    // here, before the commit is tried.
    EXPECT_EQ(draft.CheckName(), "") << name;
    draft.changed = true;
    // Findings of the check are kept.
    static_cast<test::ScriptedPrompter&>(app.prompter).answers = {ui::Answer::Yes};
    // The fields of the result are initialized in the order written, so Commit runs first. The
    // index is where the new record is expected: at the end for Add, which is the old count, and
    // at 0 for Insert.
    return {.result = draft.Commit(app.prompter), .index = insert ? 0 : count, .name = std::move(name)};
}

/// What the source data file states of a new member of any kind, which KV1 reads back.
template <typename Member>
void ExpectSameNewMember(const Model& edited, const Model& readBack, const Member& a, const Member& b) {
    // Every value that the file states of a member of the kind, as the edit of one compares them.
    if constexpr (requires { ExpectSameRecord(edited, readBack, a, b); }) {
        // Taken for the kinds that have an overload above. DamperRecord has none, so a damper gets
        // only the general checks that follow. An overload for a further kind has to be declared
        // before this template; otherwise the condition is just false and its fields are skipped
        // without a message.
        ExpectSameRecord(edited, readBack, a, b);
    }
    EXPECT_EQ(a.name.View(), b.name.View());
    // Kinds that do not hold their nodes in the record pass over this at compile time. The name of
    // the member is added to the message to tell the kinds apart.
    if constexpr (requires { a.nodes; }) {
        EXPECT_EQ(a.nodes, b.nodes) << a.name.View();
    }
    if constexpr (requires { a.sections; }) {
        for (std::size_t k = 0; k < a.sections.size(); ++k) {
            EXPECT_EQ(SectionName(edited, a.sections[k]), SectionName(readBack, b.sections[k])) << a.name.View();
        }
    }
    // The cast filters out records whose dampingRatio is not a single number. For an isolator it
    // is a struct of axial and shear, which its own ExpectSameRecord compares.
    if constexpr (requires { static_cast<float>(a.dampingRatio); }) {
        EXPECT_FLOAT_EQ(a.dampingRatio, b.dampingRatio) << a.name.View();
    }
}

/// The property of a new member of a kind, on every model that has a member of it to start from.
template <typename Draft, typename Member>
void CheckNewMember(std::string kind, std::vector<Member> DataBlock::*members, std::string name) {
    // The pointer to member selects the list of the kind and lets the compiler deduce Member, so a
    // caller names only the draft type. The lists are declared in DataBlock, which is why the
    // parameter is a pointer to a member of that class although callers write Model.
    const auto count = [members](const Model& model) { return static_cast<std::int32_t>((model.*members).size()); };
    // Makes the callback for Add or for Insert. Everything is captured by value, because the inner
    // lambda outlives the call that made it and a reference to insert would dangle.
    const auto add = [count, name](bool insert) {
        return [count, name, insert](CKovraApp& app) {
            // The count is taken when the callback runs, from the model as it is just before the
            // new member is committed.
            return AddMember<Draft>(app, count(app.store.model), insert, name);
        };
    };
    // No okUntouched or edit is given, as adding takes their place. addsToModel leaves out models
    // without a member of the kind, where Add would have nothing to use as template.
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new " + kind,
        .count = count,
        .expectSame =
            [members, name](const Model& edited, const Model& readBack, std::int32_t index) {
                // Catches a member lost or doubled on the way, which a search for the new name
                // alone would not notice.
                ASSERT_EQ((edited.*members).size(), (readBack.*members).size());
                const Member& a = (edited.*members).at(index);
                // Makes sure that index really points at the new member. Otherwise an old member
                // could be compared with the new one read back.
                ASSERT_EQ(a.name.View(), name);
                // KV1 keeps the order of the file, in which a member of a frame may stand elsewhere.
                const auto b = std::ranges::find(readBack.*members, std::string_view(name),
                                                 [](const Member& m) { return m.name.View(); });
                // Must stop here if the name was not found, since the next line dereferences b.
                ASSERT_NE(b, (readBack.*members).end()) << name;
                ExpectSameNewMember(edited, readBack, a, *b);
            },
        .adds = {{"Add", add(false)}, {"Insert", add(true)}},
        .addsToModel = [count](const Model& model) { return count(model) > 0; },
    });
}

// A new member of each kind, typed into the dialog that Add or Insert opens, is one more member, saved as its own
// line, and read back by KV1 as typed.
TEST(ElementRoundTrip, NewMembers) {
    // The template argument names the draft and the list decides the record type. Each name must
    // be one that CheckName accepts in all the models tried, and it must be unique there, as the
    // member read back is searched for by name and the first match is taken.
    CheckNewMember<BeamDraft>("beam", &Model::beams, "B901");
    CheckNewMember<ColumnDraft>("column", &Model::columns, "C901");
    CheckNewMember<WallDraft>("wall", &Model::walls, "W901");
    CheckNewMember<ShearElementDraft>("shear element", &Model::shearElements, "SE901");
    CheckNewMember<LinkDraft>("link", &Model::links, "L901");
    CheckNewMember<CableDraft>("cable", &Model::cables, "A901");
    CheckNewMember<SpringDraft>("spring", &Model::springs, "SP901");
    CheckNewMember<IsolatorDraft>("isolator", &Model::isolators, "I901");
    CheckNewMember<DamperDraft>("damper", &Model::dampers, "D901");
    CheckNewMember<ToggleDraft>("toggle", &Model::toggles, "T901");
}

/// A new joint panel, on the first node that has none, the last panel as template.
test::AddedRecord AddPanel(CKovraApp& app) {
    // Taken before the draft is made: it is the index that the new panel will have, and count - 1
    // is the template, so the model needs at least one panel.
    const auto count = static_cast<std::int32_t>(app.store.model.panels.size());
    PanelDraft draft(app, RecordOpening::Add(count, count - 1));
    // Entry 0 is the first node on offer. The panel of the template sits on a node of its own, so
    // the new one has to be given another.
    draft.ChooseNode(0);
    // Stands in for the name in the result, since a panel has none. The list must not be empty,
    // which the condition on the models in the NewPanel test provides for.
    const std::string node = draft.NodeEntries().front();
    draft.changed = true;
    static_cast<test::ScriptedPrompter&>(app.prompter).answers = {ui::Answer::Yes};
    return {.result = draft.Commit(app.prompter), .index = count, .name = node, .ofOneItem = true};
}

// A new joint panel is one more panel, saved as its own line, and read back by KV1 at its node.
TEST(ElementRoundTrip, NewPanel) {
    // Panels have a test of their own, as they are found by node instead of by name. A model takes
    // part if it has a panel to serve as template and fewer panels than structural nodes: 3 panels
    // on 4 nodes qualify, 4 on 4 do not.
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new panel",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.panels.size()); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                ASSERT_EQ(edited.panels.size(), readBack.panels.size());
                const PanelRecord& a = edited.panels.at(index);
                // Searches by node, so the new panel may stand at another position in the model
                // read back. This relies on a node having no more than one panel.
                const auto b = std::ranges::find(readBack.panels, a.node, &PanelRecord::node);
                // As for the other kinds, the test has to leave here if nothing was found, because
                // b is dereferenced next.
                ASSERT_NE(b, readBack.panels.end());
                ExpectSameRecord(edited, readBack, a, *b);
                EXPECT_EQ(SectionName(edited, a.section), SectionName(readBack, b->section));
                EXPECT_EQ(a.flags, b->flags);
                EXPECT_EQ(a.size, b->size);
                for (int plane : kBothPlanes) {
                    EXPECT_EQ(HdName(edited, a.shear[plane]), HdName(readBack, b->shear[plane]));
                }
            },
        .adds = {{"Add", AddPanel}},
        .addsToModel =
            [](const Model& model) {
                // A node without a panel to put one on.
                return !model.panels.empty() &&
                       model.panels.size() < static_cast<std::size_t>(model.header.structuralNodeCount);
            },
    });
}

}  // namespace
}  // namespace kovra::app
