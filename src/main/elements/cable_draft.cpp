/*
 * Fills a cable's editing fields from its record and builds the record back from them. The
 * constructor splits the stored chain into a first node, a comma list of mid nodes and a last
 * node; Build joins them again in that order, looks up the HD and collects the findings. The
 * geometry is checked once the chain is whole, and Complete adds the damping ratio.
 */
#include "main/elements/cable_draft.h"

#include "main/model/node_texts.h"
#include "shared/geometry/line_members.h"
#include "shared/hysteresis/member_components.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum CableFlag;

/// The component that a cable's HD serves: what its list offers, what OK stamps and what KV1 reads.
HdComponent AxialUse() {
    // An empty cable is enough to ask which component its HD serves; Axial is the answer when none
    // is given.
    CableRecord cable{};
    return ServedComponent(cable, cable.axial).value_or(HdComponent::Axial);
}

}  // namespace

CableDraft::CableDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    // The source's name is kept when that record itself is edited; any other opening starts from
    // "A".
    if (opening.mode != RecordOpening::Mode::Edit || !HasSource()) name = "A";
    if (HasSource()) {
        const CableRecord& cable = source_;
        const std::vector<std::int32_t>& chain = sourceData_.nodes;
        // Guards front and back, which are undefined on an empty vector. A chain of four nodes
        // gives node 1, two mid nodes and node 2.
        if (!chain.empty()) {
            node1 = NodeText(chain.front());
            node2 = NodeText(chain.back());
            // Every mid node is shown, however long the text: the next OK rebuilds the chain from it.
            for (std::size_t k = 1; k + 1 < chain.size(); ++k) AddMidNode(NodeText(chain[k]));
        }
        excluded = cable.flags.Has(SwitchedOff);
        noInitialLoad = cable.flags.Has(NoInitialLoad);
        output = cable.flags.Has(Output);
        dampingRatio = cable.dampingRatio;
    }
    hd.Fill(model(), Flags(AxialUse()).ToWord(), HasSource() ? source_.axial.hd : kNoHd, false);
    // Taken last, when the HD list is filled too, so that the opening values count as unchanged.
    TakeSnapshot();
}

bool CableDraft::MayAddMidNode() const {
    const std::string_view text = Trim(midNodes);
    // Counts the nodes that the text selects, plus the two ends. Were the limit 10, seven mid
    // nodes (9 in all) would admit one more and eight would not, while Build still accepts those
    // eight.
    return text.empty() || SelectNodesByText(model(), text).size() + 2 < kMaxCableNodes;
}

void CableDraft::AddMidNode(std::string_view node) {
    const std::string_view list = Trim(midNodes);
    // The first node goes in alone, so the list does not begin with a comma.
    midNodes = list.empty() ? std::string(node) : AppendItem(list, node, ',');
}

Flags<CableFlag> CableDraft::Options() const {
    Flags<CableFlag> flags;
    flags.Set(Output, output);
    flags.Set(SwitchedOff, excluded);
    flags.Set(NoInitialLoad, noInitialLoad);
    return flags;
}

std::uint64_t CableDraft::OptionWords() const {
    return Options().ToWord();
}

std::optional<ui::Findings> CableDraft::Build(CableRecord& cable, CableData& data) {
    cable.flags = Options();
    bool badNode = false;
    bool tooMany = false;
    const std::optional<std::int32_t> first = NodeOf(node1);
    badNode |= !first;
    // The chain is built by appending, so the order of these steps is the order of the nodes along
    // the cable, and data.nodes has to be empty on entry.
    if (first) data.nodes.push_back(*first);
    if (const std::string_view text = Trim(midNodes); !text.empty()) {
        const std::vector<std::int32_t> mids = SelectNodesByText(model(), text);
        // An empty field is a cable without mid nodes; text that selects no node is an error.
        badNode |= mids.empty();
        tooMany = mids.size() + 2 > kMaxCableNodes;
        if (!tooMany) data.nodes.insert(data.nodes.end(), mids.begin(), mids.end());
    }
    const std::optional<std::int32_t> last = NodeOf(node2);
    badNode |= !last;
    if (last) data.nodes.push_back(*last);

    bool unknownHd = false;
    bool unfitHd = false;
    const std::string chosen = hd.Chosen();
    const bool missingHd = chosen.empty();
    if (!missingHd) {
        cable.axial.hd = HdOf(chosen);
        unknownHd = cable.axial.hd == kNoHd;
        // Fitness is asked of a found HD alone, so one name does not give two messages.
        unfitHd = !unknownHd && !HdFits(cable.axial.hd, AxialUse());
    }
    bool zeroSegment = false;
    // Skipped for a broken or overlong chain, whose segments would not be those of the cable.
    if (!badNode && !tooMany) zeroSegment = !CableGeometry(model(), cable, data);

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (badNode) findings.Add("\ninvalid/undefined node!");
    if (unknownHd) findings.Add("\ninvalid/undefined HD name!", false);
    if (unfitHd) findings.Add("\ninvalid HD!", false);
    if (missingHd) findings.Add("\nHD is required!", false);
    if (tooMany) findings.Add("\ntoo many nodes!");
    if (zeroSegment) findings.Add("\nzero size of cable segment!");
    return findings;
}

void CableDraft::Complete(CableRecord& cable, CableData&, bool) {
    cable.dampingRatio = dampingRatio;
}

}  // namespace kovra::app
