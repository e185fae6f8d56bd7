/*
 * Checks the HD records that are built for members from the templates and dimensions of their
 * sections. Building takes section lines along with the templates U1 to U5; a test adds members to
 * its model and then calls Build(), which runs the stages in order and returns the names of the
 * new records. A record shared through a section ends in the section's name, one made for a member
 * in the member's name, so the expected lists show what is shared. K0(), Yield() and NameOf() look
 * at the outcome and need Build() to have run.
 */
#include "formats/hd/brace_models.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "formats/member_state_check.h"
#include "kv1/sections/section_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Sizes are written in millimetres and become metres in the records: 400 by 600 is 0.4 by 0.6.
const std::string kRectangle = "\nrectangle(400 600) SM345[4 2 CD25 50) SM345(CD10@100) C24\n";
const std::string kSquare = "\nsquare(500) SM345(12CD25 50) SM345(CD10@100) C24\n";
const std::string kWall = "\nwall(4000 200) SM345(CD10@200 40) SM345(CD10@200) C24\n";
const std::string kTemplates = "U1 CP3\nU2 AM1 V()\nU3 ST3\nU4 STB\nU5 CP4 B(-0.1) U(8) G(0.5)";
// The modulus against which the elastic stiffness of the C24 sections is checked.
constexpr float kE = 2.4e7f;

struct Building : SectionRun {
    explicit Building(const std::string& lines) : SectionRun(lines, kTemplates) {}

    // The same section at all three places of a member; a test changes a single entry where the
    // ends differ.
    std::array<std::int32_t, 3> All(std::string_view name) const { return {Offset(name), Offset(name), Offset(name)}; }

    // The reference points into the vector and may dangle once another beam is added, so it is
    // used at once. The same goes for AddColumn().
    BeamRecord& AddBeam(std::string_view name, std::string_view section, Flags<BeamFlag> more = {}) {
        model.beams.push_back({.name = name,
                               .flags = more | BeamFlag::Flexural,
                               .sections = All(section),
                               .clearLength = 6,
                               .ssRatio = 0.5});
        return model.beams.back();
    }

    ColumnRecord& AddColumn(std::string_view name, std::string_view section, Flags<ColumnFlag> more) {
        model.columns.push_back({.name = name,
                                 .flags = more | ColumnFlag::Flexural,
                                 .sections = All(section),
                                 .clearLength = {3, 3},
                                 .meanClearLength = 3,
                                 .innerLength = {3, 3},
                                 .ssRatio = 0.5});
        return model.columns.back();
    }

    // The opening is given as width and height; {0, 0} is a wall without one.
    void AddWall(std::string_view name, std::string_view section, std::array<float, 2> opening) {
        model.walls.push_back({.name = name,
                               .sections = All(section),
                               .height = 4,
                               .clearHeight = 3,
                               .perforation = opening,
                               .ssRatio = 1});
    }

    /// Runs the stages, and returns the names of the records built.
    std::vector<std::string> Build() {
        ReadUserHd(context, names);
        // Counted before the build, so that the templates can be left off the list returned.
        const std::size_t given = HdNames().size();
        LinkHdToSections(model, names, log);
        EXPECT_EQ(BuildHdAutomatically(model, table, log), Kv1Message::None);
        // Elements are linked last, since the records they refer to come from the stage before.
        LinkHdToElements(model, names, log);
        EXPECT_TRUE(model.hdTable.IsValid() && MemberStatesAreSound(model));
        const std::vector<std::string> all = HdNames();
        return {all.begin() + given, all.end()};
    }

    float K0(std::string_view name) const { return Hd<UniaxialHd>(name).initialStiffness; }
    float Yield(std::string_view name) const { return Hd<SkeletonHd>(name).yieldForce.positive; }
};

TEST(AutomaticHdTest, ElasticRecordsAreSharedAndFollowTheAxesOfTheirSection) {
    using enum ColumnFlag;
    Building run("SA1" + kRectangle + "SB1 >c" + kRectangle + "SC1" + kSquare);
    run.AddColumn("C1", "SC1", UniaxialShear);
    run.AddColumn("C2", "SA1", {UniaxialShear, Axial, Torsion});
    run.AddBeam("B1", "SB1", BeamFlag::Axial);
    run.AddBeam("B2", "SB1");

    // The records follow the order of the sections, not of the members: C1 is added first, yet its
    // SC1 comes last. The square does with one record for both planes, while the rectangle has two
    // for bending and two for shear.
    EXPECT_THAT(run.Build(), ElementsAre("Uj-SA1", "Ub-SA1", "Uy-SA1", "Ua-SA1", "Us-SA1", "Uv-SA1", "Ub-SB1", "Ua-SB1",
                                         "Ub-SC1", "Us-SC1"));
    EXPECT_THAT(run.Numbers(), IsEmpty());
    // Bending in the plane x strains the fibres along x, where the section is 0.4 wide.
    EXPECT_NEAR(run.K0("Ub-SA1"), kE * 0.6 * 0.064 / 12, 1);
    // Here the depth is 0.6: 2.4e7 · 0.4 · 0.6³ / 12 = 172800, against 76800 in the plane x.
    EXPECT_NEAR(run.K0("Uy-SA1"), kE * 0.4 * 0.216 / 12, 1);
    // The beam bends over the depth of 0.6, so its record matches the stiffer one of the column.
    EXPECT_EQ(run.K0("Ub-SB1"), run.K0("Uy-SA1"));
    ASSERT_GE(run.model.columns.size(), 2U);
    EXPECT_EQ(run.NameOf(run.model.columns[0].Flexural(kPlaneY, kEnd2)), "Ub-SC1");
    EXPECT_EQ(run.NameOf(run.model.columns[1].shear[kPlaneY]), "Uv-SA1");
    ASSERT_GE(run.model.beams.size(), 2U);
    EXPECT_EQ(run.NameOf(run.model.beams[1].flexural[kEnd2]), "Ub-SB1");
    // The records here are all shared ones. The next test, where members get records of their own,
    // finds the flag set.
    EXPECT_FALSE(run.header.Has(AnalysisFlag::AutomaticHd));
}

TEST(AutomaticHdTest, AMemberGetsRecordsOfItsOwnWhereItsAxialForceCounts) {
    using enum ColumnFlag;
    Building run("SA1 flexural U1 shear U1" + kRectangle + "SB1 flexural U2" + kRectangle + "SC1 flexural U1" +
                 kSquare);
    run.model.frames.emplace_back();  // only a model with frames names its members automatically
    // A member numbered automatically lends its records a letter and that number, as in Ub-B7.
    run.AddBeam("", "SA1", {BeamFlag::Axial, BeamFlag::Shear}).name.SetAutomatic(7);
    run.AddBeam("B2", "SA1");
    // SB1 takes U2, whose record has linear curves, and B3 shares it in spite of its axial
    // component. The first beam, under U1, gets its own.
    run.AddBeam("B3", "SB1", BeamFlag::Axial);
    // Only end 1 is given an axial force, which must raise its yield force by more than a fifth.
    // End 2 keeps the value of the shared Ub-SA1.
    run.AddColumn("C1", "SA1", {Axial, UniaxialShear}).prepared.initialAxialForce[kEnd1] = 1000;
    run.AddColumn("C2", "SC1", Axial);

    EXPECT_THAT(run.Build(), ElementsAre("Ua-SA1", "Ub-SA1", "Ub-SB1", "Ua-SB1", "Ua-SC1", "Ub-B7", "Ut-B7", "Us-B7",
                                         "UbxC1", "UbyC1", "UtxC1", "UtyC1", "UsxC1", "UsyC1", "Ub-C2", "Ut-C2"));
    EXPECT_THAT(run.Numbers(), IsEmpty());
    EXPECT_EQ(run.Yield("UtxC1"), run.Yield("Ub-SA1"));
    EXPECT_GT(run.Yield("UbxC1"), 1.2 * run.Yield("UtxC1"));
    // In the plane y the section is 0.6 deep instead of 0.4, and so stronger.
    EXPECT_GT(run.Yield("UtyC1"), run.Yield("UtxC1"));
    EXPECT_TRUE(run.Hd("Ub-SB1").Has(HdRecordFlag::LinearCurves));
    EXPECT_TRUE(run.header.Has(AnalysisFlag::AutomaticHd));
}

TEST(AutomaticHdTest, AnOpeningWeakensAWallUntilNothingIsLeft) {
    Building run("SW1 shear U1" + kWall);
    run.AddWall("W1", "SW1", {0, 0});
    run.AddWall("W2", "SW1", {2, 2.16f});
    // This opening is as wide as the 4 m wall, so 1 - 4 / 4 = 0 is left. The wall gets no records
    // of its own and counts as faulty.
    run.AddWall("W3", "SW1", {4, 1});

    EXPECT_THAT(run.Build(), ElementsAre("Ub-SW1", "Ua-SW1", "Us-W1", "Ua-W2", "Us-W2"));
    EXPECT_THAT(run.Numbers(), ElementsAre(224, 224, 325, 325));
    // The part beside the opening remains for axial force: 1 - 2 / 4 = 0.5.
    EXPECT_NEAR(run.K0("Ua-W2") / run.K0("Ua-SW1"), 0.5, 1e-5);
    // 1 - sqrt(0.5 · 2.16 / 3)
    EXPECT_NEAR(run.K0("Us-W2") / run.K0("Us-W1"), 0.4, 1e-5);
    // Strength is reduced by the same factor as stiffness.
    EXPECT_NEAR(run.Yield("Us-W2") / run.Yield("Us-W1"), 0.4, 1e-5);
    EXPECT_THAT(run.told, HasSubstr("Building HD: Ua-W2 ........Warning!! Wall axial reduction factor =0.5\n"));
    ASSERT_GE(run.model.walls.size(), 3U);
    EXPECT_TRUE(IsFaulty(run.model.walls[2]));
}

TEST(AutomaticHdTest, AMultiSpringSectionIsSharedWhereItsHingeSuitsBothLengths) {
    Building run("SC1 pz=40" + kSquare + "SC2" + kSquare);
    run.AddColumn("C1", "SC1", ColumnFlag::MultiSpring);
    // C1 has equal inner lengths and shares the record of SC1. With 3 and 5 this column gets its
    // own, though its hinge length is still the given pz, 40 mm or 0.04 m.
    run.AddColumn("C2", "SC1", ColumnFlag::MultiSpring).innerLength = {3, 5};
    // Only end 2 moves to SC2, which gives no pz. End 1 goes on sharing Ms-SC1, and the new record
    // is named Mt for the other end.
    run.AddColumn("C3", "SC1", ColumnFlag::MultiSpring).sections[kSectionEnd2] = run.Offset("SC2");

    EXPECT_THAT(run.Build(), ElementsAre("Ms-SC1", "Ms-C2", "Mt-C3"));
    EXPECT_THAT(run.Numbers(), IsEmpty());
    EXPECT_FLOAT_EQ(MultiSpringAt(WholeRecord(run.Hd("Ms-C2"))).head.hingeLength, 0.04f);
    EXPECT_FLOAT_EQ(MultiSpringAt(WholeRecord(run.Hd("Mt-C3"))).head.hingeLength, 0.3f);
    ASSERT_GE(run.model.columns.size(), 3U);
    EXPECT_EQ(run.NameOf(run.model.columns[2].Section(kEnd1)), "Ms-SC1");

    EchoHdData(run.model, run.report);
    // The yield strain echoed below is strength over modulus: 345000 / 2.0e+8 = 0.001725.
    EXPECT_THAT(run.report.Text(), HasSubstr(" Pz=0.04m\n\tSC1, axial strength("));
    EXPECT_THAT(run.report.Text(),
                HasSubstr(") 12 SS3 2.0e+8 0.000507 T(-345000.0 -0.001725) C(345000.0 0.001725) B(0.01 0.01)"));
}

TEST(AutomaticHdTest, ARingTakesItsRuleFromTheSectionsShearHd) {
    Building run("SC1 (0 0 6) shear U5" + kSquare + "SC2 shear U3" + kSquare);
    run.AddColumn("C1", "SC1", ColumnFlag::BiaxialShear);
    run.AddColumn("C2", "SC2", ColumnFlag::BiaxialShear);

    // Bending is shared through the sections, while each column gets a shear record of its own.
    EXPECT_THAT(run.Build(), ElementsAre("Ub-SC1", "Ub-SC2", "Ss-C1", "Ss-C2"));
    EXPECT_THAT(run.Numbers(), ElementsAre(226));
    // The stiffness is the section's shear stiffness over the column length of 3.
    EXPECT_FLOAT_EQ(run.Hd<ShearSpringHd>("Ss-C1").baseStiffness, run.Get("SC1").GAx / 3);
    const UniaxialHdBuffer rule = ReadRuleBlock(run.Hd("Ss-C1"));
    EXPECT_EQ(HdAs<QuadrilinearHd>(rule).ultimate, Sided{});  // 1 - 0.16 / -0.1 = 2.6 is below 8
    EXPECT_FLOAT_EQ(HdAs<QuadrilinearHd>(rule).postUltimateRatio.negative, 0.016f);
    EXPECT_EQ(run.Hd("Ss-C2").length, 96 + 4 * 20 + 72);
}

TEST(AutomaticHdTest, BracesAndPanelsAreBuiltForTheirOwnSize) {
    Building run("SG1 axial U4\npipe(200 10) SM345\nSC1 axial U4 shear U1" + kSquare);
    run.model.links.push_back({.name = {"L1"}, .section = run.Offset("SG1"), .clearLength = 5});
    run.model.links.push_back({.name = {"L2"}, .section = run.Offset("SC1"), .clearLength = 5});
    run.model.panels.push_back({.flags = PanelFlag::Shear, .section = run.Offset("SC1"), .size = {1, 1, 0.5}});
    run.model.panels.push_back({.flags = PanelFlag::ShearY, .section = run.Offset("SC1"), .size = {1, 1, 1}});

    // A panel with Shear gets a record for each plane, Up and Uq, and one with ShearY just Uq. Of
    // the links, L1 on the pipe gets a record and L2 on the square none.
    EXPECT_THAT(run.Build(), ElementsAre("Ua-L1", "Up-P1", "Uq-P1", "Uq-P2"));
    EXPECT_THAT(run.Numbers(), ElementsAre(225, 325));
    // The radius of gyration of a pipe is sqrt(D² + d²) / 4. With 0.2 outside and 0.18 inside it
    // is 0.0673, so a length of 5 gives a slenderness of about 74.
    EXPECT_NEAR(run.Hd<StbHd>("Ua-L1").slenderness, 5 / (std::hypot(0.2, 0.18) / 4), 1);
    // The panels differ only in their third size, 1 against 0.5, and the yield force grows in
    // proportion.
    EXPECT_FLOAT_EQ(run.Yield("Uq-P2"), 2 * run.Yield("Uq-P1"));
    ASSERT_GE(run.model.panels.size(), 2U);
    EXPECT_EQ(run.NameOf(run.model.panels[1].shear[kPlaneY]), "Uq-P2");
}

}  // namespace
}  // namespace kovra::kv1::test
