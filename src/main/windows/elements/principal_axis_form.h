#pragma once

#include <functional>

#include "main/elements/beam_draft.h"
#include "ui/form.h"

namespace kovra::app {

/// The "Principal axis " group of the beam and column dialogs: three boxes that exclude one another, the vector and
/// the angle. `marked` runs at every change.
void AddPrincipalAxisGroup(ui::Form& page, PrincipalAxisEntry& entry, const std::function<void()>& marked);

}  // namespace kovra::app
