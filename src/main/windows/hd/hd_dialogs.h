#pragma once

#include "formats/hd/shear_spring_record.h"
#include "main/app/kovra_app.h"

class QWidget;

// The dialogs that edit one HD record of the user in the caller's copy: the U-type, the S-type and the
// strain-dependent S-type dialog.

namespace kovra::app {

/// Opens the dialog of the record's kind. True when it ended with OK: the record has then been rewritten in place,
/// its length included. A record of another kind opens nothing.
bool EditHdRecord(CKovraApp& app, HdRecordBuffer& record, QWidget* parent);

bool EditUTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent);
bool EditSTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent);
bool EditStrainSTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent);

}  // namespace kovra::app
