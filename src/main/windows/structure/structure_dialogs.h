#pragma once

#include <cstdint>

#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"

class QWidget;

// The dialogs that edit the structure, each opened on one record of its kind. Each returns whether the model took
// the data.

namespace kovra::app {

bool EditNode(CKovraApp& app, RecordOpening opening, QWidget* parent);
/// A floor is edited, or added at the end with `source` as its template.
bool EditFloor(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditFrame(CKovraApp& app, RecordOpening opening, QWidget* parent);
/// The index counts among the supernodes.
bool EditSupernode(CKovraApp& app, RecordOpening opening, QWidget* parent);
bool EditCoordSystem(CKovraApp& app, RecordOpening opening, QWidget* parent);
/// The default DOFs of new structural nodes (`supernodes` false) or supernodes, applied to some of them as well;
/// `current` is the node (or supernode) selected at first.
bool EditDefaultDofs(CKovraApp& app, bool supernodes, std::int32_t current, QWidget* parent);

}  // namespace kovra::app
