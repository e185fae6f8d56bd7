#pragma once

#include <QWidget>

#include "main/app/kovra_app.h"

namespace kovra::app {

/// The case control dialog of the analysis: of load combinations, a pushover under a load pattern or after a
/// mode, automatic loading, external loading, or else a dynamic (or pseudo-dynamic) analysis, in that order of
/// the analysis word's bits. Returns whether the user accepted it.
bool RunCaseControl(CKovraApp& app, QWidget* parent);

}  // namespace kovra::app
