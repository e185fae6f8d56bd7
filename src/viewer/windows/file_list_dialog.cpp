#include "viewer/windows/file_list_dialog.h"

namespace kovra::viewer {

void FileListDialog::AddFileRow(ui::Form& form, std::string_view button, ui::Binding<std::string> path,
                                ui::FileChoice choice, std::function<void()> changed) {
    constexpr std::size_t kLongestPath = sizeof(StoredPath) - 1;
    choice.filters.push_back({"All file *.*", "*"});
    form.Row().Button(button, [=, this] {
        const auto chosen = prompter_.ChooseFile(choice);
        if (!chosen) return;
        if (chosen->size() > kLongestPath) return list_.Refuse(*chosen + ": the name is too long!");
        path.set(*chosen);
        changed();
    });
    form.Text(path, kLongestPath).Width(48).Named(std::string(button) + " name").OnChange(changed);
}

}  // namespace kovra::viewer
