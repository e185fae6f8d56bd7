#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::app {

/// The running log of the program, which the message window shows. When it outgrows `kCapacity` characters its
/// older half is dropped.
class MessageText {
public:
    static constexpr std::size_t kCapacity = 512 * 1024;

    /// Called when the window should show the text as it is now.
    std::function<void()> onChanged;

    /// There is always one; the last is unfinished.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsEmpty() const { return length_ == 0; }
    /// The line that the window should show first; nothing: it shows the end.
    std::optional<std::size_t> TopLine() const { return topLine_; }

    /// Appends, and shows the end; an empty text changes nothing. CR and CRLF count as line feeds.
    void AppendText(std::string_view text);
    /// Appends a long text, which begins with an empty line, and shows its head.
    void AppendListing(std::string_view text);
    void ReplaceLastLine(std::string_view text);

private:
    void AppendRaw(std::string_view text);
    void DropOlderHalf();
    void Show() const;

    std::vector<std::string> lines_{1};
    std::size_t length_ = 0;  ///< with the line feeds
    std::optional<std::size_t> topLine_;
};

}  // namespace kovra::app
