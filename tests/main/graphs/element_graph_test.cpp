#include "main/graphs/element_graph.h"
#include "main/graphs/element_graph_data.h"
#include "main/graphs/energy_graph.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "main/app/commands.h"
#include "main/app/extraction.h"
#include "main/app/modules.h"
#include "main/results/graph_results.h"
#include "main_support/kv3_text_table.h"
#include "main_support/test_app.h"
#include "platform/file.h"

namespace kovra::test {
namespace {

using app::ElementComponent;
using enum ElementComponent;
using testing::ElementsAre;

/// A column of KV3's text output, by the title of its group and its label.
struct Column {
    std::string group;
    std::string label;
    float sign = 1;
};

/// The values of a text output of one member, by step and column.
class TextTable {
public:
    explicit TextTable(std::string_view text) : table_(text) {}

    std::optional<double> At(std::uint32_t step, const Column& column) const {
        const std::optional<double> value = table_.At(step, column.group, column.label);
        if (!value) return std::nullopt;
        return column.sign * *value;
    }
    std::size_t RowCount() const { return table_.RowCount(); }

private:
    Kv3TextTable table_;
};

/// A verification model calculated by the program's own modules.
class VerificationRun {
public:
    explicit VerificationRun(std::string_view name,
                             const std::vector<std::pair<std::string, std::string>>& edits = {}) {
        const std::string folder = SourcePath(fmt::format("tests/verification/models/{}", name));
        // The static models have no ground motion.
        if (const auto ground = ReadWholeFile(folder + "/ground_x.txt")) app_.folder.Write("ground_x.txt", *ground);
        std::string source = *ReadWholeFile(fmt::format("{}/{}.DAT", folder, name));
        if (source.find("output all elements") == std::string::npos) {
            const std::string control = "//analysis control data\n";
            source.insert(source.find(control) + control.size(), "output all elements\n");
        }
        for (const auto& [from, to] : edits) source.replace(source.find(from), from.size(), to);
        app_.Open(name, source);
        app::OnCalculation(*app_);
        calculated_ = app_->Header().IsCalculated();
    }

    bool Calculated() const { return calculated_; }
    std::string Path(std::string_view file) { return app_->GetRunBaseName(file); }
    const Model& model() { return app_->store.model; }
    std::string Log() const { return app_.Log(); }

    std::optional<app::ElementHistory> Extract(MemberKind kind, DataKind dataKind, int index) {
        app_->settings.graphSettings.element.kind = dataKind;
        if (!app::RequestResultExtraction(*app_, app::Extraction::Element, index)) return std::nullopt;
        return app::ReadElementHistory(app_->GetRunBaseName(kElementExtraction), model(), kind, index);
    }

    /// KV3's text output of the member, whose instruction is like "Cfde1".
    TextTable Text(std::string_view instruction) { return TextTable(Kv3TextOutput(app_, instruction)); }

private:
    TestApp app_;
    bool calculated_ = false;
};

struct Curve {
    Column y;
    std::optional<Column> x;  ///< none: against the step
};

struct Case {
    ElementComponent component;
    int subElement;
    Curve main;
    std::optional<Curve> second;
};

struct ModelCase {
    const char* model;
    /// Changes of the model's source: text and its replacement.
    std::vector<std::pair<std::string, std::string>> edits;
    MemberKind kind;
    DataKind dataKind;
    const char* instruction;
    std::vector<Case> cases;
};

/// Every value that a graph plots at a step equals the number that KV3 writes in its text for that step.
void ExpectSameValues(const app::StepHistory& records, const TextTable& text, const app::ElementCurve& curve,
                      const Curve& expected) {
    int compared = 0;
    double largest = 0;
    for (int record = 0; record < records.RecordCount(); ++record) {
        if (const auto y = text.At(records.Step(record), expected.y)) largest = std::max(largest, std::abs(*y));
    }
    for (int record = 0; record < records.RecordCount(); ++record) {
        const std::uint32_t step = records.Step(record);
        const auto y = text.At(step, expected.y);
        if (!y) continue;
        const double tolerance = 1e-4 * std::abs(*y) + 1e-6 * largest + 1e-12;
        EXPECT_NEAR(records.Value(record, curve.y), *y, tolerance)
            << expected.y.group << " " << expected.y.label << " at step " << step;
        ASSERT_EQ(curve.x.has_value(), expected.x.has_value());
        if (expected.x) {
            const auto x = text.At(step, *expected.x);
            ASSERT_TRUE(x) << expected.x->label;
            EXPECT_NEAR(records.Value(record, *curve.x), *x, 1e-4 * std::abs(*x) + 1e-12)
                << expected.x->group << " " << expected.x->label << " at step " << step;
        }
        ++compared;
    }
    EXPECT_GE(compared, 2) << expected.y.label;
}

TEST(ElementGraphPositions, EachGraphPlotsTheValuesThatKv3WritesForIt) {
    const ModelCase models[]{
        {"bilinear_oscillator",
         {},
         MemberKind::Column,
         DataKind::Column,
         "Cfde1",
         {{Flexural, 0, {{"My1", "f"}, Column{"My1", "d"}}, Curve{{"Mx1", "f"}, Column{"Mx1", "d"}}},
          {TerminalEnd, 0, {{"My2", "f"}, Column{"My2", "d"}}, Curve{{"Mx2", "f"}, Column{"Mx2", "d"}}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        {"multi_spring_column",
         {},
         MemberKind::Column,
         DataKind::Column,
         "Cfde1",
         {{Torsion, 0, {{"torsion", "f"}, Column{"torsion", "d"}}, {}},
          {Axial,
           0,
           {{"MS1 axial", "f"}, Column{"MS1 axial", "d"}},
           Curve{{"MS2 axial", "f"}, Column{"MS2 axial", "d"}}},
          {Flexural, 0, {{"MS1 my", "m"}, Column{"MS1 my", "r"}}, Curve{{"MS1 mx", "m"}, Column{"MS1 mx", "r"}}},
          {Shear,
           0,
           {{"x-z shear", "f"}, Column{"x-z shear", "d"}},
           Curve{{"y-z shear", "f"}, Column{"y-z shear", "d"}}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        {"wall_cantilever",
         {},
         MemberKind::Wall,
         DataKind::Wall,
         "Wfde1",
         {{Axial, 0, {{"axial", "f"}, Column{"axial", "d"}}, {}},
          {Flexural, 0, {{"base M1", "f"}, Column{"base M1", "d"}}, Curve{{"top M2", "f"}, Column{"top M2", "d"}}},
          {Shear, 0, {{"shear Q", "f"}, Column{"shear Q", "d"}}, {}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        {"shear_element_yield",
         {},
         MemberKind::ShearElement,
         DataKind::ShearElement,
         "Zfdme1",
         {{Shear, 0, {{"shear x-dir", "f"}, Column{"shear x-dir", "d"}}, {}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        {"isolator_yield",
         {},
         MemberKind::Isolator,
         DataKind::Isolator,
         "Ifde1",
         {{Axial, 0, {{"Axial", "f"}, Column{"Axial", "d"}}, {}},
          {Shear, 0, {{"X-Z", "f"}, Column{"X-Z", "d"}}, Curve{{"Y-Z", "f"}, Column{"Y-Z", "d"}}},
          {Energy, 0, {{"Axial", "e"}, {}}, Curve{{"Lateral", "e"}, {}}}}},
        {"joint_panel",
         {},
         MemberKind::Panel,
         DataKind::Panel,
         "Pfde1",
         {{Axial, 0, {{"x-z plane", "my"}, Column{"x-z plane", "ry"}}, {}}, {Energy, 0, {{"x-z plane", "e"}, {}}, {}}}},
        {"springs_in_series",
         {},
         MemberKind::Spring,
         DataKind::Spring,
         "Sfde1",
         {{Axial, 0, {{"SP1 TX (N1-N2)", "f"}, Column{"SP1 TX (N1-N2)", "d"}}, {}},
          {Energy, 0, {{"SP1 TX (N1-N2)", "e"}, {}}, {}}}},
        {"portal_frame",
         {},
         MemberKind::Beam,
         DataKind::Beam,
         "Bfde1",
         {{Axial, 0, {{"B1 (N3-N4)", "Fa"}, Column{"B1 (N3-N4)", "da"}}, {}},
          {Flexural,
           0,
           {{"B1 (N3-N4)", "M1"}, Column{"B1 (N3-N4)", "r1"}},
           Curve{{"B1 (N3-N4)", "M2"}, Column{"B1 (N3-N4)", "r2"}}},
          {Energy, 0, {{"B1 (N3-N4)", "e"}, {}}, {}}}},
        {"maxwell_damper",
         {},
         MemberKind::Damper,
         DataKind::Damper,
         "Dfde1",
         {{Axial,
           0,
           {{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "d"}},
           Curve{{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "total d"}}},
          {SecondFd,
           0,
           {{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "v"}},
           Curve{{"D1 TX (N1-N2)", "spring f"}, Column{"D1 TX (N1-N2)", "d#2"}}},
          {Energy, 0, {{"D1 TX (N1-N2)", "e"}, {}}, Curve{{"D1 TX (N1-N2)", "e#2"}, {}}}}},
        // Two dashpots side by side: each sub-element's values follow the damper's own.
        {"maxwell_damper",
         {{"D1 N1-N2 TX C(U3 U4)", "D1 N1-N2 TX C(U3) C(U4)"}},
         MemberKind::Damper,
         DataKind::Damper,
         "Dfde1",
         {{Axial, 0, {{"D1 TX (N1-N2)", "element f"}, Column{"D1 TX (N1-N2)", "d"}}, {}},
          {Energy, 0, {{"D1 TX (N1-N2)", "e"}, {}}, {}},
          {SubFd,
           0,
           {{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "v"}},
           Curve{{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "d"}}},
          {SubEnergy, 0, {{"D1 TX (N1-N2)", "e#2"}, {}}, {}},
          {SubFd,
           1,
           {{"D1 TX (N1-N2)", "dashpot f#2"}, Column{"D1 TX (N1-N2)", "v#2"}},
           Curve{{"D1 TX (N1-N2)", "dashpot f#2"}, Column{"D1 TX (N1-N2)", "d"}}},
          {SubEnergy, 1, {{"D1 TX (N1-N2)", "e#3"}, {}}, {}}}},
        {"voigt_damper",
         {},
         MemberKind::Damper,
         DataKind::Damper,
         "Dfde1",
         {{Axial,
           0,
           {{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "d"}},
           Curve{{"D1 TX (N1-N2)", "element f"}, Column{"D1 TX (N1-N2)", "d"}}},
          {SecondFd,
           0,
           {{"D1 TX (N1-N2)", "dashpot f"}, Column{"D1 TX (N1-N2)", "v"}},
           Curve{{"D1 TX (N1-N2)", "spring f"}, Column{"D1 TX (N1-N2)", "d"}}}}},
        {"toggle_damper",
         {},
         MemberKind::Toggle,
         DataKind::Toggle,
         "Tc1",
         {{Energy, 0, {{"damper", "e"}, {}}, Curve{{"T1", "total e"}, {}}},
          {Axial, 0, {{"damper", "f"}, Column{"damper", "v"}}, Curve{{"damper", "f"}, Column{"damper", "d"}}},
          {SubFd, 0, {{"arm 0-1", "f"}, Column{"arm 0-1", "d"}}, Curve{{"arm 0-3", "f"}, Column{"arm 0-3", "d"}}},
          {SubEnergy, 0, {{"arm 0-1", "e"}, {}}, Curve{{"arm 0-3", "e"}, {}}}}},
        // A toggle with a spring beside its dashpot: its arms' values come after those of the spring.
        {"toggle_damper",
         {{"C(U5) A(U6)", "C(U5) S(U7) A(U6)"}, {"U9 EL1", "U7 EL1 30\nU9 EL1"}},
         MemberKind::Toggle,
         DataKind::Toggle,
         "Tc1",
         {{Energy, 0, {{"dashpot", "e"}, {}}, Curve{{"spring", "e"}, {}}},
          {Axial, 0, {{"dashpot", "f"}, Column{"dashpot", "v"}}, Curve{{"total", "f"}, Column{"dashpot", "d"}}},
          {SecondFd, 0, {{"dashpot", "f"}, Column{"dashpot", "v"}}, Curve{{"spring", "f"}, Column{"spring", "d"}}},
          {SubFd, 0, {{"arm 0-1", "f"}, Column{"arm 0-1", "d"}}, Curve{{"arm 0-3", "f"}, Column{"arm 0-3", "d"}}},
          {SubEnergy, 0, {{"arm 0-1", "e"}, {}}, Curve{{"arm 0-3", "e"}, {}}}}},
        // A toggle with an inner link: the joint's values stand between those of its two arms.
        {"toggle_damper",
         {{"A(U6) L=2.6", "A(U6 U10) r(0.3) L=2.6"}, {"U9 EL1", "U10 EL1 1e6\nU9 EL1"}},
         MemberKind::Toggle,
         DataKind::Toggle,
         "Tc1",
         {{Flexural, 0, {{"flexural", "m"}, Column{"flexural", "r"}}, {}},
          {SubFd, 0, {{"arm 0-1", "f"}, Column{"arm 0-1", "d"}}, Curve{{"arm 0-3", "f"}, Column{"arm 0-3", "d"}}},
          {SubEnergy, 0, {{"arm 0-1", "e"}, {}}, Curve{{"arm 0-3", "e"}, {}}}}},
        // In a pushover that follows the bond stress of its sections, a value of the column's own comes between
        // the sections and the shear.
        {"multi_spring_column",
         {{"output step interval 50", "output step interval 50\noutput MS bond stress"}},
         MemberKind::Column,
         DataKind::Column,
         "Cfde1",
         {{Shear,
           0,
           {{"x-z shear", "f"}, Column{"x-z shear", "d"}},
           Curve{{"y-z shear", "f"}, Column{"y-z shear", "d"}}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        // A wall pinned at its base has no base spring: its flexure is that of the top alone.
        {"wall_cantilever",
         {{"/mc", "/mc pin"}},
         MemberKind::Wall,
         DataKind::Wall,
         "Wfde1",
         {{Flexural, 0, {{"top M2", "f"}, Column{"top M2", "d"}}, {}},
          {Shear, 0, {{"shear Q", "f"}, Column{"shear Q", "d"}}, {}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
        // A shear element of the z pair alone, with the moments of its sides.
        {"shear_element_yield",
         {{"x(U1)", "z(U1) /mr"}},
         MemberKind::ShearElement,
         DataKind::ShearElement,
         "Zfdme1",
         {{Shear, 0, {{"shear z-dir", "f"}, Column{"shear z-dir", "d"}}, {}},
          {TerminalEnd,
           0,
           {{"left-right moment", "ml"}, Column{"left-right moment", "rl"}},
           Curve{{"left-right moment", "mr"}, Column{"left-right moment", "rr"}}},
          {Energy, 0, {{"strain", "energy"}, {}}, {}}}},
    };
    for (const ModelCase& m : models) {
        SCOPED_TRACE(m.model);
        VerificationRun run(m.model, m.edits);
        ASSERT_TRUE(run.Calculated()) << run.Log();
        const auto history = run.Extract(m.kind, m.dataKind, 0);
        ASSERT_TRUE(history) << run.Log();
        const TextTable text = run.Text(m.instruction);
        if (!m.edits.empty() && m.edits[0].second.find("bond") != std::string::npos) {
            EXPECT_THAT(app::ElementValueNames(run.model(), m.kind, 0), testing::Contains("stress"));
        }
        ASSERT_GE(text.RowCount(), 2U);
        for (const Case& c : m.cases) {
            SCOPED_TRACE(static_cast<int>(c.component));
            const auto plot = app::PlotOf(run.model(), m.kind, 0, c.component, c.subElement);
            ASSERT_TRUE(plot);
            EXPECT_EQ(plot->valueCount, history->records.ValueCount());
            ExpectSameValues(history->records, text, plot->main, c.main);
            ASSERT_EQ(plot->second.has_value(), c.second.has_value());
            if (c.second) ExpectSameValues(history->records, text, *plot->second, *c.second);
        }
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

std::vector<std::string> Texts(const std::vector<app::ComponentEntry>& entries) {
    std::vector<std::string> texts;
    for (const app::ComponentEntry& entry : entries) texts.push_back(entry.text);
    return texts;
}

TEST(ElementGraphComponents, FollowTheMembersSprings) {
    Model model;
    model.beams.resize(2);
    model.beams[0].flags.Set({BeamFlag::Axial, BeamFlag::Flexural1, BeamFlag::Shear});
    EXPECT_THAT(Texts(app::ComponentEntries(model, MemberKind::Beam, 0)),
                ElementsAre("Axial F-D", "Flexural M-D", "Shear F-D", "Strain energy"));
    EXPECT_THAT(Texts(app::ComponentEntries(model, MemberKind::Beam, 1)), ElementsAre("Strain energy"));

    // A toggle's joint is offered when it has an inner link, which no option bit tells.
    model.toggles.resize(1);
    model.toggles[0].flags.Set(ToggleFlag::Voigt);
    EXPECT_THAT(Texts(app::ComponentEntries(model, MemberKind::Toggle, 0)),
                ElementsAre("Damper energy", "Arm strain energy", "Dashpot & damper F-D", "Dashpot F-V spring F-D",
                            "Arm axial F-D"));
    model.toggles[0].linkLength = 0.3F;
    EXPECT_EQ(Texts(app::ComponentEntries(model, MemberKind::Toggle, 0)).back(), "Arm 0-1 flexural M-D");
    // Arm 0-1's energy follows the spring's values; with a joint, arm 0-3's follows the joint's.
    const auto arms = app::PlotOf(model, MemberKind::Toggle, 0, SubEnergy);
    ASSERT_TRUE(arms && arms->second);
    EXPECT_EQ(arms->main.y, 11);
    EXPECT_EQ(arms->second->y, 17);
    EXPECT_EQ(arms->valueCount, 27);

    // A column bending at its ends without a shear spring offers no shear graph.
    model.columns.resize(1);
    model.columns[0].flags.Set({ColumnFlag::Flexural, ColumnFlag::UniaxialShear});
    EXPECT_TRUE(app::PlotOf(model, MemberKind::Column, 0, Shear));
    model.columns[0].flags.Clear(ColumnFlag::Flexural);
    EXPECT_FALSE(app::PlotOf(model, MemberKind::Column, 0, Shear));
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

// The records of a member that does not have the values of the file's records are refused, and a step window of
// one step still gets an axis of some length.
TEST(ElementGraphData, RefusesRecordsOfAnotherLayoutAndWidensAWindowOfOneStep) {
    VerificationRun run("bilinear_oscillator");
    ASSERT_TRUE(run.Calculated()) << run.Log();
    ASSERT_TRUE(run.Extract(MemberKind::Column, DataKind::Column, 0));
    ResultGraphSettings record = ResultGraphs{}.element;
    record.kind = DataKind::Column;
    record.flags = Flags<GraphOption>::FromWord(static_cast<std::uint32_t>(Energy));
    const std::string path = run.Path(kElementExtraction);
    auto data = app::ReadElementGraph(path, run.model(), record);
    ASSERT_TRUE(data);

    record.firstStep = record.lastStep = 500;
    data = app::ReadElementGraph(path, run.model(), record);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->end - data->first, 1);
    app::ScaleElementAxes(*data, run.model().header, record);
    EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin);
    EXPECT_TRUE(std::isfinite(record.xAxis.axisMax));

    // A window left over from longer results is taken to the end.
    record.firstStep = 900000;
    record.lastStep = 0;
    data = app::ReadElementGraph(path, run.model(), record);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->first, 0);
    EXPECT_EQ(data->end, data->records.RecordCount());

    // A window whose last step lies below its first takes no record; the axes stay finite and of some length.
    record.firstStep = 500;
    record.lastStep = 100;
    data = app::ReadElementGraph(path, run.model(), record);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->end, data->first);
    app::ScaleElementAxes(*data, run.model().header, record);
    EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin);
    EXPECT_TRUE(std::isfinite(record.xAxis.axisMax));
    EXPECT_FLOAT_EQ(record.yAxis.dataMin, -1);
    EXPECT_FLOAT_EQ(record.yAxis.dataMax, 1);
    record.firstStep = 0;

    // With a torsion spring the column's records would hold two values more.
    Model other = run.model();
    other.columns[0].flags.Set(ColumnFlag::Torsion);
    EXPECT_FALSE(app::ReadElementGraph(path, other, record));
}

// The x axis of the time histories over the step window: steps of a static run, seconds of a dynamic one.
TEST(ElementGraphData, TheStepAxisSpansTheWindow) {
    struct Window {
        bool dynamic;
        std::int32_t current;
        std::uint32_t first, last;
        float low, high;  ///< of the data
    };
    // 0.01 s a step; a last step of 0 is the last calculated; an end of 0 is 10; one step spans a step.
    for (const Window& c :
         {Window{false, 40, 0, 0, 0, 40}, Window{true, 400, 100, 300, 1, 3}, Window{true, 400, 0, 0, 0, 4},
          Window{false, 40, 20, 20, 20, 21}, Window{true, 400, 200, 200, 2, 2.01F}, Window{false, 0, 0, 0, 0, 10},
          Window{false, 40, 50, 0, 0, 40}}) {
        ModelHeader header;
        if (c.dynamic) header.analysisWord.Set(AnalysisFlag::Dynamic);
        header.timeStep = 0.01F;
        header.currentStep = c.current;
        ResultGraphSettings record = ResultGraphs{}.node;
        record.firstStep = c.first;
        record.lastStep = c.last;
        app::ScaleStepAxis(record, header);
        const std::string name =
            fmt::format("{} steps {}-{} of {}", c.dynamic ? "dynamic" : "static", c.first, c.last, c.current);
        EXPECT_FLOAT_EQ(record.xAxis.dataMin, c.low) << name;
        EXPECT_FLOAT_EQ(record.xAxis.dataMax, c.high) << name;
        EXPECT_LE(record.xAxis.axisMin, c.low) << name;
        EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin) << name;
        EXPECT_EQ(record.xAxis.scaleFactor, 0) << name;
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

// The titles of the axes, with the power-of-ten label in place before the units; a dashpot's velocity is in
// length or radians a second.
TEST(ElementGraphTitles, NameTheValuesWithTheirUnits) {
    Model model;  // kN and m
    model.beams.resize(1);
    model.panels.resize(1);
    model.dampers.resize(2);
    model.dampers[0].flags = DeviceFlags::FromWord(static_cast<std::uint32_t>(DeviceFlag::Maxwell) | 0x1);
    model.dampers[1].flags = DeviceFlags::FromWord(static_cast<std::uint32_t>(DeviceFlag::Maxwell) | 0x8);
    const struct {
        MemberKind kind;
        int index;
        ElementComponent component;
        std::string label;
        std::string x, y;
    } cases[]{
        {MemberKind::Beam, 0, Axial, "", "Axial deformation (m)", "Axial force (kN)"},
        {MemberKind::Beam, 0, Axial, "0.01", "Axial deformation (0.01m)", "Axial force (0.01kN)"},
        {MemberKind::Beam, 0, Flexural, "", "Initial-end rotation (rad)", "Moment (kN*m)"},
        {MemberKind::Beam, 0, Energy, "", "Load step", "Strain energy (kN*m)"},
        {MemberKind::Panel, 0, Axial, "", "Shear angle", "Element force (kN*m)"},
        {MemberKind::Panel, 0, Axial, "0.001", "Shear angle (0.001)", "Element force (0.001kN*m)"},
        {MemberKind::Damper, 0, SecondFd, "", "Relative velocity (m/sec)", "Damping force (kN)"},
        {MemberKind::Damper, 1, SecondFd, "", "Relative velocity (rad/sec)", "Damping force (kN*m)"},
        {MemberKind::Damper, 0, Axial, "", "Dashpot displacement (m)", "Damping force (kN)"},
    };
    for (const auto& c : cases) {
        const app::ElementTitles titles = app::TitlesOf(model, c.kind, c.index, c.component);
        EXPECT_EQ(titles.x.With(c.label), c.x);
        EXPECT_EQ(titles.y.With(c.label), c.y);
    }
    // A beam bending at both ends has a title under each of its two frames; a Maxwell damper's spring has its own
    // axes of deformation and energy.
    model.beams[0].flags.Set(BeamFlag::Flexural);
    const auto beam = app::TitlesOf(model, MemberKind::Beam, 0, Flexural);
    ASSERT_TRUE(beam.secondX);
    EXPECT_EQ(beam.secondX->With(""), "Terminal-end rotation (rad)");
    const auto damper = app::TitlesOf(model, MemberKind::Damper, 0, SecondFd);
    ASSERT_TRUE(damper.secondX);
    EXPECT_EQ(damper.secondX->With("10"), "Spring deformation (10m)");
    const auto energy = app::TitlesOf(model, MemberKind::Damper, 0, Energy);
    ASSERT_TRUE(energy.secondY);
    EXPECT_EQ(energy.secondY->With(""), "Spring energy (kN.m)");

    // A toggle's first panes plot its dashpot's force against its velocity, whatever the plane bits of its word;
    // the deformation of the second pane lies on the second axis, which names its own power of ten.
    model.toggles.resize(1);
    for (ToggleFlag plane : {ToggleFlag::PlusX, ToggleFlag::MinusY}) {
        for (ToggleFlag spring : {ToggleFlag::Voigt, ToggleFlag::Maxwell}) {
            model.toggles[0].flags = Flags<ToggleFlag>{plane, spring};
            for (const auto& [component, secondText] :
                 {std::pair{Axial, "Element deformation (0.01m)"}, std::pair{SecondFd, "Spring deformation (0.01m)"}}) {
                SCOPED_TRACE(secondText);
                const auto plot = app::PlotOf(model, MemberKind::Toggle, 0, component);
                ASSERT_TRUE(plot && plot->second);
                EXPECT_TRUE(plot->second->xOnSecond);
                const auto toggle = app::TitlesOf(model, MemberKind::Toggle, 0, component);
                EXPECT_EQ(toggle.x.With(""), "Relative velocity (m/sec)");
                EXPECT_EQ(toggle.y.With(""), "Damping force (kN)");
                ASSERT_TRUE(toggle.secondX);
                EXPECT_EQ(toggle.secondX->With("0.01"), secondText);
            }
        }
    }
    model.toggles[0].flags = Flags<ToggleFlag>{};
    const auto plain = app::PlotOf(model, MemberKind::Toggle, 0, Axial);
    ASSERT_TRUE(plain && plain->second);
    EXPECT_TRUE(plain->second->xOnSecond);
    EXPECT_EQ(app::TitlesOf(model, MemberKind::Toggle, 0, Axial).secondX->With(""), "Element deformation (m)");
    // Its damper's energy is what the dashpot has taken out, not a strain energy.
    EXPECT_EQ(app::TitlesOf(model, MemberKind::Toggle, 0, Energy).y.With(""), "Dashpot energy (kN*m)");
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

// Force-deformation loops side by side in square frames, time histories stacked; the margins come back from frames
// that the user has moved.
TEST(ElementGraphLayout, LaysTheFramesOutByTheirKind) {
    ResultGraphSettings record = ResultGraphs{}.element;
    record.flags.Set(GraphOption::SecondGraph);
    app::LayoutElementFrames(record, false, 1200, 900, true);
    EXPECT_EQ(record.marginRight, 40);
    EXPECT_EQ(record.marginBottom, 100);
    const int width = (1200 - 40 - 96 - 20) / 2;
    EXPECT_EQ(record.plotRect.right - record.plotRect.left, width);
    EXPECT_EQ(record.plotRect.bottom - record.plotRect.top, width) << "square";
    EXPECT_EQ(record.secondOffset, (std::array{width + 20, 0}));

    app::LayoutElementFrames(record, true, 1200, 900, true);
    EXPECT_EQ(record.plotRect.right, 1200 - 40);
    // The top margin leaves the step label's strip of 26 and half a line of the 24-pixel numbers (27 / 2) and 2.
    EXPECT_EQ(record.marginTop, 41);
    const int height = (900 - 100 - 41 - 20) / 2;
    EXPECT_EQ(record.plotRect.bottom - record.plotRect.top, height);
    EXPECT_EQ(record.secondOffset, (std::array{0, height + 20}));

    // Margins taken from the frames lay the same frames out again; the pixel that the split into two frames leaves
    // over goes to the bottom margin, and from then on a round changes nothing.
    const ResultGraphSettings laidOut = record;
    app::TakeMarginsFromFrames(record, true, 1200, 900);
    app::LayoutElementFrames(record, true, 1200, 900, false);
    EXPECT_EQ(record.plotRect, laidOut.plotRect);
    EXPECT_EQ(record.secondOffset, laidOut.secondOffset);
    EXPECT_EQ(record.marginBottom, 100 + (900 - 100 - 41 - 20) % 2);
    const ResultGraphSettings taken = record;
    app::TakeMarginsFromFrames(record, true, 1200, 900);
    app::LayoutElementFrames(record, true, 1200, 900, false);
    EXPECT_EQ(std::memcmp(&record, &taken, sizeof record), 0);
}

// A change of component between a loop and a time history lays the frames out anew in the view's own size, with room
// under the frame for the tick numbers and the x title. A window of 1300 x 760 gives the view 1080 x 760 beside its
// panel of 220.
TEST(ElementGraphLayout, AChangeOfComponentLeavesRoomForTheXTitle) {
    constexpr int width = 1300 - 220, height = 760;
    struct Change {
        const char* what;
        bool automaticSizes;
        ElementComponent from;
        int fromWidth, fromHeight;  ///< where the shown component was laid out; the view was then resized
        ElementComponent to;
    };
    const Change changes[] = {
        {"energy after a loop laid out in a smaller view", false, Axial, 640, 480, Energy},
        {"loop after energy, labels growing with the frame", true, Energy, width, height, Axial},
    };
    for (const Change& c : changes) {
        ResultGraphSettings record = ResultGraphs{}.element;
        record.flags.Set(GraphOption::AutomaticSizes, c.automaticSizes);
        EXPECT_TRUE(app::SelectElementComponent(record, c.from, false)) << c.what << ": never laid out";
        app::LayoutElementFrames(record, app::IsTimeHistory(c.from), c.fromWidth, c.fromHeight, true);
        app::LayoutElementFrames(record, app::IsTimeHistory(c.from), width, height, false);

        // As the panel does it.
        if (app::SelectElementComponent(record, c.to, false)) {
            app::LayoutElementFrames(record, app::IsTimeHistory(c.to), width, height, true);
        }
        // A line of the labels' face is 1.117 times its size high. The numbers lie under the frame, and the title a
        // line and 10 pixels below it; a time history's frame is at most half as high as it is wide.
        const double line = 1.117 * app::SizesOf(record).font;
        const ScreenRect& frame = record.plotRect;
        EXPECT_GE(height - frame.bottom, 2 * line + 10) << c.what;
        EXPECT_GE(frame.top, line / 2) << c.what << ": half the top number";
        if (app::IsTimeHistory(c.to)) {
            EXPECT_LE(2 * (frame.bottom - frame.top), frame.right - frame.left) << c.what;
        }
    }

    // Another loop of one graph keeps the frame, and so do the margins that the user has dragged.
    ResultGraphSettings record = ResultGraphs{}.element;
    app::SelectElementComponent(record, Axial, false);
    app::LayoutElementFrames(record, false, width, height, true);
    EXPECT_FALSE(app::SelectElementComponent(record, Flexural, false));
    EXPECT_TRUE(app::SelectElementComponent(record, Flexural, true)) << "two graphs";
}

// The y numbers stand 8 pixels left of the frame, right-aligned, and the turned y title a line high 8 pixels left of
// the widest of them. Whatever the margin, neither may be cut at the view's left edge; the margin as stored stays.
TEST(ElementGraphLayout, TheFrameLeavesRoomAtTheLeftForTheYNumbersAndTitle) {
    constexpr int width = 1300 - 220, height = 760;
    const auto axis = [](float limit, float interval, bool decimals) {
        AxisScale scale;
        scale.axisMin = -limit;
        scale.axisMax = limit;
        scale.tickInterval = interval;
        scale.tickCount = static_cast<int>(std::lround(2 * limit / interval));
        scale.decimals = decimals ? 1 : 0;
        return scale;
    };
    // The advances of a digit, a minus and a point, and the line's height, in 2048ths of the size: of the labels' face
    // and of the wider one that the system puts in its place where that is missing.
    struct Face {
        double digit, minus, point, line;
    };
    const Face faces[] = {{1139, 682, 569, 1854 + 434}, {1425, 850, 778, 1901 + 483}};
    struct Room {
        const char* what;
        bool automaticSizes;
        ElementComponent component;
        bool second;
        AxisScale y, secondAxis;
        int digits;  ///< of the widest number, which has a minus
        bool point;
        bool movedIn;
    };
    const Room cases[] = {
        {"a loop of large numbers", true, Axial, false, axis(1500, 500, false), {}, 4, false, true},
        {"a stacked history whose lower frame has its own axis", true, Energy, true, axis(4, 2, false),
         axis(12.5F, 2.5F, true), 4, true, true},
        {"small labels of a size set by the user", false, Axial, false, axis(1500, 500, false), {}, 4, false, false},
    };
    for (const Room& c : cases) {
        ResultGraphSettings record = ResultGraphs{}.element;
        record.flags.Set(GraphOption::AutomaticSizes, c.automaticSizes);
        record.fontSize = 12;
        record.yAxis = c.y;
        record.secondAxis = c.secondAxis;
        app::SelectElementComponent(record, c.component, c.second);
        app::LayoutElementFrames(record, app::IsTimeHistory(c.component), width, height, true);

        const double font = std::max(app::SizesOf(record).font, 6);
        const ScreenRect& frame = record.plotRect;
        for (const Face& face : faces) {
            const double numbers = (c.digits * face.digit + face.minus + (c.point ? face.point : 0)) / 2048 * font;
            EXPECT_GE(frame.left - 8 - numbers - 8 - face.line / 2048 * font, 0) << c.what << ", digit " << face.digit;
        }
        EXPECT_EQ(frame.left > 96, c.movedIn) << c.what;
        EXPECT_EQ(record.marginLeft, 96) << c.what;
        EXPECT_LT(frame.left, frame.right) << c.what;
    }
}

TEST(EnergyAxes, AnAnalysisWithoutEnergyHasNothingToShow) {
    ModelHeader header;
    header.currentStep = 10;
    header.timeStep = 0.01;
    ResultGraphSettings record = ResultGraphs{}.energy;
    app::EnergyHistory history{{0, 5, 10}, std::vector<Energies>(3)};
    EXPECT_FALSE(app::ScaleEnergyAxes(history, header, record));
    history.energies[2].input = 4;
    EXPECT_TRUE(app::ScaleEnergyAxes(history, header, record));
    EXPECT_GE(record.yAxis.axisMax, 4 * 0.95F);
    EXPECT_NEAR(record.xAxis.dataMax, 0.1F, 1e-6F);

    // A run of one step, shorter than the scaling's tolerance, still has a time axis of some length.
    header.currentStep = 1;
    EXPECT_TRUE(app::ScaleEnergyAxes(history, header, record));
    EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin);
    EXPECT_GE(record.xAxis.axisMax, 0.01F);
}

}  // namespace
}  // namespace kovra::test
