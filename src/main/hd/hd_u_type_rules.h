#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/hd/hd_defaults.h"

// The checks and repairs of the entries of the U-type HD dialog at OK: sign rules, the stiffness and acceptance
// tests, then the range and replacement rules of each model, in the order given for it.

namespace kovra::app {

// The families of models that the rules name.
constexpr bool IsBilinear(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2);
}
constexpr bool IsTrilinear(HdModel model) {
    return (model >= HdModel::TL3 && model <= HdModel::SD5 && !IsBilinear(model)) || model == HdModel::EL4;
}
constexpr bool IsAxial(HdModel model) {
    return model >= HdModel::AE1 && model <= HdModel::AS2;
}
constexpr bool IsRubber(HdModel model) {
    return model >= HdModel::VH1 && model <= HdModel::VH3;
}

/// What the repair of the entries found.
enum class SanitiseBit : std::uint8_t {
    NoStiffness = 0x01,      ///< K0 is 0 where it is needed
    DamperParameter = 0x02,  ///< EF1, EF2, EFL, VED and the rubber models
    NotAccepted = 0x04,
    EulerRatio = 0x08,     ///< nE of STB, SSB out of range
    BucklingRatio = 0x10,  ///< nc of STB, SSB out of range
    SroIncomplete = 0x20,
    Replaced = 0x40,       ///< a parameter was replaced
    ReplacedSecond = 0x80  ///< the same, by the rules that are marked so
};
using SanitiseBits = Flags<SanitiseBit>;

/// The bits that refuse the data; the others only report replacements.
inline constexpr SanitiseBits kRefusingBits{SanitiseBit::NoStiffness,   SanitiseBit::DamperParameter,
                                            SanitiseBit::NotAccepted,   SanitiseBit::EulerRatio,
                                            SanitiseBit::BucklingRatio, SanitiseBit::SroIncomplete};

/// Repairs the entries of a record of the model with the working flags; the record itself is not touched.
/// A rule that would replace a value by the same value replaces nothing and sets no bit.
/// A sign changed counts as a replacement. `damperFault`, if given, takes what makes a damper's parameters invalid, in
/// the names of the dialog's labels, where the rules can say it.
SanitiseBits SanitiseHdFields(HdModel model, Flags<HdRecordFlag> flags, HdFieldValues& fields, UnitPair units,
                              std::string* damperFault = nullptr);

/// "The data is found:" and a line for each bit set, in the order of the bits; the line of the damper's parameters
/// ends with `damperFault` in brackets.
std::string SanitiseReport(HdModel model, SanitiseBits bits, std::string_view damperFault = {});

}  // namespace kovra::app
