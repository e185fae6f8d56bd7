#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/prompter.h"

// What the check of an editing dialog found at OK, and how the dialog ends. Code without windows composes the
// findings and asks through the `Prompter`, so that tests can answer.

namespace kovra::ui {

inline constexpr std::string_view kDiscardQuestion =
    "The data not accepted!\nYou select Yes to discard the data,\nor answer No back to editing.";
inline constexpr std::string_view kKeepQuestion = "You answer Yes to keep the data,\nor click No back to editing.";
/// Asked when the window is closed by its caption's close button while something has been changed.
inline constexpr std::string_view kDiscardChangesQuestion =
    "The data has been changed.\nSure to discard and close the dialog window?";

/// How the validation and commit of a dialog's draft ends.
enum class CommitResult {
    Stay,       ///< the dialog stays open for editing
    Written,    ///< the model took the data: the dialog is accepted
    Unchanged,  ///< nothing was written: the dialog ends as cancelled
};

/// The findings of one check: a heading line, then one line for each finding in the order found.
class Findings {
public:
    enum class Verdict {
        Clean,    ///< nothing was found
        Keep,     ///< the user keeps the data with its findings
        Edit,     ///< back to editing
        Discard,  ///< the data are dropped and the dialog closes
    };

    explicit Findings(std::string heading) : heading_(std::move(heading)) {}

    /// A line begins with a line break. A fatal finding cannot be kept.
    void Add(std::string line, bool fatal = true) {
        lines_.push_back(std::move(line));
        fatal_ = fatal_ || fatal;
    }

    bool Empty() const { return lines_.empty(); }
    bool HasFatal() const { return fatal_; }

    /// The heading and the lines, for a report that asks nothing.
    std::string Report() const {
        std::string text = heading_;
        for (const std::string& line : lines_) text += line;
        return text;
    }

    /// The heading, the lines and the question that fits them.
    std::string Text() const {
        std::string text = Report();
        text += '\n';
        text += fatal_ ? kDiscardQuestion : kKeepQuestion;
        return text;
    }

    /// Asks with Yes and No when something was found.
    Verdict Ask(Prompter& prompter, Icon icon = Icon::Warning) const {
        if (Empty()) return Verdict::Clean;
        const bool yes = prompter.Ask({Text(), Buttons::YesNo, icon}) == Answer::Yes;
        if (!yes) return Verdict::Edit;
        return fatal_ ? Verdict::Discard : Verdict::Keep;
    }

    /// How a dialog ends for a verdict that does not go on to write.
    static CommitResult EndOf(Verdict verdict) {
        return verdict == Verdict::Discard ? CommitResult::Unchanged : CommitResult::Stay;
    }

private:
    std::string heading_;
    std::vector<std::string> lines_;
    bool fatal_ = false;
};

}  // namespace kovra::ui
