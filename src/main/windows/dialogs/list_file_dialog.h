#pragma once

#include <optional>

#include "main/app/kovra_app.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// Names a text file to list or, when it is given the title of a table, a file to write that table into. A name
/// without a folder is in the project's folder (that of the last source data file chosen while there is none).
class CListFileDlg final : public ui::FormDialog {
public:
    /// On OK `path` names a file that could be opened.
    CListFileDlg(CKovraApp& app, std::string& path, std::optional<std::string_view> tableTitle, QWidget* parent);

private:
    bool Commit() override;

    std::string& path_;
    std::string entry_;
    std::string folder_;  ///< ends in a separator
    bool writes_;
};

}  // namespace kovra::app
