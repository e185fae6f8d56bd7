#pragma once

#include <string>
#include <vector>

#include "viewer/data/message_list.h"

namespace kovra::viewer {

struct RecordedMessages : MessageList {
    void Clear() override { lines.clear(); }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    void Beep(ui::Sound) override {}

    std::vector<std::string> lines;
};

}  // namespace kovra::viewer
