#include "main/section/section_param_draft.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "shared/section/section_factors.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

/// The options that the dialog sets, and whose change counts as a change of the section.
constexpr Flags<SectionOption> kCountedOptions{SectionOption::CountRebar,     SectionOption::CountSteel,
                                               SectionOption::ReduceConcrete, SectionOption::AboutCentroid,
                                               SectionOption::AxesExchanged,  SectionOption::UnitWeightGiven,
                                               SectionOption::EIGiven,        SectionOption::GAGiven,
                                               SectionOption::EAGiven,        SectionOption::GJGiven};

float OneForZero(float factor) {
    return factor == 0 ? 1.f : factor;
}

/// A stiffness as typed; 0 when it does not read as a number.
float ReadStiffness(const std::string& text) {
    if (!SectionParamDraft::IsStiffnessText(text)) return 0;
    return std::strtof(std::string(Trim(text)).c_str(), nullptr);
}

/// An empty field or a 0 gives a specified stiffness up.
bool GivesStiffnessUp(const std::string& text) {
    const std::string trimmed(Trim(text));
    if (trimmed.empty()) return true;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    return end == trimmed.c_str() + trimmed.size() && value == 0;
}

/// A stiffness pair (EIx and EIy, or GAx and GAy): specified when either is typed, the one taking the other.
bool SetPair(const std::string& a, const std::string& b, double scale, SectionOption bit, float& x, float& y,
             SectionRecord& r) {
    r.options.Clear(bit);
    float first = ReadStiffness(a), second = ReadStiffness(b);
    if (first == 0 && second == 0) return false;
    if (first == 0) first = second;
    if (second == 0) second = first;
    r.options.Set(bit);
    bool changed = false;
    for (auto [value, stored] : {std::pair{first, &x}, std::pair{second, &y}}) {
        const float model = static_cast<float>(value / scale);
        if (model != *stored) {
            *stored = model;
            changed = true;
        }
    }
    return changed;
}

bool SetSingle(const std::string& text, double scale, SectionOption bit, float& stored, SectionRecord& r) {
    r.options.Clear(bit);
    const float value = ReadStiffness(text);
    if (value == 0) return false;
    r.options.Set(bit);
    const float model = static_cast<float>(value / scale);
    if (model == stored) return false;
    stored = model;
    return true;
}

/// A new factor on the stiffnesses that it reduces, where they are not specified.
bool Refactor(float shown, float& stored, std::initializer_list<float*> stiffnesses) {
    const float factor = shown == 1.0f ? 0.f : shown;
    if (factor == stored) return false;
    for (float* k : stiffnesses) {
        if (stored != 0) *k /= stored;
        if (factor != 0) *k *= factor;
    }
    stored = factor;
    return true;
}

}  // namespace

SectionParamDraft::SectionParamDraft(const Model& model, const SectionRecord& section)
    : kf(OneForZero(section.kf)),
      ks(OneForZero(section.ks)),
      ka(OneForZero(section.ka)),
      kj(OneForZero(section.kj)),
      rw(OneForZero(section.rw)),
      ra(OneForZero(section.ra)),
      unitWeightGiven(section.options.Has(SectionOption::UnitWeightGiven)),
      pzRelative(section.options.Has(SectionOption::PzIsRatio)),
      srGiven(section.options.Has(SectionOption::SrGiven)),
      sr(section.sr),
      concreteSprings(section.ConcreteSpringCount()),
      steelSprings(section.SteelSpringCount()),
      shearSprings(section.ShearHdPoints()),
      countRebar(section.options.Has(SectionOption::CountRebar)),
      countSteel(section.options.Has(SectionOption::CountSteel)),
      reduceConcrete(section.options.Has(SectionOption::ReduceConcrete)),
      aboutCentroid(section.options.Has(SectionOption::AboutCentroid)),
      axesExchanged(section.options.Has(SectionOption::AxesExchanged)),
      model_(model),
      original_(section),
      toDisplay_(ExactUnitScale::Between(model.header.Units(), model.sectionData.head.units)) {
    hdNames = StiffnessHdNames(model.hdTable, section);
    const double g = toDisplay_.force, l2g = toDisplay_.ForceTimesArea();
    const auto shown = [&](SectionOption bit, double value) {
        return section.options.Has(bit) ? FormatNumber(static_cast<float>(value)) : std::string();
    };
    stiffness = {shown(SectionOption::EIGiven, section.EIx * l2g), shown(SectionOption::EIGiven, section.EIy * l2g),
                 shown(SectionOption::GAGiven, section.GAx * g),   shown(SectionOption::GAGiven, section.GAy * g),
                 shown(SectionOption::EAGiven, section.EA * g),    shown(SectionOption::GJGiven, section.GJ * l2g)};
    shownStiffness_ = stiffness;
    unitWeight = ShownValue(section.unitWeight, toDisplay_.ForcePerLength(), 1 / toDisplay_.ForcePerLength());
    shownUnitWeight_ = unitWeight;
    shownRa_ = ra;
    // A hinge length is shown in the display unit, as the source file gives it; a factor as it is.
    pz = pzRelative ? section.pz : ShownValue(section.pz, toDisplay_.length, 1 / toDisplay_.length);
    shownPz_ = pz;
}

bool SectionParamDraft::IsStiffnessText(std::string_view text) {
    const std::string_view t = Trim(text);
    std::size_t i = 0, digits = 0, points = 0;
    for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'); ++i) {
        (t[i] == '.' ? points : digits) += 1;
    }
    if (digits == 0 || points > 1) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent = 0;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++exponent;
        if (exponent == 0 || exponent > 2) return false;
    }
    return i == t.size() && std::strtod(std::string(t).c_str(), nullptr) > 0;
}

std::optional<std::string> SectionParamDraft::HdFault(StiffnessComponent component) const {
    return StiffnessHdFault(model_.hdTable, hdNames.at(static_cast<std::size_t>(component)), component,
                            [](StiffnessComponent c, int code) { return PreparationLinks(c, code); });
}

SectionParamDraft::Result SectionParamDraft::Commit(SectionRecord& record) const {
    for (const StiffnessComponent component : kStiffnessComponents) {
        if (const auto fault = HdFault(component)) return {Result::Kind::Refused, *fault};
    }
    // Read as none, a slip of the keyboard would put the section's own stiffness, or the pair's other one, in place
    // of the one specified.
    for (std::size_t i = 0; i < stiffness.size(); ++i) {
        const bool typed = stiffness[i] != shownStiffness_[i];
        if (typed && !IsStiffnessText(stiffness[i]) && !GivesStiffnessUp(stiffness[i])) {
            return {Result::Kind::Refused, std::string(kInvalidStiffness)};
        }
    }
    // The record and the source data file give a factor of 1 as 0: a factor of 0 would come back as 1, the whole
    // stiffness of the perforated wall area in place of none.
    if (rw == 0 || ra == 0) return {Result::Kind::Refused, "Perforated wall reduction factor must be above 0!"};
    SectionRecord r = original_;
    SetStiffnessHds(model_.hdTable, hdNames, r);
    bool changed = r.HdReferences() != original_.HdReferences();
    r.options.Set(SectionOption::CountRebar, countRebar);
    r.options.Set(SectionOption::CountSteel, countSteel);
    r.options.Set(SectionOption::ReduceConcrete, reduceConcrete);
    r.options.Set(SectionOption::AboutCentroid, aboutCentroid);
    r.options.Set(SectionOption::AxesExchanged, axesExchanged);

    const double g = toDisplay_.force, l2g = toDisplay_.ForceTimesArea();
    const auto typed = [&](std::size_t i) { return stiffness[i] != shownStiffness_[i]; };
    if (typed(0) || typed(1))
        changed |= SetPair(stiffness[0], stiffness[1], l2g, SectionOption::EIGiven, r.EIx, r.EIy, r);
    if (typed(2) || typed(3))
        changed |= SetPair(stiffness[2], stiffness[3], g, SectionOption::GAGiven, r.GAx, r.GAy, r);
    if (typed(4)) changed |= SetSingle(stiffness[4], g, SectionOption::EAGiven, r.EA, r);
    if (typed(5)) changed |= SetSingle(stiffness[5], l2g, SectionOption::GJGiven, r.GJ, r);

    const float weight = std::abs(unitWeight);
    r.options.Set(SectionOption::UnitWeightGiven, unitWeightGiven && weight != 0);
    changed |= (r.options & kCountedOptions) != (original_.options & kCountedOptions);

    // A factor that reduces a stiffness must be one that the source file is read with.
    const std::pair<SectionOption, float> factors[]{{SectionOption::EIGiven, kf},
                                                    {SectionOption::GAGiven, ks},
                                                    {SectionOption::EAGiven, ka},
                                                    {SectionOption::GJGiven, kj}};
    for (const auto& [given, factor] : factors) {
        if (!r.options.Has(given) && !ReductionFactorFits(factor))
            return {Result::Kind::Refused, "Stiffness reduction factor must be 0.1 to 5!"};
    }
    if (!r.options.Has(SectionOption::EIGiven)) changed |= Refactor(kf, r.kf, {&r.EIx, &r.EIy});
    if (!r.options.Has(SectionOption::GAGiven)) changed |= Refactor(ks, r.ks, {&r.GAx, &r.GAy});
    if (!r.options.Has(SectionOption::EAGiven)) changed |= Refactor(ka, r.ka, {&r.EA});
    if (!r.options.Has(SectionOption::GJGiven)) changed |= Refactor(kj, r.kj, {&r.GJ});

    if (weight != std::abs(shownUnitWeight_) && r.options.Has(SectionOption::UnitWeightGiven)) {
        r.unitWeight = Scaled(weight, 1 / toDisplay_.ForcePerLength());
        changed = true;
    }

    const float newRw = rw == 1.0f ? 0.f : rw;
    // An untouched ra keeps its stored form, 0 or 1 alike.
    const float newRa = ra == shownRa_ ? original_.ra : ra;
    // The shown number keeps its stored bits only while it keeps its meaning: a factor left as it was shown becomes a
    // length in the display unit once the box is unchecked, and a length a factor once it is checked.
    const bool sameMeaning = pzRelative == original_.options.Has(SectionOption::PzIsRatio);
    const float newPz = pz == shownPz_ && sameMeaning ? original_.pz
                        : pzRelative                  ? pz
                                                      : Scaled(pz, 1 / toDisplay_.length);
    const auto stored = [](int count, int defaultCount) {
        return static_cast<std::uint16_t>(count == defaultCount ? 0 : count);
    };
    const std::uint16_t concrete = stored(concreteSprings, kDefaultSpringCount);
    const std::uint16_t steel = stored(steelSprings, kDefaultSpringCount);
    const auto shear = static_cast<std::uint16_t>(shearSprings);
    if (newRw != r.rw || newRa != r.ra || newPz != r.pz || concreteSprings != r.ConcreteSpringCount() ||
        steelSprings != r.SteelSpringCount() || shearSprings != r.ShearHdPoints()) {
        r.rw = newRw;
        r.ra = newRa;
        r.pz = newPz;
        r.concreteSpringCount = concrete;
        r.steelSpringCount = steel;
        r.shearHdPoints = shear;
        changed = true;
    }
    if (pzRelative) {
        changed |= !r.options.Has(SectionOption::PzIsRatio);
        r.options.Set(SectionOption::PzIsRatio);
        r.pz = LimitedHingeZoneRatio(r.pz);
        changed |= r.pz != original_.pz;
    } else if (r.options.Has(SectionOption::PzIsRatio)) {
        r.options.Clear(SectionOption::PzIsRatio);
        changed = true;
    }
    if (srGiven) {
        changed |= !r.options.Has(SectionOption::SrGiven);
        r.options.Set(SectionOption::SrGiven);
        if (sr != r.sr) {
            r.sr = LimitedYieldingSteelRatio(sr);
            changed = true;
        }
    } else if (r.options.Has(SectionOption::SrGiven)) {
        r.options.Clear(SectionOption::SrGiven);
        changed = true;
    }
    if (!changed) return {Result::Kind::Unchanged, {}};
    record = r;
    return {Result::Kind::Written, {}};
}

}  // namespace kovra::app
