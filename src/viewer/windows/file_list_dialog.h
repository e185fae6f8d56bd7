#pragma once

#include "formats/graph_record.h"
#include "ui/form_dialog.h"
#include "viewer/windows/message_list_view.h"

namespace kovra::viewer {

/// A dialog of the viewer that names files and reports in a list.
class FileListDialog : public ui::FormDialog {
protected:
    FileListDialog(std::string_view caption, ui::Prompter& prompter, QWidget* parent,
                   QDialogButtonBox::StandardButtons buttons)
        : FormDialog(caption, parent, buttons), prompter_(prompter), list_(*new MessageListView(prompter)) {}

    /// A row with a button that chooses a file and a field for its name. `changed` runs after either.
    void AddFileRow(
        ui::Form& form, std::string_view button, ui::Binding<std::string> path, ui::FileChoice choice,
        std::function<void()> changed = [] {});
    /// The last row of the body.
    void AddList() { Body().Row().Widget(&list_, true); }

    ui::Prompter& prompter_;
    MessageListView& list_;
};

}  // namespace kovra::viewer
