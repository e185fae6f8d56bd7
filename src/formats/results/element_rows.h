#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "formats/hd/hd_state_memory.h"
#include "formats/member_forces.h"
#include "formats/member_kinds.h"
#include "formats/model.h"
#include "formats/results/result_record.h"

// The element block of a step, peak, extreme or max~min record: a row of floats for each member that is output, kind
// after kind. Each row is described once, in element_rows.cpp, and that description measures, writes and reads it.
namespace kovra {

/// Whether the member has a row. A step record has the members that are chosen for output, the others have all that
/// take part in the calculation.
template <MemberRecord Member>
bool HasResultRow(const ModelHeader& header, const Member& member, ResultRecordKind kind) {
    if constexpr (MemberOfKind<Member, DamperRecord>) {
        if (member.IsSubElement()) return false;
    }
    const MemberKindInfo& info = InfoOf(KindOf(member));
    return IsActive(member) && (kind != ResultRecordKind::Step || header.Has(info.outputAll) ||
                                (header.Has(info.outputSelected) && IsOutputMarked(member)));
}

/// The floats of all rows of one kind of member. Measuring needs the HD table, but no states.
std::int64_t ElementRowFloats(const Model& model, MemberKind members, ResultRecordKind kind);

/// What the header's `outputSizes` must be. `extremeExtraBytes` may be negative.
OutputSizes ComputeOutputSizes(const Model& model);

/// The largest strains of a section over their reference strains: steel in tension, steel in compression, concrete.
using StrainRatios = std::array<float, 3>;

/// The values of the rows that the model does not hold. Components are named by the offsets of their states.
class ComputedResults {
public:
    virtual ~ComputedResults() = default;

    /// Read only in a run with static loads.
    virtual const MemberForceAreas& MemberForces() const = 0;
    /// Of a beam, column or wall.
    virtual float MemberEnergy(MemberKind kind, std::size_t index) const = 0;
    virtual StrainRatios CurrentStrainRatios(std::int32_t section) const = 0;
    virtual StrainRatios PeakStrainRatios(std::int32_t section) const = 0;
    /// Between the two sections of a multi-spring column.
    virtual float StressDifference(const ColumnRecord& column) const = 0;
    /// Of an isolator's shear springs.
    virtual float ShearEnergy(const IsolatorRecord& isolator) const = 0;
};

/// Fills the element block. Throws `std::length_error` unless the rows have just its length.
void WriteElementRows(const Model& model, const ComputedResults& computed, ResultRecordKind kind,
                      std::span<float> block);

/// Puts the values of an element block back into the model, and throws likewise. Extremes too land in the places of
/// the current values. Those that have no place of their own go
///   - of beams, columns, walls and shear elements: to the record's `step`;
///   - of sections, isolators, Maxwell dampers and toggles: where the four functions below find them.
/// The `value` of a Voigt damper is always set. The model can no longer be analysed afterwards.
void ReadElementRows(Model& model, ResultRecordKind kind, std::span<const float> block);

inline StrainRatios RestoredStrainRatios(const SectionHead& section) {
    return {section.curvature1.max, section.curvature1.min, section.axialStrain.min};
}
inline double RestoredShearEnergy(const IsolatorHead& isolator) {
    return isolator.isolatorMatrix.xx;
}
/// Of a Maxwell damper, from the state of its dashpot.
inline float RestoredDashpotDeformation(const HdStateRecord& dashpot) {
    return dashpot.committedDeformation;
}
/// Of a toggle with a spring: the force of its Voigt unit, or the deformation of its Maxwell unit.
float RestoredToggleResponse(const Model& model, const ToggleRecord& toggle);

/// That response now, from the toggle's record and the states of its dashpot and spring.
inline float ToggleResponse(const ToggleRecord& toggle, const HdStateRecord& dashpot, const HdStateRecord& spring) {
    return toggle.flags.Has(ToggleFlag::Voigt) ? dashpot.force + spring.force
                                               : toggle.damperDeformation + spring.deformation;
}

/// The side on which a state has been deformed furthest; the positive one on a tie.
inline Side FurthestSide(const HdStateRecord& state) {
    return -state.maxDeformation > state.minDeformation ? Side::Negative : Side::Positive;
}

}  // namespace kovra
