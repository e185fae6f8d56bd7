// What kvrun's last lines and exit status tell of a run that could not, or should not, pass for a clean one.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "support/oscillator_project.h"

namespace kovra::verification {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
    int status = -1;
    std::string printed;
};

Outcome RunKvrunKeepingItsLines(const test::TempFolder& root, const std::string& basePath) {
    const std::string printed = root.Path("kvrun.txt");
    const int status =
        std::system(fmt::format("'{}/kvrun' '{}' >'{}' 2>&1", test::BinFolder(), basePath, printed).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, root.Read("kvrun.txt")};
}

/// The text from the last line that begins with "0 Analysis terminated" on, or all of it.
std::string LastLines(const std::string& printed) {
    const std::size_t end = printed.rfind("\n0 Analysis terminated");
    return end == std::string::npos ? printed : printed.substr(end);
}

// A ground motion with a value that cannot be read is refused at the preparation, with its file and the line: no
// step is run, no results are written, and kvrun fails. So is one whose time interval is not a finite length.
TEST(KvrunOutcome, ARecordWithAValueThatCannotBeReadStopsTheRunNamingTheFileAndTheLine) {
    const struct {
        int line;
        const char* text;
    } cases[] = {{700, "nan"}, {700, "abc"}, {700, "1e999"}, {700, "-0.024 junk"}, {5, "time interval = 1e999 sec"}};
    for (const auto& [line, text] : cases) {
        SCOPED_TRACE(text);
        const test::TempFolder root;
        const std::string basePath = test::PlaceOscillator(root, "job", "Sample_SDOF", false);
        const std::string recordName = "job/ElCentro1940/ElCentro.NS";
        std::string record = root.Read(recordName);
        std::size_t start = 0;
        for (int skipped = 1; skipped < line; ++skipped) start = record.find('\n', start) + 1;
        record.replace(start, record.find('\n', start) - start, text);
        root.Write(recordName, record);

        const Outcome outcome = RunKvrunKeepingItsLines(root, basePath);
        EXPECT_NE(outcome.status, 0);
        const std::string message =
            fmt::format("Error!! Incorrect file structure of input file {}, line {}", root.Path(recordName), line);
        const std::string named = message + "\n" + text;
        EXPECT_THAT(outcome.printed, HasSubstr(message));
        EXPECT_THAT(outcome.printed, Not(HasSubstr("Analysis terminated (normal-end)")));
        const std::size_t conclusion = outcome.printed.rfind("The preparation reported");
        ASSERT_NE(conclusion, std::string::npos) << outcome.printed;
        EXPECT_THAT(outcome.printed.substr(conclusion), HasSubstr(message)) << "the last lines name it";
        EXPECT_FALSE(root.Has("job/Sample_SDOF.BRF"));
        EXPECT_THAT(root.Read("job/Sample_SDOF.TMF"), HasSubstr(named));
    }
}

// The preparation goes on past a faulty line, and so does the analysis; but the run does not pass for a clean one.
TEST(KvrunOutcome, ErrorsOfThePreparationAreTheLastLinesAndTheExitStatus) {
    const test::TempFolder root;
    const std::string basePath = test::PlaceOscillator(root, "job", "Sample_SDOF", false);
    std::string source = root.Read("job/Sample_SDOF.DAT");
    source.replace(source.find("//HD"), 0, "//link, unit(kN m)\nL2 N1 N2\n");
    root.Write("job/Sample_SDOF.DAT", source);

    const Outcome outcome = RunKvrunKeepingItsLines(root, basePath);
    EXPECT_EQ(outcome.status, 65);
    EXPECT_THAT(
        LastLines(outcome.printed),
        HasSubstr(fmt::format("\nThe preparation reported 1 error, in {}.TMF:\n130 Error!! link L2", basePath)));
    ASSERT_EQ(test::RunKvrun(test::PlaceOscillator(root, "clean", "Sample_SDOF", false)), 0);
}

}  // namespace
}  // namespace kovra::verification
