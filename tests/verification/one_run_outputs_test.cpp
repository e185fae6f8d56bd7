// The report, the text result files and the extraction files of one run are three views of the same numbers: a
// value that one of them places, signs or picks differently from the others shows here.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "formats/results/extraction_file.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

using testing::DoubleEq;

/// One story on four columns under a rigid floor, shaken in both directions. C1 yields, and so do the brace L1, the
/// spring SP1 and the shear panel SE1, so extremes and current values part ways.
constexpr std::string_view kBuilding = R"(Title=Building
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
//floor, unit(kN m)
2F Z=3
1F Z=0
//supernode, unit(kN m)
R2(TXTYRZ) 2F G(3 2 3) Wx=800 Wy=800 Jz=6000
//node DOF, unit(kN m)
default node DOFs: TXTY
node N1 prescribed TXTY
node N2 prescribed TXTY
node N3 prescribed TXTY
node N4 prescribed TXTY
//node location, unit(kN m)
N1 0 0 0 1F
N2 8 0 0 1F
N3 0 6 0 1F
N4 8 6 0 1F
N5 0 0 3 2F
N6 8 0 3 2F
N7 0 6 3 2F
N8 8 6 3 2F
//column, unit(kN m)
C1 N1 N5 BxU2 TxU2 ByU2 TyU2
C2 N2 N6 BxU1 TxU1 ByU1 TyU1
C3 N3 N7 BxU1 TxU1 ByU1 TyU1
C4 N4 N8 BxU1 TxU1 ByU1 TyU1
//link, unit(kN m)
L1 N1 N8 U3
//shear element, unit(kN m)
SE1 N3 N4 N7 N8 x(U5 U6)
//spring, unit(kN m)
SP1 N2-N6 TX U4
//HD, unit(kN m)
U1 EL1 45000
U2 BL2 45000 Y(20 -20) B(0.05 0.05) P(0)
U3 BL2 20000 Y(30 -30) B(0.1 0.1) P(0)
U4 BL2 20000 Y(30 -30) B(0.1 0.1) P(0)
U5 BL2 30000 Y(40 -40) B(0.1 0.1) P(0)
U6 EL1 900000
//
)";
constexpr int kLastStep = 10;

/// Which extreme the report shows: that of larger magnitude, with its sign, or for stories and floors in a dynamic
/// analysis the maximum.
enum class Shown { Larger, Maximum };

/// A quantity as KV3 labels it (output letters, item, channel) and as the report does (table title, row, column).
struct Quantity {
    const char* letters;
    const char* item;
    const char* channel;
    const char* table;
    const char* row;
    const char* column;
    Shown extreme = Shown::Larger;
};

// clang-format off
const Quantity kQuantities[]{
    {"Cfd 1", "C1", "My1 f", "Column element", "C1", "My1"},
    {"Cfd 1", "C1", "My2 f", "Column element", "C1", "My2"},
    {"Cfd 1", "C1", "Mx1 f", "Column element", "C1", "Mx1"},
    {"Zfd", "SE1", "shear x-dir f", "Shear element", "SE1", "Qx"},
    {"Zfd", "SE1", "shear x-dir d", "Shear element", "SE1", "Dsx"},
    {"Lfd", "L1", "f", "Link element", "L1", "F"},
    {"Lfd", "L1", "d", "Link element", "L1", "D"},
    {"Sfd", "SP1", "f", "Spring element", "SP1", "F"},
    {"Sfd", "SP1", "d", "Spring element", "SP1", "D"},
    {"Nd", "N6", "D(TX)", "Node displacement", "N6", "TX"},
    {"Nd", "N8", "D(TY)", "Node displacement", "N8", "TY"},
    {"Na", "N7", "A(TX)", "Node absolute acceleration", "N7", "TX"},
    {"Nv", "N5", "V(TY)", "Node relative velocity", "N5", "TY"},
    {"Rd", "R2", "D(RZ)", "Supernode displacement", "R2", "RZ"},
    {"Nf", "N2", "SF(TX)", "Support reaction", "N2", "PX"},
    {"Qqd", "1F-2F", "Qx", "Story shear force", "1F-2F", "Qx", Shown::Maximum},
    {"Qqd", "1F-2F", "Dy", "Story shear force", "1F-2F", "Dy", Shown::Maximum},
    {"Ffa", "2F", "LFx", "Floor lateral force", "2F", "Fx", Shown::Maximum},
    {"Ffa", "2F", "Ay", "Floor lateral force", "2F", "Ay", Shown::Maximum},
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

double ReportedExtreme(Shown shown, double maximum, double minimum) {
    return shown == Shown::Larger && std::abs(minimum) > std::abs(maximum) ? minimum : maximum;
}

class OneRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new WholeRun;
        run_->project.folder.Write("ground.txt", "time interval = 0.02 sec\n0\n1\n2\n1\n0\n-1\n-2\n-1\n0\n0\n0\n");
        run_->Run(kBuilding, Kv2Option::ResultsAtEveryStep);
    }
    static void TearDownTestSuite() { delete std::exchange(run_, nullptr); }

    static StepResults Text(const Quantity& q) { return StepResults(run_->TextFile(q.letters, kAddExtremes)); }

    static constexpr std::string_view kAddExtremes = "Add extreme results";
    static WholeRun* run_;
};

WholeRun* OneRun::run_ = nullptr;

TEST_F(OneRun, TheLastStepReadsAlikeEverywhere) {
    const std::string section = fmt::format("RESULTS AT STEP {}\n", kLastStep);
    for (const Quantity& q : kQuantities) {
        SCOPED_TRACE(fmt::format("{} {} {}", q.letters, q.item, q.channel));
        const StepResults text = Text(q);
        const double shown = text.At(q.item, q.channel, kLastStep);
        EXPECT_THAT(shown, DoubleEq(run_->Table(q.table, section).At(q.row, q.column)));
        EXPECT_EQ(text.Rows().back(), "Min");
    }
}

TEST_F(OneRun, TheExtremesReadAlikeEverywhere) {
    for (const Quantity& q : kQuantities) {
        SCOPED_TRACE(fmt::format("{} {} {}", q.letters, q.item, q.channel));
        const StepResults text = Text(q);
        const std::vector<double>& values = text.History(q.item, q.channel);
        const double maximum = values.end()[-2];
        const double minimum = values.back();
        EXPECT_LE(minimum, maximum);
        EXPECT_THAT(ReportedExtreme(q.extreme, maximum, minimum),
                    DoubleEq(run_->Table(q.table, "EXTREME RESULTS").At(q.row, q.column)));
        for (double value : std::span(values).first(values.size() - 2)) {
            EXPECT_LE(minimum, value);
            EXPECT_GE(maximum, value);
        }
    }
}

/// The text rounds to five significant digits; the extraction file keeps the float.
TEST_F(OneRun, TheExtractionFileHoldsWhatTheTextShows) {
    for (std::string_view letters : {"Cfd 1", "Zfd", "Lfd", "Sfd", "Ndvaf", "Rdva", "Qqd", "Ffa"}) {
        SCOPED_TRACE(letters);
        const StepResults text(run_->TextFile(letters, kAddExtremes));
        const ExtractionValues file = ReadExtraction(run_->ExtractionFile(letters, kAddExtremes));
        const auto column = [&](std::ptrdiff_t rowFromEnd) {
            std::vector<float> values;
            for (const auto& [item, channel] : text.Channels()) {
                values.push_back(static_cast<float>(text.History(item, channel).end()[-rowFromEnd]));
            }
            return values;
        };
        ASSERT_EQ(file.last.size(), text.Channels().size());
        for (auto [binary, shown] :
             {std::pair{file.last, column(3)}, {file.maxima, column(2)}, {file.minima, column(1)}}) {
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_NEAR(binary[i], shown[i], 6e-5 * std::abs(shown[i])) << i;
            }
        }
    }
}

}  // namespace
}  // namespace kovra::verification
