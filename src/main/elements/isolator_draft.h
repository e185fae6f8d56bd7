#pragma once

#include <string>

#include "main/elements/element_draft.h"
#include "main/hd/hd_choice.h"

namespace kovra::app {

/// An isolator's values as its dialog shows them: a top node and a base node, its axial and lateral HDs, damping,
/// the rubber thickness and the rigid zones.
class IsolatorDraft final : public ElementDraft<IsolatorRecord> {
public:
    IsolatorDraft(CKovraApp& app, RecordOpening opening);

    bool HasBase() const;

    std::string topNode;
    std::string baseNode;
    HdChoice axialHd;
    HdChoice lateralHd;
    float axialDamping = 0;
    float lateralDamping = 0;
    bool inCoefficient = false;
    float thickness = 0;
    float rt = 0;
    float rb = 0;

    bool excluded = false;
    bool noInitialLoad = false;
    bool noStory = false;
    bool damper = false;
    bool ignoreRigidZone = false;
    bool outputElement = false;
    bool outputSprings = false;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(IsolatorRecord& working, ElementDataOf<IsolatorRecord>& data) override;
    void Complete(IsolatorRecord& working, ElementDataOf<IsolatorRecord>& data, bool kept) override;
    Flags<IsolatorFlag> Options() const;

    bool faultFindings_ = false;
};

}  // namespace kovra::app
