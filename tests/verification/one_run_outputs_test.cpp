// The report, the text result files and the extraction files of one run are three views of the same numbers: a
// value that one of them places, signs or picks differently from the others shows here.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>

#include <fmt/format.h>

#include "formats/results/extraction_file.h"
#include "kv1_support/story_sources.h"
#include "kv2/kv2_object.h"
#include "platform/host.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

using testing::DoubleEq;

constexpr double kPi = std::numbers::pi;
/// The last decimal of the number texts.
constexpr double kLastDecimal = 1e-12;

/// One story on four columns under a rigid floor, shaken in both directions. C1 yields, and so do the brace L1, the
/// spring SP1 and the shear panel SE1, so extremes and current values part ways.
const std::string kBuilding = kv1::test::YieldingStory(R"(Title=Building
Unit system: kN m sec
//analysis control data
dynamic analysis
required modes to extract = 3
output support reactions
output all node displacement acceleration velocity
output all elements
output step interval 2
//Dynamic event
start time at 0
end time at 0.2
damping constant 0[K]+0.03[M]+0[K0]
computation step = 1
factor 3 TX file = ground.txt
factor 1 TY file = ground.txt
)");

/// A plane frame of two columns and a beam, with a joint panel at N2 that yields, a toggle brace, a Voigt damper and a
/// Maxwell damper; beside it a wall whose shear spring yields, and a column on an isolator.
constexpr std::string_view kDevices = R"(Title=Devices
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
output all node displacement acceleration velocity
output all elements
output step interval 2
gravity acceleration = 9.80665
//Dynamic event
start time at 0
end time at 0.4
damping constant 0[K]+0.02[M]+0[K0]
computation step = 2
factor 1 TX file = pulse.txt
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N4 prescribed TXTZRY
node N5 prescribed TXTZ
node N6 prescribed TXTZ
node N5 eliminate RY
node N6 eliminate RY
node N7 eliminate RY
node N8 eliminate RY
node N9 eliminate RY
node N10 eliminate RY
//node location, unit(kN m)
N1 0 0 0
N4 4 0 0
N2 0 0 3
N3 4 0 3
N5 8 0 0
N6 10 0 0
N7 8 0 3
N8 10 0 3
N9 14 0 0
N10 14 0 3
//node weight, unit(kN m)
N2 W=500
N3 W=500
N7 W=300
N8 W=300
N9 W=1000
N10 W=1000
//beam, unit(kN m)
B1 N2 N3 LU2 RU2 AU3
//column, unit(kN m)
C1 N1 N2 BU1 TU1 AU3
C2 N4 N3 BU1 TU1 AU3
C3 N9 N10 BU1 TU1 AU3
//wall, unit(kN m)
W1 N5 N6 N7 N8 BU7 TU7 SU8 AU9 /mc
//panel, unit(kN m)
N2 D(0.5, 0.5, 0.6) SxU4
//toggle
T1 N1 N2 N3 C(U5) A(U6) L=2.6 /g0
//damper
D1 N1-N2 TX C(U10) S(U11)
D2 N4-N3 TX C(U12 U13)
//isolation, unit(kN m)
I1 N9 AU14 SS15 thickness 0.2
//HD, unit(kN m)
U1 EL1 18100
U2 EL1 30000
U3 EL1 1e9
U4 BL2 20000 Y(20 -20) B(0.1 0.1) P(0)
U5 EL1 50
U6 EL1 1e8
U7 EL1 1000000
U8 BL2 90000 Y(150 -150) B(0.1 0.1) P(0)
U9 EL1 5000000
U10 EL1 140
U11 EL1 4000
U12 EL1 300
U13 EL1 8000
U14 EL1 2000000
S15 BL2 2 200 X(400 -400) Y(400 -400) B(0.1 0.1)
//
)";

/// Which extreme the report shows: that of larger magnitude, with its sign; for stories and floors in a dynamic
/// analysis and for the shear forces of an isolator the maximum; or, of a force that is shown with its deformation,
/// the one of the side on which the deformation went furthest. An energy is shown only as it ends, in the extreme
/// tables, and its text file gives it as maximum and minimum alike.
enum class Shown { Larger, Maximum, OnSideOfPartner, Accumulated };

/// Where a row of the report shows a value: under the head `text`, or `behind` cells after the first of its cells
/// that begins with `text` (", C(" or " Fx=").
struct Place {
    const char* text = nullptr;
    int behind = kUnderHead;

    static constexpr int kUnderHead = -1;
};

/// A quantity as KV3 labels it (output letters, item, channel) and as the report does (table title, row, place).
struct Quantity {
    const char* letters;
    const char* item;
    const char* channel;
    const char* table;
    const char* row;
    Place place;  ///< none for a value that the step tables lack
    Shown extreme = Shown::Larger;
    Place extremePlace{};      ///< where the extreme tables put it, if elsewhere
    const char* partner = "";  ///< of `OnSideOfPartner`: the channel of the deformation
};

// clang-format off
const Quantity kBuildingQuantities[]{
    {"Cfd 1", "C1", "My1 f", "Column element", "C1", {"My1"}},
    {"Cfd 1", "C1", "My2 f", "Column element", "C1", {"My2"}},
    {"Cfd 1", "C1", "Mx1 f", "Column element", "C1", {"Mx1"}},
    {"Zfd", "SE1", "shear x-dir f", "Shear element", "SE1", {"Qx"}},
    {"Zfd", "SE1", "shear x-dir d", "Shear element", "SE1", {"Dsx"}},
    {"Lfd", "L1", "f", "Link element", "L1", {"F"}},
    {"Lfd", "L1", "d", "Link element", "L1", {"D"}},
    {"Sfd", "SP1", "f", "Spring element", "SP1", {"F"}},
    {"Sfd", "SP1", "d", "Spring element", "SP1", {"D"}},
    {"Nd", "N6", "D(TX)", "Node displacement", "N6", {"TX"}},
    {"Nd", "N8", "D(TY)", "Node displacement", "N8", {"TY"}},
    {"Na", "N7", "A(TX)", "Node absolute acceleration", "N7", {"TX"}},
    {"Nv", "N5", "V(TY)", "Node relative velocity", "N5", {"TY"}},
    {"Rd", "R2", "D(RZ)", "Supernode displacement", "R2", {"RZ"}},
    {"Nf", "N2", "SF(TX)", "Support reaction", "N2", {"PX"}},
    {"Qqd", "1F-2F", "Qx", "Story shear force", "1F-2F", {"Qx"}, Shown::Maximum},
    {"Qqd", "1F-2F", "Dy", "Story shear force", "1F-2F", {"Dy"}, Shown::Maximum},
    {"Ffa", "2F", "LFx", "Floor lateral force", "2F", {"Fx"}, Shown::Maximum},
    {"Ffa", "2F", "Ay", "Floor lateral force", "2F", {"Ay"}, Shown::Maximum},
};

// The text files name a toggle's groups as its items, and keep only the first of the channels of one name.
const Quantity kDeviceQuantities[]{
    {"Wfde", "W1", "axial f", "Wall element", "W1", {"N"}},
    {"Wfde", "W1", "base M1 f", "Wall element", "W1", {"Mb"}},
    {"Wfde", "W1", "top M2 f", "Wall element", "W1", {"Mt"}},
    {"Wfde", "W1", "shear Q f", "Wall element", "W1", {"Q"}},
    {"Wfde", "W1", "strain energy", "Wall element", "W1", {}, Shown::Accumulated, {"energy"}},
    {"Pfde", "P1", "x-z plane my", "Joint-panel", "P1", {" Sx(Msy=", 0}, Shown::OnSideOfPartner, {}, "x-z plane ry"},
    {"Pfde", "P1", "x-z plane ry", "Joint-panel", "P1", {" ry=", 0}},
    {"Pfde", "P1", "x-z plane e", "Joint-panel", "P1", {}, Shown::Accumulated, {" e=", 0}},
    {"Ifde", "I1", "Axial f", "Isolation element", "I1", {" N=", 0}},
    {"Ifde", "I1", "X-Z f", "Isolation element", "I1", {" Fx=", 0}, Shown::Maximum},
    {"Ifde", "I1", "X-Z d", "Isolation element", "I1", {" Fx=", 1}, Shown::Larger, {" Dx=", 0}},
    {"Ifde", "I1", "Lateral e", "Isolation element", "I1", {}, Shown::Accumulated, {" es=", 0}},
    {"D", "D1", "element f", "Damping element", "D1", {"Voigt", 1}},
    {"D", "D1", "spring f", "Damping element", "D1", {"Voigt", 2}, Shown::OnSideOfPartner, {}, "d"},
    {"D", "D1", "d", "Damping element", "D1", {"Voigt", 3}},
    {"D", "D1", "dashpot f", "Damping element", "D1", {"Voigt", 5}, Shown::OnSideOfPartner, {}, "v"},
    {"D", "D1", "v", "Damping element", "D1", {"Voigt", 6}},
    {"D", "D2", "total d", "Damping element", "D2", {"Maxwell", 1}},
    {"D", "D2", "dashpot f", "Damping element", "D2", {"Maxwell", 5}, Shown::OnSideOfPartner, {}, "v"},
    {"D", "D2", "v", "Damping element", "D2", {"Maxwell", 6}},
    {"Tc", "T1", "total e", "Toggle element", "T1", {}, Shown::Accumulated, {"N3", 1}},
    {"Tc", "damper", "f", "Toggle element", "T1", {"C(", 0}, Shown::OnSideOfPartner, {}, "d"},
    {"Tc", "damper", "v", "Toggle element", "T1", {"C(", 1}, Shown::OnSideOfPartner, {}, "d"},
    {"Tc", "damper", "d", "Toggle element", "T1", {"C(", 2}},
    {"Tc", "arm", "f", "Toggle element", "T1", {"Arm 0-1", 1}, Shown::OnSideOfPartner, {}, "d"},
    {"Tc", "arm", "d", "Toggle element", "T1", {"Arm 0-1", 2}},
    {"Tc", "element-end", "dx2", "Toggle element", "T1", {"EED", 3}},
    {"Tc", "inner", "dx0", "Toggle element", "T1", {"EED", 7}},
};
// clang-format on

/// The floats of an extraction file with added extremes: its maxima, its minima and its last record.
struct ExtractionValues {
    std::vector<float> maxima, minima, last;
};

ExtractionValues ReadExtraction(const std::string& content) {
    ExtractionHead head;
    std::memcpy(&head, content.data(), sizeof(head));
    const std::int64_t first = FirstRecordOffset(head, 2).value();
    const std::size_t channels = head.valuesPerRecord - 1;
    const auto floats = [&](std::int64_t offset, std::size_t count) {
        std::vector<float> values(count);
        std::memcpy(values.data(), content.data() + offset, count * sizeof(float));
        return values;
    };
    const std::int64_t extremes = first - std::int64_t(2 * channels * sizeof(float));
    const std::int64_t last = std::ssize(content) - std::int64_t(channels * sizeof(float));
    return {floats(extremes, channels), floats(extremes + channels * sizeof(float), channels), floats(last, channels)};
}

/// The maximum and the minimum of a channel, from the last two rows of its text file.
struct Extremes {
    double maximum = 0, minimum = 0;

    explicit Extremes(const std::vector<double>& values) {
        if (values.size() < 2) {
            ADD_FAILURE() << "no rows of the extremes";
            return;
        }
        maximum = values.end()[-2];
        minimum = values.back();
    }
    bool MinimumIsLarger() const { return std::abs(minimum) > std::abs(maximum); }
};

double ReportedExtreme(const StepResults& text, const Quantity& q) {
    const Extremes extremes(text.History(q.item, q.channel));
    const bool minimum = q.extreme == Shown::OnSideOfPartner
                             ? Extremes(text.History(q.item, q.partner)).MinimumIsLarger()
                             : q.extreme == Shown::Larger && extremes.MinimumIsLarger();
    return minimum ? extremes.minimum : extremes.maximum;
}

/// The number of a cell such as "-2.5", " Fx=-2.5" or "C(-2.5".
double CellValue(const std::string& cell) {
    const std::size_t start = cell.find_last_of("=(");
    return std::stod(cell.substr(start == std::string::npos ? 0 : start + 1));
}

double ReportValue(const ReportTable& table, std::string_view row, const Place& place) {
    if (place.behind == Place::kUnderHead) return table.At(row, place.text);
    const std::vector<std::string> cells = table.Row(row);
    const auto anchor =
        std::ranges::find_if(cells, [&](const std::string& cell) { return cell.starts_with(place.text); });
    if (cells.end() - anchor <= place.behind) throw std::runtime_error(fmt::format("no cell {}", place.text));
    return CellValue(anchor[place.behind]);
}

/// An extraction file, and where its channels stand in the text file of the same letters: the text puts an energy or a
/// damper's own value before the others. Empty where they stand alike.
struct Extraction {
    std::string_view letters;
    std::vector<std::size_t> textChannels{};
};

/// A run whose outputs are compared, and what is compared.
struct RunCase {
    const char* name;
    std::string_view source;
    std::function<void(const WholeRun&)> writeRecord;
    int lastStep;
    std::span<const Quantity> quantities;
    std::vector<Extraction> extractions;
};

const RunCase kRunCases[]{
    {"Building",
     kBuilding,
     [](const WholeRun& run) {
         run.project.folder.Write("ground.txt", "time interval = 0.02 sec\n0\n1\n2\n1\n0\n-1\n-2\n-1\n0\n0\n0\n");
     },
     10,
     kBuildingQuantities,
     {{"Cfd 1"}, {"Zfd"}, {"Lfd"}, {"Sfd"}, {"Ndvaf"}, {"Rdva"}, {"Qqd"}, {"Ffa"}}},
    {"Devices",
     kDevices,
     [](const WholeRun& run) {
         run.WriteRecord("pulse.txt", 0.01, 0.5, [](double t) { return t < 0.3 ? 6 * std::sin(kPi * t / 0.15) : 0.0; });
     },
     80,
     kDeviceQuantities,
     // The Voigt damper D1 has dashpot f, v, element f, e, spring f, d, e; the Maxwell damper D2 dashpot f, v, d, e,
     // total d, spring f, d, e.
     {{"Wfde", {1, 2, 3, 4, 5, 6, 7, 8, 0}},
      {"Pfde"},
      {"Ifde"},
      {"D", {1, 2, 0, 3, 4, 5, 6, 8, 9, 10, 11, 7, 12, 13, 14}},
      {"Tc"}}},
};

class OneRun : public testing::TestWithParam<RunCase> {
protected:
    static void TearDownTestSuite() { runs_.clear(); }

    /// Each model is analysed once, for all tests.
    static const WholeRun& Run() {
        std::unique_ptr<WholeRun>& run = runs_[GetParam().name];
        if (!run) {
            run = std::make_unique<WholeRun>();
            GetParam().writeRecord(*run);
            run->Run(GetParam().source, Kv2Option::ResultsAtEveryStep);
        }
        return *run;
    }
    static StepResults Text(const Quantity& q) { return StepResults(Run().TextFile(q.letters, kAddExtremes)); }

    static constexpr std::string_view kAddExtremes = "Add extreme results";
    static std::map<std::string, std::unique_ptr<WholeRun>, std::less<>> runs_;
};

std::map<std::string, std::unique_ptr<WholeRun>, std::less<>> OneRun::runs_;

TEST_P(OneRun, TheLastStepReadsAlikeEverywhere) {
    const int lastStep = GetParam().lastStep;
    const std::string section = fmt::format("RESULTS AT STEP {}\n", lastStep);
    for (const Quantity& q : GetParam().quantities) {
        if (q.place.text == nullptr) continue;
        SCOPED_TRACE(fmt::format("{} {} {}", q.letters, q.item, q.channel));
        const StepResults text = Text(q);
        const double shown = text.At(q.item, q.channel, lastStep);
        EXPECT_THAT(shown, DoubleEq(ReportValue(Run().Table(q.table, section), q.row, q.place)));
        EXPECT_EQ(text.Rows().back(), "Min");
    }
}

TEST_P(OneRun, TheExtremesReadAlikeEverywhere) {
    for (const Quantity& q : GetParam().quantities) {
        SCOPED_TRACE(fmt::format("{} {} {}", q.letters, q.item, q.channel));
        const StepResults text = Text(q);
        const std::vector<double>& values = text.History(q.item, q.channel);
        ASSERT_GE(values.size(), 2U);
        const Extremes extremes(values);
        EXPECT_LE(extremes.minimum, extremes.maximum);
        const Place& place = q.extremePlace.text == nullptr ? q.place : q.extremePlace;
        EXPECT_THAT(ReportedExtreme(text, q),
                    DoubleEq(ReportValue(Run().Table(q.table, "EXTREME RESULTS"), q.row, place)));
        if (q.extreme == Shown::Accumulated) {
            ASSERT_GE(values.size(), 3U);
            EXPECT_EQ(extremes.minimum, values.end()[-3]);
            continue;
        }
        for (double value : std::span(values).first(values.size() - 2)) {
            EXPECT_LE(extremes.minimum, value);
            EXPECT_GE(extremes.maximum, value);
        }
    }
}

/// The text rounds to five significant digits, and to twelve decimals; the extraction file keeps the float.
TEST_P(OneRun, TheExtractionFileHoldsWhatTheTextShows) {
    for (const auto& [letters, textChannels] : GetParam().extractions) {
        SCOPED_TRACE(letters);
        const StepResults text(Run().TextFile(letters, kAddExtremes));
        const ExtractionValues file = ReadExtraction(Run().ExtractionFile(letters, kAddExtremes));
        ASSERT_EQ(file.last.size(), text.Channels().size());
        const auto column = [&](std::ptrdiff_t rowFromEnd) {
            std::vector<float> values;
            for (std::size_t c = 0; c < text.Channels().size(); ++c) {
                const std::size_t channel = textChannels.empty() ? c : textChannels.at(c);
                values.push_back(static_cast<float>(text.History(channel).end()[-rowFromEnd]));
            }
            return values;
        };
        for (auto [binary, shown] :
             {std::pair{file.last, column(3)}, {file.maxima, column(2)}, {file.minima, column(1)}}) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_NEAR(binary[i], shown[i], std::max(6e-5 * std::abs(shown[i]), kLastDecimal / 2)) << i;
            }
        }
    }
}

/// Presses ESC after every few steps and stops the run each time it is asked.
class ImpatientUser final : public Host {
public:
    bool EscapePressed() override { return ++steps_ % 3 == 0; }
    bool Confirm(std::string_view, std::string_view) override { return true; }

private:
    int steps_ = 0;
};

TEST_P(OneRun, AStoppedAndRestartedRunGivesTheResultsOfAnUninterruptedOne) {
    WholeRun restarted;
    GetParam().writeRecord(restarted);
    restarted.Prepare(GetParam().source);
    {
        ImpatientUser user;
        const HostInstallation installation(user);
        std::string said;
        int stops = 0;
        const auto analyse = [&] {
            return kv2::Kv2Object({.basePath = restarted.project.folder.Path("P"),
                                   .callback = [&said](std::string_view text) { said += text; },
                                   .options = {Kv2Option::ResultsAtEveryStep, Kv2Option::NoProgress}})
                .Run();
        };
        kv2::Kv2Message code;
        while ((code = analyse()) == kv2::Kv2Message::StoppedByUser) ++stops;
        ASSERT_EQ(code, kv2::Kv2Message::NormalEnd) << said;
        ASSERT_GT(stops, 2);
    }
    for (const Quantity& q : GetParam().quantities) {
        SCOPED_TRACE(fmt::format("{} {} {}", q.letters, q.item, q.channel));
        EXPECT_EQ(restarted.TextFile(q.letters, kAddExtremes), Run().TextFile(q.letters, kAddExtremes));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OneRun, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kovra::verification
