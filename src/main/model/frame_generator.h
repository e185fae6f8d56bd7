#pragma once

#include "formats/app_settings.h"
#include "formats/model.h"
#include "platform/messages.h"

namespace kovra::app {

/// Builds a regular reinforced-concrete frame, with sections, hysteresis data and gravity load, in an empty model.
/// `table` is in the units of `params`. False when the model cannot be used; the messages say why.
[[nodiscard]] bool BuildFrameModel(const GeneratorParams& params, const MT_table& table, Model& model,
                                   const MessageSink& messages);

}  // namespace kovra::app
