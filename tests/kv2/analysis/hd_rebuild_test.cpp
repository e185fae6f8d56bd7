#include <gmock/gmock.h>

#include "chain_project.h"
#include "formats/data_file.h"
#include "formats/hd/hd_state_memory.h"
#include "mc/mc.h"
#include "shared/hysteresis/initial_state.h"
#include "shared/section/sample_sections.h"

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

/// A concrete member of 500 by 500 mm with three bars in each face, after its static load. Only the HD of its first
/// end still has its automatic name.
Model AfterRebuild(Project& project, float compression) {
    Model model = Chain(AnalysisFlag::Dynamic, {{.stiffness = 1e6F}});
    ModelHeader& header = model.header;
    header.SetUnits(kNewtonMillimetre);
    header.analysisWord.Set({AnalysisFlag::AutomaticHd, AnalysisFlag::RebuildHd});
    header.dampingWord.Set(DampingFlag::Nonlinear);
    header.statusWord.Set(StatusFlag::MaterialPart);
    model.materialPart = MaterialPart::Of(test::Table());

    BeamRecord& beam = model.beams[0];
    beam.name.Assign("G1");
    beam.flags.Set(BeamFlag::Flexural);
    beam.flexural = {AddSpring(model, "Ub-G1"), AddSpring(model, "U1")};
    beam.sections.fill(kFirstSectionOffset);
    Section section = test::Analyzed({test::WithBars(test::Concrete(AreaShape::Rectangle, 500, 500), {3, 3, 0, 0})});
    section.options.Set(SectionOption::HasRebar);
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

}  // namespace
}  // namespace kovra::kv2
