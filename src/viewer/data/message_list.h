#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/prompter.h"

namespace kovra::viewer {

/// The list in which a dialog of the viewer shows file heads, progress and findings.
class MessageList {
public:
    virtual ~MessageList() = default;

    virtual void Clear() = 0;
    virtual void AddLine(std::string_view line) = 0;
    virtual void Beep(ui::Sound sound) = 0;

    /// Adds each line of the text; a run of line breaks counts as one.
    void AddListText(std::string_view text);
    /// The same with the warning beep, or with the error beep.
    void Warn(std::string_view text);
    void Refuse(std::string_view text);
    /// Shows the first lines of a file in place of all else, and returns them; nothing when it cannot be read.
    std::optional<std::string> ShowLines(std::string_view path, std::size_t mostLines);
    /// The same with enough of an input file to judge it by.
    std::optional<std::string> Preview(std::string_view path);
};

}  // namespace kovra::viewer
