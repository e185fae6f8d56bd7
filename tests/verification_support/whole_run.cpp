/*
 * Takes a project through KV1, KV2 and KV3 in this process and turns a failure code into an
 * exception that carries the messages. `Prepare` has to come before `Analyse`, and `Analyse`
 * before a result is read. The analysis, the output and the report find their files by the name
 * that `RunName` gives for the event.
 */
#include "verification_support/whole_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kv2/kv2_object.h"
#include "kv3/kv3_object.h"

namespace kovra::verification {
namespace {

// Event 0 gives "P", event 2 gives "P_E2".
std::string RunName(int event) {
    return event == 0 ? "P" : fmt::format("P_E{}", event);
}

void RequireSuccess(std::string_view module, int code, std::string_view said) {
    if (code != 0) throw std::runtime_error(fmt::format("{} ended with {}:{}", module, code, said));
}

/// Keeps the messages, but not the progress lines.
MessageSink KeepIn(std::string& said) {
    // The sink refers to `said`, so the string has to live until the module has ended.
    return [&said](std::string_view text) {
        if (text.starts_with('\n')) said += text;
    };
}

}  // namespace

void WholeRun::Run(std::string_view source, Kv2Options options) {
    Prepare(source);
    Analyse(options);
}

void WholeRun::Prepare(std::string_view source) {
    const int code = project.Prepare(source);
    RequireSuccess("KV1", code, project.told + project.MessageFile());
    // This notes a failure and lets the run go on. A test that expects messages calls
    // `project.Prepare` itself and then `Analyse`.
    EXPECT_THAT(project.Messages(), testing::IsEmpty()) << project.MessageFile();
}

void WholeRun::Analyse(Kv2Options options, int event) {
    std::string said;
    kv2::Kv2Object analysis({.basePath = project.folder.Path(RunName(event)),
                             .callback = KeepIn(said),
                             .options = options | Kv2Option::NoProgress});
    const auto code = static_cast<int>(analysis.Run());
    RequireSuccess("KV2", code, said);
}

std::string WholeRun::TextFile(std::string_view letters, std::string_view settings, int event) const {
    return Output(letters, settings, false, event);
}

std::string WholeRun::ExtractionFile(std::string_view letters, std::string_view settings) const {
    return Output(letters, settings, true, 0);
}

std::string WholeRun::Output(std::string_view letters, std::string_view settings, bool binary, int event) const {
    const std::string name = RunName(event);
    const std::string basePath = project.folder.Path(name);
    // Emptied first, so that the text of an earlier call cannot be taken for the result of this
    // one.
    project.folder.Write(name + "/R.KV3", "");
    project.folder.Write("Common.OIF", fmt::format("{}\nR.KV3/{}\n", settings, letters));
    std::string said;
    const int code = kv3::RunOutput(
        {.basePath = basePath, .callback = KeepIn(said), .mode = binary ? Kv3Mode::Binary : Kv3Mode::Text});
    RequireSuccess("KV3", code, said);
    return project.folder.Read(name + "/R.KV3");
}

std::string WholeRun::Report(int event) const {
    return project.folder.Read(RunName(event) + ".TRF");
}

void WholeRun::WriteRecord(std::string_view name, double interval, double duration,
                           const std::function<double(double)>& acceleration) const {
    std::string text = fmt::format("time interval = {} sec\nunit: m/sec2\n", interval);
    // Rounded, because the quotient may fall just below a whole number and cost the last sample.
    // 0.2 s at 0.01 s gives 20, which with the sample at time 0 makes 21 values.
    const long count = std::lround(duration / interval);
    for (long n = 0; n <= count; ++n) text += fmt::format("{:.7f}\n", acceleration(static_cast<double>(n) * interval));
    project.folder.Write(name, text);
}

testing::Matcher<double> Within(double percent, double expected, double scale) {
    // Within(0.1, 48) allows a miss of 0.048. For an expected value of 0 nothing is allowed unless
    // `scale` is given.
    return testing::DoubleNear(expected, percent / 100 * std::max(std::abs(expected), scale));
}

}  // namespace kovra::verification
