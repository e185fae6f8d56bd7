#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "main/app/kovra_app.h"
#include "main/section/stiffness_hd.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// Checks the name of a component's HD: its fault, or none.
using StiffnessHdCheck = std::function<std::optional<std::string>(StiffnessComponent)>;

/// A row for each stiffness component of a section: a button that lists the HD that suit the component, and the
/// HD's name, whose check shows in the message line as it is typed. `more` may add fields to each row.
void AddStiffnessHdRows(ui::FormDialog& dialog, CKovraApp& app, ui::Form& group, std::array<std::string, 4>& names,
                        const std::array<std::string_view, 4>& buttons, StiffnessHdCheck check,
                        const std::function<void(ui::Form& row, StiffnessComponent)>& more = {});

}  // namespace kovra::app
