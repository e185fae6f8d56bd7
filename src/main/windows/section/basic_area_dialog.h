#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "main/app/kovra_app.h"
#include "main/section/basic_area_draft.h"
#include "ui/form_dialog.h"

class QAbstractButton;

namespace kovra::app {

/// One basic area of a section: its shape, materials, sizes, bars, hoops and place. The captions and the enabling
/// of the fields follow the shape. OK writes nothing when nothing changed; Cancel asks when something did.
class CBasicAreaDlg final : public ui::FormDialog {
public:
    CBasicAreaDlg(CKovraApp& app, const Section& section, std::size_t area, QWidget* parent);

    /// After OK: the area to put in place, and the host of a hollow area.
    const AreaEdit& Edit() const { return edit_; }

    /// Cancel, Escape and the close box.
    void reject() override;

protected:
    ui::CommitResult Finish() override;

private:
    void AddMaterials(ui::Form& form);
    void AddSizes(ui::Form& form);
    void AddPlace(ui::Form& form);
    void AddBars(ui::Form& form);
    void AddHoops(ui::Form& form);
    /// A picker's button and its name field, whose check runs when it is left.
    void AddName(ui::Form& form, AreaName field, AreaControl button, AreaControl control, std::string_view name);
    /// A number whose label follows the shape.
    template <typename T>
    void AddNumber(ui::Form& form, AreaControl control, T& value, std::string_view name);
    /// A check box or radio button, whose caption and state follow the working kind.
    void AddToggle(ui::Form& form, QAbstractButton* button, AreaControl control, std::string_view name);
    void Pick(AreaName field);
    void LeaveName(AreaName field);
    /// Shows what a check found, and takes the edit that it accepted.
    ui::CommitResult End(AreaCheck check);

    CKovraApp& app_;
    BasicAreaDraft draft_;
    AreaEdit edit_;
    /// The field whose check put its message in the message line.
    std::optional<AreaName> messageOf_;
    /// The object names of the name fields.
    std::map<AreaName, QString> nameFields_;
};

}  // namespace kovra::app
