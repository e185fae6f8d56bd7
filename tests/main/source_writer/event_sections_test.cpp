#include <gmock/gmock.h>

#include <fmt/core.h>

#include "formats/material_table.h"
#include "main/source_writer/source_sections.h"

namespace kovra::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Three numbered nodes, and the event section that a model of them writes.
Model ThreeNodes() {
    Model model;
    for (int k = 1; k <= 3; ++k) {
        model.nodes.emplace_back().SetName(fmt::format("N{}", k));
        model.nodes.back().flags.Set(NodeFlag::OwnName);
    }
    UpdateCounts(model);
    return model;
}

std::string EventText(const Model& model) {
    const MT_table table{};
    return WriteEventSections({.model = model, .table = table}).value_or("");
}

LoadingPointRecord Point(std::int32_t node, Dof dof, Flags<PointFlag> kind = {}) {
    LoadingPointRecord point{.node = node, .kind = kind};
    point.kind.SetDofs(dof);
    return point;
}

// The directions that the analysis text names go on the title line in their fixed order; each loading point has its
// line in the order of the arrays.
TEST(EventSections, AnExternalLoadingNamesItsDirectionsFileAndPoints) {
    Model model = ThreeNodes();
    model.header.analysisWord = AnalysisFlag::ExternalLoading;
    model.header.analysisText.Assign("3D STATIC EL-Y EL+X");
    model.header.stepCount = 50;
    model.header.ldFactor = 2;
    model.inputFileNames[InputFile::LD] = "ld.txt";
    model.ldPoints = {Point(0, Dof::TX), Point(1, Dof::TY, PointFlag::Displacement),
                      Point(2, Dof::RZ, PointFlag::MainLoad)};
    EXPECT_EQ(EventText(model),
              "\n//Static event EL+X EL-Y\ncomputation step = 50\nfactor 2.0 LD file = ld.txt\nLD point: N1 TX"
              "\nLD point: N2 TY displacement\nLD point: N3 RZ, main load\n//\n");
}

// Given steps leave the time interval to the records; the usual beta and gamma, and a time without end, write
// nothing. Of the support records only the first carries the factor.
TEST(EventSections, ADynamicEventWritesWhatDiffersFromTheUsual) {
    Model model = ThreeNodes();
    model.header.analysisWord = AnalysisFlag::Dynamic;
    model.header.stepCount = 4;
    model.header.timeStep = 0.01;
    model.header.newmarkBeta = 0.3;
    model.header.endTime = 0;
    model.header.rFactor = 2;
    model.inputFileNames[InputFile::RD] = "rd.txt";
    model.inputFileNames[InputFile::RV] = "rv.txt";
    const std::string text = EventText(model);
    EXPECT_THAT(text, testing::StartsWith("\n//Dynamic event\nBeta-value 0.3\n"));
    EXPECT_THAT(text, Not(HasSubstr("integration time interval")));
    EXPECT_THAT(text, Not(HasSubstr("Gamma-value")));
    EXPECT_THAT(text, Not(HasSubstr("time at")));
    EXPECT_THAT(text, HasSubstr("\ncomputation step = 4\nfactor 2.0 RD file = rd.txt\nRV file = rv.txt\n//\n"));

    model.header.stepCount = 0;
    model.header.endTime = 5;
    EXPECT_THAT(EventText(model), HasSubstr("\nintegration time interval 0.01\nBeta-value 0.3\nstart time at 0"
                                            "\nend time at 5.0\n"));
}

// A time scale of 1 and damping modes 1 and 2 are what the analysis takes when none are given, and what the dynamic
// control shows then: written, they would be defaults that nobody typed.
TEST(EventSections, TheUsualTimeScaleAndDampingModesWriteNoLine) {
    Model model = ThreeNodes();
    model.header.analysisWord = AnalysisFlag::Dynamic;
    model.header.recordTimeScale = 1;
    model.header.dampingMode1 = 1;
    model.header.dampingMode2 = 2;
    EXPECT_THAT(EventText(model), Not(HasSubstr("time scale")));
    EXPECT_THAT(EventText(model), Not(HasSubstr("damping mode")));
    model.header.recordTimeScale = 2;
    model.header.dampingMode2 = 3;
    EXPECT_THAT(EventText(model), HasSubstr("\ntime scale 2.0\n"));
    EXPECT_THAT(EventText(model), HasSubstr("\ndamping mode 1 3\n"));
}

// Factors that the engineer entered stay in the file while mode damping is off, each line marked so that the
// preparation reads them without switching mode damping on.
TEST(EventSections, ModeDampingFactorsNotInForceAreKeptAsSwitchedOff) {
    Model model = ThreeNodes();
    model.header.analysisWord = AnalysisFlag::Dynamic;
    model.modeDampingRatios = {0.05F, 0.04F};
    UpdateCounts(model);
    EXPECT_THAT(EventText(model), HasSubstr("\nmode damping 0.05,0.04 /off\n"));
    model.header.dampingWord.Set(DampingFlag::ModeDampingFromElements);
    model.header.modeCount = 4;
    EXPECT_THAT(EventText(model), HasSubstr("\nmode damping based on element damping data /off\nmode damping number 4 "
                                            "/off\nmode damping 0.05,0.04 /off\n"));
    model.header.dampingWord.Clear(DampingFlag::ModeDampingFromElements);
    model.header.dampingWord.Set(DampingFlag::ModeDamping);
    const std::string inForce = EventText(model);
    EXPECT_THAT(inForce, HasSubstr("\nmode damping 0.05,0.04\n"));
    EXPECT_THAT(inForce, Not(HasSubstr("/off")));
}

}  // namespace
}  // namespace kovra::app
