#pragma once

#include "formats/app_settings.h"
#include "ui/form_dialog.h"
#include "ui/prompter.h"

namespace kovra::app {

/// The converted file of a design program, and how its building is to be modelled. On OK the file has the head of
/// its format, and `settings` hold the choices.
class CImportDlg final : public ui::FormDialog {
public:
    CImportDlg(ImportSettings& settings, ui::Prompter& prompter, QWidget* parent);

private:
    void AddOptions();
    bool Commit() override;

    ImportSettings& settings_;
    ImportSettings draft_;
    std::string fileName_;
    int format_;
};

}  // namespace kovra::app
