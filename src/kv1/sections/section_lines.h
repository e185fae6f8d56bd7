#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/section_data.h"
#include "kv1/members/hd_name_list.h"
#include "shared/section/section_factors.h"

// The lines that set what holds for the sections behind them, and the line that begins a section.

namespace kovra::kv1 {

/// What a section takes where its own line is silent.
struct SectionDefaults {
    Flags<SectionOption> options{};
    std::array<float, 4> factors{1, 1, 1, 1};  ///< kf, ks, ka, kj
    float pz = kDefaultHingeZoneRatio;         ///< a ratio of the member's length
    std::array<int, 3> counts{100, 50, 4};     ///< springs of concrete, of steel and in shear
    std::array<std::int32_t, 4> hds{};         ///< flexural, shear, axial, torsion
};

/// "option(AIJ rebar reduce)", "option(confinement 3.8 0.033 11.2 0.018)", "option(MC 0.5 0.85)".
void ReadOptionLine(std::string_view line, SectionDataHead& head, SectionDefaults& defaults);

/// "stiffness (flexural U1 shear U2)"
void ReadStiffnessLine(std::string_view line, HdNameList& hdNames, SectionDefaults& defaults);

/// "factor(100 50 4, kf=0.8 pz=0.1)"
void ReadFactorLine(std::string_view line, SectionDefaults& defaults);

/// All that follows a section's name: "(100 50 4) +b -r EA=2e6 ks=0.5 flexural U1". The values become the model's.
void ReadSectionLine(std::string_view text, const SectionDefaults& defaults, UnitScale toModel, HdNameList& hdNames,
                     SectionRecord& section);

/// The text with blanks in the place of its HD names, lest a part of one such as "U1-col" be taken for a keyword.
std::string WithoutHdNames(std::string_view text);

}  // namespace kovra::kv1
