#pragma once

#include <string>

#include "main/elements/element_draft.h"
#include "main/hd/hd_choice.h"

namespace kovra::app {

/// A cable's values as its dialog shows them: the chain of nodes from node 1 through the mid nodes to node 2, the
/// stiffness HD and damping.
class CableDraft final : public ElementDraft<CableRecord> {
public:
    static constexpr std::string_view kNoMoreMidNodes = "No more mid nodes can be added!";

    CableDraft(CKovraApp& app, RecordOpening opening);

    /// Whether "Mid node" may add one more: refused with `kNoMoreMidNodes` when the chain is full.
    bool MayAddMidNode() const;
    /// Appends a node to the mid-node list.
    void AddMidNode(std::string_view node);

    std::string node1;
    std::string midNodes;  ///< names parted by commas
    std::string node2;
    HdChoice hd;
    float dampingRatio = 0;
    bool excluded = false;
    bool noInitialLoad = false;
    bool output = false;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(CableRecord& working, CableData& data) override;
    void Complete(CableRecord& working, CableData& data, bool kept) override;
    Flags<CableFlag> Options() const;
};

}  // namespace kovra::app
