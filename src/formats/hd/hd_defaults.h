#pragma once

#include <array>
#include <cstddef>

#include "formats/flags.h"
#include "formats/hd/hd_layout.h"
#include "formats/hd/hd_record.h"
#include "formats/units.h"

namespace kovra {

inline constexpr std::size_t kHdFieldCount = static_cast<std::size_t>(HdField::Derived);

/// The entries of the U-type editor, one value a field.
struct HdFieldValues {
    std::array<float, kHdFieldCount> values{};

    float& operator[](HdField field) { return values.at(static_cast<std::size_t>(field)); }
    float operator[](HdField field) const { return values.at(static_cast<std::size_t>(field)); }
};

/// What a switch from one U-type model to another puts into the entries and the flag byte. Fields that the new
/// model does not name keep their values. Defaults given in N, mm, cm and N/mm² are turned into the model's units.
void ApplyModelDefaults(HdModel to, HdModel from, HdFieldValues& fields, Flags<HdRecordFlag>& flags, UnitPair units);

}  // namespace kovra
