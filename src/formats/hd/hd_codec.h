#pragma once

#include "formats/hd/hd_defaults.h"

// Between a U-type record and the entries of its editor. The load is the inverse of the store, except for the bytes
// that the store derives from the entries, which are not read back.

namespace kovra {

/// The entries that the U-type editor shows before a record is loaded into them.
HdFieldValues InitialHdFields();

/// The entries from a record of its model. Entries that the model does not have keep their values. Some models note
/// in `flags` what their record implies (LY2, LY3 give both ratio groups; VED has its temperatures or not).
void LoadHdFields(const UniaxialHdBuffer& record, HdFieldValues& fields, Flags<HdRecordFlag>& flags);

/// Writes the entries into the parameter bytes of `record`, whose head names the model; bytes that the model's store
/// does not write keep what they held. The flag byte gains or loses what the entries imply: the crack point, DT7's
/// crack reference, SGA's side shear and unloading bound.
void StoreHdFields(const HdFieldValues& fields, UniaxialHdBuffer& record);

/// EFL: the stiffness of its power law at the deformation 0.01, K0·0.01^(α - β·ln 0.01) / (0.01·α′), α′ being one
/// centimetre in the model's length unit.
double ExponentialLawStiffness(const HdFieldValues& fields);

}  // namespace kovra
