/*
 * Holds one rebar or steel shape record while a dialog edits it: the constructor converts the
 * stored values to the units shown, and the commit turns them back into a result record. The
 * opening record stays untouched beside the result, so that each shown value can be compared with
 * it and an unedited one goes back exactly as stored. A commit runs the name check first, since
 * that check also marks the draft as changed, then refuses bad values, and writes the result only
 * after that. A steel shape's properties are also compared with an estimate from its sizes, and
 * the user is asked when they lie far apart.
 */
#include "main/materials/bar_dialog_drafts.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "shared/names/material_names.h"
#include "shared/text/characters.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

constexpr std::string_view kNotAcceptable = "Data not acceptable!";

/// A stored value in the table's units.
float Shown(float stored, double toModel) {
    // The comparison in Stored() works only while the constructors and it take this same path,
    // since it tests for exact equality of floats.
    return ShownValue(stored, 1 / toModel, toModel);
}

/// A value for the record: the stored one while the shown value is what it was shown as, else the shown one in
/// the model's units.
float Stored(float shown, float stored, double toModel) {
    // An untouched value never makes the round trip through two conversions, which could change
    // its last digits.
    return shown == Shown(stored, toModel) ? stored : Scaled(shown, toModel);
}

// The record at the slot's index is passed over only when it is the one being edited. When
// inserting, that index belongs to another record, the one that the new record goes before, so its
// name counts as taken.
template <typename Records>
bool NamedElsewhere(const Records& records, std::string_view name, const MaterialSlot& slot) {
    for (int index = 0; index < std::ssize(records); ++index) {
        const bool itself = slot.mode == SlotMode::Edit && index == slot.index;
        if (!itself && records[index].name == name) return true;
    }
    return false;
}

template <typename Record>
std::string CaptionOf(const MaterialSlot& slot, const Record& start, std::string_view editing,
                      std::string_view inserting, std::string_view adding) {
    if (slot.mode == SlotMode::Append) return std::string(adding);
    // An edited slot whose stored name has fewer than three characters gets the caption of an
    // insertion. The index counts from 0 and the caption from 1, so index 4 reads as 5.
    const bool named = start.name.View().size() >= 3;
    return fmt::format("{} {}", slot.mode == SlotMode::Edit && named ? editing : inserting, slot.index + 1);
}

}  // namespace

RebarDraft::RebarDraft(CKovraApp& app, MaterialSlot slot, const RebarRecord& start)
    : app_(app),
      slot_(slot),
      start_(start),
      result_(start),
      toModel_(ExactUnitScale::Between(app.store.Table().head.units, app.Header().Units())) {
    id = start.name.Text();
    if (id.empty()) id = "CD";
    diameter = Shown(start.diameter, toModel_.length);
    area = Shown(start.area, toModel_.Area());
    unitWeight = Shown(start.unitWeight, toModel_.ForcePerLength());
}

std::string RebarDraft::Caption() const {
    return CaptionOf(slot_, start_, "KOVRA - Editing Rebar Data", "KOVRA - New Rebar Data to Insert before",
                     "KOVRA - New Rebar Data to Add");
}

std::string RebarDraft::UnitText() const {
    return TableUnitText(app_);
}

std::string RebarDraft::CheckId() {
    const std::string trimmed(Trim(id));
    message.clear();
    if (trimmed.empty()) return message = "Rebar ID is required!";
    if (!IsValidRebarId(trimmed)) return message = "Invalid Rebar ID!";
    if (NamedElsewhere(app_.store.Table().Rebars(), trimmed, slot_)) return message = "The rebar ID is in use already!";
    // The mark is only ever set here, not taken back: returning to the old ID after an accepted
    // other one still leaves the draft changed.
    if (trimmed != start_.name.View()) changed = true;
    return message;
}

ui::CommitResult RebarDraft::Commit() {
    // This has to come before the test of `changed`, because a new ID is noticed only in
    // CheckId().
    if (!CheckId().empty()) return ui::CommitResult::Stay;
    if (!changed) return ui::CommitResult::Unchanged;
    faultField.clear();
    // Only 0 is refused; a negative size passes and loses its sign below. With both at 0 the
    // diameter is named. A unit weight of 0 is allowed.
    if (area == 0 || diameter == 0) {
        message = kNotAcceptable;
        faultField = diameter == 0 ? "Diameter" : "Area";
        return ui::CommitResult::Stay;
    }
    result_.name.Assign(Trim(id), kRebarIdLength);
    result_.diameter = std::fabs(Stored(diameter, start_.diameter, toModel_.length));
    result_.area = std::fabs(Stored(area, start_.area, toModel_.Area()));
    result_.unitWeight = std::fabs(Stored(unitWeight, start_.unitWeight, toModel_.ForcePerLength()));
    return ui::CommitResult::Written;
}

// Lengths may be in any one unit; the results are in its square and fourth power. For an H of 200
// × 200 with tf 12, tw 8 and r 13, the fillets give 4 · 36.3 = 145, the flanges 4800 and the web
// 176 · 8 = 1408, so the area is 6353. Ix comes to about 4.61e7 and Iy to about 1.60e7.
ShapeEstimate EstimateShape(char letter, double B, double H, double tf, double tw, double r) {
    // A root fillet of radius r adds (1 - π/4)·r²; an H or I has four, a channel two, an angle one.
    const double fillet = (1 - std::numbers::pi / 4) * r * r;
    const double webHeight = H - 2 * tf;
    ShapeEstimate shape;
    switch (letter) {
        case 'H':
        case 'I':
        case 'C': {
            const int fillets = letter == 'C' ? 2 : 4;
            shape.area = 2 * B * tf + webHeight * tw + fillets * fillet;
            // Both flanges and the web about the horizontal axis at mid-height: the box less the two open sides.
            shape.Ix = (B * H * H * H - (B - tw) * webHeight * webHeight * webHeight) / 12;
            // A rolled I's flanges taper, which the plates do not show: only the H's flanges are plates across y.
            if (letter == 'H') shape.Iy = (2 * tf * B * B * B + webHeight * tw * tw * tw) / 12;
            break;
        }
        case 'L':
        case 'D':
        case 'Q': {
            const int angles = letter == 'L' ? 1 : letter == 'D' ? 2 : 4;
            // The two legs share the corner, so tf is taken off once: legs of 100 × 100 with tf 10
            // and r 10 give 190 · 10 + 21.5 = 1921.5 for each angle.
            shape.area = angles * ((B + H - tf) * tf + fillet);
            break;
        }
        // An unknown letter leaves the area at 0 and both moments empty, and the caller then
        // compares nothing.
        default: break;
    }
    return shape;
}

SteelShapeDraft::SteelShapeDraft(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start,
                                 std::optional<UnitPair> units)
    : app_(app),
      slot_(slot),
      start_(start),
      result_(start),
      units_(units.value_or(app.store.Table().head.units)),
      toModel_(ExactUnitScale::Between(units_, app.Header().Units())) {
    name = start.name.Text();
    if (name.empty()) name = "CH";
    const double c = toModel_.length;
    B = Shown(start.B, c);
    H = Shown(start.H, c);
    tf = Shown(start.tf, c);
    const bool angles = IsOneOf(ShapeLetter(), "DLQ");
    tw = Shown(angles ? start.tf : start.tw, c);
    r = Shown(start.filletRadius, c);
    w = Shown(start.unitWeight, toModel_.ForcePerLength());
    A = Shown(start.area, toModel_.Area());
    Ix = Shown(start.Ix, toModel_.SecondMoment());
    Iy = Shown(start.Iy, toModel_.SecondMoment());
    x0 = Shown(start.centroidX, c);
    // For a single angle the record's `tw` holds the centroid distance y0 and not a thickness,
    // which is why `tw` above shows the flange thickness instead.
    y0 = ShapeLetter() == 'L' ? Shown(start.tw, c) : 0;
}

std::string SteelShapeDraft::Caption() const {
    return CaptionOf(slot_, start_, "KOVRA - Editing Structural Steel Data",
                     "KOVRA - New Structural Steel to Insert before", "KOVRA - New Structural Steel Data to Add");
}

std::string SteelShapeDraft::UnitText() const {
    return TableUnitText(units_);
}

char SteelShapeDraft::ShapeLetter() const {
    return CharAt(Trim(name), 1);
}

bool SteelShapeDraft::WebEnabled() const {
    return IsOneOf(ShapeLetter(), "CHI");
}

bool SteelShapeDraft::CentroidXEnabled() const {
    return IsOneOf(ShapeLetter(), "CDL");
}

bool SteelShapeDraft::CentroidYEnabled() const {
    // With equal legs both centroid distances are the same, and Commit() takes x0 for both.
    return ShapeLetter() == 'L' && B != H;
}

std::string SteelShapeDraft::CheckName() {
    const std::string trimmed(Trim(name));
    message.clear();
    if (trimmed.empty()) return message = "Structural steel name is required!";
    if (!IsValidSteelShapeName(trimmed)) return message = "Invalid structural steel name!";
    if (NamedElsewhere(app_.store.Table().SteelShapes(), trimmed, slot_))
        return message = "The name is in use already!";
    if (trimmed != start_.name.View()) changed = true;
    return message;
}

ui::CommitResult SteelShapeDraft::AskAboutProperties() {
    // Typed values within this share of what the plates give pass: the fillets, tapers and rounded toes of rolled
    // shapes stay well inside it, and values left from another shape fall well outside.
    constexpr double kTolerance = 0.1;
    // Sizes and typed properties are all in the shown units, so they compare without scaling.
    // Signs are dropped and a web of 0 counts as tf, just as Commit() stores them.
    const ShapeEstimate plates = EstimateShape(ShapeLetter(), std::fabs(B), std::fabs(H), std::fabs(tf),
                                               std::fabs(tw == 0 ? tf : tw), std::fabs(r));
    ui::Findings findings("The structural steel data is found:");
    std::string first;
    for (const auto& [label, typed, estimate] : {std::tuple{"A", A, std::optional(plates.area)},
                                                 std::tuple{"Ix", Ix, plates.Ix}, std::tuple{"Iy", Iy, plates.Iy}}) {
        // A missing or zero estimate asks nothing. With an estimate of 6353 the margin is 635.3: a
        // typed area of 5800 passes, one of 5700 is reported.
        if (!estimate || *estimate <= 0 || std::fabs(typed - *estimate) <= kTolerance * *estimate) continue;
        findings.Add(fmt::format("\n{} far from {} of the sizes!", label, FormatNumber(static_cast<float>(*estimate))),
                     false);
        if (first.empty()) first = label;
    }
    const ui::Findings::Verdict verdict = findings.Ask(app_.prompter);
    if (verdict != ui::Findings::Verdict::Edit) return ui::CommitResult::Written;
    // Of several doubtful properties the first in the order A, Ix, Iy gets the user's attention.
    faultField = first;
    return ui::CommitResult::Stay;
}

ui::CommitResult SteelShapeDraft::Commit() {
    if (!CheckName().empty()) return ui::CommitResult::Stay;
    if (!changed) return ui::CommitResult::Unchanged;
    // The area and the second moments are kept with their sign, so a negative one, which would give the members a
    // negative stiffness, is refused as 0 is.
    faultField.clear();
    // The first refused value in the order of the fields.
    for (const auto& [label, refused] : {std::pair{"B", B == 0},
                                         {"H", H == 0},
                                         {"tf", tf == 0},
                                         {"A", !(A > 0)},
                                         {"Ix", !(Ix > 0)},
                                         {"Iy", !(Iy > 0)}}) {
        if (refused) {
            message = kNotAcceptable;
            faultField = label;
            return ui::CommitResult::Stay;
        }
    }
    // The question comes only after the refusals, and `result_` is still untouched here, so going
    // back to editing leaves no half-written record.
    if (const ui::CommitResult asked = AskAboutProperties(); asked != ui::CommitResult::Written) return asked;
    const double c = toModel_.length;
    const char letter = ShapeLetter();
    SteelShapeRecord& s = result_;
    s.name.Assign(Trim(name), kSteelShapeNameLength);
    s.B = std::fabs(Stored(B, start_.B, c));
    s.H = std::fabs(Stored(H, start_.H, c));
    // A single angle also passes through the next assignment, but its `tw` is overwritten further
    // down with the centroid distance.
    s.tf = std::fabs(Stored(tf, start_.tf, c));
    // Of angles both legs have the flange thickness; the pairs and fours store it as their web.
    s.tw = IsOneOf(letter, "DQ") || tw == 0 ? s.tf : std::fabs(Stored(tw, start_.tw, c));
    s.filletRadius = std::fabs(Stored(r, start_.filletRadius, c));
    s.unitWeight = Stored(w, start_.unitWeight, toModel_.ForcePerLength());
    s.area = Stored(A, start_.area, toModel_.Area());
    s.Ix = Stored(Ix, start_.Ix, toModel_.SecondMoment());
    s.Iy = Stored(Iy, start_.Iy, toModel_.SecondMoment());
    s.centroidX = Stored(x0, start_.centroidX, c);
    if (letter == 'L') {
        // Only a record that already was an angle holds y0 in `tw`. For a shape renamed to an
        // angle that field was a thickness, so the shown y0 is compared with 0, as the constructor
        // showed it.
        const float storedY0 = start_.Kind() == SteelShapeKind::Angle ? start_.tw : 0;
        s.tw = H != B ? Stored(y0, storedY0, c) : s.centroidX;
    }
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
