#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>

#include "shared/text/number_text.h"

namespace kovra::kv1 {

/// The text of the report file (".TOF"): the data as KV1 understood them, in numbered chapters. A line is written
/// with its line break in front.
class ReportWriter {
public:
    void Write(std::string_view text) { text_ += text; }

    template <typename... Arguments>
    void Print(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        Write(fmt::format(format, std::forward<Arguments>(arguments)...));
    }

    /// Writes a value through a number pattern of `FormatNumber`.
    void WriteNumber(std::string_view pattern, float value, std::string_view extraText = {}) {
        Write(FormatNumber(pattern, value, extraText));
    }

    /// Writes the title line of the next chapter, such as "2. STRUCTURE OUTLINE".
    void BeginChapter(std::string_view title) { Print("\n\n{}. {}", NextChapter(), title); }
    /// Takes the next chapter number, for a title line of another form.
    int NextChapter() { return ++chapter_; }

    /// Everything written so far.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int chapter_ = 0;
};

}  // namespace kovra::kv1
