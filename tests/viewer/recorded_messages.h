/*
 * Implements a message list that keeps each added line for the tests to read back and ignores the
 * beeps.
 */
#pragma once

#include <string>
#include <vector>

#include "support/recorded.h"
#include "viewer/data/message_list.h"

namespace kovra::viewer {

struct RecordedMessages : MessageList {
    void Clear() override { lines.clear(); }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    void Beep(ui::Sound) override {}

    test::Recorded<std::string> lines;
};

}  // namespace kovra::viewer
