/*
 * Multiplies the dimensional values of material tables, section data and HD records in place by
 * the factors between two unit pairs. The public functions choose the kind of factor: a float
 * ratio, an exact double, a Rereading or a RoundedFactor. Templates carry it down to Scale, where
 * the overloads of Converted decide how a product is rounded. The units in the heads are not
 * changed here, so a caller must know which units the values are held in: a second run would scale
 * them again.
 */
#include "shared/units/unit_conversion.h"

#include "formats/hd/damper_models.h"
#include "formats/hd/hd_units.h"
#include "shared/units/exact_scale.h"
#include "shared/units/material_constants.h"

namespace kovra {
namespace {

/// The product rounded once, whether the factor is a float or an exact double.
template <typename Factor>
float Converted(float value, Factor factor) {
    return static_cast<float>(value * factor);
}

// Being no template, this overload wins over the one above for a Rereading, so the record
// functions need no case for it.
float Converted(float value, Rereading factors) {
    return RereadValue(value, factors);
}

template <typename Factor, typename... Values>
void Scale(Factor factor, Values&... values) {
    ((values = Converted(values, factor)), ...);
}

template <typename Factor>
Factor Squared(Factor factor) {
    return factor * factor;
}

// Each factor is squared by itself, so that an area is still reread by a pair and not by one
// combined ratio.
Rereading Squared(Rereading factors) {
    return {factors.read * factors.read, factors.reread * factors.reread};
}

template <typename Ratios>
void ConvertMaterial(MaterialRecord& material, Ratios scale) {
    Scale(scale.Stress(), material.youngModulus, material.shearModulus);
    if (material.IsSteel()) {
        SteelParameters& steel = material.steel;
        Scale(scale.Stress(), steel.compression.strength, steel.shearStrength, steel.tension.strength);
        // These two hold the hardening slope itself, not its ratio to E.
        if (material.model == HdModel::SSC) Scale(scale.Stress(), steel.compression.beta);
        // The beta of any other model stays as it is, so a new model whose beta is a slope needs a
        // line here.
        if (material.model == HdModel::SST) Scale(scale.Stress(), steel.tension.beta);
    } else {
        Scale(scale.Stress(), material.concrete.strength, material.concrete.tensileStrength);
    }
}

// From mm to cm the length factor is 0.1 and the area factor 0.01: a diameter of 20 and an area of
// 300 become 2 and 3.
template <typename Ratios>
void ConvertRebar(RebarRecord& bar, Ratios scale) {
    Scale(scale.length, bar.diameter);
    Scale(scale.Area(), bar.area);
    Scale(scale.ForcePerLength(), bar.unitWeight);
}

template <typename Ratios>
void ConvertSteelShape(SteelShapeRecord& shape, Ratios scale) {
    Scale(scale.length, shape.B, shape.H, shape.tf, shape.tw, shape.filletRadius, shape.centroidX);
    Scale(scale.ForcePerLength(), shape.unitWeight);
    Scale(scale.Area(), shape.area);
    Scale(scale.SecondMoment(), shape.Ix, shape.Iy);
}

template <typename Ratios>
void ConvertTable(MT_table& table, Ratios scale, std::optional<MaterialList> only) {
    // The records are taken by value but changed through references, so the table's accessors must
    // return views: a copied container would be scaled and lost.
    const auto convert = [&](MaterialList list, auto records, auto convertRecord) {
        // Without a chosen list, value_or gives back the list itself, the test fails and all three
        // are converted.
        if (only.value_or(list) != list) return;
        for (auto& record : records) convertRecord(record, scale);
    };
    convert(MaterialList::Materials, table.Materials(), ConvertMaterial<Ratios>);
    convert(MaterialList::Rebars, table.Rebars(), ConvertRebar<Ratios>);
    convert(MaterialList::SteelShapes, table.SteelShapes(), ConvertSteelShape<Ratios>);
}

// The shape decides which fields are lengths. A dimension missing from its case keeps its number,
// as does every dimension of a shape without a case, so a new shape must be added here.
template <typename Factor>
void ConvertDimensions(BasicArea& area, Factor ratio) {
    switch (area.Shape()) {
        case AreaShape::Square: return Scale(ratio, area.dim2, area.dim3, area.dim4);
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall:
        case AreaShape::HSteel:
        case AreaShape::LSteel:
        case AreaShape::Channel:
        case AreaShape::Box: return Scale(ratio, area.dim1, area.dim2, area.dim3, area.dim4);
        case AreaShape::ISteel:  // with its bottom flange
            return Scale(ratio, area.dim1, area.dim2, area.dim3, area.dim4, area.hoopSpacing);
        case AreaShape::RolledSteel:  // with its whole area and that of a fillet
            // Here the two hoop fields hold areas and need the squared ratio: with 0.1 for the
            // length, an area of 50 becomes 0.5.
            Scale(Squared(ratio), area.hoopSpacing, area.hoopConfinement);
            return Scale(ratio, area.dim1, area.dim2, area.dim3, area.dim4);
        case AreaShape::Triangle:
        case AreaShape::BarCircumference: return Scale(ratio, area.dim1, area.dim2);
        case AreaShape::Circle: return Scale(ratio, area.dim2, area.dim4);
        case AreaShape::Oval: return Scale(ratio, area.dim1, area.dim2, area.dim4);
        case AreaShape::Plate: return Scale(ratio, area.dim1, area.dim4);
        case AreaShape::Pipe: return Scale(ratio, area.dim2, area.dim3);
        case AreaShape::BarsAlongX: return Scale(ratio, area.dim3);
        case AreaShape::BarsAlongY: return Scale(ratio, area.dim4);
        case AreaShape::BarLine:
        case AreaShape::BarMatrix: return Scale(ratio, area.dim3, area.dim4);
        case AreaShape::SingleBar:
        case AreaShape::None: return;
    }
}

template <typename Factor>
void ConvertLengths(Section& section, Factor ratio) {
    for (BasicArea& area : section.areas) {
        Scale(ratio, area.x0, area.y0);
        // HasHoops must be false for the shapes whose own case scales hoopSpacing, or the field
        // would be scaled twice.
        if (area.HasHoops()) Scale(ratio, area.hoopSpacing);
        ConvertDimensions(area, ratio);
    }
}

template <typename Ratios>
void ConvertSection(Section& section, const Ratios& scale) {
    Scale(scale.Area(), section.concreteArea, section.steelArea, section.rebarArea);
    Scale(scale.ForcePerLength(), section.unitWeight);
    // A modulus times an area is a force, so EA and GA take the force factor, and EI on the next
    // line that of force times area.
    Scale(scale.force, section.totalEA, section.EA, section.GAx, section.GAy);
    Scale(scale.ForceTimesArea(), section.totalEIx, section.totalEIy, section.EIx, section.EIy, section.GJ);
    Scale(scale.length, section.centroidX, section.centroidY);
    // As a ratio, pz has no unit and must keep its number.
    if (!section.options.Has(SectionOption::PzIsRatio)) Scale(scale.length, section.pz);
    ConvertLengths(section, scale.length);
    for (BasicArea& area : section.areas) {
        // Only for these shapes is the field scaled as a stress; for RolledSteel it is an area,
        // which ConvertLengths has already converted.
        if (area.IsConcreteShape() || area.IsTube()) Scale(scale.Stress(), area.hoopConfinement);
    }
}

/// The factors on the strength and on the stiffness of a component.
struct ComponentScale {
    double strength;
    double stiffness;
};

// Gives factors only if all components lie in one group. From kN m to N mm, bending gets 1e6 for
// its strength and 1e9 for its stiffness EI. Bending together with shear gets none, as one factor
// could not suit both.
std::optional<ComponentScale> ScaleOfComponents(Flags<HdComponent> components, ExactUnitScale scale) {
    using enum HdComponent;
    // Any is asked first because an empty set would count as lying within every group.
    const auto within = [components](HdComponent group) { return components.Any() && Flags(group).Has(components); };
    if (within(Bending) || within(Torsion)) return {{scale.Moment(), scale.ForceTimesArea()}};
    if (within(Shear) || within(Axial)) return {{scale.force, scale.force}};
    if (within(Panel)) return {{scale.Moment(), scale.force}};
    if (within(Translation) || within(TranslationalDamping)) return {{scale.force, scale.ForcePerLength()}};
    if (within(Rotation) || within(RotationalDamping)) return {{scale.Moment(), scale.Moment()}};
    return std::nullopt;
}

// Derives the factor of a value from those of its component. For bending from kN m to N mm, a
// deformation gets 1e6 / 1e9 = 0.001, so a curvature of 0.005 per metre becomes 0.000005 per
// millimetre.
double FactorOf(HdDimension dimension, ComponentScale component, ExactUnitScale scale) {
    switch (dimension) {
        case HdDimension::Strength: return component.strength;
        case HdDimension::Stiffness: return component.stiffness;
        case HdDimension::Deformation: return component.strength / component.stiffness;
        case HdDimension::Length: return scale.length;
        case HdDimension::Area: return scale.Area();
        case HdDimension::Modulus: return component.stiffness / scale.length;
        case HdDimension::AxialForce: return scale.force;
        case HdDimension::StrengthPerAxialForce: return component.strength / scale.force;
        case HdDimension::StrengthPerAxialForceSquared: return component.strength / scale.force / scale.force;
    }
    return 1;
}

/// A factor whose products are rounded as the conversion asks, with that of the way back.
struct RoundedFactor {
    double factor;
    // From the new units to the old; used only with KeepsTyped.
    double back;
    UnitRounding rounding;
};

// Declared after Scale, yet found when Scale is instantiated, because the argument's type belongs
// to this namespace.
float Converted(float value, RoundedFactor f) {
    return f.rounding == UnitRounding::KeepsTyped ? ConvertedValue(value, f.factor, f.back)
                                                  : Converted(value, f.factor);
}

/// The law takes its speed in cm/s, so its coefficient is a force, and K0 is that law's secant at 0.01 cm/s.
/// Only for a linear dashpot are both of them damping coefficients.
void ConvertEfl(EflHd& hd, ComponentScale component, ComponentScale back, UnitPair to, UnitRounding rounding) {
    // Kept before it is overwritten, since the secant's factor below needs both limits.
    const float oldLimit = hd.linearLimit;
    hd.centimetresPerLength = LengthRatio(to.length, kCentimetre);
    hd.linearLimit = 0.01F / hd.centimetresPerLength;
    if (hd.exponent == 1 && hd.exponentDecay == 0)
        return Scale(RoundedFactor{component.stiffness, back.stiffness, rounding}, hd.initialStiffness, hd.coefficient);
    Scale(RoundedFactor{component.strength, back.strength, rounding}, hd.coefficient);
    // The secant is a force over the limit speed. From N mm to kN m the limit goes from 0.1 to
    // 0.0001 and the force factor is 0.001, so K0 is multiplied by 0.001 * 0.1 / 0.0001 = 1.
    Scale(RoundedFactor{component.strength * oldLimit / hd.linearLimit, back.strength * hd.linearLimit / oldLimit,
                        rounding},
          hd.initialStiffness);
}

}  // namespace

void ConvertMaterialTableUnits(MT_table& table, UnitPair from, UnitPair to, std::optional<MaterialList> only) {
    ConvertTable(table, UnitScale::Between(from, to), only);
}

void ConvertMaterialTableExactly(MT_table& table, UnitPair from, UnitPair to, std::optional<MaterialList> only) {
    if (from != to) ConvertTable(table, ExactUnitScale::Between(from, to), only);
}

// Pairs the factor that led from the given units to the held value with the one that leads from
// them to the new units. Call it while the head still names the given units; if those are not
// valid, `from` stands in for them.
void ConvertHeldMaterialTable(MT_table& table, UnitPair from, UnitPair to) {
    const UnitPair given = table.head.units.IsValid() ? table.head.units : from;
    if (from != to)
        ConvertTable(table, RereadScale(ExactUnitScale::Between(given, from), ExactUnitScale::Between(given, to)), {});
}

void ConvertSectionUnits(SectionDataBlock& block, UnitPair from, UnitPair to) {
    // Set before the early return, so that the head gets its factor even when no value changes.
    block.head.stressFactor = StressFactor(to);
    if (from == to) return;
    // The reader takes the numbers of the block's units to the model's by the float ratios of the unit tables.
    const UnitPair given = block.head.units.IsValid() ? block.head.units : from;
    const RereadScale scale(UnitScale::Between(given, from), UnitScale::Between(given, to));
    for (Section& section : block.sections) ConvertSection(section, scale);
}

// The argument's type picks the arithmetic: a literal such as 0.1 selects the double overload,
// 0.1F this one.
void ConvertAreaLengths(Section& section, float lengthRatio) {
    ConvertLengths(section, lengthRatio);
}

void ConvertAreaLengths(Section& section, double lengthFactor) {
    ConvertLengths(section, lengthFactor);
}

// In double, rounding each value once: a stiffness typed in one unit pair is the same number in another.
void ConvertHdUnits(HdRecord& record, UnitPair from, UnitPair to, UnitRounding rounding) {
    const ExactUnitScale scale = ExactUnitScale::Between(from, to);
    const ExactUnitScale backScale = ExactUnitScale::Between(to, from);
    const auto component = ScaleOfComponents(record.Components(), scale);
    const auto back = ScaleOfComponents(record.Components(), backScale);
    // Both scales come from the same components, so `back` has a value whenever `component` has
    // one.
    if (from == to || !component) return;
    // EFL goes its own way because the meaning of its coefficient depends on its exponents, which
    // a fixed dimension for each word cannot express.
    if (record.Model() == HdModel::EFL) return ConvertEfl(HdAs<EflHd>(record), *component, *back, to, rounding);
    for (const HdUnitWord& word : UnitBearingWords(record)) {
        Scale(RoundedFactor{FactorOf(word.dimension, *component, scale), FactorOf(word.dimension, *back, backScale),
                            rounding},
              *word.value);
    }
}

// Agrees with ConvertHdUnits, which leaves a record without components untouched. If the section's
// units are not valid, the model's are returned even for such a record.
UnitPair HdRecordUnits(const HdRecord& record, UnitPair modelUnits, UnitPair hdSectionUnits) {
    const bool unused = record.Kind() == HdKind::Uniaxial && record.Components().None();
    return unused && hdSectionUnits.IsValid() ? hdSectionUnits : modelUnits;
}

}  // namespace kovra
