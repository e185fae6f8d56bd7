/*
 * Hands the model's beams and their force records to `FrameGroup`, adding no behaviour of its own.
 */
#pragma once

#include "kv2/elements/beam/beam.h"
#include "kv2/elements/bending/frame_group.h"

namespace kovra::kv2 {

class BeamGroup final : public FrameGroup<Beam, BeamRecord> {
public:
    explicit BeamGroup(const ElementContext& context)
        : FrameGroup(context, context.model.beams, context.memberForces.beams) {}
};

}  // namespace kovra::kv2
