#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kovra {

// clang-format off
/// The model code that records store: an index into the `HdModelCatalogue`.
enum class HdModel : std::uint16_t {
    // Materials of the springs of a multi-spring section, 0 to 11.
    SSC, SST, SE3, SS3, SR3, SR4, CE2, CS2, CE3, CS3, CE4, CS4,
    // Uniaxial models, 12 to 73.
    EL0, EM0, EL1, ET1, EC1, BL2, CL2, TL3, DT3, DT7, DTN, CP2, CP3, CP4, CP7, OO3,
    OO4, PO3, PO4, SB2, SL2, SL3, EL2, EL3, KV3, KV4, KV7, RO2, RO3, ST3, SD4, SD5,
    AF1, AM1, AM2, EL4, RO4, LY2, LY3, AE1, AS1, AS2, STB, SSB, BS4, ES2, AC2, BD3,
    BD4, SG3, SGA, SHD, SRO, SBC, WP5, EF1, EF2, EFL, VED, VH1, VH2, VH3,
    // Strain-dependent springs of isolators, 74 to 87.
    SLD, LRB, LRS, FRB, FRS, HM3, HM4, HM5, HE4, HE6, HNT, HY6, HY4, HTG,
};
// clang-format on

inline constexpr std::size_t kHdModelCount = 88;
static_assert(static_cast<std::size_t>(HdModel::HTG) + 1 == kHdModelCount);

struct HdModelEntry {
    std::int32_t hdBytes;     ///< length of a U-type record; 1 where the record has no fixed length
    std::int32_t stateBytes;  ///< length of one state
    std::string_view code;    ///< the three letters by which the user names the model
};

// clang-format off
inline constexpr std::array<HdModelEntry, kHdModelCount> HdModelCatalogue{{
    {1, 60, "SSC"},    {1, 60, "SST"},    {1, 52, "SE3"},    {1, 68, "SS3"},    {1, 184, "SR3"},   {1, 192, "SR4"},
    {1, 52, "CE2"},    {1, 72, "CS2"},    {1, 52, "CE3"},    {1, 76, "CS3"},    {1, 52, "CE4"},    {1, 84, "CS4"},
    {44, 60, "EL0"},   {108, 84, "EM0"},  {28, 52, "EL1"},   {28, 52, "ET1"},   {32, 52, "EC1"},   {64, 76, "BL2"},
    {64, 96, "CL2"},   {60, 88, "TL3"},   {64, 92, "DT3"},   {68, 92, "DT7"},   {60, 108, "DTN"},  {68, 132, "CP2"},
    {68, 140, "CP3"},  {84, 156, "CP4"},  {72, 144, "CP7"},  {60, 72, "OO3"},   {76, 96, "OO4"},   {60, 72, "PO3"},
    {76, 96, "PO4"},   {72, 88, "SB2"},   {72, 76, "SL2"},   {72, 88, "SL3"},   {60, 68, "EL2"},   {60, 76, "EL3"},
    {72, 100, "KV3"},  {88, 140, "KV4"},  {88, 112, "KV7"},  {72, 192, "RO2"},  {72, 200, "RO3"},  {88, 84, "ST3"},
    {108, 116, "SD4"}, {108, 120, "SD5"}, {72, 96, "AF1"},   {108, 96, "AM1"},  {112, 96, "AM2"},  {76, 84, "EL4"},
    {84, 208, "RO4"},  {60, 80, "LY2"},   {68, 84, "LY3"},   {60, 64, "AE1"},   {64, 80, "AS1"},   {68, 88, "AS2"},
    {84, 104, "STB"},  {100, 128, "SSB"}, {64, 92, "BS4"},   {52, 68, "ES2"},   {80, 100, "AC2"},  {84, 128, "BD3"},
    {84, 136, "BD4"},  {64, 80, "SG3"},   {112, 136, "SGA"}, {40, 188, "SHD"},  {60, 200, "SRO"},  {56, 76, "SBC"},
    {72, 104, "WP5"},  {52, 52, "EF1"},   {52, 52, "EF2"},   {52, 52, "EFL"},   {76, 60, "VED"},   {88, 84, "VH1"},
    {88, 60, "VH2"},   {88, 64, "VH3"},   {1, 56, "SLD"},    {1, 72, "LRB"},    {1, 72, "LRS"},    {1, 180, "FRB"},
    {1, 180, "FRS"},   {1, 76, "HM3"},    {1, 76, "HM4"},    {1, 76, "HM5"},    {1, 76, "HE4"},    {1, 76, "HE6"},
    {1, 76, "HNT"},    {1, 76, "HY6"},    {1, 76, "HY4"},    {1, 76, "HTG"},
}};
// clang-format on

constexpr std::size_t IndexOf(HdModel model) {
    return static_cast<std::size_t>(model);
}
constexpr const HdModelEntry& CatalogueEntry(HdModel model) {
    return HdModelCatalogue.at(IndexOf(model));
}

constexpr bool IsMaterialModel(HdModel model) {
    return model <= HdModel::CS4;
}
constexpr bool IsUniaxialModel(HdModel model) {
    return model >= HdModel::EL0 && model <= HdModel::VH3;
}
/// The uniaxial models that may serve as the springs of a strain-independent S-type record.
constexpr bool IsShearSpringModel(HdModel model) {
    return model >= HdModel::BL2 && model <= HdModel::RO3;
}
constexpr bool IsBearingModel(HdModel model) {
    return model >= HdModel::SLD && model <= HdModel::HTG;
}

/// Whether the model is one of those listed.
template <typename... Models>
constexpr bool IsOneOf(HdModel model, Models... models) {
    return ((model == models) || ...);
}

/// Whether the model has the option "/c".
constexpr bool TakesCrackDuctility(HdModel model) {
    using enum HdModel;
    const bool trilinear = model >= TL3 && model <= SD5 && !IsOneOf(model, CP2, SB2, SL2, EL2);
    return trilinear || IsOneOf(model, BD3, BD4);
}

/// The model with exactly this three-letter code.
constexpr std::optional<HdModel> FindHdModel(std::string_view code) {
    for (std::size_t i = 0; i < kHdModelCount; ++i) {
        if (HdModelCatalogue[i].code == code) return static_cast<HdModel>(i);
    }
    return std::nullopt;
}

}  // namespace kovra
