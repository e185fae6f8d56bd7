#pragma once

#include <string>
#include <string_view>

#include "formats/model.h"
#include "kv2/state/messages.h"
#include "platform/messages.h"

namespace kovra::kv2 {

/// The text of a message with its "%s", if it has one, filled in.
std::string MessageText(Kv2Message message, std::string_view argument = {});

/// The messages of a run. Each goes to the message file and to the caller's callback.
class RunLog {
public:
    RunLog(Model& model, MessageSink messageFile, MessageSink callback);

    /// Plain texts: to one of the two, or to both.
    void ToFile(std::string_view text) const { messageFile_(text); }
    void ToCallback(std::string_view text) const;
    void Print(std::string_view text) const;
    /// A progress line, which begins with a line feed. The caller's window shows it in place of the progress line
    /// before it, when nothing came between; the message file keeps every one.
    void ProgressToCallback(std::string_view line) const;
    void PrintProgress(std::string_view line) const;

    /// `HysteresisRuleError` is also noted in the header, for the end of the run.
    void PrintMessage(Kv2Message message, std::string_view argument = {});
    /// With the axial force for which hysteresis data were to be built.
    void PrintMessageF0(Kv2Message message, std::string_view name, float axialForce) const;
    /// With the axial force of a multi-spring member, that of each of its two sections, and the step.
    void PrintElementMessage(Kv2Message message, std::string_view name, float axialForce, float first,
                             float second) const;
    void PrintBucklingMessage(std::string_view linkName) const;
    /// With the equation's component, number and node; `Mechanism` also with the pivot.
    void PrintDofMessage(Kv2Message message, int equation, double pivot = 0.0) const;

    /// Takes a text of a hysteresis rule.
    void HdMessageCallback(std::string_view text);

private:
    Model& model_;
    MessageSink messageFile_;
    MessageSink callback_;
    /// The last text of the callback was a progress line. What is told is not part of the run's state.
    mutable bool progressShown_ = false;
};

}  // namespace kovra::kv2
