/*
 * Checks and repairs the typed parameters of concrete and steel materials, and holds the drafts
 * behind their dialogs. A draft's constructor shows the record in the table's units and puts
 * defaults where a stored value is 0. Its commit checks the ID, lets the parameter check repair
 * the shown values in place, asks the user about whatever was found, and only then stores into the
 * result record. The opening record is kept apart, so that an untouched stress returns exactly as
 * stored. Changing the model loads starting values for the parameters that the new model needs.
 */
#include "main/materials/material_dialog_drafts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "shared/hysteresis/parameter_limits.h"
#include "shared/names/material_names.h"
#include "shared/section/material_lookup.h"
#include "shared/text/text_edit.h"
#include "shared/units/exact_scale.h"
#include "shared/units/material_constants.h"

namespace kovra::app {
namespace {

using enum HdModel;
using enum ParameterCheck;

// The four moduli and strengths from here on are all in N/mm²; the drafts scale them to the
// table's units. They fill in for a stored 0 and also serve as the reference against which typed
// values count as excessive.
constexpr float kDefaultConcreteModulus = 24683;  // N/mm²
constexpr float kDefaultConcreteStrength = 24;
constexpr float kDefaultSteelModulus = 205000;
constexpr float kDefaultSteelStrength = 300;
constexpr float kDefaultPeakStrain = 0.002F;
/// The models of one kind in the list, from CE2 or from SSC.
constexpr int kModelsOfAKind = 6;
/// G / E of a concrete, 1 / 2.4, and of a steel, for Poisson's ratio 0.3; a steel's shear strength over its yield
/// strength by von Mises' criterion, 1 / √3.
constexpr float kConcreteShearModulusRatio = 0.41666666F;
// Poisson's ratio 0.3 gives 1 / (2 · 1.3) = 0.3846.
constexpr float kSteelShearModulusRatio = 0.3846154F;
constexpr float kShearStrengthRatio = 0.57735027F;

bool IsAny(HdModel model, std::initializer_list<HdModel> models) {
    return std::ranges::find(models, model) != models.end();
}

/// Makes the value non-negative, or non-positive, without a mark.
void MakePositive(float& value) {
    value = std::fabs(value);
}
void MakeNegative(float& value) {
    value = -std::fabs(value);
}

/// Sets the value and marks the check when that changes it.
void Replace(float& value, float by, Flags<ParameterCheck>& found, ParameterCheck mark = Replaced) {
    // A value already in place leaves no mark, so the user is asked only about real changes.
    if (value == by) return;
    value = by;
    found.Set(mark);
}

void Limit(float& value, float least, float most, Flags<ParameterCheck>& found) {
    if (value < least) Replace(value, least, found);
    if (value > most) Replace(value, most, found);
}

void Limit(float& value, ParameterRange range, Flags<ParameterCheck>& found) {
    Limit(value, range.least, range.most, found);
}

// Both bounds themselves count as inside.
bool Outside(float value, float least, float most) {
    return value < least || value > most;
}

}  // namespace

// The stresses of `c` and both defaults must be in `tableUnits`. The values are repaired in place,
// and the order matters: the missing modulus first, then the signs, then the limits that build on
// values settled before them.
Flags<ParameterCheck> CheckConcreteParameters(HdModel model, ConcreteValues& c, float defaultEc, float defaultSc,
                                              UnitPair tableUnits) {
    Flags<ParameterCheck> found;
    // The modulus is filled in before the limits on it are tested. The strength may still carry a
    // minus sign at this point, hence its magnitude.
    if (c.Ec == 0 && c.Sc != 0) {
        c.Ec = ConcreteYoungModulus(tableUnits, std::fabs(c.Sc));
        found.Set(Replaced);
    }
    for (float* value : {&c.Ec, &c.Sc, &c.e0, &c.t0, &c.r, &c.u, &c.rc, &c.uc, &c.v, &c.tc, &c.tu})
        MakePositive(*value);
    // Compression is positive and tension negative here, so the tests below use -St as the size of
    // the tensile strength.
    MakeNegative(c.St);
    // Without a strength the material cannot be kept, whatever else is repaired;
    // ParameterCheckText() then offers to discard it.
    if (c.Sc == 0) found.Set(NotAcceptable);
    // These bounds only warn, they change nothing. For the default strength of 24 N/mm² the span
    // is 0.24 to 2400. A shear modulus of 0 means that none is given and is not tested.
    if (Outside(c.Ec, 0.01F * defaultEc, 100 * defaultEc) || (c.Gc != 0 && Outside(c.Gc, 0.005F * c.Ec, 50 * c.Ec)) ||
        Outside(c.Sc, 0.01F * defaultSc, 100 * defaultSc)) {
        found.Set(Excessive);
    }
    if (c.St != 0) {
        Replace(c.t0, LimitedConcreteTensionEnd(c.t0), found);
        // For a strength of 24 this warns about a tensile strength beyond 6.
        if (-c.St > 0.25F * c.Sc) found.Set(Excessive);
    }
    // The softening of the tension curve needs both of its parameters, as KV1 reads them.
    if (c.tc == 0 || c.tu == 0) c.tc = c.tu = 0;
    // The unconfined pair is settled before the confined one, because `rc` may not lie below the
    // final `r`. Below 1 each ratio demands a least strain ratio: r = 0.8 raises `u` to at least
    // 1.2. At r = 1 there is no such demand.
    if (c.r > 1) Replace(c.r, 1, found);
    if (c.r < 1 && c.u < 2 - c.r) Replace(c.u, 2 - c.r, found);
    if (c.u > 50) found.Set(Excessive);
    // With r = 0.8 a typed rc of 0.5 becomes 0.8, and `uc` is then raised to at least 3 - 0.8 =
    // 2.2. Testing `uc` first would use the wrong `rc`.
    if (c.rc < c.r) Replace(c.rc, c.r, found);
    if (c.rc < 1 && c.uc < 3 - c.rc) Replace(c.uc, 3 - c.rc, found);
    if (c.uc > 100) found.Set(Excessive);
    if (IsAny(model, {CS3, CS4})) {
        if (c.p1 < 0) c.p1 = 0;
        // A `p1` of 0 is left alone; any other must reach the tensile strength's share of the
        // compressive one. With Sc 24 and St -3 that share is 0.125, so 0.1 becomes 0.125.
        if (c.p1 != 0 && -c.St > c.p1 * c.Sc) Replace(c.p1, -c.St / c.Sc, found);
    }
    if (IsAny(model, {CE3, CS3, CE4, CS4})) {
        // Three steps from coarse to fine: an impossible strain gives way to the default, an
        // unusual one is only warned about, and the last step fits it to the range for this
        // strength and modulus. So 0.06 becomes 0.002 without the warning, while 0.02 gets the
        // warning before it is fitted. CE2 and CS2 are left out, as their strain is computed in
        // Store().
        if (c.e0 < 0.0001F || c.e0 > 0.05F) Replace(c.e0, kDefaultPeakStrain, found);
        if (c.e0 < 0.001F || c.e0 > 0.01F) found.Set(Excessive);
        const PeakStrainRange range = ConcretePeakStrainRange(c.Sc, c.Ec);
        if (c.e0 < range.least) Replace(c.e0, range.least, found);
        if (c.e0 > range.most) Replace(c.e0, range.most, found);
    }
    if (IsAny(model, {CS2, CS3, CS4})) Limit(c.p2, 0, kMostConcreteGamma, found);
    if (IsAny(model, {CE3, CS3})) Limit(c.v, kConcreteNuRange, found);
    return found;
}

namespace {

/// One side of a one-sided steel: SSC's compression, or SST's tension.
void CheckOneSided(float& h, float& k, float& v, Flags<ParameterCheck>& found) {
    MakePositive(h);
    // Afterwards h lies in 1 to 100 and k above h: h = 10 with k = 8 gives k = 50. Even h = 100
    // gives only 500, so the cap of 1000 cannot push k back to h. SteelDraft::Store() divides by h
    // - k and relies on this.
    Limit(h, 1, 100, found);
    if (k <= h) Replace(k, 5 * h, found);
    if (k > 1000) Replace(k, 1000, found);
    if (v < 1) Replace(v, 1, found);
}

// Repairs one side of an SR4 steel, where k = 0 means that there is no hardening curve. `h` has to
// be settled first, since the limits of both k and B depend on it.
void CheckSr4Side(float& h, float& k, float& v, float& B, Flags<ParameterCheck>& found) {
    Limit(h, kSegmentEndRange, found);
    if (k <= h) Replace(k, 0, found);
    if (k > kMostHardeningEnd) Replace(k, kMostHardeningEnd, found);
    Limit(B, -kMostSegmentRatio, kMostSegmentRatio, found);
    // The slope may not fall so steeply that 1 + B·(h - 1) drops below 0 for h above 1. With h =
    // 11 the steepest is -0.1.
    if (B < -1 / (h - 1)) Replace(B, -1 / (h - 1), found);
    if (k != 0 && !HardeningCurveStands(k, v, h, B)) Replace(k, 0, found);
    // This has to stay last: k can be 0 from the input or from either repair above, and without a
    // curve the ultimate ratio is no free choice but follows from the segment's end.
    if (k == 0) Replace(v, SegmentEndForceRatio(h, B), found);
}

}  // namespace

// The stresses and both defaults share one unit, and `s` is repaired in place. Signs and missing
// sides are settled first for every model; the switch then applies each model's own rules to
// complete pairs.
Flags<ParameterCheck> CheckSteelParameters(HdModel model, SteelValues& s, float defaultEs, float defaultSy) {
    Flags<ParameterCheck> found;
    for (float* value : {&s.Es, &s.Gs, &s.Ss, &s.Sy, &s.v, &s.vT, &s.k, &s.kT}) MakePositive(*value);
    MakeNegative(s.SyT);
    // A one-sided steel shows only the strength of its side; the other mirrors it.
    if (s.Sy == 0 || model == SST) s.Sy = -s.SyT;
    // Sy has been filled from SyT just before, so a strength given on either side is enough. If
    // both are 0 they stay 0 and are reported as excessive below.
    if (s.SyT == 0 || model == SSC) s.SyT = -s.Sy;
    // A ratio left at 0 is taken from the other side. If both are 0, nothing changes and nothing
    // is marked. For SR4 this means that k = 0 gets past these lines only when both sides have it.
    if (s.v == 0) Replace(s.v, s.vT, found, Defaulted);
    if (s.vT == 0) Replace(s.vT, s.v, found, Defaulted);
    if (s.k == 0) Replace(s.k, s.kT, found, Defaulted);
    if (s.kT == 0) Replace(s.kT, s.k, found, Defaulted);
    if (s.Es == 0) found.Set(NotAcceptable);
    // The shear strength is judged by the tensile one where there is one: at 300 a typed 75 to 225
    // passes without a warning.
    const float reference = s.SyT != 0 ? -s.SyT : s.Sy;
    if (Outside(s.Es, 0.01F * defaultEs, 100 * defaultEs) ||
        (s.Gs != 0 && Outside(s.Gs, 0.005F * defaultEs, 50 * defaultEs)) ||
        Outside(s.Sy, 0.01F * defaultSy, 100 * defaultSy) || Outside(-s.SyT, 0.01F * defaultSy, 100 * defaultSy) ||
        (s.Ss != 0 && s.Sy != 0 && Outside(s.Ss, 0.25F * reference, 0.75F * reference))) {
        found.Set(Excessive);
    }
    switch (model) {
        case SSC:
            CheckOneSided(s.h, s.k, s.v, found);
            MakePositive(s.p1);
            if (s.p1 > 1) Replace(s.p1, 1, found);
            break;
        case SST:
            CheckOneSided(s.hT, s.kT, s.vT, found);
            MakePositive(s.p1);
            if (s.p1 > 1) Replace(s.p1, 1, found);
            break;
        case SE3:
            // The source file carries the β of SE3 as a magnitude.
            MakePositive(s.B);
            MakePositive(s.BT);
            // A β beyond 1 is only warned about for SE3, whereas the other models with a typed β
            // limit it.
            if (Outside(s.B, -1, 1) || Outside(s.BT, -1, 1)) found.Set(Excessive);
            for (float* k : {&s.k, &s.kT}) {
                if (*k > kSteelKappaRange.most) Replace(*k, kSteelKappaRange.most, found);
            }
            if (s.k > kLargeSteelKappa || s.kT > kLargeSteelKappa) found.Set(Excessive);
            // κ reaches beyond ν, or is 1 and there is no first break, as KV1 takes them.
            if (s.k <= s.v) Replace(s.k, 1, found);
            if (s.kT <= s.vT) Replace(s.kT, 1, found);
            // κ is settled before ν, because a κ of 1 removes the first break. k = 0.4 with v =
            // 0.5 becomes k = 1 and then v = 0; k = 1.5 with v = 1.2 keeps its k and loses only v.
            if (s.k == 1 || s.v >= 1) Replace(s.v, 0, found);
            if (s.kT == 1 || s.vT >= 1) Replace(s.vT, 0, found);
            break;
        case SS3:
        case SR3: {
            const bool ss3 = model == SS3;
            // The dialog holds SR3's β within ±0.2 and SS3's to a rise, stricter than the data preparation, which
            // takes SR3's down to -1 and SS3's of any descent: what the dialog keeps is read as typed.
            for (float* B : {&s.B, &s.BT}) Limit(*B, ss3 ? 0 : -kMostSteelBeta, kMostSteelBeta, found);
            // Unlike SE3, κ is held at both ends of its range here and is not compared with ν.
            for (float* k : {&s.k, &s.kT}) Limit(*k, kSteelKappaRange, found);
            if (s.k > kLargeSteelKappa || s.kT > kLargeSteelKappa) found.Set(Excessive);
            // At a yield strain ratio of 1 there is no first break.
            if (s.v >= 1 || s.k == 1) Replace(s.v, 0, found);
            if (s.vT >= 1 || s.kT == 1) Replace(s.vT, 0, found);
            if (ss3) {
                // 0 is allowed as it is; anything else below the least value, a negative one
                // included, is raised to it.
                if (s.p1 != 0 && s.p1 < kLeastSs3Phi) Replace(s.p1, kLeastSs3Phi, found);
                MakePositive(s.p2);
                if (s.p2 > kMostSs3Gamma) Replace(s.p2, kMostSs3Gamma, found);
                MakePositive(s.p3);
                if (s.p3 > kMostSs3Theta) Replace(s.p3, kMostSs3Theta, found);
            } else {
                MakePositive(s.p1);
                if (s.p1 > kMostSteelPhi) Replace(s.p1, kMostSteelPhi, found);
                // The sign is not dropped first, so a negative γ goes to the lower end of the
                // range, with a mark.
                Limit(s.p2, kSteelGammaRange, found);
            }
            break;
        }
        case SR4:
            MakePositive(s.h);
            MakePositive(s.hT);
            // A missing segment end is taken from the other side before either side is checked,
            // since CheckSr4Side() would otherwise raise the 0 to its own least value and the
            // sides would differ.
            if (s.h == 0) Replace(s.h, s.hT, found);
            if (s.hT == 0) Replace(s.hT, s.h, found);
            CheckSr4Side(s.h, s.k, s.v, s.B, found);
            CheckSr4Side(s.hT, s.kT, s.vT, s.BT, found);
            MakePositive(s.p1);
            if (s.p1 > kMostSteelPhi) Replace(s.p1, kMostSteelPhi, found);
            // Below their ranges γ and θ are raised without a word, as the data preparation raises them.
            s.p2 = std::max(s.p2, kSteelGammaRange.least);
            if (s.p2 > kSteelGammaRange.most) Replace(s.p2, kSteelGammaRange.most, found);
            s.p3 = std::max(s.p3, kSteelThetaRange.least);
            if (s.p3 > kSteelThetaRange.most) Replace(s.p3, kSteelThetaRange.most, found);
            break;
        default: break;
    }
    return found;
}

// Expects at least one finding. Data that is not acceptable changes the question from keeping to
// discarding, so a Yes means the opposite in the two cases; AskAboutCheck() sorts this out.
std::string ParameterCheckText(Flags<ParameterCheck> found) {
    std::string text = "The data is found:";
    if (found.Has(Replaced)) text += "\nSome improper parameter replaced!";
    if (found.Has(Excessive)) text += "\nExcessive parameters!";
    if (found.Has(Defaulted)) text += "\nDefault value applied!";
    // The question follows the last line directly, as it always has.
    if (found.Has(NotAcceptable)) return text + "\nData not acceptable!" + std::string(ui::kDiscardQuestion);
    return text + std::string(ui::kKeepQuestion);
}

// The conversion factors are computed from `tableUnits_`, so that member must be declared ahead of
// them. All three apply to stresses only; strains and ratios are shown as stored.
MaterialDraftBase::MaterialDraftBase(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start)
    : app_(app),
      slot_(slot),
      start_(start),
      result_(start),
      tableUnits_(app.store.Table().head.units),
      toTable_(ExactUnitScale::Between(app.Header().Units(), tableUnits_).Stress()),
      toModel_(ExactUnitScale::Between(tableUnits_, app.Header().Units()).Stress()),
      fromNewtonMillimetre_(ExactUnitScale::Between(kNewtonMillimetre, tableUnits_).Stress()) {
    id = start.name.Text();
    if (id.empty()) id = std::string(1, Kind());
}

std::string MaterialDraftBase::Caption() const {
    const bool steel = Kind() == kSteelLetter;
    const std::string_view noun = steel ? "Steel Material Data" : "Concrete Material Data";
    if (slot_.mode == SlotMode::Append) return fmt::format("KOVRA - New {} to Add", noun);
    // The number runs within the material's own kind, not over the whole table, so it can differ
    // from the slot's index.
    const int item = CountMaterials(app_.store.Table(), slot_.index, Kind()) + 1;
    if (slot_.mode == SlotMode::Edit && start_.name.View().size() >= 2)
        return fmt::format("KOVRA - Editing {} {}", noun, item);
    return fmt::format("KOVRA - New {} to Insert before {}", noun, item);
}

std::string TableUnitText(const CKovraApp& app) {
    return TableUnitText(app.store.Table().head.units);
}

std::string TableUnitText(UnitPair units) {
    return fmt::format("(Unit: {}, {})", units.ForceName(), units.LengthName());
}

std::string MaterialDraftBase::UnitText() const {
    return TableUnitText(app_);
}

std::vector<std::string> MaterialDraftBase::ModelCodes() const {
    std::vector<std::string> codes;
    for (int i = 0; i < kModelsOfAKind; ++i)
        codes.emplace_back(CatalogueEntry(static_cast<HdModel>(FirstModel() + i)).code);
    return codes;
}

bool MaterialDraftBase::Is(std::initializer_list<HdModel> models) const {
    return IsAny(Model(), models);
}

std::string MaterialDraftBase::CheckId() {
    const std::string trimmed(Trim(id));
    message.clear();
    if (trimmed.empty()) return message = "Material ID is required!";
    if (!IsValidMaterialId(trimmed, Kind())) return message = "Invalid material ID!";
    const auto materials = app_.store.Table().Materials();
    for (int index = 0; index < std::ssize(materials); ++index) {
        // When inserting, the record at the slot's index is another material and its ID counts as
        // taken. The search does not look at the kind.
        const bool itself = slot_.mode == SlotMode::Edit && index == slot_.index;
        if (!itself && materials[index].name == trimmed) return message = "The material ID is in use already!";
    }
    // Both commits depend on this mark, which is why they run this check before they test
    // `changed`.
    if (trimmed != start_.name.View()) changed = true;
    return message;
}

float MaterialDraftBase::StoredStress(float shown, float stored) const {
    // A default shown in place of a stored 0 fails this comparison, so it is converted and stored
    // like a typed value.
    return shown == Shown(stored) ? stored : Scaled(shown, toModel_);
}

float MaterialDraftBase::Shown(float stress) const {
    return ShownValue(stress, toTable_, toModel_);
}

// No always returns to editing, with the repairs already in the fields. Yes keeps good data, but
// for unacceptable data it agrees to discard, so the commit ends as unchanged and nothing is
// stored.
ui::CommitResult MaterialDraftBase::AskAboutCheck(Flags<ParameterCheck> found) const {
    if (found.None()) return ui::CommitResult::Written;
    const bool yes = app_.prompter.Ask({ParameterCheckText(found), ui::Buttons::YesNo}) == ui::Answer::Yes;
    if (!yes) return ui::CommitResult::Stay;
    return found.Has(NotAcceptable) ? ui::CommitResult::Unchanged : ui::CommitResult::Written;
}

ConcreteDraft::ConcreteDraft(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start)
    : MaterialDraftBase(app, slot, start),
      defaultEc_(Scaled(kDefaultConcreteModulus, fromNewtonMillimetre_)),
      defaultSc_(Scaled(kDefaultConcreteStrength, fromNewtonMillimetre_)) {
    const ConcreteParameters& c = start.concrete;
    // The shear modulus is shown only if it was given; otherwise the field stays 0, and Store()
    // derives it anew from Young's modulus.
    values = {
        .Ec = start.youngModulus != 0 ? Shown(start.youngModulus) : defaultEc_,
        .Gc = start.flags.Has(MaterialFlag::ShearModulusGiven) ? Shown(start.shearModulus) : 0,
        .Sc = c.strength != 0 ? Shown(c.strength) : defaultSc_,
        .e0 = c.peakStrain != 0 ? c.peakStrain : kDefaultPeakStrain,
        .v = c.nu,
        .St = Shown(c.tensileStrength),
        .t0 = c.t0,
        .r = c.unconfined.lambda,
        .u = c.unconfined.mu,
        .rc = c.confined.lambda,
        .uc = c.confined.mu,
        .tc = c.tc,
        .tu = c.tu,
        .p1 = c.phi,
        .p2 = c.gamma,
    };
    const int code = static_cast<int>(start.model);
    // A record whose model is not one of the concretes opens as CS3. The index counts from the
    // first concrete model.
    modelIndex = code >= static_cast<int>(CE2) && code <= static_cast<int>(CS4)
                     ? code - FirstModel()
                     : static_cast<int>(CS3) - static_cast<int>(CE2);
    // With both bits set the dialog shows ReloadDecay. The option shown at the start is remembered
    // so that OptionFlags() can tell whether the user changed it.
    if (start.flags.Has(MaterialFlag::FrozenSoftening)) {
        option = Option::ReloadDecay;
    } else if (start.flags.Has(MaterialFlag::ZeroSofteningTangent)) {
        option = Option::StepDown;
    }
    startOption_ = option;
}

void ConcreteDraft::ChangeModel(int index) {
    message.clear();
    // Picking the current model again must not mark the draft as changed or overwrite typed
    // values.
    if (index == modelIndex || index < 0 || index >= kModelsOfAKind) return;
    const HdModel from = Model();
    changed = true;
    modelIndex = index;
    const HdModel to = Model();
    // The strain of CE2 and CS2 is strength over modulus, 24 / 24683 = 0.00097 for the defaults,
    // which is too small for a curve with its own peak strain, so the usual one replaces it.
    if (IsAny(from, {CE2, CS2}) && !IsAny(to, {CE2, CS2})) values.e0 = kDefaultPeakStrain;
    if (!IsAny(from, {CE3, CS3}) && IsAny(to, {CE3, CS3})) values.v = 0.5F;
    // Only a switch from a CE model loads these; between the CS models the typed values stay.
    if (!IsAny(from, {CS2, CS3, CS4}) && IsAny(to, {CS2, CS3, CS4})) {
        values.p1 = 1;
        values.p2 = 0;
    }
}

Flags<MaterialFlag> ConcreteDraft::OptionFlags() const {
    // A record that carries both bits keeps them while its button is left as it was shown.
    Flags<MaterialFlag> flags = start_.flags;
    if (option == startOption_) return flags;
    // Both bits are cleared before one is set, so a changed option leaves at most one of them.
    flags.Clear(MaterialFlag::ZeroSofteningTangent);
    flags.Clear(MaterialFlag::FrozenSoftening);
    if (option == Option::ReloadDecay) flags.Set(MaterialFlag::FrozenSoftening);
    if (option == Option::StepDown) flags.Set(MaterialFlag::ZeroSofteningTangent);
    return flags;
}

ui::CommitResult ConcreteDraft::Commit() {
    if (!CheckId().empty()) return ui::CommitResult::Stay;
    const Flags<MaterialFlag> flags = OptionFlags();
    // Choosing an option does not set `changed`, so the flags are compared as well.
    if (!changed && flags == start_.flags) return ui::CommitResult::Unchanged;
    // The check works on `values` itself, so its repairs stay visible in the dialog even when the
    // user declines and goes on editing.
    const ui::CommitResult asked =
        AskAboutCheck(CheckConcreteParameters(Model(), values, defaultEc_, defaultSc_, tableUnits_));
    if (asked == ui::CommitResult::Written) Store();
    return asked;
}

void ConcreteDraft::Store() {
    const ConcreteParameters& was = start_.concrete;
    MaterialRecord& record = result_;
    record.name.Assign(Trim(id), kMaterialIdLength);
    record.flags = OptionFlags();
    record.flags.Set(MaterialFlag::ShearModulusGiven, values.Gc != 0);
    record.model = Model();
    ConcreteParameters& c = record.concrete;
    c.strength = StoredStress(values.Sc, was.strength);
    record.youngModulus = StoredStress(values.Ec, start_.youngModulus);
    // If the modulus was derived before, the field was shown as 0, so a typed one is compared with
    // 0 and not with the derived figure.
    const float givenGc = start_.flags.Has(MaterialFlag::ShearModulusGiven) ? start_.shearModulus : 0;
    // Young's modulus has to be stored first. The default of 24683 gives 10285.
    record.shearModulus =
        values.Gc != 0 ? StoredStress(values.Gc, givenGc) : record.youngModulus * kConcreteShearModulusRatio;
    // Needs the strength and the modulus stored above, both in the model's units; the strain typed
    // for other models is ignored for CE2 and CS2.
    c.peakStrain = Is({CE2, CS2}) ? c.strength / record.youngModulus : values.e0;
    c.unconfined = {values.r, values.u};
    c.confined = {values.rc, values.uc};
    c.nu = values.v;
    c.t0 = values.t0;
    c.tc = values.tc;
    c.tu = values.tu;
    c.phi = values.p1;
    c.gamma = values.p2;
    c.tensileStrength = StoredStress(values.St, was.tensileStrength);
}

SteelDraft::SteelDraft(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start)
    : MaterialDraftBase(app, slot, start),
      defaultEs_(Scaled(kDefaultSteelModulus, fromNewtonMillimetre_)),
      defaultSy_(Scaled(kDefaultSteelStrength, fromNewtonMillimetre_)) {
    const SteelParameters& s = start.steel;
    values = {
        .Es = start.youngModulus != 0 ? Shown(start.youngModulus) : defaultEs_,
        .Gs = start.flags.Has(MaterialFlag::ShearModulusGiven) ? Shown(start.shearModulus) : 0,
        .Ss = start.flags.Has(MaterialFlag::ShearStrengthGiven) ? Shown(s.shearStrength) : 0,
        .Sy = s.compression.strength != 0 ? Shown(s.compression.strength) : defaultSy_,
        .SyT = s.tension.strength != 0 ? Shown(s.tension.strength) : -defaultSy_,
        .B = s.compression.beta,
        .BT = s.tension.beta,
        .h = s.hardeningCompression,
        .hT = s.hardeningTension,
        .v = s.compression.nu,
        .vT = s.tension.nu,
        .k = s.compression.kappa,
        .kT = s.tension.kappa,
        .p1 = s.phi,
        .p2 = s.gamma,
        .p3 = s.theta,
    };
    // The steel codes serve directly as indices; a record with any later code opens as SS3.
    modelIndex = start.model <= SR4 ? static_cast<int>(start.model) : static_cast<int>(SS3);
    // Commit() compares against this copy to see whether an SR4 ultimate ratio is still the one
    // that was shown.
    loaded_ = values;
}

std::string SteelDraft::GroupTitle() const {
    return Is({SSC, SST, SR4}) ? "Ultimate point" : "Stiffness degrading";
}

std::string SteelDraft::StrainFactorTitle() const {
    return Is({SSC, SST, SR4}) ? "Strain factor" : "k-parameter";
}

void SteelDraft::ChangeModel(int index) {
    message.clear();
    if (index == modelIndex || index < 0 || index >= kModelsOfAKind) return;
    changed = true;
    modelIndex = index;
    SteelValues& s = values;
    // Both sides get the same starting values. The moduli, the strengths and β are not touched by
    // any case, so they carry over from the previous model.
    switch (Model()) {
        case SSC:
        case SST:
            // These pass CheckOneSided() unchanged: k = 30 lies above h = 10, and v is above 1.
            s.h = s.hT = 10;
            s.v = s.vT = 1.5F;
            s.k = s.kT = 30;
            s.p1 = 0.5F;
            break;
        case SE3:
            // With κ above ν, κ not 1 and ν below 1, the check keeps the first break.
            s.k = s.kT = 1.5F;
            s.v = s.vT = 0.5F;
            break;
        case SS3:
            s.p1 = 2;
            s.p2 = 0;
            s.p3 = 0.75F;
            s.k = s.kT = 1.5F;
            s.v = s.vT = 0.5F;
            break;
        case SR3:
            s.p1 = 2;
            s.p2 = 8;
            s.k = s.kT = 1.5F;
            s.v = s.vT = 0.5F;
            break;
        case SR4:
            s.h = s.hT = 10;
            s.v = s.vT = 1.5F;
            s.k = s.kT = 30;
            s.p1 = 0;
            s.p2 = 8;
            s.p3 = 2;
            break;
        default: break;
    }
}

ui::CommitResult SteelDraft::Commit() {
    if (!CheckId().empty()) return ui::CommitResult::Stay;
    if (!changed) return ui::CommitResult::Unchanged;
    // SR4: a side without a hardening curve (k = 0) shows the ultimate ratio of its segment's end. While that stays as
    // shown it follows the segment, and an edit of the segment is no repair to ask about.
    if (Model() == HdModel::SR4 && start_.model == HdModel::SR4) {
        // The ratio is brought up to date before the check, which then finds it equal and leaves
        // no mark. A ratio that the user typed over differs from the loaded one and is left for
        // the check to replace and report.
        if (values.k == 0 && loaded_.k == 0 && values.v == loaded_.v)
            values.v = SegmentEndForceRatio(values.h, values.B);
        if (values.kT == 0 && loaded_.kT == 0 && values.vT == loaded_.vT)
            values.vT = SegmentEndForceRatio(values.hT, values.BT);
    }
    const ui::CommitResult asked = AskAboutCheck(CheckSteelParameters(Model(), values, defaultEs_, defaultSy_));
    if (asked == ui::CommitResult::Written) Store();
    return asked;
}

void SteelDraft::Store() {
    const SteelValues& v = values;
    const SteelParameters& was = start_.steel;
    MaterialRecord& record = result_;
    record.name.Assign(Trim(id), kMaterialIdLength);
    // The result began as a copy of the opening record, so flags not set in this method keep their
    // state.
    record.flags.Set(MaterialFlag::ShearModulusGiven, v.Gs != 0);
    record.flags.Set(MaterialFlag::ShearStrengthGiven, v.Ss != 0);
    record.model = Model();
    SteelParameters& s = record.steel;
    record.youngModulus = StoredStress(v.Es, start_.youngModulus);
    const float givenGs = start_.flags.Has(MaterialFlag::ShearModulusGiven) ? start_.shearModulus : 0;
    // The default of 205000 gives 78846.
    record.shearModulus = v.Gs != 0 ? StoredStress(v.Gs, givenGs) : record.youngModulus * kSteelShearModulusRatio;
    s.compression.strength = StoredStress(v.Sy, was.compression.strength);
    s.tension.strength = StoredStress(v.SyT, was.tension.strength);
    const float givenSs = start_.flags.Has(MaterialFlag::ShearStrengthGiven) ? was.shearStrength : 0;
    // The stored tensile strength is negative, so the minus sign makes the result positive: -300
    // gives 173.2. It must be stored before this line.
    s.shearStrength = v.Ss != 0 ? StoredStress(v.Ss, givenSs) : -s.tension.strength * kShearStrengthRatio;
    s.compression.beta = v.B;
    s.tension.beta = v.BT;
    s.compression.nu = v.v;
    s.tension.nu = v.vT;
    s.compression.kappa = v.k;
    s.tension.kappa = v.kT;
    // Equality is exact and is taken on the shown values, with the sign of the tensile strength
    // turned.
    record.flags.Set(MaterialFlag::Symmetric, -v.SyT == v.Sy && v.v == v.vT && v.k == v.kT && v.B == v.BT);
    switch (Model()) {
        case SSC:
            s.hardeningCompression = v.h;
            // Replaces the β stored above by the slope of the line from (h, v) down to (k, 1),
            // times Young's modulus. With h = 10, v = 1.5, k = 30 and a modulus of 205000 this is
            // 0.5 · 205000 / -20 = -5125. At v = 1 there is nothing to descend and the slope is 0.
            s.compression.beta = v.v > 1 ? (v.v - 1) * record.youngModulus / (v.h - v.k) : 0;
            s.phi = v.p1;
            break;
        case SST:
            s.hardeningTension = v.hT;
            // The same slope for the tension side; the check has made kT greater than hT, so the
            // divisor is not 0. The compression side keeps the β stored above.
            s.tension.beta = v.vT > 1 ? (v.vT - 1) * record.youngModulus / (v.hT - v.kT) : 0;
            s.phi = v.p1;
            break;
        case SS3:
            s.phi = v.p1;
            s.gamma = v.p2;
            s.theta = v.p3;
            break;
        case SR3:
            s.phi = v.p1;
            s.gamma = v.p2;
            break;
        case SR4:
            s.hardeningCompression = v.h;
            s.hardeningTension = v.hT;
            s.phi = v.p1;
            s.gamma = v.p2;
            s.theta = v.p3;
            break;
        // SE3 ends up here: φ, γ and θ stay as the opening record had them.
        default: break;
    }
}

}  // namespace kovra::app
