/*
 * Fits the plot of a hysteresis model's test loop to a window: it picks the pixel origin and the
 * pixels per unit of deformation and force, then converts between pixels and deformation.
 * HdTestGraph owns the layout; SetClientSize stores the window size and calls ComputeScales, which
 * lets a temporary ScaleTable write origin and scales into that layout by reference. The table
 * reads the model's parameter bytes and state words and chooses a formula by model code. Zoom is
 * multiplied in afterwards, and the step-size functions at the end divide by the resulting scaleX,
 * so a fit has to come first.
 */
#include "main/hd/bench/test_graph.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formats/hd/hd_table.h"
#include "shared/hysteresis/isolator.h"

namespace kovra::app {

// Copies with memcpy because the offset need not be aligned for a float. An offset that is
// negative or runs past the end reads as 0: with 40 bytes, R(36) is read and R(40) gives 0. Many
// callers take 0 to mean that a value is not set.
float TestedParameters::R(int byte) const {
    float value = 0;
    if (byte >= 0 && std::size_t(byte) + sizeof value <= bytes_.size()) {
        std::memcpy(&value, bytes_.data() + byte, sizeof value);
    }
    return value;
}

// Needs at least 14 bytes; a shorter record gives 0, so no flag bit appears set.
std::uint8_t TestedParameters::FlagByte() const {
    return bytes_.size() > 13 ? std::to_integer<std::uint8_t>(bytes_[13]) : 0;
}

std::uint16_t TestedParameters::Word16(int byte) const {
    std::uint16_t value = 0;
    if (byte >= 0 && std::size_t(byte) + sizeof value <= bytes_.size()) {
        std::memcpy(&value, bytes_.data() + byte, sizeof value);
    }
    return value;
}

// Returns an owned copy, so the result does not depend on the traced buffer. The size test must
// come before RecordAt, and the empty test before the first direction is taken. Records that fail
// a condition are copied whole.
std::vector<std::byte> PanelParametersOf(HdModel model, std::span<const std::byte> traced) {
    if (!IsMaterialModel(model) && traced.size() >= sizeof(HdRecord)) {
        const HdRecord& record = RecordAt<HdRecord>(traced, 0);
        if (record.Kind() == HdKind::ShearSprings && !record.IsStrainDependent() && !SpringDirections(record).empty()) {
            return SpringRuleView(record, SpringDirections(record)[0]).Bytes();
        }
    }
    return {traced.begin(), traced.end()};
}

// Bearing divides by this force for both axes. The friction flags are tested in order and the
// first one set wins, so reordering the branches matters for a record with several flags.
double SlidingReferenceForce(const TestedParameters& p) {
    const auto R = [&p](int byte) { return double(p.R(byte)); };
    const Flags<HdRecordFlag> flags = p.RecordFlags();
    double c = 0;
    if (flags.Has(HdRecordFlag::FrictionOi)) {
        // R(68) divided by its own power: with R(68) = 4 and R(60) = 0.5 the factor is 10 * 4 / 2
        // = 20.
        c = 10 * R(68) * R(40) * (R(52) - R(56)) / std::pow(R(68), R(60));
    } else if (flags.Has(HdRecordFlag::FrictionSd)) {
        c = R(40) * (R(52) - R(56) * std::log(R(60))) * (R(64) + R(60)) / 2;
    } else if (flags.Has(HdRecordFlag::FrictionTg)) {
        c = R(40) * (R(52) - R(60) * std::log(R(68))) * (R(64) * std::log(R(76)) + R(56)) * (R(72) + R(68)) / 2;
    } else if (flags.Has(HdRecordFlag::FrictionBs)) {
        c = R(40) * std::pow(R(76), R(60)) * (R(52) - R(64) * R(56)) * (R(68) + R(64)) / 2;
    } else if (flags.Has(HdRecordFlag::FrictionE)) {
        c = R(40) * std::pow(R(76), R(60)) * R(52) / std::pow(R(64), R(56)) * (R(68) + R(64)) / 2;
    } else if (flags.Has(HdRecordFlag::FrictionDd)) {
        c = 0.701748 * R(52) * R(40) * R(56) * 50 / R(60);
    } else {
        // A positive R(56) is taken as the force itself. Otherwise it is a product: R(40) = 100
        // and R(52) = 0.1 give 10.
        c = R(56) > 0 ? R(56) : R(40) * R(52);
    }
    // Zero means no extra factor; multiplying by it would wipe out the force and make both scales
    // in Bearing unusable.
    if (R(48) != 0) c *= R(48);
    return c;
}

// Bearing multiplies the result by the same g to get the force it fits. Coefficients run from the
// constant term upwards, so HTG at g = 1 gives 0.1749 + 0.0261 + 0.0071 = 0.2081.
double RubberModulusFactor(HdModel model, double g) {
    using Coefficients = std::array<double, 6>;
    const auto poly = [g](const Coefficients& c) {
        double value = 0;
        // Horner's scheme starting at the highest power. Each coefficient is rounded to float
        // first while the sum stays in double, so dropping the cast changes the last digits.
        for (auto it = c.rbegin(); it != c.rend(); ++it) value = value * g + double(float(*it));
        return value;
    };
    switch (model) {
        case HdModel::HM3: return poly({2.145, -4.085, 4.415, -2.482, 0.6927, -0.07521});
        case HdModel::HM4: return poly({3.527, -8.97, 12.24, -8.513, 2.908, -0.3837});
        case HdModel::HM5: return poly({7.498, -22.14, 42.48, -36.22, 15.1, -2.439});
        case HdModel::HE4: return poly({1.308, -2.438, 2.64, -1.483, 0.4076, -0.043});
        case HdModel::HE6: return poly({2.309, -4.327, 4.456, -2.379, 0.63, -0.0649});
        case HdModel::HNT: return double(0.6614f) * std::pow(g, double(-0.5163f));
        case HdModel::HY6: return poly({2.761, -5.621, 5.894, -3.088, 0.7939, -0.07905});
        case HdModel::HY4: return poly({1.732, -3.389, 3.615, -1.97, 0.5318, -0.05589});
        case HdModel::HTG: return poly({0.1749, 0.0261, 0.0071, 0, 0, 0});
        // A zero factor makes the divisor in Bearing zero; the infinite scale is then rejected and
        // the earlier one stays.
        default: return 0;
    }
}

namespace {

// The force fraction of the height that most rows give the skeleton: the steeper its post-yield branches, the
// smaller.
double ForceFraction(double ratio) {
    // The limits must stay in falling order, as the first one exceeded decides: 0.03 gives 0.625.
    // Ratios arrive as floats widened to double, so a stored 0.2 lies just above this limit and
    // gives 0.375. Zero and negative ratios reach 0.875.
    if (ratio > 0.2) return 0.375;
    if (ratio > 0.1) return 0.5;
    if (ratio > 0.05) return 0.5625;
    if (ratio > 0.02) return 0.625;
    if (ratio > 0.01) return 0.6875;
    if (ratio > 0.005) return 0.75;
    return 0.875;
}

/// The scale rows by model code. A scale that comes out 0 or not finite keeps the one before.
class ScaleTable {
public:
    // Width and height are copied here, so the layout must have its size before the table is
    // built. The centre includes a left margin of 16 and a top margin of 32 pixels: 640 by 480
    // gives (336, 272).
    ScaleTable(HdModel model, const TestedParameters& record, const HdStateBuffer& state, HdTestLayout& layout)
        : model_(model),
          code_(int(IndexOf(model))),
          p_(record),
          state_(state),
          l_(layout),
          W(layout.width),
          H(layout.height),
          Xc(W / 2 + 16),
          Yc(H / 2 + 32) {}

    void Compute();

private:
    // R takes a byte offset into the parameters, S a word index into the state, so R(36) and S(36)
    // are unrelated.
    double R(int byte) const { return p_.R(byte); }
    double S(int word) const { return StateWord(state_, word); }
    // The larger of the two ratios decides, so the steeper side sets the fraction for both.
    double Phi() const { return ForceFraction(std::max(R(52), R(56))); }

    void Origin(int x, int y) {
        l_.originX = x;
        l_.originY = y;
    }
    // Tests the value as a float because that is how it is stored: a double such as 1e-50 is not
    // zero but becomes zero here. Negative scales pass.
    static bool Usable(double scale) { return std::isfinite(float(scale)) && float(scale) != 0; }
    // Rejecting unusable values here lets the model formulas divide by parameters that may be zero
    // without testing each one.
    void ScaleX(double scale) {
        if (Usable(scale)) l_.scaleX = float(scale);
    }
    void ScaleY(double scale) {
        if (Usable(scale)) l_.scaleY = float(scale);
    }
    // An offset that PixelOffset cannot give counts as 0, which leaves the origin at the centre.
    int Offset(double value, double scale) const { return ui::PixelOffset(value, scale).value_or(0); }
    /// The deformation span [a, b] over the fraction p of the width, centred.
    void SpanX(double a, double b, double p) {
        // The scale must be set before the origin, which reads it back. For a = -2, b = 6, p = 0.5
        // and W = 640 the scale is 320 / 8 = 40, and the midpoint 2 moves the origin 80 pixels
        // left of the centre.
        ScaleX(p * W / (b - a));
        l_.originX = Xc - Offset((a + b) * 0.5, l_.scaleX);
    }
    void SpanY(double a, double b, double q) {
        // Pixel rows count downwards, so a positive midpoint moves the origin down, hence the plus
        // sign below. For a = -10, b = 30, q = 0.5 and H = 480 the scale is 6 and the shift 60
        // pixels.
        ScaleY(q * H / (b - a));
        l_.originY = Yc + Offset((a + b) * 0.5, l_.scaleY);
    }

    void Default() {
        // Only 0.1875 of the width, 120 of 640 pixels, goes to this span, leaving the rest for
        // deformation beyond it.
        SpanX(S(14), S(13), 0.1875);
        SpanY(R(40), R(36), Phi());
    }
    void Material();
    void ConcreteMaterial();
    void Elastic();
    void OneSided();
    void WithUltimate();
    void UltimateFraction(double phiFallback, const std::array<double, 7>& fractions);
    void Special();
    void DamperAndVelocity();
    void Bearing();

    HdModel model_;
    int code_;
    const TestedParameters& p_;
    const HdStateBuffer& state_;
    HdTestLayout& l_;
    // W and H must stay declared ahead of Xc and Yc: members are initialised in declaration order
    // and the centre is computed from them.
    const int W;
    const int H;
    const int Xc;
    const int Yc;
};

void ScaleTable::Compute() {
    // Centres first, because many formulas set only the scales and rely on this origin.
    Origin(Xc, Yc);
    // The code ranges depend on the order of the HdModel values, so inserting a model shifts every
    // later range. Tests run in sequence, and a model that matches none ends in Default.
    if (code_ <= 5) return Material();
    if (code_ <= 11) return ConcreteMaterial();
    if (code_ <= 16) return Elastic();
    if (IsOneOf(model_, HdModel::BL2, HdModel::CL2, HdModel::CP2)) {
        SpanX(S(14), S(13), 0.125);
        SpanY(R(40), R(36), Phi());
        return;
    }
    if (IsOneOf(model_, HdModel::OO3, HdModel::SL2, HdModel::SL3, HdModel::EL2, HdModel::EL3, HdModel::KV3,
                HdModel::KV7, HdModel::OO4)) {
        return OneSided();
    }
    if (IsOneOf(model_, HdModel::CP4, HdModel::PO4, HdModel::KV4)) return WithUltimate();
    if (model_ == HdModel::RO2) {
        // Fits the positive side alone around the centred origin; 0.5 * Phi() of the height per
        // side equals Phi() over a symmetric force span.
        ScaleX(0.125 * W / S(13));
        ScaleY(0.5 * Phi() * H / R(36));
        return;
    }
    if (IsOneOf(model_, HdModel::SD4, HdModel::SD5, HdModel::EL4)) return WithUltimate();
    if (code_ >= 48 && code_ <= 66) return Special();
    if (code_ >= 67 && code_ <= 73) return DamperAndVelocity();
    if (code_ >= 74) return Bearing();
    Default();
}

void ScaleTable::Material() {
    switch (model_) {
        case HdModel::SSC:
            // Places the origin low on the left to give the room to one quadrant: at 640 by 480 it
            // is (176, 392). SST mirrors this to the upper right.
            Origin(W / 4 + 16, Yc + H / 4);
            if (R(64) <= 1) {
                ScaleX(0.28125 * W / R(36));
                ScaleY(0.65625 * H / R(32));
            } else {
                ScaleX(0.375 * W / R(20));
                ScaleY(0.65625 * H / R(16));
            }
            return;
        case HdModel::SST:
            Origin(W / 4 + W / 2 + 16, H / 4 + 32);
            if (R(64) <= 1) {
                // The minus sign turns a negative R(20) into a positive scale; the other SST
                // scales work the same way.
                ScaleX(-0.28125 * W / R(20));
                ScaleY(-0.65625 * H / R(16));
            } else {
                ScaleX(-0.375 * W / R(36));
                ScaleY(-0.65625 * H / R(32));
            }
            return;
        case HdModel::SR4: {
            // Zero marks an end value as not set, and the later field then takes its place.
            const double a = R(44) != 0 ? R(44) : R(72);
            const double b = R(28) != 0 ? R(28) : R(76);
            ScaleX(0.75 * W / (a - b));
            ScaleY(0.8125 * H / (R(40) - R(24)));
            return;
        }
        default:
            SpanX(R(20), R(36), 0.1875);
            SpanY(R(16), R(32), ForceFraction(std::max(R(52), R(48))));
            return;
    }
}

void ScaleTable::ConcreteMaterial() {
    double b = 0.75;
    double d = 0;
    if (R(24) != 0) {
        d = R(68) != 0 ? R(68) : R(28);
        // Splits the width between the two sides in proportion to their reach, with at most 0.75
        // for R(20). R(20) = 3 and d = -3 give b = 0.5.
        b = std::min(R(20) / (R(20) - d), 0.75);
    }
    l_.originX = int(std::trunc((1 - b) * W)) + 16;
    ScaleX(0.75 * b * W / R(20));
    // Shrinks the scale when the other side would exceed 0.28125 of the width. For R(20) = 3, d =
    // -3 and W = 640 the first scale is 80, so that side needs 240 pixels against 180 allowed, and
    // the scale drops to 60.
    if (R(24) != 0 && -d * l_.scaleX > 0.28125 * W) ScaleX(0.28125 * W / -d);
    // The same split for the height. When R(24) is zero and R(32) is not, the quotient is 1 and
    // the cap puts the origin three quarters down.
    const double c = std::min(R(32) / (R(32) - R(24)), 0.75);
    const double h = c * H;
    ScaleY(0.875 * h / R(32));
    l_.originY = int(std::trunc(h)) + 32;
}

void ScaleTable::Elastic() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::EL0: {
            if (R(28) == 0 && R(32) == 0) {
                ScaleX(1);
                // With no limits to fit, the line of slope k0 is made to climb half the height
                // over an eighth of the width. For 640 by 480 and k0 = 2 that is 240 / (80 * 2) =
                // 1.5.
                ScaleY(0.5 * H / (0.125 * W * k0));
                return;
            }
            ScaleX(0.5 * W / (R(28) - R(32)));
            l_.originX = Xc + Offset((R(28) + R(32)) * 0.5, l_.scaleX);
            const double a = R(36);
            if (a <= 1) {
                // Reads the X scale set just above, to convert an eighth of the width back to a
                // deformation before k0 turns it into a force.
                ScaleY(0.5 * H * l_.scaleX / (0.125 * W * k0));
                return;
            }
            const double q = a <= 1.25  ? 0.3125
                             : a <= 2   ? 0.375
                             : a <= 5   ? 0.5
                             : a <= 10  ? 0.625
                             : a <= 100 ? 0.75
                                        : 0.875;
            // For this model S(14) and S(13) bound the force, while Default uses the same words as
            // deformations.
            SpanY(S(14), S(13), q);
            return;
        }
        case HdModel::EM0: {
            if (R(28) == 0) {
                const double a = std::max(R(60), -R(64));
                ScaleX(R(60) != 0 || R(64) != 0 ? 0.25 * W / a : 1);
                const double m = std::max(R(44), R(48));
                // Takes the larger stiffness factor, so the steeper side is the one that reaches
                // half the height.
                ScaleY(0.5 * H / (m * (0.125 * W / l_.scaleX) * k0));
                return;
            }
            // Sums the deformation along the branches, each adding its force increment over its
            // stiffness. R(60) = 0.5, R(28) = 100, R(44) = 1 and k0 = 50 give 2.5; R(36) = 160
            // with R(52) = 0.4 then adds 60 / 20 = 3.
            double dP = R(60) + R(28) / (R(44) * k0);
            double dN = R(64) + R(32) / (R(48) * k0);
            double fT = R(28);
            double fB = R(32);
            if (R(36) != 0) {
                dP += (R(36) - R(28)) / (R(52) * k0);
                dN += (R(40) - R(32)) / (R(56) * k0);
                fT = R(36);
                fB = R(40);
                // Nested because each increment starts from the previous force; a further point
                // counts only if the one before it is set.
                if (R(76) != 0) {
                    dP += (R(76) - R(36)) / (R(68) * k0);
                    dN += (R(84) - R(40)) / (R(72) * k0);
                    fT = R(76);
                    fB = R(84);
                    if (R(92) != 0) {
                        dP += (R(92) - R(76)) / (R(80) * k0);
                        dN += (R(100) - R(84)) / (R(88) * k0);
                        fT = R(92);
                        fB = R(100);
                    }
                }
            }
            SpanX(dN, dP, 0.5);
            SpanY(fB, fT, 0.75);
            return;
        }
        case HdModel::ET1:
        case HdModel::EC1:
            if (model_ == HdModel::ET1) {
                Origin(Xc, 3 * H / 8 + 32);
            } else {
                Origin(Xc, R(28) != 0 ? 5 * H / 8 + 32 : Yc);
            }
            // With a force scale of 1 this cancels k0 from the drawn slope, which is 2 * H / W for
            // any stiffness, or 1.5 at 640 by 480.
            ScaleX(W * k0 * 0.5 / H);
            ScaleY(1);
            return;
        default: Default(); return;
    }
}

void ScaleTable::OneSided() {
    const bool oo4 = model_ == HdModel::OO4;
    // A zero strength marks a side that carries nothing; the origin moves an eighth towards it to
    // make room for the other. If both are zero this first branch is taken.
    if (R(36) == 0) {
        Origin(Xc + W / 8, Yc - H / 8);
        if (oo4) {
            ScaleX(-0.3125 * W / (R(64) != 0 ? S(19) : S(14)));
            ScaleY(-0.46875 * H / (R(64) != 0 && R(56) > 0 ? S(21) : R(40)));
        } else {
            ScaleX(-0.1171875 * W / S(14));
            ScaleY(-0.625 * Phi() * H / R(40));
        }
    } else if (R(40) == 0) {
        Origin(Xc - W / 8, Yc + H / 8);
        if (oo4) {
            ScaleX(0.3125 * W / (R(60) != 0 ? S(18) : S(13)));
            ScaleY(0.46875 * H / (R(60) != 0 && R(52) > 0 ? S(20) : R(36)));
        } else {
            ScaleX(0.1171875 * W / S(13));
            ScaleY(0.625 * Phi() * H / R(36));
        }
    } else if (oo4) {
        // Lands in the default case of WithUltimate, since OO4 has no case of its own there.
        WithUltimate();
    } else {
        Default();
    }
}

void ScaleTable::UltimateFraction(double phiFallback, const std::array<double, 7>& fractions) {
    const double a = R(60) != 0 ? R(60) : R(36);
    const double b = R(64) != 0 ? R(64) : R(40);
    double q = phiFallback;
    if (R(60) != 0 || R(64) != 0) {
        // Starts at minus infinity so that only a side with an ultimate force contributes its
        // ratio, even a negative one.
        double counted = -INFINITY;
        if (R(60) != 0) counted = std::max(counted, R(68));
        if (R(64) != 0) counted = std::max(counted, R(72));
        const bool el4 = model_ == HdModel::EL4;
        const std::array<double, 6> limits = el4 ? std::array<double, 6>{0.1, 0.05, 0.02, 0.01, 0.005, 0}
                                                 : std::array<double, 6>{0.1, 0.05, 0.02, 0.01, 0, -INFINITY};
        q = fractions.back();
        // The first limit exceeded selects the fraction at the same index. A ratio of 0.03 passes
        // 0.02 at index 2, giving 0.6875 for SD4 and 0.5625 for EL4. If no limit is exceeded, the
        // seventh fraction stays.
        for (std::size_t i = 0; i < limits.size(); ++i) {
            if (counted > limits[i]) {
                q = fractions[i];
                break;
            }
        }
    }
    if (model_ != HdModel::EL4) {
        SpanX(S(19), S(18), 0.5);
        SpanY(b, a, q);
        return;
    }
    // EL4 keeps its ultimate deformations one state word lower than the models above, and may have
    // a side without strength, which is fitted like the sides in OneSided.
    if (R(36) != 0 && R(40) != 0) {
        SpanX(S(18), S(17), 0.5);
        SpanY(b, a, q);
    } else if (R(40) == 0) {
        Origin(Xc - W / 8, Yc + H / 8);
        ScaleX(0.3125 * W / S(17));
        ScaleY(q * 0.5 * H / a);
    } else {
        Origin(Xc + W / 8, Yc - H / 8);
        ScaleX(-0.3125 * W / S(18));
        ScaleY(-q * 0.5 * H / b);
    }
}

void ScaleTable::WithUltimate() {
    switch (model_) {
        case HdModel::SD4:
        case HdModel::SD5: UltimateFraction(Phi(), {0.5625, 0.625, 0.6875, 0.75, 0.8125, 0.875, 0.875}); return;
        case HdModel::EL4: UltimateFraction(Phi(), {0.4375, 0.5, 0.5625, 0.625, 0.6875, 0.75, 0.875}); return;
        default:
            // One ultimate force is enough to widen the fit to the ultimate deformations, which
            // CP4 keeps in other state words.
            if (R(60) != 0 || R(64) != 0) {
                if (model_ == HdModel::CP4) {
                    SpanX(S(36), S(35), 0.75);
                } else {
                    SpanX(S(19), S(18), 0.75);
                }
            } else {
                SpanX(S(14), S(13), 0.1875);
            }
            SpanY(R(40), R(36), Phi());
            return;
    }
}

void ScaleTable::Special() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::RO4: {
            const double a = R(76) != 0 ? R(76) : R(44);
            const double b = R(80) != 0 ? R(80) : R(48);
            ScaleX(0.75 * W / (S(13) * a - S(14) * b));
            ScaleY(0.8125 * H / (R(28) - R(32)));
            return;
        }
        case HdModel::LY2:
        case HdModel::LY3:
            ScaleX(0.625 * W /
                   (S(13) * (R(52) + R(28) - 1) / (R(52) - R(44)) - S(14) * (R(56) + R(32) - 1) / (R(56) - R(48))));
            ScaleY(0.75 * H / (R(36) * R(28) - R(40) * R(32)));
            return;
        case HdModel::AE1:
            if (R(56) >= 0) {
                SpanX(S(14), S(13), 0.5);
            } else {
                SpanX(S(15), S(13), 0.625);
            }
            SpanY(R(40), R(36), 0.75);
            return;
        case HdModel::AS1:
        case HdModel::AS2:
            // The two models signal the plain shape differently, AS1 by zero and AS2 by a value
            // below 1.
            if ((model_ == HdModel::AS1 && R(52) == 0) || (model_ == HdModel::AS2 && R(52) < 1)) {
                SpanX(S(14), S(13), 0.5);
                SpanY(R(40), R(36), 0.875);
            } else {
                SpanX(S(14), S(15), 0.5);
                SpanY(R(40), 1.25 * R(28), 0.75);
            }
            return;
        case HdModel::STB:
        case HdModel::SSB:
            ScaleX(-0.09375 * W / S(14));
            ScaleY(-0.40625 * H / R(40));
            return;
        case HdModel::BS4:
            SpanX(S(14), S(13), 0.375);
            SpanY(R(40), R(36), Phi());
            return;
        case HdModel::ES2:
            ScaleX(0.5 * W / (S(15) + R(44) / (1 - R(48)) - S(16)));
            ScaleY(0.5 * H / (R(28) - R(32)));
            return;
        case HdModel::AC2: {
            const double a = S(13) * (R(52) != 0 ? R(52) : 1);
            const double c = S(14) * (R(68) != 0 ? R(68) : 1);
            ScaleX(0.75 * W / (a - c));
            l_.originX = Xc - Offset((a - c) * 0.5, l_.scaleX);
            SpanY(R(40), R(36), 0.875);
            return;
        }
        case HdModel::BD3:
        case HdModel::BD4: {
            const double a = R(48) > 0 ? R(36) : R(32);
            if (model_ == HdModel::BD4) {
                ScaleX(S(14) != 0 ? 0.4375 * W / S(14) : 0.25 * W / S(13));
                ScaleY(0.40625 * H / a);
                return;
            }
            ScaleX(S(14) != 0 ? 0.875 * W / (S(14) + 5 * S(17)) : 0.75 * W / (S(13) + 5 * S(17)));
            const double r = R(68);
            // Equals 1/r + 1/r^2 + 1/r^3 + 1/r^4; r = 2 gives 0.9375.
            const double e = 1 / r + (1 / (r * r)) * (1 / (r * r) + 1 / r + 1);
            ScaleY(0.8125 * H / (e * k0 * S(17) + a));
            // Comes after both scales because the offsets use them. Placing the origin 5 * S(17)
            // in from the left margin puts that reach exactly at the margin.
            Origin(16 + Offset(5 * S(17), l_.scaleX), Offset(a, l_.scaleY) + H / 16 + 32);
            return;
        }
        case HdModel::SG3:
        case HdModel::SGA: {
            const double span = (model_ == HdModel::SG3 ? S(13) : S(14)) - S(16);
            const double left = 0.375 * W * (1 - (2.0 / 3.0) * S(16) / span);
            // Clamped before the cast, since converting an out-of-range double to int is
            // undefined; clamp does not remove NaN, hence the finite test.
            Origin(
                16 + (std::isfinite(left) ? int(std::trunc(std::clamp(left, -ui::kPixelReach, ui::kPixelReach))) : 0),
                Yc + H / 4 + H / 16);
            if (model_ == HdModel::SG3) {
                ScaleX(0.1875 * W / span);
                ScaleY(0.75 * Phi() * H / R(36));
            } else {
                ScaleX(0.375 * W / span);
                ScaleY(0.6875 * H / (R(52) > 0 ? R(56) : R(36)));
            }
            return;
        }
        case HdModel::SHD:
            ScaleX(0.09375 * W / S(13));
            ScaleY(0.4375 * H / R(28));
            return;
        case HdModel::SRO: {
            ScaleX(0.25 * W / (S(13) * (R(44) + 1)));
            const double r = R(52);
            const double q = r > 100 ? 0.4375 : r > 10 ? 0.40625 : r > 5 ? 0.375 : r > 2 ? 0.3125 : 0.275;
            ScaleY(q * H / R(28));
            return;
        }
        case HdModel::SBC:
            ScaleX(0.125 * W / S(15));
            ScaleY(0.4375 * H / R(40));
            return;
        case HdModel::WP5: {
            // The test skips the quotient when R(28) is zero, so an R(32) that is also zero cannot
            // turn c into NaN.
            const double c = R(28) != 0 ? S(14) - R(36) * R(28) / (R(32) * k0) : S(14);
            ScaleX(0.4375 * W / c);
            ScaleY(0.4375 * H / R(36));
            return;
        }
        default: Default(); return;
    }
}

void ScaleTable::DamperAndVelocity() {
    switch (model_) {
        case HdModel::EF1: {
            const double n = R(48);
            ScaleX(n != 0 ? 0.21875 * W / R(40) : 1);
            // The fraction falls as the exponent n grows: 0.5 gives 0.625, of which half the
            // height is used.
            const double q = n == 0 ? 0.75 : n < 1 ? 0.625 : n == 1 ? 0.5 : 0.375;
            ScaleY(q * 0.5 * H / R(36));
            return;
        }
        case HdModel::EF2:
            ScaleX(0.21875 * W / R(40));
            ScaleY(0.375 * H / (R(28) * R(40) + R(36)));
            return;
        case HdModel::EFL:
            // Both axes are fitted at the same value 50, so it has to change in all of these terms
            // together.
            ScaleX(0.375 * W / (50 / R(48)));
            ScaleY(0.375 * H / (std::pow(50.0, R(36) - R(40) * std::log(50.0)) * R(44)));
            return;
        case HdModel::VED:
            ScaleX(0.375 * W / (R(56) * R(32)));
            ScaleY(0.4375 * H / (R(36) * R(56) * R(32)));
            return;
        case HdModel::VH1: {
            ScaleX(0.4375 * W / R(28));
            double v = R(32) * R(24);
            // Zero means the factor is not given and counts as 1.
            if (R(52) != 0) v *= R(52);
            if (R(56) != 0) v *= R(56);
            ScaleY(0.4375 * H / v);
            return;
        }
        case HdModel::VH2: {
            ScaleX(0.4375 * W / (2 * R(52)));
            // Evaluated at the deformation end chosen for X, 2 * R(52); the default case pairs 10
            // * R(28) with pow(10, R(36)) in the same way.
            double v = std::pow(2 * R(52) / R(28), 1 - R(36)) * R(40) * R(24);
            if (R(56) != 0) v *= R(56);
            ScaleY(0.4375 * H / v);
            return;
        }
        default: {
            ScaleX(0.4375 * W / (10 * R(28)));
            double v = std::pow(10.0, R(36)) * R(32) * R(24);
            if (R(56) != 0) v *= R(56);
            ScaleY(0.4375 * H / v);
            return;
        }
    }
}

void ScaleTable::Bearing() {
    const int halfW = W / 2;
    const int halfH = H / 2;
    if (model_ == HdModel::SLD) {
        const double c = SlidingReferenceForce(p_);
        // A deformation of c / R(24) takes an eighth of the half width. A zero force makes both
        // scales unusable, so the earlier ones stay.
        ScaleX(halfW * 0.125 * R(24) / c);
        ScaleY(0.875 * halfH / c);
        return;
    }
    if (code_ <= int(IndexOf(HdModel::FRS))) {
        const double m = IsOneOf(model_, HdModel::LRB, HdModel::FRB) ? 2.300469125 : 2.5;
        // Independent of the parameters: one unit of deformation takes 35 percent of the half
        // width, 112 pixels at W = 640.
        ScaleX(0.35 * halfW);
        ScaleY(0.875 * halfH / (std::pow(2.5, -0.12) * R(64) * R(44) * m + R(68) * R(48)));
        return;
    }
    const double g = R(28);
    ScaleX(0.875 * halfW / g);
    ScaleY(0.875 * halfH / (RubberModulusFactor(model_, g) * R(64) * R(44) * g));
}

}  // namespace

HdTestGraph::HdTestGraph(HdModel model, std::span<const std::byte> parameters, const HdStateBuffer& state)
    : model_(model), parameters_(parameters), state_(state) {
    // Zero never equals a size computed in ComputeScales, so the first fit always sets pens and
    // font.
    layout_.width = 0;
    layout_.height = 0;
    layout_.thinPenWidth = 2;
    layout_.thickPenWidth = 4;
    layout_.fontHeight = 24;
    // A scale of 1 is what remains if the first fit yields no usable value, and it keeps later
    // divisions defined.
    layout_.scaleX = 1;
    layout_.scaleY = 1;
    layout_.scaled = true;
}

std::optional<DeformationRange> HdTestGraph::SetClientSize(int width, int height, float zoomFactor) {
    layout_.clientWidth = width;
    layout_.clientHeight = height;
    return ComputeScales(zoomFactor);
}

// Fits anew, applies the zoom, and returns the deformations at the right and then the left margin.
// With client width 672, origin 336 and scale 40 these are 7.6 and -8.
std::optional<DeformationRange> HdTestGraph::ComputeScales(float zoomFactor) {
    // Small windows get a fixed size instead of a shrinking one. A client of 672 by 496 gives 640
    // by 480.
    const int w = layout_.clientWidth > 256 ? layout_.clientWidth - 32 : 240;
    const int h = layout_.clientHeight > 256 ? layout_.clientHeight - 16 : 256;
    if (w != layout_.width || h != layout_.height) {
        layout_.width = w;
        layout_.height = h;
        layout_.thinPenWidth = (w + h) / 480;
        layout_.thickPenWidth = (w + h) / 280;
        layout_.fontHeight = (w + h) / 48;
    }
    const TestedParameters record(parameters_);
    ScaleTable(model_, record, state_, layout_).Compute();
    const bool zooms = !IsOneOf(model_, HdModel::SBC, HdModel::WP5);
    // Zoom follows the fit and leaves the origin alone, so the picture grows around the zero
    // point.
    if (zooms) {
        layout_.scaleX *= zoomFactor;
        const int code = int(IndexOf(model_));
        // From code 67 on the force axis zooms too, except for SLD; ZoomDeformation repeats this
        // rule and must stay in step.
        if (code >= 67 && model_ != HdModel::SLD) layout_.scaleY *= zoomFactor;
    }
    // SBC and WP5 keep their fit whatever the zoom, but publish their range like every model: the input's auto-scale
    // divides by it.
    return DeformationRange{float((layout_.clientWidth - layout_.originX - 32) / double(layout_.scaleX)),
                            float((16 - layout_.originX) / double(layout_.scaleX))};
}

DeformationRange HdTestGraph::ZoomDeformation(float factor) {
    // Multiplies the current scale, so calls accumulate: two calls with 2 give 4. The returned
    // edges are those of the window itself, without the margins ComputeScales subtracts.
    layout_.scaleX *= factor;
    const int code = int(IndexOf(model_));
    if (code >= 67 && model_ != HdModel::SLD) layout_.scaleY *= factor;
    return {float((layout_.clientWidth - layout_.originX) / double(layout_.scaleX)),
            float(-layout_.originX / double(layout_.scaleX))};
}

ui::Pixel HdTestGraph::LoopStart() const {
    ui::Pixel start{layout_.originX, layout_.originY};
    if (IsOneOf(model_, HdModel::SG3, HdModel::SGA)) {
        // These two models start at the force R(40) rather than at zero; subtracting moves the
        // point up the screen.
        start.y = layout_.originY - ui::PixelOffset(TestedParameters(parameters_).R(40), layout_.scaleY).value_or(0);
    }
    return start;
}

bool HdTestGraph::MayLoad(bool positive, ui::Pixel lastTrail) const {
    // Checks only the two edges that loading in this direction moves towards, right and top, so a
    // trail beyond the left edge can still return.
    if (positive) return lastTrail.x < layout_.clientWidth && lastTrail.y > 0;
    return lastTrail.x > 0 && lastTrail.y < layout_.clientHeight;
}

std::optional<bool> HdTestGraph::AutoLoadDirection(ui::Pixel mouse) const {
    // Only the lower left and upper right quadrants give a direction. The other two, and points
    // level with the origin on either axis, give none.
    if (mouse.x < layout_.originX && mouse.y > layout_.originY) return false;
    if (mouse.x > layout_.originX && mouse.y < layout_.originY) return true;
    return std::nullopt;
}

std::optional<float> InitialTestStepSize(const HdTestLayout& layout) {
    // A step of 1.26 percent of the width: 640 pixels at scale 40 give 8.064 / 40, about 0.2. A
    // zero scale gives no step.
    const float step = float(layout.width * 0.0126 / layout.scaleX);
    return std::isfinite(step) ? std::optional(step) : std::nullopt;
}

std::optional<float> TestStepSize(int trackbarPosition, const HdTestLayout& layout) {
    if (trackbarPosition < 0) return std::nullopt;
    // Widened to double first, because the fourth power overflows a 32-bit int from position 216
    // on.
    const double p = trackbarPosition;
    // The fourth power gives fine control at the low end: at width 640, position 50 is 30 pixels
    // and position 100 is 480. Position 0 gives a step of 0, not an empty result.
    const float step = float(p * p * p * p * 7.5e-9 * layout.width / layout.scaleX);
    return std::isfinite(step) ? std::optional(step) : std::nullopt;
}

}  // namespace kovra::app
