/*
 * Sets up the sample oscillator in a test folder, runs kvrun on it and reads the output back in a
 * form that can be compared between runs. The three steps share the base path, which is the folder
 * and the name without an extension. PlaceOscillator returns it, RunKvrun hands it to the program,
 * and ReadOscillatorOutputs appends the output names to it.
 */
#include "support/oscillator_project.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/file.h"

namespace kovra::test {
namespace {

// Appended to the base path as they stand: those with a dot are files beside it, those with a
// slash lie in a folder of that name.
constexpr std::string_view kOutputNames[] = {".BRF",        ".TRF",        ".TOF",         ".TMF",
                                             "/R_Mode.KV3", "/R_Node.KV3", "/R_Column.KV3"};

std::string SourceText(std::string_view relative) {
    return ReadWholeFile(SourcePath(relative)).value();
}

// Expects plain LF line ends: "a\nb" becomes "a\r\nb", while a CRLF would get a second CR.
std::string WithCrlf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

}  // namespace

std::string PlaceOscillator(const TempFolder& root, std::string_view folder, std::string_view name, bool crlf) {
    std::string source = SourceText("data/Sample/Sample_SDOF.DAT");
    const std::string_view whole = "end time at 30";
    // The sample must contain the phrase, for otherwise find gives npos and replace throws.
    source.replace(source.find(whole), whole.size(), "end time at 6");
    const auto place = [&](const std::string& file, const std::string& text) {
        root.Write(fmt::format("{}/{}", folder, file), crlf ? WithCrlf(text) : text);
    };
    place(fmt::format("{}.DAT", name), source);
    place(fmt::format("{}.OIF", name), SourceText("data/Sample/Sample_SDOF.OIF"));
    place("ElCentro1940/ElCentro.NS", SourceText("data/EQ/ElCentro1940/ElCentro.NS"));
    return root.Path(fmt::format("{}/{}", folder, name));
}

RunOutputs ReadOscillatorOutputs(const std::string& basePath) {
    constexpr std::string_view kVaryingLines[] = {"Report at ", "Project: ", "KOVRA data size = ", "Total CPU time",
                                                  "Time of "};
    RunOutputs outputs;
    for (const std::string_view name : kOutputNames) {
        // A file that cannot be read gives the text "missing", which tells it from an empty one.
        const std::string text = ReadWholeFile(basePath + std::string(name)).value_or("missing");
        std::string kept;
        for (std::size_t start = 0; start < text.size();) {
            // The end lies behind the line feed. In "ab\ncd" the last line has none, so npos is
            // cut to 4 and the end is 5, the size of the text.
            const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
            const std::string_view line = std::string_view(text).substr(start, end - start);
            if (std::ranges::none_of(kVaryingLines, [line](std::string_view mark) { return line.starts_with(mark); })) {
                kept += line;
            }
            start = end;
        }
        outputs[std::string(name)] = std::move(kept);
    }
    return outputs;
}

int RunKvrun(const std::string& basePath) {
    return std::system(fmt::format("'{}/kvrun' '{}' >/dev/null", BinFolder(), basePath).c_str());
}

}  // namespace kovra::test
