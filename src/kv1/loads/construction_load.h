#pragma once

#include "kv1/loads/load_paths.h"
#include "kv1/loads/load_vector.h"
#include "kv1/report/message_log.h"

namespace kovra::kv1 {

/// Applies vertical loads as if the building were erected floor by floor, each level made good as it goes up: the load
/// on a node that stands on the ground through upright members becomes their fixed-end force, and does not shorten
/// them.
class ConstructionLoad {
public:
    /// Finds the supported nodes, and warns of the members and nodes that are left out. The model must outlive this.
    ConstructionLoad(const Model& model, MessageLog& log);

    void TakeDownConstructionLoad(LoadVector& vector) const;

private:
    void MarkSupportedNodes();
    void WarnOfUnsupported(MessageLog& log) const;
    bool StandsOnSupported(const Carrier& carrier) const;

    const Model& model_;
    LoadPaths paths_;
    std::vector<bool> supported_;
};

}  // namespace kovra::kv1
