#pragma once

#include <array>
#include <string>
#include <vector>

#include "main/elements/element_draft.h"
#include "main/model/item_lists.h"

namespace kovra::app {

/// A joint panel's values as its dialog shows them: its node, coordinate system, shear HDs or section, size, offset.
class PanelDraft final : public ElementDraft<PanelRecord> {
public:
    PanelDraft(CKovraApp& app, RecordOpening opening);

    /// The structural nodes without another panel, or "Unavailable" alone.
    const std::vector<std::string>& NodeEntries() const { return nodeEntries_; }
    int NodeChoice() const { return nodeChoice_; }
    void ChooseNode(int entry);
    /// Whether the coordinate-system list can be used: the model has local systems.
    bool HasLocalSystems() const { return model().coordSystems.size() > 1; }
    const std::vector<std::string>& SystemEntries() const { return systems_.entries; }
    int SystemChoice() const { return systemChoice_; }
    void ChooseSystem(int entry);
    /// "No selection" first, by plane.
    const std::vector<std::string>& HdEntries(int plane) const { return hdLists_[plane].entries; }
    int HdChoice(int plane) const { return hdChoices_[plane]; }
    void ChooseHd(int plane, int entry);
    /// The plane boxes follow the section field.
    bool PlanesEnabled() const;

    Flags<PanelFlag> options{};  ///< the boxes, each by its bit
    std::string section;
    std::array<bool, 2> sectionPlanes{true, true};
    Float3 size{};
    Float3 offset{};
    float dampingRatio = 0;

private:
    std::uint64_t OptionWords() const override { return options.ToWord(); }
    std::optional<ui::Findings> Build(PanelRecord& working, NoElementData& data) override;
    void Complete(PanelRecord& working, NoElementData& data, bool kept) override;
    bool Store(PanelRecord& working, const NoElementData& data) override;
    void Load();

    std::vector<std::int32_t> nodes_;  ///< by entry
    std::vector<std::string> nodeEntries_;
    int nodeChoice_ = -1;
    ComboList systems_;
    int systemChoice_ = 0;
    std::array<ComboList, 2> hdLists_;
    std::array<int, 2> hdChoices_{-1, -1};
    /// The stored HDs, kept while their list is not touched: it may not show them.
    std::array<std::int32_t, 2> storedHds_{kNoHd, kNoHd};
    std::array<bool, 2> hdChosen_{};
};

}  // namespace kovra::app
