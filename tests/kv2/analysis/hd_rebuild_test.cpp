#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "chain_project.h"
#include "formats/data_file.h"
#include "formats/hd/hd_state_memory.h"
#include "kv2/analysis/hd_rebuild.h"
#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"
#include "mc/mc.h"
#include "shared/hysteresis/initial_state.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/section/sample_sections.h"
#include "support/hd_tables.h"

namespace kovra::kv2 {
namespace {

using ::testing::HasSubstr;

constexpr float kOldYieldMoment = 1e8F;

ComponentRef AddSpring(Model& model, std::string_view name) {
    auto hd = UniaxialHdBuffer::Of(HdModel::BL2);
    hd.name.Assign(name);
    hd.SetComponents(HdComponent::BendingXz);
    hd.initialStiffness = 1e14F;
    hd.yieldForce = Sided::Mirrored(kOldYieldMoment);
    hd.postCrackRatio = Sided::Both(1);
    hd.postYieldRatio = Sided::Both(0.01F);
    const ComponentRef spring{model.hdTable.Append(hd), static_cast<std::int32_t>(model.hdStates.size())};
    model.hdStates.resize(model.hdStates.size() + StateBytes(hd));
    InitMemberHdState(model.hdTable, model.hdStates, spring.hd, spring.state, 0);
    return spring;
}

/// How the member, its HD and its model are named, and what its section says of its HD.
struct Naming {
    std::string_view member = "G1";  ///< empty: the automatic name with the number 1
    std::string_view hd = "Ub-G1";   ///< of the HD of its first end
    bool frames = false;
    Flags<SectionOption> options{};
};

/// A concrete member of 500 by 500 mm with three bars in each face, after its static load. Only the HD of its first
/// end may still have its automatic name.
Model AfterRebuild(Project& project, float compression, const Naming& naming = {}) {
    Model model = Chain(AnalysisFlag::Dynamic, {{.stiffness = 1e6F}});
    ModelHeader& header = model.header;
    header.SetUnits(kNewtonMillimetre);
    header.analysisWord.Set({AnalysisFlag::AutomaticHd, AnalysisFlag::RebuildHd});
    header.dampingWord.Set(DampingFlag::Nonlinear);
    header.statusWord.Set(StatusFlag::MaterialPart);
    model.materialPart = MaterialPart::Of(test::Table());

    if (naming.frames) {
        model.frames.emplace_back();
        for (NodeRecord& node : model.nodes) node.flags.Set(NodeFlag::OwnName);  // none on the grid
        UpdateCounts(model);
    }
    BeamRecord& beam = model.beams[0];
    beam.name.Assign(naming.member);
    if (naming.member.empty()) beam.name.SetAutomatic(1);
    beam.flags.Set(BeamFlag::Flexural);
    beam.flexural = {AddSpring(model, naming.hd), AddSpring(model, "U1")};
    beam.sections.fill(kFirstSectionOffset);
    Section section = test::Analyzed({test::WithBars(test::Concrete(AreaShape::Rectangle, 500, 500), {3, 3, 0, 0})});
    section.options.Set(SectionOption::HasRebar);
    section.options.Set(naming.options);
    section.hdFlexural = beam.flexural[kEnd2].hd;
    model.sectionData.sections = {section};
    AddStaticLoad(model, {-compression});

    const History history = project.Analyse(model);
    EXPECT_FLOAT_EQ(history.displacements.at(0)[0], -compression / 1e6F) << "the load is applied once";
    EXPECT_TRUE(ReadDataFile(project.folder.Path("P.BDF"), model));
    return model;
}

float YieldMoment(const Model& model, int end) {
    return HdAs<SkeletonHd>(model.hdTable.At(model.beams[0].flexural[end].hd)).yieldForce.positive;
}

TEST(HdRebuild, TakesTheCompressionOfTheStaticLoadIntoTheMembersOwnData) {
    Project project;
    const Model model = AfterRebuild(project, 1e6F);
    const auto builtFor = [&model](float compression) {
        auto hd = UniaxialHdBuffer::CopyOf(model.hdTable.At(model.beams[0].flexural[kEnd2].hd));
        auto analysis = mc::MC_set_address([](std::string_view) {}, test::Table(), model.sectionData, 0.001F, 0.001F);
        EXPECT_EQ(analysis.MC_entry(hd, kFirstSectionOffset, compression, 0), mc::McResult::Built);
        return hd.yieldForce.positive;
    };
    EXPECT_FLOAT_EQ(YieldMoment(model, kEnd1), builtFor(1e6F));
    EXPECT_GT(YieldMoment(model, kEnd1), 1.5 * builtFor(0));
    EXPECT_EQ(YieldMoment(model, kEnd2), kOldYieldMoment);
    EXPECT_THAT(project.callbackText, HasSubstr("Rebuilding HD: Ub-G1 ......"));
}

TEST(HdRebuild, ConcreteInTensionOrBeyondItsCapacityKeepsItsData) {
    Project project;
    EXPECT_EQ(YieldMoment(AfterRebuild(project, -1e5F), kEnd1), kOldYieldMoment);
    EXPECT_EQ(YieldMoment(AfterRebuild(project, 1e8F), kEnd1), kOldYieldMoment);
    EXPECT_THAT(project.folder.Read("P.TMF"), HasSubstr("24 Warning!! Ub-G1: Section analysis failed"));
}

TEST(HdRebuild, TakesOnlyTheMembersOwnRecordOfASectionThatFollowsTheAxialForce) {
    struct Case {
        const char* what;
        Naming naming;
        bool rebuilt;
    };
    const Case cases[] = {
        {"an automatic name in a model with frames", {.member = "", .hd = "Ub-B1", .frames = true}, true},
        {"a model without frames names no member", {.member = "", .hd = "Ub-B1"}, false},
        {"a flexural HD for every axial force", {.options = SectionOption::FlexuralHdSectionWide}, false},
    };
    for (const Case& c : cases) {
        Project project;
        EXPECT_EQ(YieldMoment(AfterRebuild(project, 1e6F, c.naming), kEnd1) != kOldYieldMoment, c.rebuilt) << c.what;
    }
}

TEST(HdRebuild, BuildsEachEndForTheAxialForceThatTheMembersOwnLoadLeavesThere) {
    // The axial spring carries the mean N of the two ends; the fixed-end axial forces a1 and a2 of the member's own
    // load make the difference, so that end 1 carries N + (a1 - a2)/2 and end 2 N - (a1 - a2)/2.
    constexpr float kMeanCompression = 1e6F;
    constexpr std::array<float, 2> kFixedEnd{3e5F, -1e5F};
    constexpr std::array<float, 2> kAtEnds{1.2e6F, 0.8e6F};

    TestStructure s;
    s.model.header.SetUnits(kNewtonMillimetre);
    s.AddNode({});
    Section section = test::Analyzed({test::WithBars(test::Concrete(AreaShape::Rectangle, 500, 500), {3, 3, 0, 0})});
    section.options.Set(SectionOption::HasRebar);
    section.hdFlexural = AddSpring(s.model, "U1").hd;
    s.model.sectionData.sections = {section};
    BeamRecord& beam = s.model.beams.emplace_back();
    beam.name.Assign("G1");
    beam.flags = {BeamFlag::AlongX, BeamFlag::Flexural, BeamFlag::Axial};
    beam.sections.fill(kFirstSectionOffset);
    beam.flexural = {AddSpring(s.model, "Ub-G1"), AddSpring(s.model, "Ut-G1")};
    beam.axial = AddSpring(s.model, "U1");
    TestRun run(s.Finish());
    run.hysteresis.State(run.model.beams[0].axial.state).force = kMeanCompression;
    run.memory.memberForces.beams[0].initialAxial = kFixedEnd;
    RebuildMemberHds(RunContext{run.context, run.memory, run.solver, run.groups}, test::Table());

    auto mc = mc::MC_set_address([](std::string_view) {}, test::Table(), run.model.sectionData, 0.001F, 0.001F);
    for (int end : kBothEnds) {
        auto alone = UniaxialHdBuffer::CopyOf(run.model.hdTable.At(section.hdFlexural));
        ASSERT_EQ(mc.MC_entry(alone, kFirstSectionOffset, kAtEnds[end], 0), mc::McResult::Built);
        AdjustHdParameters(alone);
        EXPECT_EQ(YieldMoment(run.model, end), alone.yieldForce.positive) << end;
    }
    EXPECT_NE(YieldMoment(run.model, kEnd1), YieldMoment(run.model, kEnd2));
}

/// A column with a ring of shear springs and a wall with an opening, each of its own section of concrete and each
/// under a compression of 1 MN, in N and mm. Their HDs still have their automatic names.
class OwnShearRecords : public ::testing::Test {
protected:
    static constexpr float kCompression = 1e6F;
    static constexpr float kOldStiffness = 1;
    static constexpr float kWallHeight = 4000;  // H, and H0 = 3000

    static ComponentRef Append(TestStructure& s, const HdRecord& hd) {
        const ComponentRef ref{s.model.hdTable.Append(hd), static_cast<std::int32_t>(s.model.hdStates.size())};
        s.model.hdStates.resize(s.model.hdStates.size() + StateBytes(hd));
        return ref;
    }
    static ComponentRef Uniaxial(TestStructure& s, std::string_view name, HdComponent serves) {
        auto hd = UniaxialHdBuffer::Of(HdModel::BL2);
        hd.name.Assign(name);
        hd.SetComponents(serves);
        hd.initialStiffness = kOldStiffness;
        hd.yieldForce = Sided::Mirrored(1);
        hd.postYieldRatio = Sided::Both(0.1F);
        const ComponentRef ref = Append(s, hd);
        InitMemberHdState(s.model.hdTable, s.model.hdStates, ref.hd, ref.state, 0);
        return ref;
    }

    /// Each section's shear HD is of a kind that follows the axial force unless `options` say otherwise; without
    /// `shearPattern` the sections have none, and the ring is of the default rule.
    static Model Members(Flags<SectionOption> options, bool shearPattern = true) {
        TestStructure s;
        s.model.header.SetUnits(kNewtonMillimetre);
        s.AddNode({});
        const std::int32_t shearTemplate = Uniaxial(s, "U1", HdComponent::ShearX).hd;
        Section square = test::Analyzed({test::WithBars(test::Concrete(AreaShape::Rectangle, 500, 500), {3, 3, 0, 0})});
        Section wall = test::Analyzed({test::WithBars(test::Concrete(AreaShape::Wall, 4000, 200), {20, 0, 0, 0}, 200)});
        for (Section* section : {&square, &wall}) {
            section->options.Set(options);
            section->hdShear = shearPattern ? shearTemplate : kNoHd;
        }
        s.model.sectionData.sections = {square, wall};
        const std::int32_t squareAt = s.model.sectionData.OffsetOf(0);
        const std::int32_t wallAt = s.model.sectionData.OffsetOf(1);

        ColumnRecord& column = s.model.columns.emplace_back();
        column.name.Assign("C1");
        column.flags = {ColumnFlag::AlongZ, ColumnFlag::BiaxialShear, ColumnFlag::Axial};
        column.sections = {squareAt, squareAt, squareAt};
        column.clearLength = column.innerLength = {3000, 3000};
        column.meanClearLength = 3000;
        column.ssRatio = 0.5F;
        auto ring = BilinearRing(4, {kOldStiffness, 1}, {kOldStiffness, 1}, 0.1F);
        ring.name.Assign("Ss-C1");
        column.BiaxialShear() = Append(s, ring);
        InitMultiShearHdState(s.model.hdTable, s.model.hdStates, column.BiaxialShear().hd, column.BiaxialShear().state,
                              0);
        column.axial = Uniaxial(s, "U1", HdComponent::Axial);

        WallRecord& own = s.model.walls.emplace_back();
        own.name.Assign("W1");
        own.flags = WallFlag::AlongX;
        own.sections = {wallAt, wallAt, wallAt};
        own.height = kWallHeight;
        own.clearHeight = 3000;
        own.perforation = {1000, 2000};
        own.ssRatio = 1;
        own.shear = Uniaxial(s, "Us-W1", HdComponent::ShearX);
        own.axial = Uniaxial(s, "U1", HdComponent::Axial);
        return s.Finish();
    }

    /// Rebuilds the records of the members after they have taken up their compression.
    void Rebuild(Flags<SectionOption> options, bool shearPattern = true) {
        run_.emplace(Members(options, shearPattern));
        for (const ComponentRef* axial : {&run_->model.columns[0].axial, &run_->model.walls[0].axial}) {
            run_->hysteresis.State(axial->state).force = kCompression;
        }
        RebuildMemberHds(RunContext{run_->context, run_->memory, run_->solver, run_->groups}, test::Table());
    }
    const HdRecord& Hd(const ComponentRef& component) const { return run_->model.hdTable.At(component.hd); }
    static float RingStiffness(const Model& model) {
        return HdAs<ShearSpringHd>(model.hdTable.At(model.columns[0].BiaxialShear().hd)).baseStiffness;
    }
    const WallRecord& Wall() const { return run_->model.walls[0]; }

    std::optional<TestRun> run_;
};

TEST_F(OwnShearRecords, ARingFollowsTheAxialForceOnlyWhereItsSectionSaysSo) {
    const float old = RingStiffness(Members({}));
    const struct {
        const char* what;
        Flags<SectionOption> options;
        bool shearPattern;
        bool rebuilt;
    } cases[] = {
        {"a section's own shear HD", {}, true, true},
        {"a shear HD for every axial force", SectionOption::ShearHdSectionWide, true, false},
        // Every column gets a ring of its own, built for its axial force even where the section gives no pattern.
        {"a ring of the default rule", {}, false, true},
    };
    for (const auto& c : cases) {
        Rebuild(c.options, c.shearPattern);
        if (c.rebuilt) {
            EXPECT_GT(RingStiffness(run_->model), 1000 * old) << c.what;
        } else {
            EXPECT_EQ(RingStiffness(run_->model), old) << c.what;
        }
    }
}

TEST_F(OwnShearRecords, AnOpeningTakesItsShareOfTheWallsHeightBetweenItsFloors) {
    // The record built by itself for the same force and shear span, and adjusted as a rebuild adjusts it.
    const Model unloaded = Members({});
    auto alone = UniaxialHdBuffer::CopyOf(unloaded.hdTable.At(unloaded.walls[0].shear.hd));
    auto mc = mc::MC_set_address([](std::string_view) {}, test::Table(), unloaded.sectionData, 0.001F, 0.001F);
    ASSERT_EQ(mc.MC_entry(alone, unloaded.walls[0].sections[kSectionMiddle], kCompression, 3000), mc::McResult::Built);
    AdjustHdParameters(alone);

    // The opening takes r = 1000/4000 of the wall's length, and c = max(r, sqrt(r·2000/H)) = sqrt(0.125) with the
    // wall's height H = 4000 (its clear height would give sqrt(1/6)). Walls take no notice of the section's options.
    for (const auto options : {Flags<SectionOption>{}, Flags<SectionOption>(SectionOption::ShearHdSectionWide)}) {
        Rebuild(options);
        const float yield = HdAs<SkeletonHd>(Hd(Wall().shear)).yieldForce.positive;
        EXPECT_NEAR(yield / alone.yieldForce.positive, 1 - std::sqrt(0.125), 1e-6);
    }
}

}  // namespace
}  // namespace kovra::kv2
