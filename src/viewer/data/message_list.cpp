/*
 * Splits texts into list lines and reads the heads of files, leaving display and sound to the
 * virtual methods of a derived class.
 */
#include "viewer/data/message_list.h"

#include "platform/file.h"
#include "shared/text/characters.h"

namespace kovra::viewer {

void MessageList::AddListText(std::string_view text) {
    constexpr std::string_view kBreaks = "\r\n";
    // The body runs before the test, so an empty text still adds one empty line. A break at the
    // end adds none.
    do {
        const std::string_view line = text.substr(0, text.find_first_of(kBreaks));
        AddLine(line);
        text = SkipAnyOf(text.substr(line.size()), kBreaks);
    } while (!text.empty());
}

void MessageList::Warn(std::string_view text) {
    AddListText(text);
    Beep(ui::Sound::Warning);
}

void MessageList::Refuse(std::string_view text) {
    AddListText(text);
    Beep(ui::Sound::Error);
}

std::optional<std::string> MessageList::ShowLines(std::string_view path, std::size_t mostLines) {
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return std::nullopt;
    // Cleared only once the file is open, so a failed call leaves the list as it was.
    Clear();
    std::string text;
    std::string line;
    for (std::size_t i = 0; i < mostLines && file.ReadLine(line); ++i) {
        AddListText(line);
        text += line + '\n';
    }
    return text;
}

std::optional<std::string> MessageList::Preview(std::string_view path) {
    constexpr std::size_t kPreviewLines = 513;
    auto text = ShowLines(path, kPreviewLines);
    // This closing line is in the list only, not in the returned text.
    if (text) AddLine(" ");
    return text;
}

}  // namespace kovra::viewer
