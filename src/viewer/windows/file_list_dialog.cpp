/*
 * Builds a form row whose button and text field set the same path, the button starting from the
 * folder of the file already named.
 */
#include "viewer/windows/file_list_dialog.h"

#include "platform/paths.h"
#include "shared/text/path_parts.h"
#include "shared/text/text_edit.h"

namespace kovra::viewer {

void FileListDialog::AddFileRow(ui::Form& form, std::string_view button, ui::Binding<std::string> path,
                                ui::FileChoice choice, std::function<void()> changed) {
    constexpr std::size_t kLongestPath = sizeof(StoredPath) - 1;
    choice.filters.push_back({"All file *.*", "*"});
    // Copies what it captures, since the click comes long after this call has returned.
    form.Row().Button(button, [=, this] {
        // Where the file named now lies, as long as there is such a folder.
        ui::FileChoice shown = choice;
        const std::string named = path.get();
        const std::string_view folder = FolderPart(Trim(named));
        if (!folder.empty() && FolderExists(folder)) shown.folder = folder;
        const auto chosen = prompter_.ChooseFile(shown);
        if (!chosen) return;
        // A refused choice leaves the path as it was, and `changed` does not run.
        if (chosen->size() > kLongestPath) return list_.Refuse(*chosen + ": the name is too long!");
        path.set(*chosen);
        changed();
    });
    form.Text(path, kLongestPath).Width(48).Named(std::string(button) + " name").OnChange(changed);
}

}  // namespace kovra::viewer
