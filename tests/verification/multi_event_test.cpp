// A project of two events: a static push, then a ground motion that starts from where the push left the structure.
// The events are made as the multi-event dialog makes them, from the control data of a single-event model each.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "formats/data_file.h"
#include "kv1/run/sample_sources.h"
#include "kv1/run_kv1.h"
#include "platform/file_faults.h"
#include "shared/control/event_opening.h"
#include "support/files.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// The elastic oscillator of the verification models: k = 12EI/h^3 with EI = 36200 kN m2 and h = 3 m, under 1000 kN.
constexpr std::string_view kOscillator = R"(//node DOF, unit(kN m)
default node DOFs: TX
node N1 prescribed TX
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//node weight, unit(kN m)
N2 W=1000
//column, unit(kN m)
C1 N1 N2 BU1 TU1
//HD, unit(kN m)
U1 EL1 36200
//load factor
node N2 Px=100
//
)";

constexpr std::string_view kStaticControl = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
required modes to extract = 1
output support reactions
output all node displacement acceleration velocity
output step interval 1
master displacement TX at node N2
gravity acceleration = 9.80665
)";

constexpr std::string_view kDynamicControl = R"(Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
required modes to extract = 1
output support reactions
output all node displacement acceleration velocity
output step interval 5
gravity acceleration = 9.80665
)";

constexpr std::string_view kStaticEvent = "//Static event\ndestination load 1 increment 0.5\n//\n";
constexpr std::string_view kDynamicEvent = R"(//Dynamic event
start time at 0
end time at 10
damping constant 0.05[K]+0[M]+0[K0]
computation step = 5
factor 1 TX file = ground_x.txt
//
)";

constexpr double kStiffness = 12 * 36200 / 27.0;
constexpr double kPush = 100;

/// The control data that the single-event model gets from its source, as an event of the project.
void WriteEvent(WholeRun& run, std::string_view source, int number, int base, Flags<StatusFlag> status) {
    run.Prepare(source);
    Model& model = run.project.model;
    model.header.statusWord.Set(status | StatusFlag::MultiEvent);
    model.header.eventNumber = static_cast<std::uint16_t>(number);
    model.header.baseEventNumber = static_cast<std::uint16_t>(base);
    ASSERT_TRUE(WriteEventPartFile(DataFilePath(run.project.BasePath(), number), model.header, model));
}

void AnalyseEvent(WholeRun& run, int number) {
    Model event;
    ASSERT_TRUE(OpenEventFile(run.project.BasePath(), number, event)) << number;
    run.Analyse({}, number);
}

TEST(MultiEvent, AGroundMotionAfterAStaticPushMovesAboutThePushedState) {
    WholeRun run;
    run.project.folder.Write("ground_x.txt",
                             test::SourceFileText("tests/verification/models/elastic_oscillator/ground_x.txt"));
    WriteEvent(run, fmt::format("{}{}{}", kStaticControl, kStaticEvent, kOscillator), 1, 0, {});
    WriteEvent(run, fmt::format("{}{}{}", kDynamicControl, kDynamicEvent, kOscillator), 2, 1, StatusFlag::LastEvent);

    run.Prepare(fmt::format("{}{}{}{}", kStaticControl, kStaticEvent, kDynamicEvent, kOscillator));
    AnalyseEvent(run, 1);
    AnalyseEvent(run, 2);

    // The push holds the oscillator at P/k, and its load stays on while the ground moves.
    const double pushed = kPush / kStiffness;
    EXPECT_THAT(run.Results("Nd", 1).Last("N2", "D(TX)"), Within(0.05, pushed));
    EXPECT_THAT(run.Results("Nf", 1).Last("N1", "SF(TX)"), Within(0.05, -kPush));

    // Shaken from rest the oscillator swings as in the model elastic_oscillator (exact state-space integration of
    // the record): the second event adds that swing to the pushed state, and its velocities and absolute
    // accelerations are those of the swing alone.
    const StepResults shaken = run.Results("Ndva", 2);
    EXPECT_THAT(shaken.At("N2", "D(TX)", 0), Within(0.05, pushed));
    EXPECT_THAT(shaken.At("N2", "D(TX)", 2395), Within(0.5, pushed - 0.02577917, 0.0258));
    EXPECT_THAT(shaken.At("N2", "D(TX)", 5000), Within(0.5, pushed + 0.002611912, 0.0258));
    EXPECT_THAT(shaken.At("N2", "V(TX)", 2465), Within(0.5, 0.2750353));
    EXPECT_THAT(shaken.At("N2", "A(TX)", 2395), Within(0.5, 4.082277));
    EXPECT_THAT(run.Report(2), testing::HasSubstr("Multi-event: Event 2 (serial event)"));
}

// The records of every event are checked at the preparation: one changed, after its event was made, to hold a value
// that cannot be read stops the project before its first event, naming the file and the line.
TEST(MultiEvent, ARecordOfALaterEventWithAValueThatCannotBeReadStopsThePreparation) {
    WholeRun run;
    const test::TempFolder& folder = run.project.folder;
    const std::string record = test::SourceFileText("tests/verification/models/elastic_oscillator/ground_x.txt");
    folder.Write("ground_x.txt", record);
    WriteEvent(run, fmt::format("{}{}{}", kStaticControl, kStaticEvent, kOscillator), 1, 0, {});
    WriteEvent(run, fmt::format("{}{}{}", kDynamicControl, kDynamicEvent, kOscillator), 2, 1, StatusFlag::LastEvent);
    const std::size_t last = record.rfind('\n', record.size() - 2) + 1;
    folder.Write("ground_x.txt", record.substr(0, last) + "nan\n");
    const int line = static_cast<int>(std::ranges::count(record.substr(0, last), '\n')) + 1;

    const auto prepare = [&] { return kv1::RunKv1(run.project.BasePath(), [](std::string_view) {}); };
    folder.Write("P.DAT", fmt::format("{}{}{}{}", kStaticControl, kStaticEvent, kDynamicEvent, kOscillator));
    EXPECT_NE(prepare(), 0);
    ModelHeader header;
    ASSERT_TRUE(ReadDataFileHeader(run.project.BasePath() + ".BDF", header));
    EXPECT_FALSE(header.Has(StatusFlag::Kv1Completed));
    EXPECT_THAT(folder.Read("P.TMF"),
                testing::HasSubstr(fmt::format("41 Error!! Incorrect file structure of input file {}, line {}\nnan",
                                               folder.Path("ground_x.txt"), line)));
}

using kv1::test::With;

double DampingEnergy(const std::string& report) {
    const std::string_view key = "\ndamping energy = ";
    const std::size_t at = report.find(key);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? NAN : std::stod(report.substr(at + key.size()));
}

// The ground motion's event takes the members' damping that its own data leave in force: a mode damping line there
// that is marked off neither replaces nor excludes it.
TEST(MultiEvent, AnEventWithModeDampingMarkedOffKeepsTheMembersDamping) {
    const auto shake = [](std::string_view eventLine) {
        WholeRun run;
        run.project.folder.Write("ground_x.txt",
                                 test::SourceFileText("tests/verification/models/elastic_oscillator/ground_x.txt"));
        const std::string oscillator = With(kOscillator, "C1 N1 N2 BU1 TU1", "C1 N1 N2 BU1 TU1 he=0.05");
        const std::string dynamicEvent =
            With(kDynamicEvent, "computation step", fmt::format("{}\ncomputation step", eventLine));
        WriteEvent(run, fmt::format("{}{}{}", kStaticControl, kStaticEvent, oscillator), 1, 0, {});
        WriteEvent(run, fmt::format("{}{}{}", kDynamicControl, dynamicEvent, oscillator), 2, 1, StatusFlag::LastEvent);
        run.Prepare(fmt::format("{}{}{}{}", kStaticControl, kStaticEvent, dynamicEvent, oscillator));
        AnalyseEvent(run, 1);
        AnalyseEvent(run, 2);
        return DampingEnergy(run.Report(2));
    };
    const double plain = shake("");
    EXPECT_GT(plain, shake("excluding element damping")) << "the column's damping acts";
    EXPECT_EQ(shake("mode damping based on element damping data /off"), plain);
}

// KV1 writes the files of the events before that of the project; a failure at any step fails it, and leaves each
// file whole, in its previous or its new version.
TEST(MultiEvent, EachFailingStepOfAPreparationLeavesEveryFileWhole) {
    const auto source = [](std::string_view weight) {
        return fmt::format("{}{}{}{}", kStaticControl, kStaticEvent, kDynamicEvent,
                           std::string(kOscillator).replace(kOscillator.find("W=1000"), 6, weight));
    };
    WholeRun run;
    const test::TempFolder& folder = run.project.folder;
    folder.Write("ground_x.txt", test::SourceFileText("tests/verification/models/elastic_oscillator/ground_x.txt"));
    WriteEvent(run, fmt::format("{}{}{}", kStaticControl, kStaticEvent, kOscillator), 1, 0, {});
    WriteEvent(run, fmt::format("{}{}{}", kDynamicControl, kDynamicEvent, kOscillator), 2, 1, StatusFlag::LastEvent);
    const std::array<std::string, 3> names{"P.BDF", "P_E1.BDF", "P_E2.BDF"};
    const auto read = [&] {
        std::array<std::string, 3> files;
        for (std::size_t i = 0; i < names.size(); ++i) files[i] = folder.Read(names[i]);
        return files;
    };
    const auto restore = [&](const std::array<std::string, 3>& files) {
        for (std::size_t i = 0; i < names.size(); ++i) folder.Write(names[i], files[i]);
    };
    run.Prepare(source("W=1000"));
    const std::array<std::string, 3> previous = read();
    const auto prepare = [&] { return kv1::RunKv1(run.project.BasePath(), [](std::string_view) {}); };
    folder.Write("P.DAT", source("W=1200"));
    const int steps = test::CountFileSteps([&] { ASSERT_EQ(prepare(), 0); });
    const std::array<std::string, 3> prepared = read();
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_NE(prepared[i], previous[i]) << names[i];

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        restore(previous);
        {
            const FileFaults faults(step);
            EXPECT_NE(prepare(), 0);
        }
        const std::array<std::string, 3> left = read();
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(left[i] == previous[i] || left[i] == prepared[i]) << names[i];
        }
        EXPECT_EQ(left[0], previous[0]) << "the project's file is written last";
    }
}

}  // namespace
}  // namespace kovra::verification
