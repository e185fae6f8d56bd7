#pragma once

#include <cstdint>
#include <string_view>

#include "formats/app_settings.h"
#include "formats/model.h"
#include "platform/messages.h"

namespace kovra::app {

/// The units of a generated model, whatever those of its parameters are.
inline constexpr UnitPair kFrameModelUnits = kKilonewtonMetre;

/// What the user is told unless `IsFramePossible`.
inline constexpr std::string_view kImpossibleFrameText = "Data not OK to generate node locations!";

/// What keeps the frame from being built, in the words of the generator's fields: a story, a frame in each
/// direction, and no span or height of zero are needed. Empty when nothing does.
std::string_view WhyFrameImpossible(const GeneratorParams& params);
bool IsFramePossible(const GeneratorParams& params);

/// The least memory that the model takes, in bytes.
std::uint64_t EstimateFrameModelBytes(const GeneratorParams& params);

/// Replaces the model by a regular reinforced-concrete frame with sections, hysteresis data, the columns' gravity
/// forces and a dynamic analysis. `table` is in `kFrameModelUnits`; if it lacks the default materials, the frame has
/// no members. One that is too large gives way to the default size.
/// False when the model cannot be used; the messages say why.
[[nodiscard]] bool BuildFrameModel(const GeneratorParams& params, const MT_table& table, Model& model,
                                   const MessageSink& messages);

}  // namespace kovra::app
