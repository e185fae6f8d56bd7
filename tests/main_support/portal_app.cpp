/*
 * Opens the given source under the project name Portal during construction.
 */
#include "main_support/portal_app.h"

#include <gtest/gtest.h>

namespace kovra::test {

PortalApp::PortalApp(const std::string& source) {
    EXPECT_FALSE(Open("Portal", source).empty()) << Log();
}

}  // namespace kovra::test
