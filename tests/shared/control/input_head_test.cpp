#include "shared/control/input_head.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace kovra {
namespace {

// A record named in either separator is found beside the project, and the path found has only the project
// folder's separator; a full path that the user typed comes back as typed.
TEST(LocateInputFile, JoinsANameToTheProjectFolderInOneSeparator) {
    const test::TempFolder folder;
    const std::string project = folder.Write("job/P.DAT", "");
    const std::string record = folder.Write("job/ElCentro1940/ElCentro.NS", "0\n");
    for (const char* name : {"ElCentro1940\\ElCentro.NS", "ElCentro1940/ElCentro.NS", "\\ElCentro1940\\ElCentro.NS"}) {
        SCOPED_TRACE(name);
        const auto found = LocateInputFile(name, project);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, record);
        EXPECT_EQ(found->find('\\'), std::string::npos);
    }
    EXPECT_EQ(LocateInputFile(record, project), record);
    EXPECT_EQ(LocateInputFile("ElCentro1940\\Missing.NS", project), std::nullopt);
}

}  // namespace
}  // namespace kovra
