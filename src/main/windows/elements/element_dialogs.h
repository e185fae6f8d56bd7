#pragma once

#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"

class QWidget;

// The dialogs that edit the elements, each opened on one record of its kind. Each returns whether the model took the
// data.

namespace kovra::app {

bool EditBeam(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditColumn(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditIsolator(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditSpring(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditCable(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditToggle(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditDamper(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditWall(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditShearElement(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditLink(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditPanel(CKovraApp& app, RecordOpening opening, QWidget* parent);

}  // namespace kovra::app
