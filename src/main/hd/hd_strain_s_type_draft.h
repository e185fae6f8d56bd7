#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/flags.h"
#include "formats/hd/shear_spring_record.h"
#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The strain-dependent S-type HD dialog without its widgets: the springs of a base isolator follow a bearing model,
// the sliding bearing SLD or a rubber bearing (LRB to HTG). The dialog shows the rubber or the sliding layout, repairs
// the entries and stores the per-spring values derived from the totals.

namespace kovra::app {

inline constexpr std::string_view kStrainSTypeHdCaption = "KOVRA - Strain-Dependent S-type HD";
inline constexpr std::string_view kNewStrainSTypeHdCaption = "KOVRA - Adding New Strain-Dependent S-type HD";

/// The entries, by their places in the dialog; what they mean follows the model and the sliding model.
enum class BField {
    Area,       ///< Ar; SLD: GA
    Thickness,  ///< Tr
    Strain,     ///< re; SLD: As
    Kp,         ///< SLD: dm
    Qd,         ///< SLD: ξ
    First,      ///< ξ; SLD: σ1
    Sigma2,     ///< SLD: σ2
    Second,     ///< ζ; SLD: V1
    Third,      ///< γ; SLD: μ0 or V2
    P1,
    P2,
    P3,
};
inline constexpr std::size_t kBFieldCount = 12;

/// The laws of friction of SLD, as the sliding model list names them.
enum class SlidingModel {
    Oiles,
    ShowaDensen,
    ToyoGomu,
    BridgestoneSl,
    Exponential,
    DynamicDesign,
    ConstantQd,
    ConstantQdAtP0,
    ConstantFactor
};
inline constexpr int kSlidingModelCount = 9;

/// The texts of the layouts that follow the model and the sliding model.
enum class BText {
    PropertiesGroup,      ///< "Rubber bearing properties", "Sliding base isolator"
    AreaText,             ///< "Rubber cross section area,"
    AreaLabel,            ///< "Ar =", "GA="
    StrainLabel,          ///< re, or As
    CharacteristicGroup,  ///< "Characteristic value", "Static friction param"
    KpLabel,
    QdLabel,
    RangeGroup,  ///< "LRB-series model parameters", "Pressure/velocity range"
    FirstText,
    Sigma2Text,
    SecondText,
    ThirdText,
    FirstLabel,
    Sigma2Label,
    SecondLabel,
    ThirdLabel,
    ChoiceText,      ///< "Bilinear rule for", "Sliding model"
    ParameterGroup,  ///< "Temperature and scatter adjusting parameter" and the friction laws' titles
    P1Label,
    P2Label,
    P3Label,
};

/// What the repair of the entries found.
enum class BearingBit : std::uint8_t {
    ExtremeFriction = 0x01,
    BadCharacteristic = 0x08,
    BadThickness = 0x10,
    BadArea = 0x20,
    Replaced = 0x40,
    SldRefused = 0x80,
};
using BearingBits = Flags<BearingBit>;

/// The messages of the bits, in their order.
std::string BearingReport(BearingBits bits);

class StrainSTypeHdDraft {
public:
    StrainSTypeHdDraft(CKovraApp& app, HdRecordBuffer& record);

    std::string_view Caption() const;
    std::string UnitText() const;
    /// "SLD" to "HTG".
    static const std::vector<std::string>& ModelList();
    static const std::vector<std::string>& SlidingList();
    HdModel Model() const { return static_cast<HdModel>(IndexOf(HdModel::SLD) + static_cast<std::size_t>(modelIndex)); }
    bool Sliding() const { return Model() == HdModel::SLD; }

    std::string Text(BText text) const;
    bool Shown(BField field) const;
    bool Enabled(BField field) const;

    std::string CheckName();
    BearingBits SanitiseParameters();
    ui::CommitResult Validate(ui::Prompter& prompter, std::string& message);

    float& operator[](BField field) { return values[static_cast<std::size_t>(field)]; }
    float operator[](BField field) const { return values[static_cast<std::size_t>(field)]; }

    std::string name;
    int springCount = 4;
    int modelIndex = 0;
    int slidingIndex = 0;
    bool bilinearWithinElastic = false;  ///< "loading within -re~re"
    std::array<float, kBFieldCount> values{};
    bool changed = false;

private:
    int StoredSlidingIndex() const;
    void Store(const StrainSTypeHdDraft& repaired);

    CKovraApp& app_;
    HdRecordBuffer& record_;
    UnitPair units_;
    HdModel loadedModel_{};
};

}  // namespace kovra::app
