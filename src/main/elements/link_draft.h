#pragma once

#include <array>
#include <string>

#include "main/elements/element_draft.h"
#include "main/model/item_lists.h"

namespace kovra::app {

/// A link's values as its dialog shows them: end nodes, the axial HD from a list or a section, zones, offsets.
class LinkDraft final : public ElementDraft<LinkRecord> {
public:
    LinkDraft(CKovraApp& app, RecordOpening opening);

    /// The U-type HDs of the axial component, "No selection" first.
    const std::vector<std::string>& HdEntries() const { return hdList_.entries; }
    /// The chosen entry; -1 for none.
    int HdChoice() const { return hdChoice_; }
    void ChooseHd(int entry);

    /// The boxes, each by its bit.
    Flags<LinkFlag> options{};
    std::array<std::string, 2> nodes;
    std::string section;
    std::array<Float3, 2> offsets{};
    std::array<float, 2> rigidZone{};
    float dampingRatio = 0;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(LinkRecord& working, LinkData& data) override;
    void Complete(LinkRecord& working, LinkData& data, bool kept) override;
    void Load();
    /// The stored HD, while the list is not touched. One that KV1 built from the section has no line of its own and
    /// belongs to the section: it stays only with the link edited and its section unchanged, and a new link takes
    /// none from the link it was opened on.
    std::int32_t KeptHd(std::int32_t sectionRef) const;

    ComboList hdList_;
    int hdChoice_ = -1;
    /// The stored HD, kept while the list is not touched: the list may not show it.
    std::int32_t storedHd_ = kNoHd;
    bool hdChosen_ = false;
};

}  // namespace kovra::app
