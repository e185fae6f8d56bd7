#pragma once

#include "main/app/kovra_app.h"
#include "main/control/general_control.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The general analysis control data on three pages. On OK they go into the model.
class CGeneralControlDlg final : public ui::FormDialog {
public:
    CGeneralControlDlg(CKovraApp& app, QWidget* parent);
    ~CGeneralControlDlg() override;

private:
    enum class UnitKind { Length, Force, Moment, Acceleration };

    /// The unit of a value of this kind in the model.
    std::string ModelUnit(UnitKind kind) const;
    void AddGeneralPage(ui::Form form);
    void AddOutputPage(ui::Form form);
    void AddIterationPage(ui::Form form);
    void ShowPage(int page);
    bool Commit() override;

    CKovraApp& app_;
    GeneralControl draft_;
    int page_ = 0;
};

}  // namespace kovra::app
