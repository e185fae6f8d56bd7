#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/file.h"
#include "platform/host.h"

namespace kovra::test {

/// Writes a file at the first step of the run, as another program or an editor that saves the project then would.
class ChangingUser final : public Host {
public:
    ChangingUser(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
    bool EscapePressed() override {
        if (std::exchange(unwritten_, false)) {
            EXPECT_TRUE(ReplaceWholeFile(path_, text_)) << path_;
        }
        return false;
    }
    bool Confirm(std::string_view, std::string_view) override { return false; }

private:
    std::string path_;
    std::string text_;
    bool unwritten_ = true;
};

}  // namespace kovra::test
