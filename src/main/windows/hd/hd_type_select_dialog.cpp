/*
 * Offers the entries of kHdTypeButtons as radio buttons on a draft, which reaches the caller's
 * head on commit.
 */
#include "main/windows/hd/hd_type_select_dialog.h"

namespace kovra::app {

CHdTypeSelectDlg::CHdTypeSelectDlg(HdRecord& head, QWidget* parent)
    : FormDialog(kHdTypeSelectCaption, parent, QDialogButtonBox::Ok), head_(head), draft_(head) {
    setObjectName("hd type");
    ui::Form uniaxial = Body().Row().Group("U-type HD deformation component");
    ui::Form shear = Body().Row().Group("S-type HD");
    for (int i = 0; i < static_cast<int>(kHdTypeButtons.size()); ++i) {
        // The table must keep U-type buttons before kFirstShearSpringButton; the index i is also
        // the value that draft_.choice takes.
        ui::Form& group = i < kFirstShearSpringButton ? uniaxial : shear;
        group.Row().Radio(kHdTypeButtons[static_cast<std::size_t>(i)].text, ui::Option(draft_.choice, i));
    }
}

bool CHdTypeSelectDlg::Commit() {
    draft_.Commit(head_);
    return true;
}

bool ChooseHdKind(HdRecord& head, QWidget* parent) {
    return CHdTypeSelectDlg(head, parent).Run();
}

}  // namespace kovra::app
