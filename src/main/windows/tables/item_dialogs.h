#pragma once

#include <cstdint>

#include "formats/data_kinds.h"
#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"

class QWidget;

namespace kovra::app {

/// A dialog that edits, inserts or adds one record of its kind, and returns whether the model took the data.
using ItemDialog = bool (*)(CKovraApp& app, RecordOpening opening, QWidget* parent);
/// The dialog of a kind's records; null for a kind that has none here. A dialog plugs in by its kind here alone.
ItemDialog ItemDialogOf(DataKind kind);

/// The default DOF dialog of the node tables: `supernodes` or structural nodes, `current` selected at first.
using DefaultDofDialog = bool (*)(CKovraApp& app, bool supernodes, std::int32_t current, QWidget* parent);
DefaultDofDialog DefaultDofDialogOf();

}  // namespace kovra::app
