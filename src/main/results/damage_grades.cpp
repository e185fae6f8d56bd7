#include "main/results/damage_grades.h"

#include <algorithm>

namespace kovra::app {
namespace {

using enum DamageField;

constexpr std::array kEndFields{End1, End2};
constexpr std::array kEndFieldsY{End1Y, End2Y};

/// The grade of the most severe of three sets of bits that the code has.
template <typename Bit>
DamageGrade Grade(std::uint8_t code, Flags<Bit> cracked, Flags<Bit> yielded, Flags<Bit> failed) {
    const auto bits = Flags<Bit>::FromWord(code);
    if (bits.HasAny(failed)) return DamageGrade::Failed;
    if (bits.HasAny(yielded)) return DamageGrade::Yielded;
    return bits.HasAny(cracked) ? DamageGrade::Cracked : DamageGrade::None;
}

DamageGrade SectionGrade(DamageWord word, DamageField end) {
    using enum SectionDamage;
    const auto bits = Flags<SectionDamage>::FromWord(word.SectionCode(end));
    if (bits.Has(MostlyYielded) && bits.HasAny(Compression)) return DamageGrade::Failed;
    return Grade<SectionDamage>(bits.ToWord(), AnySpring, {HalfYielded, MostlyYielded}, Destroyed);
}

DamageGrade RingGrade(DamageWord word) {
    return Grade<RingDamage>(word.Code(Shear), RingDamage::Cracked, RingDamage::Yielded, RingDamage::Over);
}

}  // namespace

DamageGrade DuctileGrade(DamageWord word, DamageField field) {
    return Grade<SpringDamage>(word.Code(field), SpringDamage::Cracked, SpringDamage::Yielded, {});
}

DamageGrade ShearGrade(DamageWord word, DamageField field) {
    return Grade<SpringDamage>(word.Code(field), SpringDamage::Cracked, {}, SpringDamage::Yielded);
}

DamageGrade AxialGrade(DamageWord word, DamageField field) {
    using enum SpringDamage;
    return Grade<SpringDamage>(word.Code(field), Cracked, TensionYielded, Ultimate);
}

DamageGrade CableGrade(DamageWord word) {
    return Grade<SpringDamage>(word.Code(Sole), SpringDamage::TensionCracked, SpringDamage::TensionYielded, {});
}

DamageGrade IsolatorShearGrade(DamageWord word) {
    return std::min(RingGrade(word), DamageGrade::Yielded);
}

MemberGrades GradesOf(const BeamRecord&, DamageWord word) {
    return {{DuctileGrade(word, End1), DuctileGrade(word, End2)},
            std::max({AxialGrade(word, Axial), ShearGrade(word, Shear), DuctileGrade(word, Torsion)})};
}

MemberGrades GradesOf(const ColumnRecord& column, DamageWord word) {
    MemberGrades grades;
    for (int end : kBothEnds) {
        grades.ends[end] = column.flags.Has(ColumnFlag::MultiSpring)
                               ? SectionGrade(word, kEndFields[end])
                               : std::max(DuctileGrade(word, kEndFields[end]), DuctileGrade(word, kEndFieldsY[end]));
    }
    const DamageGrade shear = column.flags.Has(ColumnFlag::BiaxialShear)
                                  ? RingGrade(word)
                                  : std::max(ShearGrade(word, Shear), ShearGrade(word, ShearY));
    grades.middle = std::max({AxialGrade(word, Axial), shear, DuctileGrade(word, Torsion)});
    return grades;
}

MemberGrades GradesOf(const WallRecord& wall, DamageWord word) {
    if (!wall.flags.Has(WallFlag::MultiSpring)) {
        return {{DuctileGrade(word, End1), DuctileGrade(word, End2)}, AxialGrade(word, Axial)};
    }
    const std::array ends{SectionGrade(word, End1), SectionGrade(word, End2)};
    return {ends, std::ranges::max(ends)};
}

MemberGrades GradesOf(const LinkRecord&, DamageWord word) {
    const DamageGrade grade = AxialGrade(word, Sole);
    return {{grade, grade}, grade};
}

}  // namespace kovra::app
