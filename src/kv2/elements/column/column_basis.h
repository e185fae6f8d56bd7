#pragma once

#include <array>

#include "kv2/elements/bending/frame_line.h"

// The five basic forces of a column, or the deformations that work with them: two moments in each plane, and the
// axial force.
namespace kovra::kv2 {

using ColumnVector = SmallVector<FrameLine::kRowCount>;
using ColumnMatrix = SmallMatrix<FrameLine::kRowCount>;
/// By plane.
using PlaneMoments = std::array<EndPair, 2>;

inline constexpr int kAxialRow = FrameLine::kAxialRow;

inline EndPair InPlane(const ColumnVector& vector, int plane) {
    return {vector[FrameLine::RowOf(plane, kEnd1)], vector[FrameLine::RowOf(plane, kEnd2)]};
}

inline void AddInPlane(ColumnVector& vector, int plane, const EndPair& values) {
    for (int end : kBothEnds) vector[FrameLine::RowOf(plane, end)] += values[end];
}

inline void AddBlock(ColumnMatrix& matrix, int rowPlane, int columnPlane, const SmallMatrix<2>& block) {
    for (int i : kBothEnds) {
        for (int j : kBothEnds) matrix(FrameLine::RowOf(rowPlane, i), FrameLine::RowOf(columnPlane, j)) += block(i, j);
    }
}

}  // namespace kovra::kv2
