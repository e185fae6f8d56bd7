#include "main/results/damage_grades.h"

#include <gtest/gtest.h>

namespace kovra::app {
namespace {

DamageWord WordWith(DamageField field, std::uint8_t code) {
    DamageWord word;
    word.Add(field, code);
    return word;
}

constexpr auto kDestroyed = static_cast<std::uint8_t>(SectionDamage::Destroyed);
constexpr auto kHalfYielded = static_cast<std::uint8_t>(SectionDamage::HalfYielded);

// A multi-spring section at the top is read from its own bits, as the one at the bottom is.
TEST(DamageGrades, EachSectionOfAMultiSpringMemberColoursItsOwnEnd) {
    ColumnRecord column{};
    column.flags.Set(ColumnFlag::MultiSpring);
    WallRecord wall{};
    wall.flags.Set(WallFlag::MultiSpring);
    for (int end : kBothEnds) {
        const DamageField field = end == kEnd1 ? DamageField::End1 : DamageField::End2;
        const MemberGrades failed = GradesOf(column, WordWith(field, kDestroyed));
        EXPECT_EQ(failed.ends[end], DamageGrade::Failed) << "end " << end;
        EXPECT_EQ(failed.ends[1 - end], DamageGrade::None) << "end " << end;
        EXPECT_EQ(GradesOf(column, WordWith(field, kHalfYielded)).ends[end], DamageGrade::Yielded) << "end " << end;

        const MemberGrades wallGrades = GradesOf(wall, WordWith(field, kDestroyed));
        EXPECT_EQ(wallGrades.ends[end], DamageGrade::Failed) << "end " << end;
        EXPECT_EQ(wallGrades.ends[1 - end], DamageGrade::None) << "end " << end;
    }
}

// A column whose ring of shear springs failed has its middle, not its ends, in the failed colour.
TEST(DamageGrades, ARingOfShearSpringsOverItsLimitFailsTheMiddleOfItsColumn) {
    ColumnRecord column{};
    column.flags.Set(ColumnFlag::BiaxialShear);
    const MemberGrades over =
        GradesOf(column, WordWith(DamageField::Shear, static_cast<std::uint8_t>(RingDamage::Over)));
    EXPECT_EQ(over.middle, DamageGrade::Failed);
    EXPECT_EQ(over.ends[kEnd1], DamageGrade::None);
    EXPECT_EQ(over.ends[kEnd2], DamageGrade::None);
    const auto yielded = static_cast<std::uint8_t>(RingDamage::Yielded);
    EXPECT_EQ(GradesOf(column, WordWith(DamageField::Shear, yielded)).middle, DamageGrade::Yielded);
}

// A beam that yields in shear has failed; one that yields in bending has yielded.
TEST(DamageGrades, ABeamThatYieldsInShearHasFailed) {
    const BeamRecord beam{};
    constexpr auto kYielded = static_cast<std::uint8_t>(SpringDamage::Yielded);
    constexpr auto kCracked = static_cast<std::uint8_t>(SpringDamage::Cracked);
    EXPECT_EQ(GradesOf(beam, WordWith(DamageField::Shear, kYielded)).middle, DamageGrade::Failed);
    EXPECT_EQ(GradesOf(beam, WordWith(DamageField::Shear, kCracked)).middle, DamageGrade::Cracked);
    const MemberGrades bent = GradesOf(beam, WordWith(DamageField::End2, kYielded));
    EXPECT_EQ(bent.ends[kEnd2], DamageGrade::Yielded);
    EXPECT_EQ(bent.middle, DamageGrade::None);
}

}  // namespace
}  // namespace kovra::app
