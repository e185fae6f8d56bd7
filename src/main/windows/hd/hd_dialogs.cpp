/*
 * Picks the dialog by the record's kind, with strain-dependent shear springs going to a dialog of
 * their own, and passes its result back.
 */
#include "main/windows/hd/hd_dialogs.h"

namespace kovra::app {

bool EditHdRecord(CKovraApp& app, HdRecordBuffer& record, QWidget* parent) {
    switch (record.Kind()) {
        case HdKind::Uniaxial: return EditUTypeHd(app, record, parent);
        case HdKind::ShearSprings:
            return record.IsStrainDependent() ? EditStrainSTypeHd(app, record, parent)
                                              : EditSTypeHd(app, record, parent);
        default: return false;
    }
}

}  // namespace kovra::app
