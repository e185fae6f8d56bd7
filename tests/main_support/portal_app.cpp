#include "main_support/portal_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "main/project/source_files.h"

namespace kovra::test {

PortalApp::PortalApp(const std::string& source) {
    EXPECT_FALSE(Open("Portal", source).empty()) << Log();
}

std::string WrittenSource(app::CKovraApp& app) {
    EXPECT_TRUE(app::SaveSourceData(app));
    std::ifstream file(app.projectPath + std::string(app::kSourceExtension));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace kovra::test
