/*
 * Reduces the packed damage codes of a member to one DamageGrade for each end and one for the
 * middle, and finds the members that the analysis took out. Each GradesOf overload picks the
 * fields that its kind of member uses and joins them with std::max, which relies on the
 * enumerators being in rising order. TakenOutMembers is a separate pass over the whole model that
 * tests the record and the last word together.
 */
#include "main/results/damage_grades.h"

#include <algorithm>

#include "formats/members/column_failure.h"

namespace kovra::app {
namespace {

using enum DamageField;

constexpr std::array kEndFields{End1, End2};
constexpr std::array kEndFieldsY{End1Y, End2Y};

/// The grade of the most severe of three sets of bits that the code has.
template <typename Bit>
DamageGrade Grade(std::uint8_t code, Flags<Bit> cracked, Flags<Bit> yielded, Flags<Bit> severe) {
    // The sets are tested from the most severe down, and one matching bit is enough. A caller
    // leaves a grade out by passing an empty set.
    const auto bits = Flags<Bit>::FromWord(code);
    if (bits.HasAny(severe)) return DamageGrade::Severe;
    if (bits.HasAny(yielded)) return DamageGrade::Yielded;
    return bits.HasAny(cracked) ? DamageGrade::Cracked : DamageGrade::None;
}

DamageGrade SectionGrade(DamageWord word, DamageField end) {
    using enum SectionDamage;
    const auto bits = Flags<SectionDamage>::FromWord(word.SectionCode(end));
    // This case needs a combination of bits, which Grade cannot express, so it is tested first.
    // MostlyYielded without a compression bit is only Yielded.
    if (bits.Has(MostlyYielded) && bits.HasAny(Compression)) return DamageGrade::Severe;
    return Grade<SectionDamage>(bits.ToWord(), AnySpring, {HalfYielded, MostlyYielded}, Destroyed);
}

DamageGrade RingGrade(DamageWord word) {
    return Grade<RingDamage>(word.Code(Shear), RingDamage::Cracked, RingDamage::Yielded, RingDamage::Over);
}

bool BothSectionsDestroyed(DamageWord word) {
    return std::ranges::all_of(kEndFields, [word](DamageField end) {
        return Flags<SectionDamage>::FromWord(word.SectionCode(end)).Has(SectionDamage::Destroyed);
    });
}

}  // namespace

bool WasTakenOut(const ColumnRecord& column, DamageWord word) {
    // A column whose sections failed still needs both ends destroyed in this word; otherwise the
    // ring gets its own test.
    if (SectionsFailed(column) && BothSectionsDestroyed(word)) return true;
    // A ring's own codes never hold both bits of `Over`.
    return RingFailed(column) && Flags<RingDamage>::FromWord(word.Code(Shear)).Has(RingDamage::Over);
}

bool WasTakenOut(const WallRecord& wall, DamageWord word) {
    // The MultiSpring flag is required because the end codes of other walls are spring codes, not
    // section codes.
    return wall.flags.Has({WallFlag::Failed, WallFlag::MultiSpring}) && BothSectionsDestroyed(word);
}

std::vector<bool> TakenOutMembers(const Model& model, std::span<const DamageWord> lastWords,
                                  std::span<const int> settledFrom, int record) {
    std::vector<bool> takenOut;
    for (MemberKind kind : kDamageKinds) {
        VisitMemberArray(model, kind, [&](const auto& members) {
            for (const auto& member : members) {
                // The size before the push is the member's index across all kinds, so the order of
                // kDamageKinds has to match the order of the words. Every member pushes one entry,
                // settled or not, or later members would read the wrong word.
                const std::size_t i = takenOut.size();
                // A member settled from record 12 is false for record 11 and tested from 12 on.
                // Members past the end of either span count as not taken out.
                const bool settled = i < lastWords.size() && i < settledFrom.size() && record >= settledFrom[i];
                takenOut.push_back(settled && WasTakenOut(member, lastWords[i]));
            }
        });
    }
    return takenOut;
}

DamageGrade DuctileGrade(DamageWord word, DamageField field) {
    // With no severe set, the grade stops at Yielded.
    return Grade<SpringDamage>(word.Code(field), SpringDamage::Cracked, SpringDamage::Yielded, {});
}

DamageGrade ShearGrade(DamageWord word, DamageField field) {
    // The yielded set is left empty, so a shear spring goes from Cracked straight to Severe.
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
    // Caps the ring's grade: Severe becomes Yielded, and lower grades pass unchanged.
    return std::min(RingGrade(word), DamageGrade::Yielded);
}

MemberGrades GradesOf(const BeamRecord&, DamageWord word) {
    return {{DuctileGrade(word, End1), DuctileGrade(word, End2)},
            std::max({AxialGrade(word, Axial), ShearGrade(word, Shear), DuctileGrade(word, Torsion)})};
}

MemberGrades GradesOf(const ColumnRecord& column, DamageWord word) {
    MemberGrades grades;
    for (int end : kBothEnds) {
        // A multi-spring column has one section code at each end. Otherwise each end has a spring
        // about either axis, and the worse of the two counts.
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
    // The axial code is not read for a multi-spring wall; the middle takes the worse of its ends.
    return {ends, std::ranges::max(ends)};
}

MemberGrades GradesOf(const LinkRecord&, DamageWord word) {
    // A link has a single code, so its grade is used for both ends and the middle.
    const DamageGrade grade = AxialGrade(word, Sole);
    return {{grade, grade}, grade};
}

}  // namespace kovra::app
