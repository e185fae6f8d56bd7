/*
 * Sets up the shear and axial springs of the shear elements, derives their geometric coefficients
 * and links their sides to neighbouring members. Each element that is not faulty first has its
 * springs set up and their traits judged; one that is refused goes no further. The boundary
 * members are collected once for the whole model, then looked up by the node pair of a side.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "kv1/states/member_setup.h"

namespace kovra::kv1 {
namespace {

using enum HdInitBit;

constexpr std::array kShearKinds{ComponentKind::ShearX, ComponentKind::ShearZ};
constexpr std::array kAxialKinds{ComponentKind::ShearSecondX, ComponentKind::ShearSecondZ};

/// The members with an axial force that may run along the side of a shear element.
class BoundaryMembers {
public:
    // The order of these loops decides which member wins where several join the same two nodes:
    // beams come before columns, then links, then springs.
    explicit BoundaryMembers(const Model& model) {
        for (const BeamRecord& beam : model.beams) {
            if (beam.flags.Has(BeamFlag::Axial)) Add(beam, {beam.axial.state});
        }
        for (const ColumnRecord& column : model.columns) {
            if (column.flags.Has(ColumnFlag::MultiSpring)) {
                // A multi-spring column has its axial state in a section, so the state at end 2
                // stands for it, and the mark makes AssignTo choose the side's multi-spring flag.
                Add(column, {column.Section(kEnd2).state, true});
            } else if (column.flags.Has(ColumnFlag::Axial)) {
                Add(column, {column.axial.state});
            }
        }
        for (const LinkRecord& link : model.links) Add(link, {link.axial.state});
        for (const SpringRecord& spring : model.springs) {
            // A spring with one node spans no side, so it can't be a boundary member.
            if (!spring.flags.Has(DeviceFlag::OneNode)) Add(spring, {spring.spring.state});
        }
    }

    void AssignTo(ShearElementRecord& element) const {
        for (std::size_t index = 0; index < kShearElementSides.size(); ++index) {
            const ShearElementSide& side = kShearElementSides[index];
            // Sorting both nodes makes the direction of a member irrelevant: a side from 7 to 3
            // finds a member from 3 to 7.
            const auto found =
                members_.find(std::minmax(element.nodes[side.corners[0]], element.nodes[side.corners[1]]));
            if (found == members_.end()) continue;
            element.boundaryStates[index] = found->second.state;
            element.flags.Set(found->second.isSection ? side.multiSpringMember : side.member);
        }
    }

private:
    struct AxialState {
        std::int32_t state;
        bool isSection = false;
    };

    void Add(const auto& member, AxialState state) {
        // Since try_emplace leaves an existing entry alone, a later member between the same nodes
        // is ignored.
        if (IsActive(member)) members_.try_emplace(std::minmax(member.nodes[kEnd1], member.nodes[kEnd2]), state);
    }

    std::map<std::pair<int, int>, AxialState> members_;  ///< the first between two nodes
};

/// The shear spring also stands for the bending of its section: span/GA + span³/12EI = divisor/GA.
float ShearDivisor(const MemberSetup& setup, const ShearElementRecord& element, int pair, double span) {
    // Section 0 means none, and the divisor is then the span alone, as it is when EIy is not
    // positive.
    const std::int32_t section = element.sections[pair];
    const double rigidity = section != 0 ? setup.model.sectionData.At(section).EIy : 0;
    // With span 3, GA 600 and EIy 450 this is 9 * 600 / 5400 = 1, so the divisor is 6 and the
    // stiffness 100. That agrees with 1 / (3/600 + 27/5400).
    const double bending = rigidity > 0 ? span * span * setup.Rigidity(element.shear[pair]) / (12 * rigidity) : 0;
    return static_cast<float>(span * (1 + bending));
}

HdInitBits SetUpPair(const MemberSetup& setup, const ShearElementRecord& element, int pair) {
    constexpr HdInitBits kAxialTraits = kSpecialModels | StrainInput;
    constexpr HdInitBits kShearTraits = kAxialTraits | HdInitBits{NoPositiveStrength, AxialStiffness};
    const float span = pair == kPairX ? element.height : element.length;
    // An axial spring whose shear spring could not be linked takes no part, but has its slot.
    const bool hasSlot = element.flags.Has(AxialSpringFlag(pair));
    // The axial spring is set up even if the pair turns out to have no shear spring; its traits
    // are then dropped, so they can't make the element faulty.
    const HdInitBits axial = hasSlot ? setup.Spring(element.Axial(pair), span) & kAxialTraits : HdInitBits{};
    if (!element.HasShear(pair)) return {};

    setup.Note(kShearKinds[pair]);
    const HdInitBits shear = setup.Spring(element.shear[pair], ShearDivisor(setup, element, pair, span)) & kShearTraits;
    if (!element.HasAxial(pair)) return shear;
    setup.Note(kAxialKinds[pair]);
    // A shear model that depends on axial load is acceptable once the pair has an axial spring.
    // The trait is removed from the shear side only, so an axial spring with it is still refused.
    return shear.Without(AxialLoadInteraction) | axial;
}

void DeriveCoefficients(ShearElementRecord& element) {
    // The defaults put the springs at mid-height and mid-length. They must be in place before the
    // ratios below are formed from them.
    if (!element.flags.Has(ShearElementFlag::SpringHeightGiven)) element.springHeight = element.height / 2;
    if (!element.flags.Has(ShearElementFlag::SpringDistanceGiven)) element.springDistance = element.length / 2;
    const ShearElementPreparedValues sides = element.prepared;
    // For a length of 6 and a spring distance of 1.5, m is 0.25, its complement 0.75 and its
    // square 0.0625.
    const float m = element.springDistance / element.length;
    const float g = element.springHeight / element.height;
    element.coefficients = {.baseRatio = element.springHeight / sides.baseLength,
                            .topRatio = (element.height - element.springHeight) / sides.topLength,
                            .leftRatio = element.springDistance / sides.leftLength,
                            .rightRatio = (element.length - element.springDistance) / sides.rightLength,
                            .m = m,
                            .oneMinusM = 1 - m,
                            .mSquared = m * m,
                            .g = g,
                            .oneMinusG = 1 - g,
                            .gSquared = g * g};
}

bool StandsUpright(const Model& model, const ShearElementRecord& element) {
    // An element without NormalZ passes at once. One with it needs local axes whose z axis is
    // steep; the sign doesn't matter, so a vertical component of -0.8 passes and 0.71 or less does
    // not.
    if (!element.flags.Has(ShearElementFlag::NormalZ)) return true;
    return element.flags.Has(ShearElementFlag::LocalAxes) &&
           std::abs(model.elementData.Read(element).localAxes.z[2]) > kSteepCosine;
}

}  // namespace

void InitShearElementData(const MemberSetup& setup) {
    Model& model = setup.model;
    if (model.shearElements.empty()) return;
    const BoundaryMembers boundaryMembers(model);
    for (ShearElementRecord& element : model.shearElements) {
        if (IsFaulty(element)) continue;
        // Both pairs are set up before the verdict, so the messages cover the traits of the whole
        // element. A refused element keeps its coefficients and boundary states untouched.
        if (!setup.Accept(element, {SetUpPair(setup, element, kPairX) | SetUpPair(setup, element, kPairZ), {}}))
            continue;
        DeriveCoefficients(element);
        element.flags.Set(ShearElementFlag::CarriesInitialAxialForce,
                          element.HasAxial(kPairX) && setup.TakesInitialLoad(element) && StandsUpright(model, element));
        if (!element.flags.Has(ShearElementFlag::MemberResults)) continue;
        setup.Note(ComponentKind::ShearBoundaryMembers);
        boundaryMembers.AssignTo(element);
    }
}

}  // namespace kovra::kv1
