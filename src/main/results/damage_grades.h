#pragma once

#include "formats/results/damage_word.h"

// How severe the codes of a `DamageWord` are, for colouring the parts of a member.

namespace kovra::app {

/// In rising order.
enum class DamageGrade { None, Cracked, Yielded, Failed };

/// Of the two ends of a member, and of what acts along its whole length.
struct MemberGrades {
    std::array<DamageGrade, 2> ends{};
    DamageGrade middle{};
};

MemberGrades GradesOf(const BeamRecord& beam, DamageWord word);
MemberGrades GradesOf(const ColumnRecord& column, DamageWord word);
/// The middle is the axial line; the shear spring is not part of it.
MemberGrades GradesOf(const WallRecord& wall, DamageWord word);
MemberGrades GradesOf(const LinkRecord& link, DamageWord word);

/// A spring that yields in a ductile way: in bending, in torsion, or as a device.
DamageGrade DuctileGrade(DamageWord word, DamageField field);
/// To yield in shear is to fail.
DamageGrade ShearGrade(DamageWord word, DamageField field);
DamageGrade AxialGrade(DamageWord word, DamageField field);
/// A cable that is slack is not damaged.
DamageGrade CableGrade(DamageWord word);
DamageGrade IsolatorShearGrade(DamageWord word);

}  // namespace kovra::app
