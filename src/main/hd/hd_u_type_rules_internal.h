#pragma once

#include <string>
#include <string_view>

#include <array>
#include <numbers>

#include "main/hd/hd_u_type_rules.h"

// Shared by the common stages of the U-type HD rules and the rules of each model.

namespace kovra::app::hd_u_rules {

using F = HdField;
using B = SanitiseBit;
using enum HdModel;
using enum HdRecordFlag;

inline constexpr double kPi = std::numbers::pi;

/// "Reported with no bit" in the rules.
inline constexpr SanitiseBits kNoBit{};

/// The rules' vocabulary over the entries: x < a → b, x = 0 → b, neg ... Each replacement sets the pass's bit unless
/// the rule names another.
class Rules {
public:
    Rules(HdFieldValues& fields, SanitiseBits& bits, SanitiseBits replaced)
        : f_(fields), bits_(bits), mark_(replaced) {}

    float operator[](F field) const { return f_[field]; }
    void Flag(B bit) { bits_.Set(bit); }
    void FlagIf(bool condition, B bit) {
        if (condition) bits_.Set(bit);
    }
    /// The same, with what is wrong in the parameters' names; the first such text found is kept.
    void FlagIf(bool condition, B bit, std::string_view fault) {
        if (!condition) return;
        bits_.Set(bit);
        if (fault_.empty()) fault_ = fault;
    }
    const std::string& Fault() const { return fault_; }
    /// Another bit for the rules that follow.
    void Mark(SanitiseBits replaced) { mark_ = replaced; }

    void Set(F field, double value) { Set(field, value, mark_); }
    void Set(F field, double value, SanitiseBits bits) {
        const auto narrowed = static_cast<float>(value);
        if (f_[field] == narrowed) return;
        f_[field] = narrowed;
        bits_ |= bits;
    }
    void When(bool condition, F field, double value) {
        if (condition) Set(field, value);
    }
    void When(bool condition, F field, double value, SanitiseBits bits) {
        if (condition) Set(field, value, bits);
    }
    void Below(F field, double least, double value) { When(f_[field] < least, field, value); }
    void Above(F field, double most, double value) { When(f_[field] > most, field, value); }
    void Zero(F field, double value) { When(f_[field] == 0, field, value); }
    /// x < 0 → neg
    void Neg(F field) { When(f_[field] < 0, field, -f_[field]); }
    void Neg(F field, SanitiseBits bits) { When(f_[field] < 0, field, -f_[field], bits); }
    /// Into [least, most] by `Below` and `Above`.
    void Clamp(F field, double least, double most) {
        Below(field, least, least);
        Above(field, most, most);
    }

private:
    HdFieldValues& f_;
    SanitiseBits& bits_;
    SanitiseBits mark_;
    std::string fault_;
};

/// The entries of one side of a skeleton.
struct SideFields {
    F fc, fy, alpha, beta, gamma, u;
};
inline constexpr SideFields kPositive{F::Fc, F::Fy, F::Alpha, F::Beta, F::Gamma, F::U};
inline constexpr SideFields kNegative{F::FcPrime, F::FyPrime, F::AlphaPrime, F::BetaPrime, F::GammaPrime, F::UPrime};
inline constexpr std::array kBothSides{kPositive, kNegative};

inline bool WithStrainInput(Flags<HdRecordFlag> flags) {
    return flags.Has(StrainInput) && !flags.Has(YieldRatioGiven);
}

/// The range and replacement rules of each model: the first pass, then the second.
void FirstPass(HdModel model, Flags<HdRecordFlag> flags, Rules& r, double newtonsPerSquareMillimetre);
void SecondPass(HdModel model, Rules& r);

}  // namespace kovra::app::hd_u_rules
