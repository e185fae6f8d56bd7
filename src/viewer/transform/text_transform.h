#pragma once

#include <optional>
#include <string>

#include "formats/viewer_settings.h"
#include "viewer/data/message_list.h"

// Copies a text file, keeping lines by their keywords and heads and editing those that it keeps. In a keyword or a
// head, '#' stands for any digit.
namespace kovra::viewer {

/// A replace text as it is shown: line feed, tab and blank are "\n", "\t" and "\s".
std::string EscapeText(std::string_view stored);
std::string UnescapeText(std::string_view shown);

/// Clears the options whose texts are all empty.
void DropIdleOptions(TextTransformState& state);

/// A line, with its line break, as it goes to the output; nothing when it is dropped.
std::optional<std::string> TransformLine(const TextTransformState& state, std::string_view line);

void PreviewInputFile(const TextTransformState& state, MessageList& messages);

/// Asks before it makes a plain copy.
void RunTextTransform(TextTransformState state, MessageList& messages, ui::Prompter& prompter);

}  // namespace kovra::viewer
