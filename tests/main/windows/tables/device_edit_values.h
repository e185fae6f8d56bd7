#pragma once

#include "windows_support/edit_each_field.h"

// The values and partners of the fields of the wall, shear element, panel, link, cable, spring, isolator, damper and
// toggle dialogs, for the edits of each field: what each field takes by its dialog's rules, where the generator's own
// guesses (the numbers near the shown one, names of the shown one's form) give none that the dialog can take.

namespace kovra::test {

/// Gives the dialog of `dialog.title` its values and partners when it is one of these kinds; `model` is the model
/// that it is opened on, as it stands when a value is asked for. A spring or damper turned to act in a rotation needs
/// an HD of a rotation, a member's section field a section, and its end a node that keeps it sound: a model without
/// them leaves those fields no value, and the dialog refuses every one, rightly.
void AddDeviceFieldRules(DialogToEdit& dialog, ModelCopy& model);

}  // namespace kovra::test
