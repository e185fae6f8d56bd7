#include "main/windows/dialogs/list_file_dialog.h"

#include <fmt/format.h>

#include "platform/file.h"
#include "shared/text/path_parts.h"

namespace kovra::app {

CListFileDlg::CListFileDlg(CKovraApp& app, std::string& path, std::optional<std::string_view> tableTitle,
                           QWidget* parent)
    : FormDialog(tableTitle ? "KOVRA - Text-table output of " + std::string(*tableTitle)
                            : "KOVRA - Open a text data file to list",
                 parent),
      path_(path),
      entry_(path),
      folder_(app.IsNamed() ? std::string(FolderPart(app.projectPath)) : app.sourceFolder),
      writes_(tableTitle.has_value()) {
    if (!folder_.empty() && folder_.back() != '/' && folder_.back() != '\\') folder_ += '/';
    Body().Row().Button("Filename", [this, &app] {
        using Purpose = ui::FileChoice::Purpose;
        ShowDialogNote({});
        // A table is written to the file chosen, which may be a new one: its chooser saves.
        const ui::FileChoice choice{writes_ ? Purpose::Name : Purpose::Open,
                                    "Get data File",
                                    {{"Open text data file *.*", "*.*"}},
                                    app.sourceFolder};
        entry_ = app.prompter.ChooseFile(choice).value_or(entry_);
    });
    Body().Text(entry_, 255).Width(56).Named("file");
    if (!folder_.empty()) ShowDialogNote(fmt::format("A name without a folder is in {}", folder_));
}

bool CListFileDlg::Commit() {
    std::string name(Trim(entry_));
    if (name.empty()) return Accepted("Filename is required!");
    if (FileNamePart(name).find('.') == std::string_view::npos) name += writes_ ? ".TTO" : ".DAT";
    // Not the folder that the program was started from, which the user neither chose nor sees.
    if (FolderPart(name).empty()) name = folder_ + name;
    // Appending tries the file without emptying it: it keeps its content until the table is written.
    if (!File(name, writes_ ? File::Mode::Append : File::Mode::Read).IsOpen()) {
        return Accepted(writes_ ? "The file cannot created!" : "The file cannot open!");
    }
    path_ = name;
    return true;
}

}  // namespace kovra::app
