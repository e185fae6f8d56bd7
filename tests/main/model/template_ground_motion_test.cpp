#include <gtest/gtest.h>

#include "main_support/test_app.h"

namespace kovra::test {
namespace {

/// Where the values begin in a file whose head is `headLines` lines long.
std::int32_t BehindLines(const std::string& text, int headLines) {
    std::size_t position = 0;
    for (int line = 0; line < headLines; ++line) position = text.find('\n', position) + 1;
    return static_cast<std::int32_t>(position);
}

// A first start installs the synthetic ground motions, whose heads are seven lines long and give cm/s², and builds
// the template model on two of them; its analysis must start at their first value and scale them to metres.
TEST(TemplateGroundMotion, TheTemplateModelReadsTheInstalledRecordsFromTheirFirstValue) {
    TestApp app;
    const ModelHeader& header = app->Header();
    for (const auto& [file, name] :
         {std::pair{InputFile::TX, "ElCentro.NS"}, std::pair{InputFile::TY, "ElCentro.EW"}}) {
        SCOPED_TRACE(name);
        const std::string text = app.folder.Read(std::string("KOVRA/EQ/ElCentro1940/") + name);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(header.HasInput(file));
        EXPECT_EQ(header.inputPositions[file], BehindLines(text, 7));
        EXPECT_FLOAT_EQ(header.GroundScale(GroundDof(file)), 0.01F);
    }
}

}  // namespace
}  // namespace kovra::test
