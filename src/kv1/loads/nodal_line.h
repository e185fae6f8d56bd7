#pragma once

#include <array>
#include <optional>
#include <string>

#include "kv1/loads/block_builder.h"
#include "kv1/loads/load_line.h"
#include "kv1/loads/load_terms.h"

namespace kovra::kv1 {

/// The loads of one node or supernode line, and which of them its nodes have refused.
class NodalLine {
public:
    /// A load pattern holds forces only, and none at a support.
    enum class Use { LoadCase, LoadPattern };

    NodalLine(const LoadLine& line, Use use);

    bool HasValues() const { return force_ || displacement_ || eccentric_ || !spread_.entries.empty(); }
    bool HasMalformedGroup() const { return !spread_.malformed.empty(); }

    /// Gives a node the components that it can take.
    void AddTo(BlockBuilder& block, const NodeRecord& node, int index);

    /// ", Px, Dz" and the like; empty when every node took everything.
    std::string RefusedComponents() const;

private:
    void SplitOffEccentricForces(std::string_view text);
    void AddEccentric(BlockBuilder& block, DofSet loadable, int index);

    Use use_;
    std::optional<LoadEntry> force_, displacement_, eccentric_;
    LoadTerms spread_;
    DofSet refusedForces_, refusedDisplacements_, refusedEccentric_;
    bool spreadRefused_ = false;
};

}  // namespace kovra::kv1
