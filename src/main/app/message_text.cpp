/*
 * Splits appended text into lines, keeps their total length within a limit and calls the window
 * back once per append, after the text and the line to show first are both settled.
 */
#include "main/app/message_text.h"

namespace kovra::app {

void MessageText::AppendText(std::string_view text) {
    if (text.empty()) return;
    topLine_.reset();
    AppendRaw(text);
    Show();
}

void MessageText::AppendListing(std::string_view text) {
    // Set before the append, so that a drop during it shifts this index along with the lines.
    topLine_ = lines_.size() + 1;
    AppendRaw(text);
    Show();
}

void MessageText::ReplaceLastLine(std::string_view text) {
    if (text.empty()) return;
    // The line feed before this line stays counted.
    length_ -= lines_.back().size();
    lines_.back().clear();
    AppendText(text);
}

void MessageText::AppendRaw(std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        const std::string_view kept = line.substr(0, kCapacity - std::min(kCapacity, lines_.back().size()));
        lines_.back() += kept;
        length_ += kept.size();
        text.remove_prefix(line.size());
        if (!text.empty()) {
            text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
            lines_.emplace_back();
            ++length_;
        }
        if (length_ > kCapacity) DropOlderHalf();
    }
}

void MessageText::DropOlderHalf() {
    // Whole lines go, but not the last: sizes 3, 3, 3 count 11, keep is 5, and two lines go,
    // leaving 3.
    const std::size_t keep = length_ / 2;
    std::size_t dropped = 0;
    while (length_ > keep && dropped + 1 < lines_.size()) length_ -= lines_[dropped++].size() + 1;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (topLine_) *topLine_ -= std::min(*topLine_, dropped);
}

void MessageText::Show() const {
    if (onChanged) onChanged();
}

}  // namespace kovra::app
