#pragma once

#include <optional>
#include <string>

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Reads the input files, the time integration and the damping from the control data section or from an event
/// section. The files that a static event names decide its kind of analysis.
void ReadEventData(const StageContext& context, SectionOffset offset);

/// What an event section names: each input file as written, and its factor where its line gives one.
struct SectionInputs {
    InputFileArray<std::string> names{};
    InputFileArray<std::optional<float>> factors{};
};

/// The input files of a section as `ReadEventData` would take them, the first line that names a kind winning, without
/// looking for them.
SectionInputs ReadSectionInputs(const StageContext& context, SectionOffset offset);

/// `ReadEventData` for the control data and, where the project has just one event and the analysis uses it, for that
/// event. A project whose kind of analysis takes no events stops being a multi-event project.
void ReadEvents(const StageContext& context);

}  // namespace kovra::kv1
