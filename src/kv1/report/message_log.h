#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "kv1/report/messages.h"
#include "platform/clock.h"
#include "platform/messages.h"

namespace kovra::kv1 {

/// The text of the message file (".TMF"), and the way to the caller's message window. The arguments of a message
/// fill its placeholders: `log.PrintMessage(Kv1Message::IsolatedFloor, floor.name.View())`.
class MessageLog {
public:
    explicit MessageLog(MessageSink caller) : caller_(std::move(caller)) {}

    /// Writes a numbered message.
    template <typename... Arguments>
    void PrintMessage(Kv1Message message, const Arguments&... arguments) {
        PrintText(MessageText(message, arguments...));
    }
    /// Writes a numbered message and, below it, the source line that caused it.
    template <typename... Arguments>
    void PrintMessageAt(std::string_view line, Kv1Message message, const Arguments&... arguments) {
        PrintMessage(message, arguments...);
        PrintLine(line);
    }
    /// Writes a numbered message and shows it to the caller at once.
    template <typename... Arguments>
    void AnnounceMessage(Kv1Message message, const Arguments&... arguments) {
        const std::string text = MessageText(message, arguments...);
        PrintText(text);
        Tell(text);
    }
    /// Writes a text as it is.
    void PrintText(std::string_view text) { text_ += text; }
    /// Writes a line break and the line.
    void PrintLine(std::string_view line);

    /// Shows a text to the caller; nothing goes into the file.
    void Tell(std::string_view text) const { caller_(text); }
    /// As `Tell`, but drops texts that come faster than they can be read.
    void TellProgress(std::string_view text);
    /// Shows the caller every line of the file that holds a warning or an error; true when there was one.
    bool TellProblems() const;
    const MessageSink& Caller() const { return caller_; }

    /// Everything written so far.
    const std::string& Text() const { return text_; }

private:
    MessageSink caller_;
    Throttle progress_;
    std::string text_;
};

}  // namespace kovra::kv1
