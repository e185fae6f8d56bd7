#pragma once

#include "kv1/dofs/node_dofs.h"
#include "kv1/source_fixture.h"
#include "kv1/structure/coord_system_reader.h"
#include "kv1/structure/grid_reader.h"
#include "kv1/structure/node_reader.h"
#include "kv1/structure/supernodes.h"
#include "shared/geometry/name_lists.h"

namespace kovra::kv1::test {

/// A run that has read the structure sections of a source text, up to the node DOFs or to the first failure.
struct StructureFixture : SourceFixture {
    explicit StructureFixture(std::string text, Flags<AnalysisFlag> analysis = AnalysisFlag::Deform3D,
                              UnitPair units = {})
        : SourceFixture(std::move(text)) {
        header.analysisWord = analysis;
        header.SetUnits(units);
        header.frameCount = CountFrames(context);
        index.SetNameSystem(UsesNodeNames(context));
        ReadCoordSystems(context);
        ReadFloors(context);
        ReadFrames(context);
        if ((result = ReadNodes(context)) != Kv1Message::None) return;
        ReadSupernodes(context);
        if ((result = ReadNodeDofs(context)) != Kv1Message::None) return;
        AssignSupernodeFloors(context);
    }

    /// The node or supernode that a source line would mean by the text.
    int IndexOf(std::string_view name) const { return SelectNodesAndSupernodes(index, name).nodes.at(0); }
    NodeRecord& Node(std::string_view name) { return model.nodes[IndexOf(name)]; }

    /// The numbers of `Messages()`.
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (Kv1Message message : Messages()) numbers.push_back(static_cast<int>(message));
        return numbers;
    }

    Kv1Message result = Kv1Message::None;
};

}  // namespace kovra::kv1::test
