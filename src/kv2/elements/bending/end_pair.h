#pragma once

#include <array>

#include "formats/members/common.h"
#include "kv2/solver/small_matrix.h"

namespace kovra::kv2 {

/// One value for each end of a member, indexed by `kEnd1` and `kEnd2`.
struct EndPair : SmallVector<2> {
    EndPair() : SmallVector<2>{} {}
    EndPair(double end1, double end2) : SmallVector<2>{end1, end2} {}
    EndPair(const SmallVector<2>& values) : SmallVector<2>(values) {}
    EndPair(const std::array<float, 2>& stored) : EndPair(stored[kEnd1], stored[kEnd2]) {}

    static EndPair Both(double value) { return {value, value}; }

    /// The values with 0 at the ends that are not held, as at a pin.
    EndPair AtHeld(const std::array<bool, 2>& held) const {
        return {held[kEnd1] ? (*this)[kEnd1] : 0.0, held[kEnd2] ? (*this)[kEnd2] : 0.0};
    }

    double Sum() const { return (*this)[kEnd1] + (*this)[kEnd2]; }
    double Mean() const { return Sum() / 2.0; }
    /// What end 1 has above the mean, and end 2 below it.
    double HalfDifference() const { return ((*this)[kEnd1] - (*this)[kEnd2]) / 2.0; }
    std::array<float, 2> Narrowed() const {
        return {static_cast<float>((*this)[kEnd1]), static_cast<float>((*this)[kEnd2])};
    }

    friend EndPair operator+(const EndPair& a, const EndPair& b) { return {a[kEnd1] + b[kEnd1], a[kEnd2] + b[kEnd2]}; }
    friend EndPair operator-(const EndPair& a, const EndPair& b) { return {a[kEnd1] - b[kEnd1], a[kEnd2] - b[kEnd2]}; }
    friend EndPair operator*(double scale, const EndPair& a) { return {scale * a[kEnd1], scale * a[kEnd2]}; }
    EndPair& operator+=(const EndPair& other) { return *this = *this + other; }
};

}  // namespace kovra::kv2
