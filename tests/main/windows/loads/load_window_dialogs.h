#pragma once

#include <functional>
#include <string>

#include "formats/load_blocks.h"
#include "main/windows/loads/static_load_window.h"
#include "windows_support/edit_each_field.h"

namespace kovra::test {

/// A dialog that the static load window opens on the block of `slot`, by `open`.
DialogToEdit DialogOfWindow(std::string title, LoadCaseSlot slot, std::function<void(app::CStaticLoadWnd&)> open);

}  // namespace kovra::test
