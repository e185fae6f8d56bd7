/*
 * Checks how the HD names held by members and sections become references, and how each linked
 * component gets its place in one run of state data. A test adds members by hand, links them, and
 * compares the messages, the fault marks and the offsets. The offsets are running sums in the
 * order of linking, so a change in the length or order of any block moves the expected values
 * behind it. U9 is declared nowhere and stands for the failing reference.
 */
#include "formats/member_state_check.h"
#include "kv1/sections/hd_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// State lengths of one BL2 and one EL1 component, in the unit of hdStates.size(). The offsets
// expected below are sums of these and of the fixed blocks around them.
constexpr int kBl2 = 76;
constexpr int kEl1 = 52;

struct Linking : HdRun {
    Linking()
        : HdRun(
              "//HD\nU1 BL2 100 Y(1) B(0.1)\nU2 EL1 5\nU3 EL1 5\nU4 EL1 5\nU5 CP3 A(0.2)\n"
              "S1 BL2 8 100 XY(1) YY(1) B(0.1)\nU6 AM1 V()\nU7 AF1 B(0.01)") {
        ReadUserHd(context, names);
        // All eight declarations must have been read, or the tests would see failed links for the
        // wrong reason.
        EXPECT_EQ(HdNames().size(), 8u);
    }

    std::vector<int> Link() {
        // Reading may have left messages already, so only those behind this count are returned.
        const std::size_t before = Numbers().size();
        LinkHdToSections(model, names, log);
        LinkHdToElements(model, names, log);
        EXPECT_TRUE(MemberStatesAreSound(model));
        const std::vector<int> numbers = Numbers();
        return {numbers.begin() + before, numbers.end()};
    }
};

TEST(HdLinkingTest, AFailedMemberAndAPinnedEndLeaveNoGapInTheStates) {
    Linking run;
    auto& beams = run.model.beams;
    // Only the second end is flexural here, so the reference at the first end is cleared and the
    // beam takes one BL2 state, not two.
    beams.push_back({.flags = BeamFlag::Flexural2, .flexural = {run.Named("U1"), run.Named("U1")}});
    beams.push_back({.name = {"B2"}, .flags = BeamFlag::Flexural, .flexural = {run.Named("U1"), run.Named("U9")}});
    beams.push_back({.flags = BeamFlag::Flexural, .flexural = {run.Named("U1"), run.Named("U1")}});
    beams.back().SetAxialRoller(kEnd1);
    // This beam is faulty before linking. Its names are still resolved, but it gives no message
    // for U9, takes no state and does not mark U2 as referred.
    beams.push_back({.flags = {BeamFlag::Flexural, BeamFlag::Faulty}, .flexural = {run.Named("U2"), run.Named("U9")}});
    run.model.links.push_back({.axial = run.Named("U5")});
    run.model.cables.push_back({.name = {"A1"}, .axial = run.Named("S1")});

    // One message each for U9 in beam B2, for U5 in the link and for the ring S1 in the cable.
    EXPECT_THAT(run.Link(), ElementsAre(326, 327, 325));
    EXPECT_THAT(run.log.Text(), HasSubstr("U9: undeclared HD referred by beam B2"));
    EXPECT_THAT(run.log.Text(), HasSubstr("linking S1 to cable A1"));
    EXPECT_TRUE(IsFaulty(beams[1]) && IsFaulty(run.model.links[0]) && IsFaulty(run.model.cables[0]));
    EXPECT_EQ(beams[0].flexural[kEnd1].hd, kNoHd);
    // The first beam holds one state and the failed B2 none, so this one starts at 76. With its
    // own two ends the total is 3 * 76 = 228.
    EXPECT_EQ(beams[2].flexural[kEnd1].state, kBl2);
    EXPECT_EQ(beams[2].AxialRollerEnd(), kEnd1);
    EXPECT_EQ(run.model.hdStates.size(), 3u * kBl2);
    EXPECT_EQ(run.NameOf(beams[3].flexural[kEnd1]), "U2");
    EXPECT_EQ(beams[3].flexural[kEnd2].hd, kNoHd);
    EXPECT_TRUE(run.Hd("U1").Has(HdRecordFlag::Referred));
    EXPECT_FALSE(run.Hd("U2").Has(HdRecordFlag::Referred));
}

TEST(HdLinkingTest, AnOverlongNameMeetsTheHdOfTheSameCutName) {
    HdRun run("//HD\nU1234567890123 EL1 5\n");
    ReadUserHd(run.context, run.names);
    // The name has 14 characters and is cut to 12, both here and when the line is read, so the two
    // still meet. The single message 322 covers the whole run.
    const ComponentRef end = run.Named("U1234567890123");
    run.model.beams.push_back({.flags = BeamFlag::Flexural, .flexural = {end, end}});
    LinkHdToElements(run.model, run.names, run.log);
    EXPECT_THAT(run.Numbers(), ElementsAre(322));
    EXPECT_EQ(run.NameOf(run.model.beams[0].flexural[kEnd1]), "U12345678901");
}

TEST(HdLinkingTest, ARingTellsWhereItsSpringsOnTheAxesAre) {
    Linking run;
    run.model.columns.push_back({.flags = {ColumnFlag::BiaxialShear, ColumnFlag::Torsion},
                                 .shear = {run.Named("S1")},
                                 .torsion = run.Named("U2")});
    // An isolator with no shear component is faulty and takes no state, so the next one follows
    // directly on the column.
    run.model.isolators.push_back({.axial = run.Named("U3")});
    run.model.isolators.push_back({.axial = run.Named("U3"), .shear = run.Named("S1")});

    EXPECT_THAT(run.Link(), ElementsAre(155));
    // A ring has a block of 64 in front of its eight springs: 64 + 8 * 76 = 672.
    constexpr int kRing = 64 + 8 * kBl2;
    // The torsion state of 52 comes first, then the block of 64. The spring on the Y axis is the
    // fifth of eight, with four in front of it: 52 + 64 + 304 = 420.
    EXPECT_EQ(run.model.columns[0].BiaxialSpringState(kPlaneY), kEl1 + 64 + 4 * kBl2);
    EXPECT_TRUE(IsFaulty(run.model.isolators[0]));
    // The column takes 52 + 672 and the axial component of this isolator another 52. Its first
    // spring is then at 776 + 64 = 840, and the one on the other axis four springs on, at 1144.
    EXPECT_THAT(run.model.isolators[1].shearSpringStates,
                ElementsAre(2 * kEl1 + kRing + 64, 2 * kEl1 + kRing + 64 + 4 * kBl2));
    EXPECT_EQ(run.header.hdStateLength, 2 * (kEl1 + kRing));
}

TEST(HdLinkingTest, ShearElementsAndSpringsLoseOnlyWhatFails) {
    Linking run;
    auto& elements = run.model.shearElements;
    elements.push_back({.flags = ShearElementFlag::AxialSprings,
                        .shear = {run.Named("U9"), run.Named("U2")},
                        .axialOfPairZ = run.Named("U9"),
                        .axialOfPairX = run.Named("U3")});
    elements.push_back({.shear = {run.Named("U9")}});
    run.model.springs.push_back({.flags = DeviceFlag::TX, .spring = run.Named("U9")});

    // Four references to U9 fail, two of them in the first element. That element has other
    // components left and stays in use, while the second element and the spring lose the only one
    // they have.
    EXPECT_THAT(run.Link(), ElementsAre(326, 326, 326, 326));
    EXPECT_FALSE(IsFaulty(elements[0]) || elements[0].HasShear(kPairX) || elements[0].HasAxial(kPairZ));
    EXPECT_TRUE(IsFaulty(elements[1]) && IsFaulty(run.model.springs[0]));
    EXPECT_EQ(run.header.hdStateLength, kEl1);
}

TEST(HdLinkingTest, DevicesGetTheirBlocksOrAreSetAside) {
    using enum DeviceFlag;
    Linking run;
    auto& dampers = run.model.dampers;
    // For a composite damper the dashpot field carries the number of sub-elements that follow,
    // here one. That sub-element fails on U9, which switches off the composite and clears its
    // spring.
    dampers.push_back({.flags = {TX, Composite}, .spring = run.Named("U2"), .dashpot = {1}});
    dampers.push_back({.flags = {TX, Maxwell, SubElement}, .spring = run.Named("U2"), .dashpot = run.Named("U9")});
    dampers.push_back({.flags = {TX, MassDamper}});
    dampers.push_back({.flags = {TX, Maxwell}, .spring = run.Named("U2"), .dashpot = run.Named("U3")});
    dampers.push_back({.flags = MultiDirection, .spring = run.Named("U3"), .dashpot = {2}});
    dampers.push_back({.flags = {MultiDirection, SubElement}, .spring = run.Named("U3")});
    auto& toggles = run.model.toggles;
    toggles.push_back({.dashpot = run.Named("U3"), .arm1 = run.Named("U9")});
    toggles.push_back({.dashpot = run.Named("U3"), .arm1 = run.Named("U1"), .joint = run.Named("U4"), .linkLength = 1});

    EXPECT_THAT(run.Link(), ElementsAre(326, 326));
    EXPECT_TRUE(IsSwitchedOff(dampers[0]) && IsFaulty(toggles[0]));
    EXPECT_EQ(dampers[0].SubCount(), 1);
    EXPECT_EQ(dampers[0].spring.hd, kNoHd);
    EXPECT_EQ(dampers[3].dashpot.state, 56 + 12);
    EXPECT_EQ(dampers[5].MultiDirectionState(), 56 + 12 + 3 * kEl1);
    // The four EL1 states are the spring and dashpot of dampers[3] and one spring each for
    // dampers[4] and dampers[5]. The failed composite and its sub-element add nothing. The sum is
    // 128 + 208 = 336.
    constexpr int kDampers = 56 + 12 + 60 + 4 * kEl1;
    // The second arm has a state of its own with the length of the first arm's BL2, although only
    // arm1 is named: 336 + 128 + 52 + 76 = 592, and the joint follows at 668.
    EXPECT_EQ(toggles[1].arm2State, kDampers + 128 + kEl1 + kBl2);
    EXPECT_EQ(toggles[1].joint.state, toggles[1].arm2State + kBl2);
}

TEST(HdLinkingTest, ASectionTakesOnlyModelsThatSuitTheComponent) {
    Linking run;
    // Sets the four references of a new section by position. The third is the axial one and the
    // fourth the torsional one.
    const auto addSection = [&](std::array<std::string_view, 4> hds) {
        const auto references = run.model.sectionData.sections.emplace_back().MutableHdReferences();
        for (std::size_t i = 0; i < hds.size(); ++i) *references[i] = run.Named(hds[i]).hd;
    };
    addSection({"U6", "U7", "U5", "U2"});
    // U6 and U7 have changed places against the section before, and each of the four references is
    // refused and cleared.
    addSection({"U7", "U6", "U7", "U6"});
    addSection({"U9", "", "", "U7"});

    EXPECT_THAT(run.Link(), ElementsAre(216, 217, 218, 219, 215));
    const auto& sections = run.model.sectionData.sections;
    EXPECT_TRUE(sections[0].options.Has({SectionOption::FlexuralHdSectionWide, SectionOption::ShearHdSectionWide}));
    EXPECT_EQ(run.NameOf({sections[0].hdAxial}), "U5");
    EXPECT_EQ(sections[0].hdTorsion, kNoHd);
    EXPECT_THAT(sections[1].HdReferences(), testing::Each(kNoHd));
    EXPECT_TRUE(sections[2].options.None());
}

}  // namespace
}  // namespace kovra::kv1::test
