/*
 * Composes the messages of a run from the text table and the model's names, then sends them to two
 * sinks. Most printers end in `Print`, which writes to the file first and then to the callback;
 * progress lines take their own path, since the callback may overwrite them.
 */
#include "kv2/state/run_log.h"

#include <fmt/format.h>

#include <utility>

#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {

std::string MessageText(Kv2Message message, std::string_view argument) {
    std::string text(Kv2MessageTable(message));
    // Replaces the first `%s` only, as plain text, so a percent sign in the name has no effect.
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

RunLog::RunLog(Model& model, MessageSink messageFile, MessageSink callback)
    : model_(model), messageFile_(std::move(messageFile)), callback_(std::move(callback)) {}

void RunLog::ToCallback(std::string_view text) const {
    // An ordinary text ends the run of progress lines, so the next one keeps its line feed and
    // does not overwrite this text.
    progressShown_ = false;
    callback_(text);
}

void RunLog::Print(std::string_view text) const {
    ToFile(text);
    ToCallback(text);
}

// Two calls in a row with "\nStep 1" and "\nStep 2" hand the callback "\nStep 1" and then "Step
// 2". `ToFile` leaves the flag alone, so file output in between does not break the replacement.
void RunLog::ProgressToCallback(std::string_view line) const {
    // The callback replaces the last line with a text that does not begin with a line feed.
    if (progressShown_ && line.starts_with('\n')) line.remove_prefix(1);
    callback_(line);
    progressShown_ = true;
}

void RunLog::PrintProgress(std::string_view line) const {
    ToFile(line);
    ProgressToCallback(line);
}

void RunLog::PrintMessage(Kv2Message message, std::string_view argument) {
    if (message == Kv2Message::HysteresisRuleError) model_.header.dampingWord.Set(DampingFlag::HysteresisError);
    Print(MessageText(message, argument));
}

void RunLog::PrintMessageF0(Kv2Message message, std::string_view name, float axialForce) const {
    Print(MessageText(message, name) + FormatNumber(" f0=\f\n", axialForce));
}

void RunLog::PrintElementMessage(Kv2Message message, std::string_view name, float axialForce, float first,
                                 float second) const {
    Print(MessageText(message, name) + FormatNumber(" N=", axialForce) + FormatNumber("(N1=", first) +
          FormatNumber(" N2=\f)", second) + fmt::format(" at step {}", model_.header.currentStep));
}

void RunLog::PrintBucklingMessage(std::string_view linkName) const {
    Print(MessageText(Kv2Message::Buckling).append(linkName));
}

// The equation indexes the model's DOF arrays directly and must be a valid DOF index.
void RunLog::PrintDofMessage(Kv2Message message, int equation, double pivot) const {
    std::string text = fmt::format("{}{}{}({})", Kv2MessageTable(message), DofText(model_.dofFlags[equation].Dofs()),
                                   equation, NodeName(model_, model_.dofNodes[equation]));
    if (message == Kv2Message::Mechanism) text += fmt::format(", pivot entry ={:.4e}", pivot);
    Print(text);
}

void RunLog::HdMessageCallback(std::string_view text) {
    // A text with these words is sent as `AlreadyReported`, which leaves the header's
    // `HysteresisError` flag unset.
    const bool harmless = text.find("negative energy") != std::string_view::npos;
    PrintMessage(harmless ? Kv2Message::AlreadyReported : Kv2Message::HysteresisRuleError, text);
}

}  // namespace kovra::kv2
