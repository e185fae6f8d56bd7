/*
 * Reads the lines of shear elements and stores one element per location found. ReadProperties
 * builds a record from the switches, spring positions, damping and the x and z pairs of springs.
 * That record is kept between lines, so a continuing line can place more elements with the same
 * properties. AddElement works on a copy, lets the geometry check complete it, reports problems
 * and stores it.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/shear_geometry.h"
#include "shared/names/hd_name_text.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

using enum ShearElementFlag;

constexpr auto kShearProblemMessages = std::to_array<ProblemMessage<ShearProblem>>({
    {ShearProblem::Size, Kv1Message::ElementSize},
    {ShearProblem::SpringRelocated, Kv1Message::ShearSpringRelocated},
    {ShearProblem::Skewed, Kv1Message::ShearElementSkewed},
    {ShearProblem::NotPlanar, Kv1Message::CornersNotCoplanar},
    {ShearProblem::InsideRigidBody, Kv1Message::ShearElementInRigidBody},
    {ShearProblem::CornersOutOfOrder, Kv1Message::CornersDisordered},
});

/// The HD names of the shear spring and of the axial spring.
std::array<std::string_view, 2> HdNamesOf(std::string_view part, bool mayHaveAxial) {
    const std::string_view first = FirstUniaxialHdName(part);
    // Without a second name the axial entry is an empty view.
    if (first.empty() || !mayHaveAxial) return {first};
    // The iterators must come from the same text, so FirstUniaxialHdName has to return a view into
    // part, not into a copy.
    const std::string_view rest(first.end(), part.end());
    const std::string_view second = FirstUniaxialHdName(rest);
    if (!second.empty() || rest.starts_with(')')) return {first, second};

    // Saved files may run the two names together and leave the parenthesis open: "x(U1U2".
    const std::string_view inner = FirstUniaxialHdName(first.substr(1));
    // For "U1U2" the search from the second character finds "U2", and cutting its 2 characters off
    // the 4 leaves "U1" for the shear spring. If nothing is found inside, the whole name goes to
    // the shear spring.
    return {first.substr(0, first.size() - inner.size()), inner};
}

void ReadPair(MemberLine& line, ShearElementRecord& element, int pair) {
    const std::string_view part = ShearPairText(line.Text(), pair == kPairX ? 'x' : 'z');
    const bool mayHaveAxial = !line.Has(kNoAxialSpringsSwitch);
    // A section name takes precedence over HDs even when the section does not exist. In that case
    // the value is 0 and no automatic HD is asked for.
    if (const auto section = line.SectionIn(part)) {
        element.sections[pair] = *section;
        if (*section != 0) line.RequireAutomaticHd();
    } else {
        const auto [shear, axial] = HdNamesOf(part, mayHaveAxial);
        element.shear[pair].hd = line.Hd(shear, {});
        element.Axial(pair).hd = line.Hd(axial, {});
    }
    // The axial spring needs a source for its HD, either a section or a name of its own, and the
    // switch overrides both.
    element.flags.Set(AxialSpringFlag(pair),
                      mayHaveAxial && (element.sections[pair] != 0 || element.Axial(pair).hd != 0));
}

ShearElementRecord ReadProperties(MemberLine& line) {
    ShearElementRecord element;
    element.flags = line.Switches(kShearElementSwitches);
    element.springDistance = FirstOr(line.Field("+\tL0", line.Scale().length));
    element.springHeight = FirstOr(line.Field("+\tH0", line.Scale().length));
    ReadMemberDamping(line, element);
    for (int pair : kBothPairs) ReadPair(line, element, pair);
    // One defined pair is enough; the line is reported only when both are missing.
    if (!element.DefinesPair(kPairX) && !element.DefinesPair(kPairZ)) line.Report(Kv1Message::SectionOrHdRequired);
    return element;
}

/// Whether an element in a global plane has its base turned off the positive axis of that plane.
bool IsTurnedInGlobalPlane(const ShearElementRecord& element, const ShearElementAxes& axes) {
    // Elements whose normal has both X and Y parts lie in no global plane and are not judged here.
    if (!element.flags.Has(LocalAxes) || element.flags.Has({NormalX, NormalY})) return false;
    // The base should follow global X, or global Y when the normal is along X. In the XZ plane a
    // local x axis of (-1, 0, 0) is therefore reported, while (1, 0, 0) is not.
    return axes.x[element.flags.HasAny({NormalZ, NormalY}) ? 0 : 1] != 1;
}

void AddElement(Model& model, MemberLine& line, ShearElementRecord element, const Place<4>& place) {
    element.name = place.name;
    element.nodes = place.nodes;
    ShearElementData data;
    // The geometry must come first, since the test below reads the local axes from the data.
    line.Report(ShearElementGeometry(model, element, data), kShearProblemMessages);
    if (IsTurnedInGlobalPlane(element, data.localAxes)) line.Report(Kv1Message::NegativeAxisDirection);
    line.Store(model.shearElements, element, data);
}

}  // namespace

void ReadShearElementData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    const auto readSetting = [&](std::string_view text) {
        if (!FindText(text, "arrange")) return ReadDampingLine(text, model.header.elementDamping.shearElement);
        input.context.flags.arrangeShearElements = true;
        return true;
    };
    ShearElementRecord element;
    ReadMemberLines(input, section, MemberKind::ShearElement, readSetting, [&](MemberLine& line) {
        // A continuing line reuses the last properties, but while no element is stored yet there
        // may be none to reuse, so the line is read in full.
        if (!line.Continues("\\") || model.shearElements.empty()) element = ReadProperties(line);
        // Read on continuing lines too; the previous ratio serves as the fallback.
        element.ssRatio = ReadSsRatio(line, element.ssRatio);
        for (const Place<4>& place : LocatePlaneMembers(line, !element.flags.Has(CountsAsWall))) {
            AddElement(model, line, element, place);
        }
    });
}

}  // namespace kovra::kv1
