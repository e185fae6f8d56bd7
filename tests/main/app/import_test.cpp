/*
 * Checks how a converted file is accepted for import: the first test pairs file heads with format
 * options and expects an empty text for a match, otherwise the message to show. The second runs
 * the whole import command on a file with a known head and expects a refusal that changes nothing.
 */
#include <gmock/gmock.h>

#include "main/app/commands.h"
#include "main/app/import.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using app::CheckConvertedFile;
using testing::HasSubstr;

/// A file whose 16-byte head is `head`.
std::string ConvertedFile(const TempFolder& folder, std::string head) {
    // Pads a short head with zeros to the full 16 bytes: the 15 characters of "PEX2004_2_KOVRA"
    // get one, "PEX2004" gets nine.
    head.resize(16, '\0');
    return folder.Write("converted.T2K", head + "building data");
}

TEST(Import, EitherHeadOfAFormatIsKnown) {
    const TempFolder folder;
    const Flags<ImportOption> pex = ImportOption::PexFormat;
    const Flags<ImportOption> duv = ImportOption::DuvFormat;
    // A head counts only under its own option, so "DUV2006" is unknown when the PEX format is
    // chosen.
    for (const auto& [head, options, known] :
         {std::tuple{"PEX2004", pex, true}, std::tuple{"PEX2004_2_KOVRA", pex, true}, std::tuple{"DUV2006", duv, true},
          std::tuple{"TALVARO_2_KOVRA", duv, true}, std::tuple{"DUV2006", pex, false},
          std::tuple{"PEX2003", pex, false}}) {
        const std::string path = ConvertedFile(folder, head);
        EXPECT_EQ(CheckConvertedFile(path, options), known ? "" : path + " increte data format!") << head;
    }
    EXPECT_EQ(CheckConvertedFile("", pex), "Filename is required!");
    EXPECT_EQ(CheckConvertedFile(folder.Path("none.T2K"), pex), folder.Path("none.T2K") + " file cannot open!");
    // This file does not exist either, so the message shows that the length is checked before the
    // file is opened.
    const std::string deep = folder.Path(std::string(256, 'd'));
    EXPECT_EQ(CheckConvertedFile(deep, pex), deep + " file name too long!");
}

// No format of the building data is known, so nothing is read, and nothing is said to be.
TEST(Import, AKnownFileLeavesTheModelAndItsNameAlone) {
    TestApp app;
    const std::size_t beams = app->store.model.beams.size();
    app->settings.importSettings.fileName.Assign(ConvertedFile(app.folder, "PEX2004"));
    app->settings.importSettings.options = ImportOption::PexFormat;
    app::OnImport(*app);
    EXPECT_THAT(app.Log(), HasSubstr("cannot import building data"));
    EXPECT_THAT(app.Log(), testing::Not(HasSubstr("completed!")));
    EXPECT_EQ(app->store.model.beams.size(), beams);
    // The name of the imported file must not become the project's.
    EXPECT_FALSE(app->IsNamed());
}

}  // namespace
}  // namespace kovra::test
