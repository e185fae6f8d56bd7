/*
 * Offers a joint panel's node, coordinate system, section and HDs for choice and turns the choices
 * back into a record on OK. The constructor lists the nodes free for this panel and keeps their
 * indices in step with the entries shown, so that Build can go from a chosen entry to a node.
 * Build derives the shear flags of both planes and the findings, and Complete writes damping, size
 * and offset. Store wraps the shared storing so that the node flags follow the panel.
 */
#include "main/elements/panel_draft.h"

#include <cmath>

#include "main/model/node_geometry.h"
#include "shared/geometry/joint_panels.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum PanelFlag;

// The flags that the boxes carry. The shear planes, OffsetGiven and Faulty are worked out from the
// other fields by Build and Complete.
constexpr Flags<PanelFlag> kOptionBits{SwitchedOff, Output, NoSelfWeight};
constexpr std::uint32_t kPanelHds = 384;
constexpr std::string_view kUnavailable = "Unavailable";

bool HasHd(const PanelRecord& panel) {
    return panel.shear[kPlaneX].hd != kNoHd || panel.shear[kPlaneY].hd != kNoHd;
}

}  // namespace

PanelDraft::PanelDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) Load();
    // The nodes that carry no other panel; the edited panel's own node among them.
    const std::optional<std::int32_t> itself = Itself();
    std::vector<bool> taken(model().nodes.size());
    for (std::int32_t k = 0; k < std::ssize(model().panels); ++k) {
        const std::int32_t node = model().panels[k].node;
        // For a new panel `itself` is empty and differs from every k, so each existing panel
        // blocks its node. The range test skips a panel whose node index lies outside the table.
        if (k != itself && node >= 0 && node < std::ssize(taken)) taken[node] = true;
    }
    for (std::int32_t node = 0; node < std::ssize(model().nodes); ++node) {
        if (taken[node]) continue;
        // The position is taken before the node is appended, so it is the index that the node is
        // about to get. With nodes 0 to 3, another panel on node 1 and the edited one on node 2,
        // the list is 0, 2, 3 and the choice is 1.
        if (itself && node == source_.node) nodeChoice_ = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
        nodeEntries_.push_back(NodeText(node));
    }
    // Only the texts get this entry; nodes_ stays empty, so Build finds no node chosen whatever
    // the index.
    if (nodeEntries_.empty()) nodeEntries_.emplace_back(kUnavailable);

    systems_ = HasLocalSystems() ? FillCoordSystemCombo(model(), source_.coordSystem) : ComboList{{"Global"}, 0};
    systemChoice_ = systems_.selected ? static_cast<int>(*systems_.selected) : 0;
    for (int plane : kBothPlanes) {
        hdLists_[plane] = FillHdCombo(model(), kPanelHds, storedHds_[plane], true);
        hdChoices_[plane] = hdLists_[plane].selected ? static_cast<int>(*hdLists_[plane].selected) : 0;
    }
    if (HasSource() && !HasHd(source_) && source_.section == 0) {
        message = "At least one HD or section name is required!";
    }
    TakeSnapshot();
}

void PanelDraft::Load() {
    const PanelRecord& panel = source_;
    section = SectionText(panel.section);
    // The plane boxes are read only with a section; without one the HDs alone decide which planes
    // shear.
    if (panel.section != 0) {
        for (int plane : kBothPlanes) sectionPlanes[plane] = panel.flags.Has(PanelShearFlag(plane));
    }
    options = panel.flags & kOptionBits;
    dampingRatio = panel.dampingRatio;
    size = panel.size;
    if (panel.flags.Has(OffsetGiven)) offset = panel.offset;
    for (int plane : kBothPlanes) storedHds_[plane] = panel.shear[plane].hd;
}

void PanelDraft::ChooseNode(int entry) {
    nodeChoice_ = entry;
    changed = true;
}

void PanelDraft::ChooseSystem(int entry) {
    systemChoice_ = entry;
    changed = true;
}

// Choices count per plane: picking an HD for one plane leaves the stored HD of the other in force.
void PanelDraft::ChooseHd(int plane, int entry) {
    hdChoices_[plane] = entry;
    hdChosen_[plane] = true;
    changed = true;
}

bool PanelDraft::PlanesEnabled() const {
    return !Trim(section).empty();
}

std::optional<ui::Findings> PanelDraft::Build(PanelRecord& panel, NoElementData& /*data*/) {
    panel.flags = options & kOptionBits;

    const bool nodeChosen = nodeChoice_ >= 0 && nodeChoice_ < std::ssize(nodes_);
    if (nodeChosen) panel.node = nodes_[nodeChoice_];

    // "No selection" and "Unavailable" choose no HD.
    bool invalidHd = false;
    for (int plane : kBothPlanes) {
        // An untouched list hands on the stored HD directly, without looking at the entry
        // selected.
        if (!hdChosen_[plane]) {
            panel.shear[plane].hd = storedHds_[plane];
            continue;
        }
        const std::vector<std::string>& entries = hdLists_[plane].entries;
        const int entry = hdChoices_[plane];
        if (entry <= 0 || entry >= std::ssize(entries) || entries[entry] == kUnavailable) continue;
        const std::string_view hdName = std::string_view(entries[entry]).substr(0, entries[entry].find(' '));
        panel.shear[plane].hd = HdOf(hdName);
        invalidHd |= panel.shear[plane].hd == kNoHd;
    }

    const bool sectionGiven = PlanesEnabled();
    // An unknown name gives 0, and the steps below then treat the panel as having no section,
    // besides reporting the name.
    panel.section = sectionGiven ? SectionOf(section) : 0;
    const bool unknownSection = sectionGiven && panel.section == 0;

    for (int plane : kBothPlanes) {
        // Without a section a plane shears when it has an HD. With a section its box decides: a
        // plane whose box is off does not shear even if it has an HD, and one whose box is on
        // needs none.
        bool shears = panel.shear[plane].hd != kNoHd || panel.section != 0;
        if (panel.section != 0 && !sectionPlanes[plane]) shears = false;
        panel.flags.Set(PanelShearFlag(plane), shears);
    }
    // The two faults exclude each other, since one needs a section and the other its absence.
    // Faulty is set ahead of the question to the user, and Complete leaves it in place.
    const bool noPlane = panel.section != 0 && !panel.flags.HasAny(Shear);
    const bool noHd = !HasHd(panel) && panel.section == 0;
    if (noPlane || noHd) panel.flags.Set(Faulty);

    if (HasLocalSystems() && systemChoice_ >= 0) panel.coordSystem = static_cast<std::uint16_t>(systemChoice_);
    // Only exact zeros count. A negative size passes this test because Complete stores its
    // absolute value, so -0.6 becomes 0.6.
    const bool zeroSize = size[0] == 0 || size[1] == 0 || size[2] == 0;
    // KV1 drops an offset that puts the node outside its panel.
    const bool offsetOutside = !OffsetInsidePanel(size, offset, model().header.LengthTolerance());

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (!nodeChosen) findings.Add("\nnode required!");
    if (noHd) findings.Add("\nat least one HD required!", false);
    if (noPlane) findings.Add("\nshear in x-z or y-z required!", false);
    if (invalidHd) findings.Add("\ninvalid/undefined HD!", false);
    if (zeroSize) findings.Add("\nzero size!");
    if (offsetOutside) findings.Add("\npanel offset too much!");
    if (unknownSection) findings.Add("\ninvalid/undefined section name!", false);
    return findings;
}

void PanelDraft::Complete(PanelRecord& panel, NoElementData& /*data*/, bool /*kept*/) {
    panel.dampingRatio = dampingRatio;
    for (int axis = 0; axis < 3; ++axis) panel.size[axis] = std::abs(size[axis]);
    // Build cleared OffsetGiven with the other flags, so a zero offset is stored as none, which
    // Load reads back as zero.
    if (offset != Float3{}) {
        panel.flags.Set(OffsetGiven);
        panel.offset = offset;
    }
}

// UpdatePanelNodeFlags gets the panel by its index, so the order matters: the call with false must
// run while the old record is still there, the call with true once the new one is. For a panel
// moved from node 4 to node 7, the first call concerns 4 and the second 7. A new panel has no old
// node, so it gets only the second call.
bool PanelDraft::Store(PanelRecord& panel, const NoElementData& data) {
    Model& edited = app_.store.model;
    // The panel's node, old and new, has the shear-panel DOFs of the panel alone.
    if (opening_.mode == RecordOpening::Mode::Edit) UpdatePanelNodeFlags(edited, opening_.index, false);
    if (!ElementDraft::Store(panel, data)) return false;
    UpdatePanelNodeFlags(edited, opening_.index, true);
    return true;
}

}  // namespace kovra::app
