/*
 * Describes number fields of the element dialogs as entries that can be typed into and committed,
 * and hands them, model by model, to test::ProbeEntryLimits. Entries<Draft> gathers them: Add
 * turns a closure that reaches a field into a NumberEntry, and Range and Holds then amend the
 * entry added last, so they must follow it directly. The closures run only later, inside Probe,
 * and therefore capture their indices by value. Entries of two kinds of element are joined in one
 * list where the same model holds both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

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
#include "main_support/entry_limits.h"
#include "main_support/every_form_source.h"
#include "support/files.h"

// The limits of the number entries of the element dialogs, one model a family: just inside each limit a value is
// written, and KV1 reads it from the saved file as typed and without a word; just outside it is refused with a
// message. A field's range is that of its dialog, whose data exchange refuses a number beyond it.

namespace kovra::app {
namespace {

using test::DraftEntry;
using test::NumberEntry;
using test::TestApp;
using ui::CommitResult;

// The name serves twice, for the folder and for the file: "cable_slack" gives
// tests/verification/models/cable_slack/cable_slack.DAT. The view is made into a string because
// the two do not join with +.
std::string Verification(std::string_view name) {
    return test::SourcePath("tests/verification/models/" + std::string(name) + "/" + std::string(name) + ".DAT");
}

/// The entries of the first element of a dialog's kind.
template <class Draft>
class Entries {
public:
    // `kind` is the prefix of every label; `index` picks the record to be edited, by default the
    // first.
    explicit Entries(std::string kind, std::int32_t index = 0) : kind_(std::move(kind)), index_(index) {}

    // `field` returns a reference, so one closure serves both to read the value and to type it.
    // The label joins kind and field, as in "beam B1 damping ratio". `magnitudes` are extra values
    // for the probe, none by default.
    Entries& Add(std::string what, std::function<float&(Draft&)> field, std::vector<float> magnitudes = {}) {
        // A local copy for the lambda below: capturing index_ would capture `this`, and the
        // entries are copied out and could then refer to a collection that is gone.
        const std::int32_t index = index_;
        entries_.push_back(DraftEntry<Draft>(
            kind_ + " " + what,
            [index](CKovraApp& app) { return std::make_unique<Draft>(app, RecordOpening::Edit(index)); }, field,
            [](Draft& draft, TestApp& app) {
                // A number written through a plain reference leaves no trace in the draft, so the
                // flag is set by hand before the commit.
                draft.changed = true;
                return draft.Commit(app.user);
            },
            std::move(magnitudes)));
        return *this;
    }
    /// An entry shown empty until typed into.
    Entries& AddOptional(std::string what, std::function<std::optional<float>&(Draft&)> field) {
        // Reduces an optional field to the plain reference that Add expects.
        return Add(std::move(what), [field](Draft& d) -> float& {
            std::optional<float>& value = field(d);
            // An empty optional has no float to refer to, so it is given 0 first. Merely reaching
            // the field therefore fills it, even when the value is only read.
            if (!value) value = 0;
            return *value;
        });
    }
    /// The range of the last entry's field in the dialog.
    Entries& Range(float least, float most) {
        // Works on the newest entry, so at least one must have been added: back() on an empty
        // vector is undefined.
        entries_.back().range = std::pair{least, most};
        return *this;
    }
    /// The last entry's rule, by which the dialog holds a value typed as another.
    Entries& Holds(std::function<float(float)> held) {
        // Needed where the draft alters what is typed; the value read back is then to be compared
        // with the held one, not the typed one.
        entries_.back().held = std::move(held);
        return *this;
    }
    NumberEntry& Last() { return entries_.back(); }
    // Refers to the collection's own vector. A caller who wants to join two lists has to copy one
    // of them first.
    const std::vector<NumberEntry>& All() const { return entries_; }

private:
    std::string kind_;
    std::int32_t index_;
    std::vector<NumberEntry> entries_;
};

// `model` is only a label for the printed lines. The function has no expectation of its own; the
// trying of values is left to ProbeEntryLimits, and the counts show in the log how much was
// covered.
void Probe(const char* model, const std::string& source, const std::vector<NumberEntry>& entries) {
    const test::EntryLimits found = test::ProbeEntryLimits(source, entries);
    std::cout << model << ": " << found.entries << " entries, " << found.limits << " limits, " << found.throughKv1
              << " values through KV1\n";
    for (const std::string& line : found.lines) std::cout << "  " << line << '\n';
}

/// A shear span factor of 0 stands for the usual half.
float AsShearSpanFactor(float typed) {
    // 0 becomes 0.5, while 0.7 stays 0.7. The exact comparison is enough, as only a typed zero is
    // meant.
    return typed == 0 ? 0.5F : typed;
}

float Magnitude(float typed) {
    // For fields that drop the sign: -0.3 is held as 0.3.
    return std::fabs(typed);
}

// Becomes the vector of magnitudes at each call that passes it. The values lie on both sides of
// the ranges set below: within 0 to 0.5 fall 0.05 and 0.2, within 0 to 3 all six.
constexpr std::initializer_list<float> kRatios = {0.05F, 0.2F, 0.98F, 0.99F, 0.999F, 1.5F};

// The torsion springs are left out: the members of the frame have no torsion to put them in series with.
TEST(ElementLimitsRoundTrip, BeamsAndColumns) {
    Entries<BeamDraft> beam("beam B1");
    // Labels count from 1 and arrays from 0, so end 0 appears as "rigid zone 1".
    for (int end : {0, 1}) {
        const std::string at = std::to_string(end + 1);
        beam.Add("rigid zone " + at, [end](BeamDraft& d) -> float& { return d.rigidZone[end]; });
        beam.Add("elastic zone " + at, [end](BeamDraft& d) -> float& { return d.elasticZone[end]; });
        beam.Add("bending spring " + at, [end](BeamDraft& d) -> float& { return d.bendingSpring[end]; });
        beam.Add("axial spring " + at, [end](BeamDraft& d) -> float& { return d.axialSpring[end]; });
        beam.Add("shear spring " + at, [end](BeamDraft& d) -> float& { return d.shearSpring[end]; });
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The explicit std::string matters: a literal plus a character would move a pointer
        // instead of appending. Axis 1 gives "end 1 offset y".
        beam.Add(std::string("end 1 offset ") + "xyz"[axis],
                 [axis](BeamDraft& d) -> float& { return d.offsets[0][axis]; });
    }
    beam.Add(
        "damping ratio", [](BeamDraft& d) -> float& { return d.dampingRatio; }, kRatios);
    // The three calls form a chain on one entry: added with the extra ratios, limited to 0 to 3,
    // and told that a typed 0 is held as 0.5.
    beam.Add(
            "shear span factor", [](BeamDraft& d) -> float& { return d.shearSpanFactor; }, kRatios)
        .Range(0, 3)
        .Holds(AsShearSpanFactor);
    // Among the extra angles, 30, 180 and 359.99 lie within the range, 360 and 720 beyond it, so a
    // full turn is tried as a value to be refused.
    beam.Add("principal axis angle",
             [](BeamDraft& d) -> float& {
                 // The angle belongs to one mode of the option, so the mode is chosen whenever the
                 // field is reached, before the number is typed.
                 d.principalAxis.mode = PrincipalAxisOption::Angle;
                 return d.principalAxis.angle;
             },
             {30, 180, 359.99F, 360, 720})
        .Range(0, 359.99F);

    Entries<ColumnDraft> column("column C1");
    for (int end : {0, 1}) {
        const std::string at = std::to_string(end + 1);
        // The first index is the plane, 0 for x-z and 1 for y-z, the second the end.
        column.Add("x-z rigid zone " + at, [end](ColumnDraft& d) -> float& { return d.rigidZone[0][end]; });
        column.Add("x-z elastic zone " + at, [end](ColumnDraft& d) -> float& { return d.elasticZone[0][end]; });
        column.Add("y-z rigid zone " + at, [end](ColumnDraft& d) -> float& { return d.rigidZone[1][end]; });
        column.Add("y-z elastic zone " + at, [end](ColumnDraft& d) -> float& { return d.elasticZone[1][end]; });
    }
    // One end is taken for each kind of spring, the first for flexure and the second for shear, in
    // both planes.
    for (int plane : {0, 1}) {
        const std::string in = plane == 0 ? "x-z " : "y-z ";
        column.Add(in + "flexural spring 1", [plane](ColumnDraft& d) -> float& { return d.flexuralSpring[plane][0]; });
        column.Add(in + "shear spring 2", [plane](ColumnDraft& d) -> float& { return d.shearSpring[plane][1]; });
    }
    column.Add("axial spring 1", [](ColumnDraft& d) -> float& { return d.axialSpring[0]; });
    column.Add(
        "damping ratio", [](ColumnDraft& d) -> float& { return d.dampingRatio; }, kRatios);
    column
        .Add(
            "shear span factor", [](ColumnDraft& d) -> float& { return d.shearSpanFactor; }, kRatios)
        .Range(0, 3)
        .Holds(AsShearSpanFactor);

    // A copy of the beam's entries with the column's appended, since both elements stand in the
    // same frame and one probe covers them.
    std::vector<NumberEntry> entries = beam.All();
    entries.insert(entries.end(), column.All().begin(), column.All().end());
    Probe("every-form frame", test::kEveryFormFrame, entries);
}

TEST(ElementLimitsRoundTrip, WallsShearElementsPanelsAndLinks) {
    Entries<WallDraft> wall("wall W1");
    wall.Add("L0", [](WallDraft& d) -> float& { return d.axialOffset; });
    wall.Add(
            "shear span factor", [](WallDraft& d) -> float& { return d.shearSpanFactor; }, kRatios)
        .Range(0, 3)
        .Holds(AsShearSpanFactor);
    wall.Add(
        "damping ratio", [](WallDraft& d) -> float& { return d.dampingRatio; }, kRatios);
    // The range is narrow, 0.9 to 1: of the extra ratios 0.98, 0.99 and 0.999 fall within it, and
    // 0.05, 0.2 and 1.5 outside.
    wall.Add(
            "mid-node cosine",
            [](WallDraft& d) -> float& {
                // The cosine goes with the mid-nodes option, so the accessor switches that on
                // before it hands out the field.
                d.options.Set(WallFlag::MidNodes);
                return d.midNodeCosine;
            },
            kRatios)
        .Range(0.9F, 1);
    for (int end : {0, 1}) {
        // The wall keeps the sizes of its zones and of its perforation.
        wall.Add(end == 0 ? "base rigid zone" : "top rigid zone",
                 [end](WallDraft& d) -> float& { return d.rigidZone[end]; })
            .Holds(Magnitude);
        wall.Add(
                "perforation " + std::to_string(end + 1), [end](WallDraft& d) -> float& { return d.perforation[end]; },
                kRatios)
            .Holds(Magnitude);
    }
    Probe("wall cantilever", Verification("wall_cantilever"), wall.All());

    Entries<ShearElementDraft> shear("shear element SE1");
    // These fields are optional in the draft, so they go through AddOptional, which takes no extra
    // magnitudes.
    shear.AddOptional("H0", [](ShearElementDraft& d) -> std::optional<float>& { return d.springHeight; });
    shear.AddOptional("L0", [](ShearElementDraft& d) -> std::optional<float>& { return d.springDistance; });
    shear
        .AddOptional("damping constant",
                     [](ShearElementDraft& d) -> std::optional<float>& { return d.dampingConstant; })
        .Holds(Magnitude);
    Entries<LinkDraft> link("link L1");
    for (int end : {0, 1}) {
        link.Add("rigid zone " + std::to_string(end + 1), [end](LinkDraft& d) -> float& { return d.rigidZone[end]; });
    }
    link.Add(
        "damping ratio", [](LinkDraft& d) -> float& { return d.dampingRatio; }, kRatios);
    // The shear element and the link come from one model, so their entries are joined for a single
    // probe.
    std::vector<NumberEntry> entries = shear.All();
    entries.insert(entries.end(), link.All().begin(), link.All().end());
    Probe("shear element and link", Verification("shear_element_yield"), entries);

    Entries<PanelDraft> panel("panel");
    panel
        .Add(
            "damping ratio", [](PanelDraft& d) -> float& { return d.dampingRatio; }, kRatios)
        .Range(0, 0.5F);
    Probe("joint panel", Verification("joint_panel"), panel.All());
}

/// The portal with an isolator under its left column.
const std::string kIsolated = kv1::test::With(kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                                                              "U2 EL1 1200000\nU3 EL1 5000\nU4 EL1 8000\n"
                                                              "S5 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n"),
                                              "//HD\n", "//isolation\nI1 N1-N3 AU4 SS5 thickness 0.2\n//HD\n");

// Each kind has a model of its own here, so each collection is probed as soon as it is complete.
TEST(ElementLimitsRoundTrip, CablesSpringsIsolatorsDampersAndToggles) {
    Entries<CableDraft> cable("cable A1");
    cable
        .Add(
            "damping ratio", [](CableDraft& d) -> float& { return d.dampingRatio; }, kRatios)
        .Range(0, 0.5F);
    Probe("cable", Verification("cable_slack"), cable.All());

    Entries<SpringDraft> spring("spring SP1");
    spring
        .Add(
            "damping", [](SpringDraft& d) -> float& { return d.damping; }, kRatios)
        .Range(0, 0.5F);
    Probe("springs", Verification("springs_in_series"), spring.All());

    Entries<IsolatorDraft> isolator("isolator I1");
    // Both dampings of the isolator have the range 0 to 0.5, but each is an entry with its own
    // label, so that a finding names the field.
    isolator
        .Add(
            "axial damping", [](IsolatorDraft& d) -> float& { return d.axialDamping; }, kRatios)
        .Range(0, 0.5F);
    isolator
        .Add(
            "lateral damping", [](IsolatorDraft& d) -> float& { return d.lateralDamping; }, kRatios)
        .Range(0, 0.5F);
    isolator.Add("thickness", [](IsolatorDraft& d) -> float& { return d.thickness; }).Range(0, 1e16F);
    isolator.Add("rt", [](IsolatorDraft& d) -> float& { return d.rt; }).Range(0, 1e16F);
    // Open to typing because I1 of this portal joins two nodes, N1 and N3; an isolator on its top
    // node alone has no zone at a base node.
    isolator.Add("rb", [](IsolatorDraft& d) -> float& { return d.rb; }).Range(0, 1e16F);
    Probe("isolated portal", kIsolated, isolator.All());

    Entries<DamperDraft> damper("damper D1");
    // An enlarging factor of 0 stands for 1. (The location and the mass are a shear and a mass damper's.)
    damper.Add("factor", [](DamperDraft& d) -> float& { return d.factor; }).Range(0, 10).Holds([](float typed) {
        return typed == 0 ? 1.0F : typed;
    });
    Probe("damper", Verification("voigt_damper"), damper.All());

    Entries<ToggleDraft> toggle("toggle T1");
    // The arm length is a plain number in the draft, unlike the toggle's other entries here, which
    // may be empty and so need AddOptional.
    toggle.Add("arm length", [](ToggleDraft& d) -> float& { return d.armLength; }).Range(0, 1e10F);
    // The inner angle is left out: it is that of an inner link, which needs a flexural HD that the model lacks.
    toggle.AddOptional("inner link", [](ToggleDraft& d) -> std::optional<float>& { return d.innerLink; });
    toggle.AddOptional("self weight", [](ToggleDraft& d) -> std::optional<float>& { return d.selfWeight; });
    // Three nodes by two axes give six entries, from "node 1 offset X" to "node 3 offset Z"; axis
    // 1, the Y offset, is not among them.
    for (int node = 0; node < 3; ++node) {
        for (int axis : {0, 2}) {
            toggle.AddOptional("node " + std::to_string(node + 1) + " offset " + "XYZ"[axis],
                               [node, axis](ToggleDraft& d) -> std::optional<float>& { return d.offsets[node][axis]; });
        }
    }
    Probe("toggle", Verification("toggle_damper"), toggle.All());
}

}  // namespace
}  // namespace kovra::app
