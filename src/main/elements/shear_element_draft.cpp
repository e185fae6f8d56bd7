/*
 * Turns a stored shear element into text fields and options, and turns those fields back into a
 * record with a list of findings. Build works in three stages on one record: sections and HDs for
 * each pair, then the corner nodes, then geometry and placement, which are checked only if all
 * four nodes were understood. Errors are gathered in local flags and become findings together at
 * the end. A filled section field overrides its pair's HD fields, even when the section name is
 * unknown; the two Enabled methods follow the same rule.
 */
#include "main/elements/shear_element_draft.h"

#include <cmath>

#include "shared/geometry/plane_member_places.h"
#include "shared/geometry/shear_geometry.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum ShearElementFlag;

// Only these bits pass between the record and options. The axial spring bits are left out, since
// noAxial stands for them and Build sets them afresh for each pair.
constexpr Flags<ShearElementFlag> kOptionBits{SwitchedOff, NoInitialLoad, CountsAsWall, NoSelfWeight,
                                              NoStory,     Output,        MemberResults};

bool IsEmpty(const std::string& text) {
    return Trim(text).empty();
}

}  // namespace

ShearElementDraft::ShearElementDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) Load();
    TakeSnapshot();
}

void ShearElementDraft::Load() {
    const ShearElementRecord& element = source_;
    options = element.flags & kOptionBits;
    noAxial = !element.flags.HasAny(AxialSprings);
    for (int k = 0; k < 4; ++k) nodes[k] = NodeText(element.nodes[k]);
    for (int pair : kBothPairs) {
        shearHd[pair] = SourceHdText(element.shear[pair]);
        axialHd[pair] = HdText(element.Axial(pair).hd);
        sections[pair] = SectionText(element.sections[pair]);
    }
    if (element.flags.Has(SpringDistanceGiven)) springDistance = element.springDistance;
    if (element.flags.Has(SpringHeightGiven)) springHeight = element.springHeight;
    if (element.dampingRatio != 0) dampingConstant = element.dampingRatio;
}

bool ShearElementDraft::ShearHdEnabled(int pair) const {
    return IsEmpty(sections[pair]);
}

bool ShearElementDraft::AxialHdEnabled(int pair) const {
    return !noAxial && IsEmpty(sections[pair]) && !IsEmpty(shearHd[pair]);
}

// Folds noAxial in as the inverse of the AxialSprings bits: options does not hold it, so a click
// on that box would otherwise leave the word unchanged.
std::uint64_t ShearElementDraft::OptionWords() const {
    Flags<ShearElementFlag> word = options & kOptionBits;
    if (!noAxial) word.Set(AxialSprings);
    return word.ToWord();
}

std::optional<ui::Findings> ShearElementDraft::Build(ShearElementRecord& element, ShearElementData& data) {
    element.flags = options & kOptionBits;
    const bool axial = !noAxial;

    bool unknownSection = false;
    std::array<bool, 2> invalidShear{};
    std::array<bool, 2> invalidAxial{};
    std::array<bool, 2> unreadableShear{};
    // A U-type HD that exists; `fits` tells whether it is of the component. `given` is the source's component.
    const auto find = [&](const std::string& text, const ComponentRef& given, HdComponent component, bool& fits) {
        // Cleared on entry, so that the early return for a name without a leading U reports no
        // fit. The name is cut before it is trimmed, so leading blanks use up part of its length.
        fits = false;
        const std::string_view hdName = Trim(std::string_view(text).substr(0, kMaxHdNameLength));
        if (hdName.empty() || hdName.front() != 'U') return kNoHd;
        const std::int32_t hd = FieldHdOf(hdName, given);
        fits = hd != kNoHd && HdFits(hd, component);
        // An HD of the wrong component is still returned, with `fits` false. By this the caller
        // tells it from a name that matches nothing, which gives kNoHd.
        return hd;
    };
    for (int pair : kBothPairs) {
        if (!IsEmpty(sections[pair])) {
            element.sections[pair] = SectionOf(sections[pair]);
            if (element.sections[pair] == 0) {
                unknownSection = true;
            } else if (axial) {
                // A section also brings the axial spring, so the pair is flagged without an axial
                // HD.
                element.flags.Set(AxialSpringFlag(pair));
            }
            continue;
        }
        if (IsEmpty(shearHd[pair])) continue;
        bool fits = false;
        const std::int32_t shear = find(shearHd[pair], source_.shear[pair], HdComponent::ShearX, fits);
        if (fits) {
            element.shear[pair].hd = shear;
        } else {
            invalidShear[pair] = true;
            const std::string_view typed = Trim(std::string_view(shearHd[pair]).substr(0, kMaxHdNameLength));
            // `find` gives kNoHd for a name without a leading U as well, so the letter is tested
            // again: such a name is invalid but is not noted as undeclared.
            if (shear == kNoHd && typed.starts_with('U')) {
                // Kept, the element names it in the file as typed, and KV1 leaves that direction's springs out until
                // the name is mended. The file can name it only as KV1 reads a name: else the name would be lost.
                unreadableShear[pair] = !IsValidHdName(typed, HdKind::Uniaxial);
                NoteUndeclaredHd(element, element.shear[pair], typed);
            }
        }
        if (!axial || IsEmpty(axialHd[pair])) continue;
        const std::int32_t hd = find(axialHd[pair], source_.Axial(pair), HdComponent::Axial, fits);
        if (!fits) {
            // An HD of another component is not stored, as one that does not exist.
            invalidAxial[pair] = true;
        } else if (element.shear[pair].hd != kNoHd) {
            // An axial HD is stored only beside a shear HD of the same pair.
            element.Axial(pair).hd = hd;
            element.flags.Set(AxialSpringFlag(pair));
        }
    }

    std::array<std::int32_t, 4> corners{};
    bool nodesUnderstood = true;
    for (int k = 0; k < 4; ++k) {
        const std::optional<std::int32_t> node = NodeOf(nodes[k]);
        // Tested before nodesUnderstood is updated, so faultField stays on the first bad corner:
        // with N2 and N4 wrong, k = 1 sets it and k = 3 finds nodesUnderstood already false.
        if (!node && nodesUnderstood) faultField = &nodes[k];
        nodesUnderstood &= node.has_value();
        if (node) corners[k] = *node;
    }
    element.springHeight = springHeight.value_or(0);
    element.springDistance = springDistance.value_or(0);
    element.dampingRatio = std::abs(dampingConstant.value_or(0));

    ShearProblems problems;
    bool noSpring = false;
    bool noWallGroup = false;
    bool offGrid = false;
    UnnamedFindings unnamed;
    if (nodesUnderstood) {
        element.nodes = corners;
        problems = ShearElementGeometry(model(), element, data);
        // A rejected name has its own finding, so the one about a missing HD or section is left
        // for fields that were not filled.
        const bool invalidName = unknownSection || invalidShear[0] || invalidShear[1];
        noSpring = !invalidName && !element.DefinesPair(kPairX) && !element.DefinesPair(kPairZ);
        // The option bits hold neither normal, so ShearElementGeometry has to run first to supply
        // them. An element with neither counts as horizontal, and in a model with floors so does
        // one whose four corners share a floor.
        bool horizontal = !element.flags.HasAny({NormalY, NormalX});
        if (HasFloors()) {
            const std::int32_t floor = model().nodes[corners[0]].floor;
            bool oneFloor = true;
            for (const std::int32_t node : corners) oneFloor &= model().nodes[node].floor == floor;
            horizontal |= oneFloor;
        }
        if (horizontal) {
            // Read before the bit is cleared, so the finding appears only for an element that was
            // to count as a wall.
            noWallGroup = element.flags.Has(CountsAsWall);
            element.flags.Set(NoStory);
            element.flags.Clear(CountsAsWall);
        }
        unnamed = CheckUnnamed(element);
        // The element's line names its place by N1 and N4: in a frame model it cannot hold other corners.
        offGrid = !SourceLineCanPlace(model(), element.nodes, !element.flags.Has(CountsAsWall));
    }

    using enum ShearProblem;
    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (element.dampingRatio >= 1) findings.Add("\ntoo large damping factor!", false);
    if (problems.Has(Size)) findings.Add("\ndimension error!");
    if (problems.Has(SpringRelocated)) findings.Add("\nSpring location out of span!", false);
    if (problems.Has(Skewed)) findings.Add("\nElement skewed too much!", false);
    if (problems.Has(NotPlanar)) findings.Add("\n4-corner nodes not coplane!", false);
    if (problems.Has(InsideRigidBody)) findings.Add("\nContained by a rigid body/diaphragm!", false);
    if (problems.Has(CornersOutOfOrder)) findings.Add("\nCorner node disorder!");
    if (offGrid) findings.Add("\nInvalid element location!");
    if (!nodesUnderstood) findings.Add("\nInvalid/undefined node!");
    if (unknownSection) findings.Add("\nInvalid section name!", false);
    // The second value is false for a wrong component or a name without a U, and true only for a U
    // name that the file could not carry.
    if (invalidShear[kPairX]) findings.Add("\nInvalid/undefined Shear-x HD name!", unreadableShear[kPairX]);
    if (invalidAxial[kPairX]) findings.Add("\nInvalid/undefined Axial-z HD name!", false);
    if (invalidShear[kPairZ]) findings.Add("\nInvalid/undefined Shear-z HD name!", unreadableShear[kPairZ]);
    if (invalidAxial[kPairZ]) findings.Add("\nInvalid/undefined Axial-x HD name!", false);
    if (noSpring) findings.Add("\nAt least one shear HD or section name is required!", false);
    if (noWallGroup) findings.Add("\nNo shear contribution to wall-group!", false);
    if (unnamed.overlapped) findings.Add("\nElement name required for overlapped element!", false);
    return findings;
}

void ShearElementDraft::Complete(ShearElementRecord& /*element*/, ShearElementData& /*data*/, bool /*kept*/) {}

}  // namespace kovra::app
