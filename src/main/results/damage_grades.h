#pragma once

#include <span>
#include <vector>

#include "formats/model.h"
#include "formats/results/damage_word.h"

// How severe the codes of a `DamageWord` are, for colouring the parts of a member.

namespace kovra::app {

/// In rising order.
enum class DamageGrade {
    None,
    Cracked,
    Yielded,
    /// A spring that yielded in shear, an axial spring that yielded in compression or went beyond its ultimate point, a
    /// ring of shear springs beyond its limit, or a multi-spring section that is "D" (more than 95 % of its reference
    /// area yielded, or none of its concrete elastic) or 70 % yielded with its concrete crushing or its steel yielding
    /// in compression. The member still stands.
    Severe,
    /// The analysis has taken the member out: its stiffness could no longer be formed.
    TakenOut,
};
inline constexpr int kDamageGradeCount = 5;

/// Of the two ends of a member, and of what acts along its whole length.
struct MemberGrades {
    std::array<DamageGrade, 2> ends{};
    DamageGrade middle{};
};

/// The whole of a member that the analysis has taken out.
inline constexpr MemberGrades kTakenOutGrades{{DamageGrade::TakenOut, DamageGrade::TakenOut}, DamageGrade::TakenOut};

MemberGrades GradesOf(const BeamRecord& beam, DamageWord word);
MemberGrades GradesOf(const ColumnRecord& column, DamageWord word);
/// The middle is the axial line; the shear spring is not part of it.
MemberGrades GradesOf(const WallRecord& wall, DamageWord word);
MemberGrades GradesOf(const LinkRecord& link, DamageWord word);

/// Whether the analysis had taken the member out by the step whose own word is `word`. The record, as the run left
/// it, says whether the member failed and what failed; from the step of the failure on, the word of every step marks
/// what failed: both sections "D", or the ring of shear springs over its limit. A section can be "D" by yielding as
/// well, so the record decides. A failed column of a data file written before the cause was kept is read as failed in
/// its sections, as it was read then.
bool WasTakenOut(const ColumnRecord& column, DamageWord word);
bool WasTakenOut(const WallRecord& wall, DamageWord word);
/// No other kind is taken out.
template <typename Member>
bool WasTakenOut(const Member&, DamageWord) {
    return false;
}

/// By member, in the order of the words of a step: whether `WasTakenOut` by the record `record`, given the words of
/// the last record and the record from which each has stayed so (`DamageHistory::SettledFrom`). A member taken out is
/// left out of every later state update, so its word stays as it was at its failure to the end; that tells the
/// failure apart from an earlier step whose word was the same by chance, with both sections "D" by yielding.
std::vector<bool> TakenOutMembers(const Model& model, std::span<const DamageWord> lastWords,
                                  std::span<const int> settledFrom, int record);

/// A spring that yields in a ductile way: in bending, in torsion, or as a device.
DamageGrade DuctileGrade(DamageWord word, DamageField field);
/// To yield in shear is severe: a brittle member fails soon after.
DamageGrade ShearGrade(DamageWord word, DamageField field);
DamageGrade AxialGrade(DamageWord word, DamageField field);
/// A cable that is slack is not damaged.
DamageGrade CableGrade(DamageWord word);
DamageGrade IsolatorShearGrade(DamageWord word);

}  // namespace kovra::app
