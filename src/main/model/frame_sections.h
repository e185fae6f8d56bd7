#pragma once

#include <cstdint>
#include <optional>

#include "formats/model.h"
#include "platform/messages.h"

// The member sections of a generated frame, and the hysteresis data that are built from them.

namespace kovra::app {

/// Indices into the material table.
struct FrameMaterials {
    std::uint16_t concrete, mildSteel, beamSteel, columnSteel;
    std::uint16_t thinBar, beamBar, columnBar;
};

/// Nothing when the table lacks one of the default table's materials or bars that the frame is made of.
std::optional<FrameMaterials> FindFrameMaterials(const MT_table& table);

/// What a member refers to.
struct MemberDesign {
    std::int32_t section{};
    std::int32_t hd{};
};

struct FrameDesigns {
    MemberDesign innerBeam, outerBeam, innerColumn, outerColumn;
};

/// Gives a model its four sections and their HDs. Nothing when an analysis fails, which the messages tell.
std::optional<FrameDesigns> DesignFrameMembers(Model& model, const MT_table& table, const FrameMaterials& materials,
                                               float storyHeight, const MessageSink& messages);

}  // namespace kovra::app
