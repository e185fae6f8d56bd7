/*
 * Fills the link dialog's values from a stored link and, on OK, builds the new record from them
 * with its findings. A link gets its stiffness from a section or from an axial HD, and Build
 * reports when it has neither. Until ChooseHd is called the stored HD decides, whatever entry the
 * list shows; afterwards the chosen entry does. The damping ratio is checked in Build but written
 * only in Complete.
 */
#include "main/elements/link_draft.h"

#include <cmath>

#include "shared/geometry/joint_panels.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/sizes.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum LinkFlag;

// The flags that the boxes carry. EndOffsets is not among them, since Build derives it from the
// offsets themselves.
constexpr Flags<LinkFlag> kOptionBits{SwitchedOff, NoInitialLoad, NoStory, NoSelfWeight, ActsAsDamper, Output};
constexpr std::uint32_t kAxialList = 32;

}  // namespace

LinkDraft::LinkDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    // Has to come before the list is filled, which takes storedHd_ as the HD to select.
    if (HasSource()) Load();
    hdList_ = FillHdCombo(model(), kAxialList, storedHd_, true);
    hdChoice_ = hdList_.selected ? static_cast<int>(*hdList_.selected) : -1;
    TakeSnapshot();
}

void LinkDraft::Load() {
    const LinkRecord& link = source_;
    options = link.flags & kOptionBits;
    for (int end : kBothEnds) nodes[end] = NodeText(link.nodes[end]);
    section = SectionText(link.section);
    dampingRatio = link.dampingRatio;
    rigidZone = link.rigidZones;
    if (link.flags.Has(EndOffsets)) offsets = sourceData_.endOffsets.offsets;
    storedHd_ = link.axial.hd;
}

std::int32_t LinkDraft::KeptHd(std::int32_t sectionRef) const {
    // The test for kNoHd comes first, so the table is never asked for a missing HD. For an HD that
    // is not user-defined, an edited link going from section 4 to section 5 gets kNoHd here, and
    // Build then relies on the new section alone.
    if (storedHd_ == kNoHd || model().hdTable.At(storedHd_).IsUserDefined()) return storedHd_;
    return Itself() && sectionRef != 0 && sectionRef == source_.section ? storedHd_ : kNoHd;
}

// Picking an entry ends the hold of the stored HD for good, even if the same entry is picked. The
// list is no part of the option words, so `changed` has to be set here.
void LinkDraft::ChooseHd(int entry) {
    hdChoice_ = entry;
    hdChosen_ = true;
    changed = true;
}

std::uint64_t LinkDraft::OptionWords() const {
    return (options & kOptionBits).ToWord();
}

std::optional<ui::Findings> LinkDraft::Build(LinkRecord& link, LinkData& data) {
    link.flags = options & kOptionBits;

    const bool sectionGiven = !Trim(section).empty();
    // An unknown name yields 0 like an empty field. With no HD chosen either, both the unknown
    // section and the missing stiffness are reported.
    link.section = sectionGiven ? SectionOf(section) : 0;
    const bool unknownSection = sectionGiven && link.section == 0;

    const std::optional<std::int32_t> node1 = NodeOf(nodes[kEnd1]);
    const std::optional<std::int32_t> node2 = NodeOf(nodes[kEnd2]);

    // The HD: "No selection" and "Unavailable" choose none.
    bool noStiffness = false;
    bool invalidHd = false;
    std::int32_t hd = kNoHd;
    bool chosen = false;
    if (!hdChosen_) {
        hd = KeptHd(link.section);
        chosen = hd != kNoHd;
    } else if (hdChoice_ > 0 && hdChoice_ < std::ssize(hdList_.entries)) {
        const std::string& entry = hdList_.entries[hdChoice_];
        chosen = true;
        // The HD's name is the entry's text up to the first blank; without a blank, the whole
        // entry is taken.
        hd = HdOf(std::string_view(entry).substr(0, entry.find(' ')));
    }
    // Nothing chosen is acceptable as long as a section is known, while a chosen HD must exist and
    // fit the axial use even when a section is given. HdFits is reached only with an HD that
    // exists.
    if (!chosen) {
        noStiffness = link.section == 0;
    } else if (hd == kNoHd || !HdFits(hd, HdComponent::Axial)) {
        invalidHd = true;
    } else {
        link.axial.hd = hd;
    }

    LinkProblems problems;
    UnnamedFindings unnamed;
    if (node1 && node2) {
        link.nodes = {*node1, *node2};
        link.rigidZones = rigidZone;
        // The flags were assigned afresh from the boxes, so offsets set back to zero leave
        // EndOffsets clear.
        if (offsets[kEnd1] != Float3{} || offsets[kEnd2] != Float3{}) {
            link.flags.Set(EndOffsets);
            data.endOffsets.offsets = offsets;
        }
        // A panel at either end gives the zones, as KV1 gives them.
        SetPanelZones(model(), link, data);
        // Comes after the nodes, zones and offsets are in place, because it judges the record and
        // data as they now stand, panel zones included.
        problems = LinkGeometry(model(), link, data);
        unnamed = CheckUnnamed(link);
    }

    using enum LinkProblem;
    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (problems.Has(Size)) findings.Add("\nelement zero size!");
    // Tests the typed zones, not those of the record, which a panel may have replaced; the test
    // also works when a node is unknown.
    if (AnyNegativeSize(rigidZone)) findings.Add(std::string(kNegativeRigidZone));
    if (IsNegativeSize(dampingRatio)) findings.Add(std::string(kNegativeDamping));
    if (!node1 || !node2) findings.Add("\ninvalid/undefined node name/location!");
    if (problems.Has(NegativeAxis)) findings.Add("\nparallel to global axis in minus direction!", false);
    if (problems.Has(InsideRigidBody)) findings.Add("\nno stiffness contribution!", false);
    if (unknownSection) findings.Add("\ninvalid/undefined section name!");
    if (noStiffness) findings.Add("\nsection name or HD is required!");
    if (invalidHd) findings.Add("\ninvalid/undefined HD!");
    if (unnamed.namedNode) findings.Add(std::string(kNameForNamedNode), false);
    if (unnamed.overlapped) findings.Add(std::string(kNameForOverlap), false);
    return findings;
}

void LinkDraft::Complete(LinkRecord& link, LinkData& /*data*/, bool /*kept*/) {
    link.dampingRatio = dampingRatio;
}

}  // namespace kovra::app
