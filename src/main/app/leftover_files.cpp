/*
 * Removes unfinished files that a save or a run left beside the open project, and reports each one
 * removed. A file qualifies by its name alone: the project's name, an optional event suffix and
 * one of two draft endings.
 */
#include "main/app/leftover_files.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "shared/text/characters.h"
#include "shared/text/path_parts.h"

namespace kovra::app {
namespace {

/// Takes "_E" and a number from the start of `rest`, as an event's files carry it.
void SkipEventSuffix(std::string_view& rest) {
    // "_E12.BEF" becomes ".BEF"; without a digit after "_E" the text stays whole.
    if (rest.size() < 3 || !rest.starts_with("_E") || !IsDigit(rest[2])) return;
    rest.remove_prefix(2);
    while (!rest.empty() && IsDigit(rest.front())) rest.remove_prefix(1);
}

/// An extension: a point and at least one letter or digit, and nothing else.
bool IsExtension(std::string_view text) {
    if (text.size() < 2 || text.front() != '.') return false;
    for (const char c : text.substr(1)) {
        if (!IsDigit(c) && !IsLetter(c)) return false;
    }
    return true;
}

}  // namespace

bool IsDraftOfProjectFile(std::string_view projectName, std::string_view name) {
    if (projectName.empty() || name.size() <= projectName.size() ||
        !EqualsIgnoringCase(name.substr(0, projectName.size()), projectName)) {
        return false;
    }
    std::string_view rest = name.substr(projectName.size());
    SkipEventSuffix(rest);
    if (EqualsIgnoringCase(rest, ".BEF")) return true;
    constexpr std::string_view kDraftEnd = ".new";
    // For the project "tower", "tower.DAT.new" qualifies. "tower.new" does not, as no extension is
    // left before the ending, nor does "tower2.DAT.new", where the rest begins with "2".
    return rest.ends_with(kDraftEnd) && IsExtension(rest.substr(0, rest.size() - kDraftEnd.size()));
}

void RemoveLeftoverDrafts(CKovraApp& app) {
    if (!app.IsNamed()) return;
    const std::string folder(FolderPart(app.projectPath));
    const std::string_view projectName = FileNamePart(app.projectPath);
    // An empty folder part means the current folder, which is listed as "."; the paths built below
    // go without it.
    for (const std::string& name : ListFolder(folder.empty() ? "." : folder)) {
        if (!IsDraftOfProjectFile(projectName, name)) continue;
        const std::string path = folder + name;
        if (RemoveLeftoverDraft(path)) {
            app.ReportMessagePair("\nWarning!! removed an unfinished file, left by a save or a run that was cut off: ",
                                  path);
        }
    }
}

}  // namespace kovra::app
