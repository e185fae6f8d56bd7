/*
 * Holds the editing state of one U-type HD record: its values are loaded into fields and flags,
 * edited there, and written back only when Validate reaches Store. The model decides which entries
 * and boxes are offered, how they are labelled and which flag a box stands for. A model change
 * goes through CheckModelOptions, then fills in defaults and keeps a repaired copy for the
 * enabling rules. Validate checks name and model first, repairs a copy of the fields, asks about
 * the findings and then stores, so the typed entries survive a refusal.
 */
#include "main/hd/hd_u_type_draft.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/hysteresis/parameter_limits.h"
#include "shared/text/greek.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

using F = HdField;
using enum HdModel;
using enum HdRecordFlag;

/// Whether the model's code lies in one of the closed ranges or is one of the codes.
bool In(HdModel model, std::initializer_list<std::pair<int, int>> ranges) {
    // The ranges are compared with the model's position in HdModel, so inserting or reordering
    // enumerators shifts the meaning of each number list in this file without an error from the
    // compiler.
    const auto code = static_cast<int>(IndexOf(model));
    for (const auto& [first, last] : ranges) {
        if (code >= first && code <= last) return true;
    }
    return false;
}
std::pair<int, int> One(int code) {
    return {code, code};
}

bool IsInteraction(HdModel model) {
    return IsOneOf(model, AF1, AM1, AM2);
}

/// The components of springs and dampers: the input of a strain.
constexpr Flags<HdComponent> kSpringsAndDampers{HdComponent::Translation, HdComponent::Rotation,
                                                HdComponent::TranslationalDamping, HdComponent::RotationalDamping};
constexpr Flags<HdComponent> kBendingAndShear{HdComponent::BendingYz, HdComponent::BendingXz, HdComponent::ShearX,
                                              HdComponent::ShearY,    HdComponent::PanelX,    HdComponent::PanelY};

/// The models whose "Step-down" box sets the flag: every model whose box is enabled, SBC and WP5 among them, whose
/// "/s" the source file carries as well.
bool TakesStepDown(HdModel model) {
    // Click consults this list before it touches SoftDescent. It is separate from the rule in
    // Enabled(UTypeBox) that offers the box, so a model added to one has to be considered for the
    // other.
    return In(model, {One(18),
                      One(22),
                      One(25),
                      One(28),
                      One(30),
                      One(34),
                      One(35),
                      One(37),
                      One(39),
                      One(40),
                      One(42),
                      One(43),
                      One(48),
                      {51, 53},
                      {58, 60},
                      {65, 66}});
}

}  // namespace

const std::vector<std::string>& UTypeHdDraft::ModelList() {
    // Built once, on the first call, and shared by all drafts. AF2 is a list entry without an
    // HdModel behind it, so from there on the list position runs one ahead of the model's offset
    // from EL0.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> codes;
        for (auto code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
            codes.emplace_back(HdModelCatalogue[code].code);
            if (static_cast<HdModel>(code) == AF1) codes.emplace_back("AF2");
        }
        return codes;
    }();
    return list;
}

int ModelListIndex(HdModel model) {
    const auto index = static_cast<int>(IndexOf(model) - IndexOf(EL0));
    // Skips the AF2 row. If AF1 stood at row 10, AF2 would be row 11, and the model after AF1,
    // with offset 11, would get row 12.
    return model > AF1 ? index + 1 : index;
}

std::optional<HdModel> ModelOfListIndex(int index) {
    // The inverse of ModelListIndex. The AF2 row and rows outside the list give no model, which
    // CheckModelOptions reports as an invalid choice; rows past AF2 lose the extra one again, so
    // row 12 in a list with AF2 at 11 gives offset 11.
    const int af2 = ModelListIndex(AF1) + 1;
    if (index < 0 || index > ModelListIndex(VH3) || index == af2) return std::nullopt;
    const int offset = index > af2 ? index - 1 : index;
    return static_cast<HdModel>(IndexOf(EL0) + static_cast<std::size_t>(offset));
}

UTypeHdDraft::UTypeHdDraft(CKovraApp& app, HdRecordBuffer& record)
    : fields(InitialHdFields()),
      app_(app),
      record_(record),
      units_(HdRecordUnits(record, app.Header().Units(), app.Header().hdUnits)) {
    flags = record.hdFlags;
    // The table holds only records that the preparation read, whose model is known; a new record starts as CP3.
    model = IsUniaxialModel(record.Model()) ? record.Model() : CP3;
    name = OpenHdName(app_, record);
    listIndex = ModelListIndex(model);
    stepDownBox_ = flags.Has(SoftDescent);
    if (IsUniaxialModel(model)) LoadHdFields(UniaxialHdBuffer::CopyOf(record), fields, flags);
    nmCurve = flags.Has(LinearCurves) ? 0 : flags.Has(LinearAboveBalance) ? 1 : 2;
    // Snapshot of the values as first shown. WithSidesWithoutCurveKept compares against it to tell
    // an untouched entry from an edited one, so later edits must go to fields and not here.
    loaded_ = fields;
}

std::string_view UTypeHdDraft::Caption() const {
    return IsNewHdRecord(record_) ? kNewUTypeHdCaption : kUTypeHdCaption;
}

std::string UTypeHdDraft::Label(HdField field) const {
    // Three layers, the later one winning: the default label, then the one in the model's layout,
    // then the fixed cases below. The SGA label has to follow SoilSlip because SideShear changes
    // what the same Fc' entry means.
    HdLabel label = DefaultHdLabel(field);
    for (const HdFieldLayout& entry : UniaxialLayout(model).fields) {
        if (entry.field == field) label = LabelOf(entry);
    }
    if (model == SGA && field == F::FcPrime) label = {Flag(SoilSlip) ? "fs" : "Pa", false};
    if (field == F::K0) label = {"K0=", false};
    return label.symbol ? ToGreek(label.text) : std::string(label.text);
}

std::string UTypeHdDraft::CaptionOf(HdCaption caption) const {
    // The zero variant of a caption applies to VED alone, and reads α through RuleFields, as the
    // enabling rules do, so that caption and enabled entries agree.
    const bool zero = model == VED && RuleFields()[F::Alpha] == 0;
    return std::string(kovra::CaptionOf(model, caption, zero));
}

std::string UTypeHdDraft::BoxCaption(UTypeBox box) const {
    switch (box) {
        case UTypeBox::Deficient: return CaptionOf(HdCaption::Deficient);
        case UTypeBox::Option: return CaptionOf(HdCaption::CrackDuctility);
        case UTypeBox::InputA: return IsOneOf(model, SHD, SRO) ? "Input strain" : "Input A,B";
        case UTypeBox::InputB: return "Input B,B'";
        case UTypeBox::StepDown: return "Step-down";
    }
    return {};
}

bool UTypeHdDraft::Enabled(HdField field) const {
    const HdFieldValues& f = RuleFields();
    // For a trilinear model these flags trade strengths for ratios. With Deficient clear, the
    // terms below offer K0, Fc and Fy; with it set, those terms close, and the two input boxes
    // open α (ia) and β (ib) instead. The In() lists are joined by "or" outside the !d terms, so a
    // model named there keeps its entry whatever Deficient says.
    const bool d = Flag(Deficient), ia = Flag(CrackRatioGiven), ib = Flag(YieldRatioGiven), tr = Flag(HasCrackPoint);
    const bool axial = IsAxial(model), bilinear = IsBilinear(model), trilinear = IsTrilinear(model);
    const bool rubber = IsRubber(model);
    const bool softening = IsOneOf(model, SHD, SRO);
    // SHD and SRO take the reference strain only without a B group, as their store and repair do: the entries that
    // a record without it ignores are not offered.
    const bool strain = ia && !ib;
    switch (field) {
        // EF1 with the exponent 0 or 1 keeps no K0: a pure friction or a linear damper, whose first branch the
        // forces and the exponent give.
        case F::K0:
            if (model == EF1 && (f[F::Alpha] == 0 || f[F::Alpha] == 1)) return false;
            return (!d && model != VED && !rubber) || In(model, {{14, 16}, One(48), {54, 69}});
        case F::Fc:
            return (!d && (trilinear || (IsInteraction(model) && tr))) || In(model, {{12, 13}, {56, 62}, One(70)}) ||
                   (softening && !strain);
        // VED keeps no Fc' and WP5 no Fy' in its record: what was typed there would be lost, so neither is offered.
        case F::FcPrime:
            // RO2 is left out of the trilinear term here and at Fy', α' and β', so that term
            // offers it no primed entry. TL3 is left out only at α' and β', and so still has its
            // primed strengths.
            return (!d && ((trilinear && model != RO2) || (IsInteraction(model) && tr))) ||
                   In(model, {{12, 13}, {56, 58}, {61, 62}}) || rubber;
        case F::Fy:
            return (!d && (axial || bilinear || trilinear || In(model, {{44, 46}, {49, 50}}))) ||
                   In(model, {One(13), One(54), One(56), {58, 62}, {65, 68}, {71, 72}}) || (softening && strain);
        case F::FyPrime:
            return (!d &&
                    (axial || bilinear || (trilinear && model != RO2) || rubber || In(model, {{44, 46}, {49, 50}}))) ||
                   In(model, {One(13), One(48), One(56), {61, 62}, One(65), {67, 68}}) || (model == SRO && strain);
        case F::U:
            return (!d && In(model, {{42, 43}, {45, 47}})) || rubber ||
                   In(model,
                      {One(13), One(25), One(28), One(30), One(38), One(44), {48, 50}, {55, 60}, One(62), One(66)});
        case F::UPrime:
            return (!d && In(model, {{42, 43}, {45, 47}})) || rubber ||
                   In(model, {One(13),
                              One(25),
                              One(28),
                              One(30),
                              One(38),
                              One(42),
                              One(44),
                              {48, 50},
                              One(55),
                              One(58),
                              One(62),
                              One(66)});
        case F::Gamma:
            // For SGA the value of P4 selects between two sets of entries: a P4 other than 0 opens
            // γ and γ' here, while a P4 of 0 opens α' below. An edit of P4 therefore changes which
            // other entries are enabled.
            return (IsOneOf(model, AM1, AM2) && !d) || (model == SGA && f[F::P4] != 0) ||
                   In(model, {One(13),
                              One(25),
                              One(28),
                              One(30),
                              One(38),
                              {42, 43},
                              {47, 48},
                              One(50),
                              {56, 60},
                              One(66),
                              One(70)});
        case F::GammaPrime:
            return (IsOneOf(model, AM1, AM2) && !d) || (model == SGA && f[F::P4] != 0) ||
                   In(model,
                      {One(13), One(25), One(28), One(30), One(38), {42, 43}, One(47), {58, 60}, One(66), One(70)});
        case F::Alpha:
            return axial || (trilinear && ia) || model == VED || rubber ||
                   In(model, {{12, 13}, One(16), {48, 50}, {54, 55}, {58, 62}, {65, 69}}) ||
                   (model == SRO && !strain) || (IsInteraction(model) && tr && ia);
        case F::Beta:
            // The β pair hangs on YieldRatioGiven (ib) for bilinear and trilinear models, the α
            // pair on CrackRatioGiven (ia) for trilinear ones. Axial models get α and β with no
            // flag at all, but β' only with ib and α' only with ia.
            return axial || ((bilinear || trilinear) && ib) ||
                   In(model, {One(13), {44, 46}, {48, 50}, {54, 56}, {59, 62}, {65, 66}, One(69), One(71)}) ||
                   (model == SRO && !strain);
        case F::BetaPrime:
            return ((axial || bilinear || trilinear) && !IsOneOf(model, TL3, RO2) && ib) || model == VED || rubber ||
                   In(model, {One(13), {44, 46}, {48, 50}, One(56), {59, 60}, One(62), One(66)});
        case F::AlphaPrime:
            return ((axial || trilinear) && !IsOneOf(model, TL3, RO2) && ia) || (model == SGA && f[F::P4] == 0) ||
                   In(model, {{12, 13}, {48, 50}, {58, 60}, One(66), {70, 71}}) || (IsInteraction(model) && tr && ia);
        case F::P1:
            return rubber ||
                   In(model,
                      {One(13), {17, 18}, {20, 21}, {23, 26}, {36, 46}, One(48), {52, 53}, One(56), {58, 64}, One(70)});
        case F::P2:
            return rubber || (model == VED && Flag(CrackDuctility)) ||
                   In(model, {One(13),
                              One(21),
                              {23, 26},
                              One(31),
                              {37, 43},
                              One(45),
                              One(48),
                              One(53),
                              {58, 60},
                              One(62),
                              One(66)});
        case F::P3:
            return rubber || (model == VED && Flag(CrackDuctility)) ||
                   In(model, {One(13), One(26), {31, 33}, {36, 43}, One(48), {59, 60}, One(62), One(66)});
        case F::P4: return rubber || In(model, {One(13), {42, 43}, One(48), One(62)});
        case F::P5:
        case F::P6: return rubber || In(model, {One(13), {42, 43}});
        case F::P7: return rubber || model == EM0;
        case F::P8: return model == EM0;
        default: return false;
    }
}

bool UTypeHdDraft::Enabled(UTypeBox box) const {
    const HdFieldValues& f = RuleFields();
    const bool d = Flag(Deficient);
    switch (box) {
        case UTypeBox::Deficient:
            // SGA uses this box for side shear, which needs both Fc and Fc'. SideShear keeps the
            // same condition and clears the flag when either is 0.
            if (model == SGA) return f[F::Fc] != 0 && f[F::FcPrime] != 0;
            if (Flag(Referred)) return false;
            return IsAxial(model) || IsBilinear(model) || IsTrilinear(model) || In(model, {{44, 46}, {49, 50}});
        case UTypeBox::Option:
            return (IsTrilinear(model) && model != EL4) || IsInteraction(model) ||
                   IsOneOf(model, AS2, AC2, BD3, BD4, SGA);
        case UTypeBox::InputA:
            // One box with two uses: strain input for SHD and SRO, where the record must have a
            // spring or damper component, and the α input of a trilinear model, which counts only
            // while Deficient is set.
            return (IsOneOf(model, SHD, SRO) &&
                    Flags<HdComponent>::FromWord(record_.hdComponent).HasAny(kSpringsAndDampers)) ||
                   (IsTrilinear(model) && d);
        case UTypeBox::InputB: return (IsBilinear(model) || IsTrilinear(model)) && d;
        case UTypeBox::StepDown: {
            // Step-down mostly depends on a negative ratio on either side. A model in both number
            // lists, such as code 25, gets the box from γ = -0.05 even when β is positive; code 18
            // is only in the β list, and codes 42 and 43 only in the γ list. An axial model looks
            // at β' alone.
            const bool beta = f[F::Beta] < 0 || f[F::BetaPrime] < 0;
            const bool gamma = f[F::Gamma] < 0 || f[F::GammaPrime] < 0;
            return IsOneOf(model, BD3, BD4, SBC, WP5) || (model == AC2 && (f[F::FcPrime] != 0 || f[F::UPrime] < 1)) ||
                   (IsAxial(model) && f[F::BetaPrime] < 0) ||
                   (In(model, {One(25), One(28), One(30), One(37), {42, 43}}) && gamma) ||
                   (In(model, {One(18), One(22), One(25), One(28), One(30), {34, 35}, One(37), {39, 40}, One(48)}) &&
                    beta);
        }
    }
    return false;
}

bool UTypeHdDraft::Checked(UTypeBox box) const {
    switch (box) {
        // Must mirror Click: the same box stands for SoilSlip in SGA and Deficient elsewhere, and
        // Option for HasCrackPoint in interaction models and CrackDuctility elsewhere. If only one
        // of the two methods changes, a box shows a flag other than the one it sets.
        case UTypeBox::Deficient: return model == SGA ? Flag(SoilSlip) : Flag(Deficient);
        case UTypeBox::Option: return IsInteraction(model) ? Flag(HasCrackPoint) : Flag(CrackDuctility);
        case UTypeBox::InputA: return Flag(CrackRatioGiven);
        case UTypeBox::InputB: return Flag(YieldRatioGiven);
        // Read from its own member and not from SoftDescent, because Click leaves that flag alone
        // for models outside TakesStepDown, and the box still has to show the tick.
        case UTypeBox::StepDown: return stepDownBox_;
    }
    return false;
}

void UTypeHdDraft::FieldChanged() {
    changed = true;
    // The repaired copy belongs to the values before this edit. Dropping it lets the enabling
    // rules follow what is now typed.
    repaired_.reset();
}

void UTypeHdDraft::SideShear(bool checked) {
    const bool before = Flag(SoilSlip);
    flags.Clear(SoilSlip);
    // A tick counts only if both entries are non-zero, so asking for side shear with Fc or Fc' at
    // 0 leaves the flag off. Comparing with the earlier state below keeps Fc' from being converted
    // twice.
    if (fields[F::Fc] != 0 && fields[F::FcPrime] != 0) flags.Set(SoilSlip, checked);
    if (Flag(SoilSlip) == before) return;
    // Fc' is the ratio fs with side shear, else the pressure Pa.
    if (Flag(SoilSlip)) {
        // A value above 1 cannot be the ratio and is replaced by 0.25; a value up to 1 is taken as
        // the ratio already. Switching on and off does not restore the pressure: with Fc = 200 and
        // Fc' = 100, on gives 0.25 and off then gives 0.25 · 200 = 50.
        if (fields[F::FcPrime] > 1) fields[F::FcPrime] = 0.25F;
    } else if (fields[F::FcPrime] != 0) {
        // Ratio times Fc gives the pressure. If the flag fell because Fc was set to 0, the product
        // makes Fc' 0 too.
        fields[F::FcPrime] *= fields[F::Fc];
    }
    changed = true;
}

void UTypeHdDraft::LeaveCrackStrength() {
    // Without side shear Fc' turns back into the pressure Pa, which it would otherwise be stored as unconverted.
    if (model == SGA) SideShear(Flag(SoilSlip));
}

void UTypeHdDraft::Click(UTypeBox box, bool checked) {
    switch (box) {
        case UTypeBox::Deficient:
            if (model == SGA) return SideShear(checked);
            // Flag clicks do not set changed. Validate finds them by comparing flags with the
            // record's own, so ticking a box and unticking it again counts as no edit. SideShear
            // does set it, since it may have converted Fc' as well.
            flags.Set(Deficient, checked);
            break;
        case UTypeBox::Option:
            if (IsInteraction(model)) {
                flags.Set(HasCrackPoint, checked);
                break;
            }
            flags.Set(CrackDuctility, checked);
            // In AC2 this option and step-down exclude each other: ticking one clears the other,
            // here and in the StepDown case. The box member has to be reset along with the flag,
            // because Checked reads the member.
            if (model == AC2 && checked) {
                stepDownBox_ = false;
                flags.Clear(SoftDescent);
            }
            break;
        case UTypeBox::InputA: flags.Set(CrackRatioGiven, checked); break;
        case UTypeBox::InputB: flags.Set(YieldRatioGiven, checked); break;
        case UTypeBox::StepDown:
            stepDownBox_ = checked;
            if (TakesStepDown(model)) flags.Set(SoftDescent, checked);
            if (model == AC2 && checked) flags.Clear(CrackDuctility);
            break;
    }
}

std::string UTypeHdDraft::CheckName() {
    return CheckHdName(app_, name, HdKind::Uniaxial, "Invalid HD name!", record_.name.View());
}

std::string UTypeHdDraft::CheckModelOptions() {
    const std::optional<HdModel> chosen = ModelOfListIndex(listIndex);
    if (!chosen) return std::string(kInvalidHn);
    const auto components = Flags<HdComponent>::FromWord(record_.hdComponent);
    // A record without any component bits passes with every model in the list; the tests below
    // only compare a model with the components that are named.
    if (components.Any()) {
        using C = HdComponent;
        const HdModel m = *chosen;
        const auto any = [&](Flags<HdComponent> bits) { return components.HasAny(bits); };
        const Flags<HdComponent> gapUses{C::Axial, C::Translation, C::Rotation, C::TranslationalDamping,
                                         C::RotationalDamping};
        const Flags<HdComponent> oneComponent{C::Translation, C::Rotation};
        const char* refusal = nullptr;
        // The first matching test gives the message. EL0 counts as a free gap only with α = 0, so
        // the same model passes this test with α = 0.01. Because the answer depends on an editable
        // value, Validate runs the whole check again.
        if ((m == EM0 || (m == EL0 && fields[F::Alpha] == 0)) && !any(gapUses)) {
            refusal = "EL0/EM0 free gap only for spring/damper/link/isolator!";
        } else if (m == ET1 && any(kBendingAndShear)) {
            refusal = "Tension-only model is not for flexural/shear component!";
        } else if (m == EC1 && fields[F::Alpha] == 0 && any(kBendingAndShear)) {
            refusal = "Compression-only model not for flexural/shear component!";
        } else if (m == AF1 && !any({C::ShearX, C::ShearY, C::Torsion})) {
            refusal = "AF1 only for shear/torsion component!";
        } else if (IsOneOf(m, AM1, AM2) && !any(C::Bending)) {
            refusal = "AM1/AM2 only for flexural component!";
        } else if (IsAxial(m) && any(kBendingAndShear)) {
            refusal = "Axial model cannot use for flexural/shear component!";
        } else if (IsOneOf(m, STB, SSB) && !any({C::Axial, C::Translation})) {
            refusal = "STB/SSB only for axial stiffness or one-component model!";
        } else if (m == AC2 && !any({C::Axial, C::Translation})) {
            refusal = "AC2 only for link-element and translational spring!";
        } else if (IsOneOf(m, BD3, BD4) && !any({C::Axial, C::Translation, C::Rotation})) {
            refusal = "BD3/BD4 only for axial stiffness or one-component model!";
        } else if (IsOneOf(m, SG3, SGA) && !any(oneComponent)) {
            refusal = "Soil model only for one-component force-deformation model!";
        } else if (IsOneOf(m, SHD, SRO) && Flag(StrainInput) && !any(oneComponent)) {
            refusal = "SHD/SRO model in strain-input is only for one-component force-deformation model!";
        } else if (IsOneOf(m, EF1, EF2, EFL, VED) && !any(kSpringsAndDampers)) {
            refusal = "Exponential-function model only for spring/damper!";
        } else if (IsRubber(m) && !any({C::Translation, C::TranslationalDamping})) {
            refusal = "VHD model only for translational spring/damper!";
        }
        if (refusal) return refusal;
    }
    // Only an accepted choice reaches model. After a refusal the earlier model stays in force for
    // labels and enabling, while listIndex still points at the refused row.
    model = *chosen;
    return {};
}

std::string UTypeHdDraft::ChangeModel() {
    const HdModel old = model;
    std::string refusal = CheckModelOptions();
    // Choosing the present model again returns here, so its typed values are not overwritten by
    // defaults.
    if (!refusal.empty() || model == old) return refusal;
    ApplyModelDefaults(model, old, fields, flags, units_);
    // The box and the curve choice are held outside flags, so they are read again from the flags
    // the new model starts with.
    stepDownBox_ = Flag(SoftDescent);
    nmCurve = Flag(LinearCurves) ? 0 : Flag(LinearAboveBalance) ? 1 : 2;
    // The repair shows nothing: only the enabling rules read its values, until the next edit.
    HdFieldValues repaired = fields;
    // Works on a copy, so the entries keep the plain defaults. The findings are not looked at
    // here; Validate repairs again and reports them then.
    SanitiseHdFields(model, flags, repaired, units_);
    repaired_ = repaired;
    return {};
}

UTypeHdDraft::SgaCycles UTypeHdDraft::Cycles() const {
    return {fields[F::Ks], fields[F::S1], fields[F::Sc], fields[F::F0], fields[F::N0], Flag(LogLogFatigue)};
}

void UTypeHdDraft::SetCycles(const SgaCycles& cycles) {
    // Set before the early return, as a change of the scale alone must be kept. It needs no
    // FieldChanged, because Validate compares the flags.
    flags.Set(LogLogFatigue, cycles.logLog);
    const SgaCycles old = Cycles();
    // Exact comparison is meant: values handed back untouched are equal bit for bit and do not
    // count as an edit, so the repaired copy stays in use.
    if (old.ks == cycles.ks && old.s1 == cycles.s1 && old.sc == cycles.sc && old.f0 == cycles.f0 &&
        old.n0 == cycles.n0) {
        return;
    }
    fields[F::Ks] = cycles.ks;
    fields[F::S1] = cycles.s1;
    fields[F::Sc] = cycles.sc;
    fields[F::F0] = cycles.f0;
    fields[F::N0] = cycles.n0;
    FieldChanged();
}

ui::CommitResult UTypeHdDraft::Validate(ui::Prompter& prompter, std::string& message) {
    faultField.reset();
    message = CheckName();
    // Also moves model to the row in listIndex, so everything below, including the comparison with
    // the record, works with the chosen model.
    if (message.empty()) message = CheckModelOptions();
    if (!message.empty()) return ui::CommitResult::Stay;
    // The curve choice becomes flags here: 0 sets LinearCurves, 1 sets LinearAboveBalance, 2
    // neither. It has to happen before the next test, or a change of the curve alone would be
    // taken for no change.
    if (IsOneOf(model, AM1, AM2)) {
        flags.Clear({LinearAboveBalance, LinearCurves});
        if (nmCurve == 0) flags.Set(LinearCurves);
        if (nmCurve == 1) flags.Set(LinearAboveBalance);
    }
    // An untouched record leaves before the repair, so opening and confirming it neither raises
    // findings nor rewrites its values.
    if (!changed && flags == record_.hdFlags && model == record_.Model() && name == record_.name.View()) {
        return ui::CommitResult::Unchanged;
    }
    // From here on the copy is checked and stored, not fields. The curve adjustment comes before
    // the repair so that the repair sees the adjusted RO4 sides.
    HdFieldValues repaired = WithSidesWithoutCurveKept(fields);
    std::string damperFault;
    SanitiseBits bits = SanitiseHdFields(model, flags, repaired, units_, &damperFault);
    // A derived byte that is not a number refuses the data: an N-M curve without its span, a root of a negative.
    if (!StoresFinite(repaired)) bits.Set(SanitiseBit::NotAccepted);
    if (bits.Any()) {
        ui::Findings findings("");
        findings.Add(SanitiseReport(model, bits, damperFault), bits.HasAny(kRefusingBits));
        const ui::Findings::Verdict verdict = findings.Ask(prompter);
        // Discarding leaves record_ as it was, hence Unchanged. A verdict that is neither Discard
        // nor Edit falls through and stores the repaired values.
        if (verdict == ui::Findings::Verdict::Discard) return ui::CommitResult::Unchanged;
        if (verdict == ui::Findings::Verdict::Edit) {
            // Back to editing: a refusal leaves the entries as typed, a warning shows the repaired ones.
            if (!bits.HasAny(kRefusingBits)) fields = repaired;
            // nE = π²·K0/(λ²·Fy): of its three entries the slenderness λ is the one a brace's data set out.
            if (bits.Has(SanitiseBit::NoStiffness)) {
                faultField = HdField::K0;
            } else if (bits.Has(SanitiseBit::EulerRatio) && IsOneOf(model, STB, SSB)) {
                faultField = HdField::Alpha;
            }
            return ui::CommitResult::Stay;
        }
    }
    Store(repaired);
    return ui::CommitResult::Written;
}

/// RO4 shows a side without a hardening curve with the curve's end at the segment's end (γ = α). While γ stays as
/// shown, the side keeps no curve whatever the segment becomes, and an ultimate ratio left as shown is that of the
/// segment's new end: neither is a repair of anything typed, so neither asks.
HdFieldValues UTypeHdDraft::WithSidesWithoutCurveKept(const HdFieldValues& values) const {
    HdFieldValues kept = values;
    // The comparison with loaded_ makes sense only if those values came from an RO4 record that is
    // still RO4; otherwise the values pass through as they are.
    if (model != RO4 || record_.Kind() != HdKind::Uniaxial || record_.Model() != RO4) return kept;
    for (const auto& [end, ratio, curveEnd, ultimate] :
         {std::array{F::Alpha, F::Beta, F::Gamma, F::U},
          std::array{F::AlphaPrime, F::BetaPrime, F::GammaPrime, F::UPrime}}) {
        // Example: loaded with α = γ = 0.02, then α typed as 0.03. γ is still 0.02, so the side
        // counts as having no curve: γ is stored as 0, and an untouched ultimate ratio is worked
        // out again for 0.03. Typing γ = 0.05 skips the side, and both values stay as entered.
        if (loaded_[curveEnd] != loaded_[end] || values[curveEnd] != loaded_[curveEnd]) continue;
        kept[curveEnd] = 0;
        if (values[ultimate] == loaded_[ultimate])
            kept[ultimate] = SegmentEndForceRatio(std::fabs(values[end]), values[ratio]);
    }
    return kept;
}

UniaxialHdBuffer UTypeHdDraft::Stored(const HdFieldValues& values) const {
    const bool sameModel = record_.Kind() == HdKind::Uniaxial && record_.Model() == model;
    // A record of another model starts empty, so that nothing of the old model's bytes stays behind; a bilinear
    // skeleton has the ratio 1 after cracking.
    UniaxialHdBuffer hd = sameModel ? UniaxialHdBuffer::CopyOf(record_) : UniaxialHdBuffer::Of(model);
    if (!sameModel) {
        // The components belong to the record and not to the model, so they are carried over into
        // the empty buffer; CheckModelOptions has tested the new model against them.
        hd.hdComponent = record_.hdComponent;
        if (IsBilinear(model)) hd.postCrackRatio = Sided::Both(1);
    }
    hd.name.Assign(name, kMaxHdNameLength);
    hd.SetModel(model);
    // The length follows the chosen model's catalogue entry, because another model may take a
    // different number of bytes.
    hd.length = CatalogueEntry(model).hdBytes;
    hd.hdFlags = flags;
    // Comes last, when the buffer already has its model, length and flags.
    StoreHdFields(values, hd);
    return hd;
}

bool UTypeHdDraft::StoresFinite(const HdFieldValues& values) const {
    // Builds a trial record and tests its parameter words, not the typed values, so a NaN or an
    // infinity that arises only while storing is caught before record_ is touched.
    const std::vector<float> words = Stored(values).ParameterWords();
    return std::ranges::all_of(words, [](float word) { return std::isfinite(word); });
}

void UTypeHdDraft::Store(const HdFieldValues& values) {
    const UniaxialHdBuffer hd = Stored(values);
    // Takes the flags back from the stored buffer, so that the draft and record_ agree after the
    // write.
    flags = hd.hdFlags;
    record_ = HdRecordBuffer::CopyOf(hd);
}

}  // namespace kovra::app
