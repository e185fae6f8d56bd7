// What kvrun's last lines and exit status tell of a run that could not, or should not, pass for a clean one.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "platform/file.h"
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

/// The project of `model` in "job" of `root`: the oscillator (its ground motion, six seconds), or a verification
/// model with its records. Returns the base path.
std::string PlaceProject(const test::TempFolder& root, std::string_view model) {
    if (model == "Sample_SDOF") return test::PlaceOscillator(root, "job", "Sample_SDOF", false);
    std::filesystem::copy(test::SourcePath(fmt::format("tests/verification/models/{}", model)), root.Path("job"));
    return root.Path(fmt::format("job/{}", model));
}

// A ground motion or a load history with a value that cannot be read is refused at the preparation, with its file
// and the line: no step is run, no results are written, and kvrun fails. So is a record whose time interval is not a
// finite length, or not a number at all.
TEST(KvrunOutcome, ARecordWithAValueThatCannotBeReadStopsTheRunNamingTheFileAndTheLine) {
    const struct {
        std::string_view model;
        std::string_view record;
        int line;
        const char* text;
    } cases[] = {
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 700, "nan"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 700, "abc"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 700, "1e999"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 700, "-0.024 junk"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 5, "time interval = 1e999 sec"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 5, "time interval = nan"},
        {"Sample_SDOF", "ElCentro1940/ElCentro.NS", 5, "data sample: unknown"},
        {"external_loading", "ld.txt", 4, "40 nan"},
        {"external_loading", "ld.txt", 5, "100,-50"},
        {"external_loading", "ld.txt", 6, "-60 -5e99"},
    };
    for (const auto& [model, recordFile, line, text] : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", model, text));
        const test::TempFolder root;
        const std::string basePath = PlaceProject(root, model);
        const std::string recordName = fmt::format("job/{}", recordFile);
        std::string record = root.Read(recordName);
        std::size_t start = 0;
        for (int skipped = 1; skipped < line; ++skipped) start = record.find('\n', start) + 1;
        record.replace(start, record.find('\n', start) - start, text);
        root.Write(recordName, record);

        const Outcome outcome = RunKvrunKeepingItsLines(root, basePath);
        EXPECT_NE(outcome.status, 0);
        const std::string message =
            fmt::format("Error!! Incorrect file structure of input file {}, line {}", root.Path(recordName), line);
        EXPECT_THAT(outcome.printed, HasSubstr(message));
        EXPECT_THAT(outcome.printed, Not(HasSubstr("Analysis terminated (normal-end)")));
        const std::size_t conclusion = outcome.printed.rfind("The preparation reported");
        ASSERT_NE(conclusion, std::string::npos) << outcome.printed;
        EXPECT_THAT(outcome.printed.substr(conclusion), HasSubstr(message)) << "the last lines name it";
        EXPECT_FALSE(std::filesystem::exists(basePath + ".BRF"));
        EXPECT_THAT(ReadWholeFile(basePath + ".TMF").value_or(""), HasSubstr(message + "\n" + text));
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
