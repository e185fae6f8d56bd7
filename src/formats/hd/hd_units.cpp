/*
 * Lists the floats of a uniaxial record that carry a unit, each as a pointer into the record with
 * its dimension, so that a caller can convert them in place. ModelWords chooses byte offsets by
 * model, and for some models by flags or values in the record; UnitBearingWords turns them into
 * pointers and puts the initial stiffness first. The pointers hold only as long as the record
 * stays where it is.
 */
#include "formats/hd/hd_units.h"

#include <cstddef>
#include <span>

#include "formats/bytes.h"
#include "formats/hd/damper_models.h"

namespace kovra {
namespace {

using enum HdDimension;

/// Words of one dimension, by their byte offsets in the record.
struct WordGroup {
    HdDimension dimension;
    // Counted from the start of the whole record, not from the end of its common part.
    std::vector<int> offsets;
};
using WordGroups = std::vector<WordGroup>;

/// A line of the N-M curve has a coefficient per N, a parabola one per N².
WordGroups InteractionWords(const HdRecord& record) {
    // LinearCurves makes both parts of the curve linear, LinearAboveBalance only the upper one. A
    // line below with a parabola above therefore cannot occur.
    const bool linearBelow = record.Has(HdRecordFlag::LinearCurves);
    const bool linearAbove = linearBelow || record.Has(HdRecordFlag::LinearAboveBalance);
    const HdDimension above = linearAbove ? StrengthPerAxialForce : StrengthPerAxialForceSquared;
    const HdDimension below = linearBelow ? StrengthPerAxialForce : StrengthPerAxialForceSquared;
    // The words at 28 and 32 are strengths per axial force in AM1 but plain strengths in AM2, and
    // the two models also place their curve coefficients differently.
    if (record.Model() == HdModel::AM1) {
        return {{Strength, {36, 40}},
                {StrengthPerAxialForce, {28, 32}},
                {AxialForce, {60, 64, 68, 72, 92, 96, 100, 104}},
                {above, {76, 80}},
                {below, {84, 88}}};
    }
    return {{Strength, {28, 32, 36, 40}},
            {AxialForce, {60, 64, 68, 72, 92}},
            {above, {76, 80, 96, 100}},
            {below, {84, 88, 104, 108}}};
}

/// The last coefficient of the power law is its exponent.
WordGroups ViscoelasticWords(const VedHd& hd) {
    WordGroups groups{{Stiffness, {36}}, {Modulus, {40, 44}}, {Area, {48}}, {Length, {56, 72}}};
    // With g0 at 0 the word at 52 is left out, so a conversion does not touch it.
    if (hd.g0 != 0) groups.push_back({Modulus, {52}});
    return groups;
}

/// All but the first word.
WordGroups ModelWords(const HdRecord& record) {
    using enum HdModel;
    // Shared by many models and also the default below.
    const WordGroup skeleton{Strength, {28, 32, 36, 40}};
    const WordGroup ultimate{Strength, {60, 64}};
    // clang-format off
    switch (record.Model()) {
        case EL1: case ET1: case EC1:
            // No further words, so the caller gets the initial stiffness alone.
            return {};
        case BL2: case CL2: case CP2: case SB2: case SL2: case EL2: case LY2: case LY3: case STB:
            return {{Strength, {36, 40}}};
        case CP4: case OO4: case PO4: case KV4:
            // Given as ratios, the ultimate words at 60 and 64 have no unit, and converting them
            // would distort the skeleton.
            return record.Has(HdRecordFlag::UltimateAsRatio) ? WordGroups{skeleton} : WordGroups{skeleton, ultimate};
        case EL0: return {{Deformation, {28, 32}}};
        case EM0: return {skeleton, {Strength, {76, 84, 92, 100}}, {Deformation, {60, 64}}};
        case EL4: return {skeleton, ultimate};
        case ST3: return {skeleton, {Strength, {72, 76, 80, 84}}};
        case SD4: case SD5: return {skeleton, ultimate, {Strength, {76, 80}}};
        case AF1: return {skeleton, {StrengthPerAxialForce, {60, 64}}, {Strength, {68}}};
        case AM1: case AM2: return InteractionWords(record);
        case SSB: return {{Strength, {36, 40, 84}}, {Length, {88, 96}}};
        case BS4: return {skeleton, {Length, {44}}};
        case ES2: return {{Strength, {28, 32}}, {Length, {36, 44}}};
        case BD3: return {{Strength, {28, 32, 36}}};
        case SGA: return {skeleton, {Strength, {56, 84, 108}}};
        case SHD: case SRO: return {{Strength, {28}}, {Deformation, {36}}};
        case SBC: return {{Strength, {32, 36, 40}}};
        case WP5: return {{Strength, {36}}};
        case EF1: return {{Strength, {28, 36}}, {Deformation, {32, 40}}, {Stiffness, {44}}};
        // Unlike in EF1, the word at 28 is a stiffness here, not a strength.
        case EF2: return {{Strength, {36}}, {Deformation, {32, 40}}, {Stiffness, {28, 44}}};
        case VED: return ViscoelasticWords(HdAs<VedHd>(record));
        case VH1: return {{Length, {28, 44, 60}}, {Modulus, {32}}};
        case VH2: return {{Length, {28, 52, 60}}, {Modulus, {32, 40}}};
        case VH3: return {{Length, {28, 52, 60}}, {Modulus, {32}}};
        case EFL: return {};
        // A model without a case of its own is taken to have the four skeleton strengths and
        // nothing else, so one with a different layout needs its own case.
        default: return {skeleton};
    }
    // clang-format on
}

}  // namespace

std::vector<HdUnitWord> UnitBearingWords(HdRecord& record) {
    const bool isRubberLayer = IsOneOf(record.Model(), HdModel::VH1, HdModel::VH2, HdModel::VH3);
    // The rubber layer models keep an area in the word that holds the initial stiffness of the
    // others.
    std::vector<HdUnitWord> words{{&HdAs<UniaxialHd>(record).initialStiffness, isRubberLayer ? Area : Stiffness}};
    // The span covers the full length the record states, so the reference must be to a whole
    // record in its buffer, not to a copy of the common part.
    const std::span bytes(reinterpret_cast<std::byte*>(&record), record.length);
    for (const WordGroup& group : ModelWords(record)) {
        for (int offset : group.offsets) words.push_back({&MutableRecordAt<float>(bytes, offset), group.dimension});
    }
    return words;
}

}  // namespace kovra
