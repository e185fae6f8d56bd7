#pragma once

#include "formats/data_kinds.h"
#include "main/app/kovra_app.h"

// What the commands that show results see to before their windows open: the output options that the window needs,
// and the runs that make its results.

namespace kovra::app {

/// The 3D view needs a model with a size. Otherwise, the message for the view in one of `View3DFlag::Modes`.
std::optional<std::string> View3DRefusal(const ModelHeader& header, View3DFlag mode);
/// The displacements of all nodes, calculated.
bool PrepareDeformation(CKovraApp& app);
/// The mode shapes, calculated.
bool PrepareModeShapes(CKovraApp& app);
/// The results of the report, calculated.
bool PrepareResultText(CKovraApp& app);
/// The motion of structural nodes (`DataKind::Node`) or supernodes, calculated.
bool PrepareNodeGraph(CKovraApp& app, DataKind kind);
/// Results that match the indices of the items of the kinds that a window shows: once an edit has moved items of
/// them, the model is prepared and calculated again.
bool PrepareMovedItems(CKovraApp& app, DataKindBits shown);

}  // namespace kovra::app
