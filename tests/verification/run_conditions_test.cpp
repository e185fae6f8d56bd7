// A project gives the same results wherever it lies, whatever its text files end their lines with, whatever the
// locale of the program that runs it, and however often one program runs it.

#include <gmock/gmock.h>

#include <cstdlib>
#include <locale>
#include <map>
#include <string>

#include <fmt/format.h>

#include "kv1/run_kv1.h"
#include "kv2/kv2_object.h"
#include "kv3/kv3_object.h"
#include "platform/file.h"
#include "support/files.h"

namespace kovra::verification {
namespace {

/// The files of a run by their names behind the base path.
using Outputs = std::map<std::string, std::string>;

// The binary data file holds the paths of the input files, and so is left out.
constexpr std::string_view kOutputNames[] = {".BRF",        ".TRF",        ".TOF",         ".TMF",
                                             "/R_Mode.KV3", "/R_Node.KV3", "/R_Column.KV3"};

std::string SourceText(std::string_view relative) {
    return ReadWholeFile(test::SourcePath(relative)).value();
}

std::string WithCrlf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

/// The sample oscillator, six seconds of it, beside its ground motion and its output instructions. Returns the base
/// path.
std::string PlaceOscillator(const test::TempFolder& root, std::string_view folder, std::string_view name, bool crlf) {
    std::string source = SourceText("data/Sample/Sample_SDOF.DAT");
    const std::string_view whole = "end time at 30";
    source.replace(source.find(whole), whole.size(), "end time at 6");
    const auto place = [&](const std::string& file, const std::string& text) {
        root.Write(fmt::format("{}/{}", folder, file), crlf ? WithCrlf(text) : text);
    };
    place(fmt::format("{}.DAT", name), source);
    place(fmt::format("{}.OIF", name), SourceText("data/Sample/Sample_SDOF.OIF"));
    place("ElCentro1940/ElCentro.NS", SourceText("data/EQ/ElCentro1940/ElCentro.NS"));
    return root.Path(fmt::format("{}/{}", folder, name));
}

/// Without the lines that name the time of the run, the project, or the length of the binary data file, which holds the
/// paths of the input files.
Outputs ReadOutputs(const std::string& basePath) {
    Outputs outputs;
    for (const std::string_view name : kOutputNames) {
        std::string text = ReadWholeFile(basePath + std::string(name)).value_or("missing");
        for (const std::string_view mark : {"Report at ", "Project: ", "KOVRA data size = "}) {
            if (const auto start = text.find(mark); start != std::string::npos) {
                text.erase(start, text.find('\n', start) - start);
            }
        }
        outputs[std::string(name)] = std::move(text);
    }
    return outputs;
}

/// KV1, KV2 and KV3 as kvrun runs them, but in this process.
void RunWholly(const std::string& basePath) {
    std::string said;
    const MessageSink keep = [&said](std::string_view text) { said += text; };
    ASSERT_EQ(kv1::RunKv1(basePath, keep), 0) << said;
    ASSERT_EQ(
        kv2::Kv2Object({.basePath = basePath, .callback = keep, .options = Kv2Option::NoProgressToCallback}).Run(),
        kv2::Kv2Message::NormalEnd)
        << said;
    ASSERT_EQ(kv3::RunOutput({.basePath = basePath, .callback = keep, .mode = {Kv3Mode::Text, Kv3Mode::NoProgress}}), 0)
        << said;
    EXPECT_THAT(said, testing::Not(testing::ContainsRegex("Warning!!|Error!!")));
}

struct Conditions {
    std::string_view folder;
    std::string_view name;
    bool crlf = false;
    const char* locale = "C";
};

TEST(RunConditions, FoldersLineEndsLocalesAndRepeatedRunsLeaveTheResultsAsAPlainRunHasThem) {
    const test::TempFolder root;
    const std::string plain = PlaceOscillator(root, "plain", "Sample_SDOF", false);
    const std::string kvrun = fmt::format("'{}/kvrun' '{}' >/dev/null", test::BinFolder(), plain);
    ASSERT_EQ(std::system(kvrun.c_str()), 0);
    const Outputs expected = ReadOutputs(plain);
    ASSERT_THAT(expected.at("/R_Node.KV3"), testing::HasSubstr("\n1500,"));  // six seconds of steps of 0.004 s

    const Conditions cases[] = {
        {"Mes projets/v1.2/Bâtiment Ω", "Sample_SDOF"},
        {"Ω v1.2", "Tour B.2 de l'îlot Ω"},
        {"crlf", "Sample_SDOF", true},
        {"de", "Sample_SDOF", false, "de_DE.UTF-8"},
        {"Mes projets/fr", "Tour v1.2", true, "fr_FR.UTF-8"},
    };
    for (const Conditions& c : cases) {
        SCOPED_TRACE(fmt::format("{}/{}, {}, {}", c.folder, c.name, c.crlf ? "CRLF" : "LF", c.locale));
        const std::string basePath = PlaceOscillator(root, c.folder, c.name, c.crlf);
        std::locale::global(std::locale(c.locale));
        ASSERT_EQ(std::strtod("0,5", nullptr), c.locale == std::string_view("C") ? 0 : 0.5) << "the locale is in force";
        for (int run = 0; run < 2; ++run) {
            RunWholly(basePath);
            for (const auto& [name, text] : ReadOutputs(basePath)) EXPECT_EQ(text, expected.at(name)) << name;
        }
        std::locale::global(std::locale::classic());
    }
}

}  // namespace
}  // namespace kovra::verification
