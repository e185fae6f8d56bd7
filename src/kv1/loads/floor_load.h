#pragma once

#include <map>
#include <utility>

#include "kv1/loads/line_member.h"
#include "shared/geometry/structure_index.h"

namespace kovra::kv1 {

/// Hands floor loads to the members along the edges of their panels, or to the nodes where there is no member.
class FloorLoadDistributor {
public:
    /// The index must outlive the distributor.
    explicit FloorLoadDistributor(const StructureIndex& index);

    void DistributeFloorLoad(const LoadItem& item, UnitScale scale, LoadVector& vector) const;

private:
    /// In these two, the positions of the load run from 0 at the first node to 1 at the second.
    void AddAlongGridLine(SpanLoad load, int from, int to, LoadVector& vector) const;
    void AddOnSegment(const SpanLoad& load, int from, int to, LoadVector& vector) const;
    std::vector<int> NodesBetween(int from, int to) const;

    const StructureIndex& index_;
    const Model& model_;
    /// For two nodes in ascending order, the first beam, else column, else link that joins them and can take a load.
    std::map<std::pair<int, int>, std::pair<MemberKind, int>> members_;
};

}  // namespace kovra::kv1
