#include "main/results/damage_grades.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/results/shape_readers.h"
#include "support/files.h"

namespace kovra::app {
namespace {

DamageWord WordWith(DamageField field, std::uint8_t code) {
    DamageWord word;
    word.Add(field, code);
    return word;
}

constexpr auto kDestroyed = static_cast<std::uint8_t>(SectionDamage::Destroyed);
constexpr auto kHalfYielded = static_cast<std::uint8_t>(SectionDamage::HalfYielded);
constexpr auto kMostlyYielded = static_cast<std::uint8_t>(SectionDamage::MostlyYielded);
constexpr std::uint8_t kConcreteCrushed = 0x2;

// A multi-spring section at the top is read from its own bits, as the one at the bottom is. A section "D" has yielded
// almost whole: that is severe, not a member taken out.
TEST(DamageGrades, EachSectionOfAMultiSpringMemberColoursItsOwnEnd) {
    ColumnRecord column{};
    column.flags.Set(ColumnFlag::MultiSpring);
    WallRecord wall{};
    wall.flags.Set(WallFlag::MultiSpring);
    for (int end : kBothEnds) {
        const DamageField field = end == kEnd1 ? DamageField::End1 : DamageField::End2;
        const MemberGrades destroyed = GradesOf(column, WordWith(field, kDestroyed));
        EXPECT_EQ(destroyed.ends[end], DamageGrade::Severe) << "end " << end;
        EXPECT_EQ(destroyed.ends[1 - end], DamageGrade::None) << "end " << end;
        EXPECT_EQ(GradesOf(column, WordWith(field, kHalfYielded)).ends[end], DamageGrade::Yielded) << "end " << end;
        EXPECT_EQ(GradesOf(column, WordWith(field, kMostlyYielded)).ends[end], DamageGrade::Yielded) << "end " << end;
        EXPECT_EQ(GradesOf(column, WordWith(field, kMostlyYielded | kConcreteCrushed)).ends[end], DamageGrade::Severe)
            << "end " << end;

        const MemberGrades wallGrades = GradesOf(wall, WordWith(field, kDestroyed));
        EXPECT_EQ(wallGrades.ends[end], DamageGrade::Severe) << "end " << end;
        EXPECT_EQ(wallGrades.ends[1 - end], DamageGrade::None) << "end " << end;
    }
}

// Only a member whose record says that the analysis took it out is taken out, and only at a step whose own word
// carries the marks of what failed.
TEST(DamageGrades, AMemberIsTakenOutOnlyWhereTheAnalysisTookItOut) {
    using enum ColumnExtraFlag;
    DamageWord bothDestroyed = WordWith(DamageField::End1, kDestroyed);
    bothDestroyed |= WordWith(DamageField::End2, kDestroyed | kMostlyYielded);
    const DamageWord ringOver = WordWith(DamageField::Shear, static_cast<std::uint8_t>(RingDamage::Over));
    const DamageWord ringBeyond = WordWith(DamageField::Shear, 0x4);
    struct Case {
        const char* what;
        Flags<ColumnFlag> flags;
        Flags<ColumnExtraFlag> extraFlags;
        DamageWord word;
        bool takenOut;
    };
    const Case cases[] = {
        {"sections failed", ColumnFlag::MultiSpring, {Failed, SectionsFailed}, bothDestroyed, true},
        {"before the failure",
         ColumnFlag::MultiSpring,
         {Failed, SectionsFailed},
         WordWith(DamageField::End1, kDestroyed),
         false},
        {"yielded almost whole, standing", ColumnFlag::MultiSpring, {}, bothDestroyed, false},
        {"a file without the cause", ColumnFlag::MultiSpring, Failed, bothDestroyed, true},
        {"the ring failed, not the sections",
         {ColumnFlag::MultiSpring, ColumnFlag::BiaxialShear},
         {Failed, ShearFailed},
         bothDestroyed,
         false},
        {"the ring failed", ColumnFlag::BiaxialShear, {Failed, ShearFailed}, ringOver, true},
        {"a ring beyond its limit, standing", ColumnFlag::BiaxialShear, {}, ringOver, false},
        {"a ring failed, before the failure", ColumnFlag::BiaxialShear, {Failed, ShearFailed}, ringBeyond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnRecord column{};
        column.flags = c.flags;
        column.extraFlags = c.extraFlags;
        EXPECT_EQ(WasTakenOut(column, c.word), c.takenOut);
    }

    WallRecord wall{};
    wall.flags.Set(WallFlag::MultiSpring);
    EXPECT_FALSE(WasTakenOut(wall, bothDestroyed));
    wall.flags.Set(WallFlag::Failed);
    EXPECT_TRUE(WasTakenOut(wall, bothDestroyed));
    EXPECT_FALSE(WasTakenOut(wall, WordWith(DamageField::End2, kDestroyed)));
}

/// A damage extraction file of these records, each a step and its words.
std::string DamageFile(const test::TempFolder& folder, const std::vector<std::vector<DamageWord>>& records) {
    ExtractionHead head;
    head.kindWord = OutputKindWord{.kind = OutputKind::Damage}.ToWord();
    head.recordCount = static_cast<std::int32_t>(records.size());
    head.valuesPerRecord = 1 + static_cast<std::int32_t>(records.front().size());
    std::string bytes(sizeof head + (kDamageKinds.size() - 1) * 4, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    for (std::size_t step = 0; step < records.size(); ++step) {
        const auto number = static_cast<std::int32_t>(step);
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        for (DamageWord word : records[step]) {
            const std::uint32_t value = word.ToWord();
            bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
    }
    return folder.Write("R_Damage.KV0", bytes);
}

// The marks follow the order of the words: beams, columns, walls, ... A member taken out is left out of the later
// state updates, so its word stays from its failure to the end. An earlier step whose word is the same, both sections
// "D" by yielding while the member still stood, is not its failure when a step after it differs.
TEST(DamageGrades, AMemberIsTakenOutFromTheStepFromWhichItsWordStaysToTheEnd) {
    Model model;
    model.header.memberCounts.beams = 1;
    model.header.memberCounts.columns = 2;
    model.header.memberCounts.walls = 1;
    model.beams.resize(1);
    model.columns.resize(2);
    model.walls.resize(1);
    for (ColumnRecord& column : model.columns) column.flags.Set(ColumnFlag::MultiSpring);
    model.columns[1].extraFlags = {ColumnExtraFlag::Failed, ColumnExtraFlag::SectionsFailed};
    model.walls[0].flags = {WallFlag::MultiSpring, WallFlag::Failed};
    DamageWord bothDestroyed = WordWith(DamageField::End1, kDestroyed);
    bothDestroyed |= WordWith(DamageField::End2, kDestroyed);
    DamageWord lessYielded = WordWith(DamageField::End1, kDestroyed);
    lessYielded |= WordWith(DamageField::End2, kHalfYielded);
    const DamageWord none;
    // The column fails at step 3, the wall at the last step; the first column yields through and stands.
    const std::vector<std::vector<DamageWord>> records{{none, none, none, none},
                                                       {none, bothDestroyed, bothDestroyed, none},
                                                       {none, bothDestroyed, lessYielded, lessYielded},
                                                       {none, bothDestroyed, bothDestroyed, lessYielded},
                                                       {none, bothDestroyed, bothDestroyed, bothDestroyed}};
    test::TempFolder folder;
    DamageHistory history(DamageFile(folder, records), model.header);
    std::vector<std::vector<bool>> takenOut;
    for (int record = 0; record < std::ssize(records); ++record) {
        ASSERT_TRUE(history.UpTo(record, record)) << record;
        takenOut.push_back(TakenOutMembers(model, history.OfLastRecord(), history.SettledFrom(), record));
    }
    using Marks = std::vector<bool>;
    EXPECT_EQ(takenOut, (std::vector<Marks>{{false, false, false, false},
                                            {false, false, false, false},
                                            {false, false, false, false},
                                            {false, false, true, false},
                                            {false, false, true, true}}));
}

// A ring of shear springs beyond its limit is severe in the middle of its column, not at its ends.
TEST(DamageGrades, ARingOfShearSpringsOverItsLimitIsSevereInTheMiddleOfItsColumn) {
    ColumnRecord column{};
    column.flags.Set(ColumnFlag::BiaxialShear);
    const MemberGrades over =
        GradesOf(column, WordWith(DamageField::Shear, static_cast<std::uint8_t>(RingDamage::Over)));
    EXPECT_EQ(over.middle, DamageGrade::Severe);
    EXPECT_EQ(over.ends[kEnd1], DamageGrade::None);
    EXPECT_EQ(over.ends[kEnd2], DamageGrade::None);
    const auto yielded = static_cast<std::uint8_t>(RingDamage::Yielded);
    EXPECT_EQ(GradesOf(column, WordWith(DamageField::Shear, yielded)).middle, DamageGrade::Yielded);
}

// A beam that yields in shear is severely damaged; one that yields in bending has yielded.
TEST(DamageGrades, ABeamThatYieldsInShearIsSevere) {
    const BeamRecord beam{};
    constexpr auto kYielded = static_cast<std::uint8_t>(SpringDamage::Yielded);
    constexpr auto kCracked = static_cast<std::uint8_t>(SpringDamage::Cracked);
    EXPECT_EQ(GradesOf(beam, WordWith(DamageField::Shear, kYielded)).middle, DamageGrade::Severe);
    EXPECT_EQ(GradesOf(beam, WordWith(DamageField::Shear, kCracked)).middle, DamageGrade::Cracked);
    const MemberGrades bent = GradesOf(beam, WordWith(DamageField::End2, kYielded));
    EXPECT_EQ(bent.ends[kEnd2], DamageGrade::Yielded);
    EXPECT_EQ(bent.middle, DamageGrade::None);
}

}  // namespace
}  // namespace kovra::app
