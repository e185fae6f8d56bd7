#pragma once

#include "kv2/elements/bending/frame_group.h"
#include "kv2/elements/column/column.h"

namespace kovra::kv2 {

class ColumnGroup final : public FrameGroup<Column, ColumnRecord> {
public:
    explicit ColumnGroup(const ElementContext& context);

    void UpdateDriftExtremes(StoryDriftExtremes& drifts) const override;
    /// A column has failed when its sections or its ring have, or when a shear force has reached its yield force.
    bool CheckFailure() const override;
};

}  // namespace kovra::kv2
