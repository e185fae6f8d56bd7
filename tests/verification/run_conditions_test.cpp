// A project gives the same results wherever it lies, whatever its text files end their lines with, whatever the
// locale of the program that runs it, and however often one program runs it.

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "kv1/run_kv1.h"
#include "kv2/kv2_object.h"
#include "kv3/kv3_object.h"
#include "support/oscillator_project.h"
#include "support/scoped_locale.h"

namespace kovra::verification {
namespace {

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
    const std::string plain = test::PlaceOscillator(root, "plain", "Sample_SDOF", false);
    ASSERT_EQ(test::RunKvrun(plain), 0);
    const test::RunOutputs expected = test::ReadOscillatorOutputs(plain);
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
        const std::string basePath = test::PlaceOscillator(root, c.folder, c.name, c.crlf);
        const test::ScopedLocale locale(c.locale);
        ASSERT_EQ(std::strtod("0,5", nullptr), c.locale == std::string_view("C") ? 0 : 0.5) << "the locale is in force";
        for (int run = 0; run < 2; ++run) {
            RunWholly(basePath);
            for (const auto& [name, text] : test::ReadOscillatorOutputs(basePath))
                EXPECT_EQ(text, expected.at(name)) << name;
        }
    }
}

}  // namespace
}  // namespace kovra::verification
