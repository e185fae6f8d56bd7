#pragma once

#include "formats/model.h"
#include "formats/view_settings.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// What the settings dialogs of the three modes share. OK stores the entries, but the dialog counts as accepted only
/// when one of them changes the picture.
class View3DDialog : public ui::FormDialog {
protected:
    View3DDialog(std::string_view caption, View3DSettings& settings, const Model& model, QWidget* parent);

    void AddItemBoxes(ui::Form group);
    void AddAngles(ui::Form group);
    /// The rows of the floors, the X frames and the Y frames.
    void AddIndexRanges(ui::Form& group, const std::array<std::string_view, 3>& labels, std::string_view joint);
    bool Commit() override;

    View3DSettings draft_;
    const Model& model_;

private:
    View3DSettings& settings_;
};

class CView3DSettingsDlg final : public View3DDialog {
public:
    CView3DSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent);
};

class CAnimation3DSettingsDlg final : public View3DDialog {
public:
    CAnimation3DSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent);
};

class CModeShapeSettingsDlg final : public View3DDialog {
public:
    CModeShapeSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent);
};

}  // namespace kovra::app
