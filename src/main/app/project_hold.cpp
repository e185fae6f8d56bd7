/*
 * Takes the mark that keeps a project open in one program at a time, and words what the user is
 * told about it. `HoldProject` asks `TakeProjectMark` for a new mark and puts it in
 * `app.projectMark` only once it has one, so a refusal leaves the project held before untouched.
 */
#include "main/app/project_hold.h"

#include <fmt/format.h>

#include "main/app/source_files.h"

namespace kovra::app {

std::string HeldProjectText(std::string_view basePath, const MarkHolder& holder, std::string_view markPath, Use use) {
    return fmt::format(
        "{}{} is open in {}!\nIt is not {} while that program has it open.\nIf that program has ended, "
        "remove the file {}.",
        basePath, kSourceExtension, holder.Text(), use == Use::SaveAs ? "saved over" : "opened", markPath);
}

std::optional<ProjectMark> TakeProjectMark(CKovraApp& app, std::string_view basePath, Use use) {
    MarkAttempt attempt = ProjectMark::Take(basePath, kProgramName);
    switch (attempt.outcome) {
        case ProjectMark::Outcome::HeldByOther: {
            const std::string text = HeldProjectText(basePath, attempt.holder, attempt.path, use);
            if (use != Use::Batch) {
                app.prompter.Tell(text);
            } else {
                app.ReportMessage("\nWarning!! " + text);
            }
            return std::nullopt;
        }
        case ProjectMark::Outcome::TakenOver:
            app.ReportMessage(
                attempt.ofAnotherProject
                    ? fmt::format("\nWarning!! {} of {}, which came with a copy of the project, is replaced by this "
                                  "program's",
                                  attempt.path, attempt.holder.Text())
                    : fmt::format("\nWarning!! {} was left by {}, which has ended: the project is taken over",
                                  attempt.path, attempt.holder.Text()));
            break;
        case ProjectMark::Outcome::Taken: break;
        // Unlike a project held by another program, this goes on to return a mark, so the caller
        // sees success and the project opens unmarked.
        case ProjectMark::Outcome::NotWritten:
            app.ReportMessagePair(
                "\nWarning!! the project cannot be marked as open here, and other programs are not told: ",
                attempt.path);
            break;
    }
    // A return does not move a member of a local by itself, hence the explicit move.
    return std::move(attempt.mark);
}

bool HoldProject(CKovraApp& app, std::string_view basePath, Use use) {
    // A project already held needs no second attempt, which would meet this program's own mark.
    if (app.projectMark.Marks(basePath)) return true;
    std::optional<ProjectMark> mark = TakeProjectMark(app, basePath, use);
    if (!mark) return false;
    app.projectMark = std::move(*mark);
    return true;
}

}  // namespace kovra::app
