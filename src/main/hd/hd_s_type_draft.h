#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/shear_spring_record.h"
#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The S-type HD dialog without its widgets: a ring of n shear springs at the angles i·π/n, each of one uniaxial
// model (BL2 to RO3). The user gives the ring's stiffness and strengths in x and y; OK repairs them, calibrates the
// springs' base and sine terms and stores the springs' model parameters in the rule block behind the angle table.

namespace kovra::app {

inline constexpr std::string_view kSTypeHdCaption = "KOVRA - S-type HD Data (Shear Sub-spring in U-type HD)";
inline constexpr std::string_view kNewSTypeHdCaption = "KOVRA - Adding new S-type HD";
inline constexpr std::string_view kInvalidSTypeName =
    "Invalid HD name!\n(must be 1st letter 'S' and 2nd numeral '0'~'9'\nthen any numerals, alphabets and hyphen)";
inline constexpr std::string_view kImproperRatio = "\nInproper stiffness/strength ratio in X and Y direction!";
inline constexpr std::string_view kSomeReplaced = "\nSome improper parameters replaced!";

/// The entries of the dialog besides the counts and the name.
enum class SField {
    GAx,
    GAy,
    A,
    APrime,
    B,
    BPrime,
    P1,
    P2,
    P3,
    E,  ///< ε, or μ for CP4, OO4, PO4, KV4
    M,  ///< μ, or μ′
    D,  ///< δ, or γ
    L,  ///< λ, or γ′
};
inline constexpr std::size_t kSFieldCount = 13;

/// The shear strengths of one direction: +crack, -crack, +yield, -yield.
using RingStrengths = std::array<float, 4>;

class STypeHdDraft {
public:
    /// The record is the caller's copy of a strain-independent S-type record, which OK rewrites.
    STypeHdDraft(CKovraApp& app, HdRecordBuffer& record);

    std::string_view Caption() const;
    std::string UnitText() const;
    /// "BL2" to "RO3".
    static const std::vector<std::string>& ModelList();
    HdModel Model() const { return static_cast<HdModel>(IndexOf(HdModel::BL2) + static_cast<std::size_t>(modelIndex)); }

    /// The name by which tests find an entry.
    static std::string FieldName(SField field);
    /// "e", "m", "d", "l" as Greek letters, by the spring model.
    std::string Label(SField field) const;
    bool Enabled(SField field) const;
    /// Of the strengths: direction 0 is X; entry 0 to 3 as in `RingStrengths`.
    bool StrengthEnabled(int entry) const;

    std::string CheckName();
    /// After another spring model was chosen: the repair, silently.
    void ChangeModel();
    /// Repairs the entries; true when a value was replaced.
    bool SanitiseParameters();

    ui::CommitResult Validate(ui::Prompter& prompter, std::string& message);

    float& operator[](SField field) { return values[static_cast<std::size_t>(field)]; }
    float operator[](SField field) const { return values[static_cast<std::size_t>(field)]; }

    std::string name;
    int springCount = 4;
    int modelIndex = 0;
    std::array<RingStrengths, 2> strengths{};
    std::array<float, kSFieldCount> values{};
    bool changed = false;

private:
    CKovraApp& app_;
    HdRecordBuffer& record_;
    HdModel loadedModel_{};
};

}  // namespace kovra::app
