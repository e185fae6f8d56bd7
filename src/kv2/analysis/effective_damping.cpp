#include "kv2/analysis/effective_damping.h"

#include <algorithm>

namespace kovra::kv2 {

void ScaleAndAddDamping(const SkylineMatrix& factor, const SkylineMatrix& damping, std::span<const char> takesPart,
                        std::span<int> apartBefore, int first, double scale, double c3) {
    const bool hasMatrix = !damping.Empty();
    // apartBefore[i]: the equations from `first` to i - 1 that take no part.
    apartBefore[first] = 0;
    for (int i = first; i < factor.Size(); ++i) apartBefore[i + 1] = apartBefore[i] + (takesPart[i] ? 0 : 1);
    for (int column = first; column < factor.Size(); ++column) {
        if (!takesPart[column]) continue;
        // Entry k of a column is the entry of the row column - k.
        const std::span<double> entries = factor.Column(column);
        const std::span<const double> dampingEntries = hasMatrix ? damping.Column(column) : std::span<double>{};
        const int top = std::max(first, factor.TopRow(column));
        const int rows = column - top + 1;
        if (apartBefore[column + 1] != apartBefore[top]) {
            for (int k = 0; k < rows; ++k) {
                if (!takesPart[column - k]) continue;
                entries[k] *= scale;
                if (hasMatrix) entries[k] += c3 * dampingEntries[k];
            }
        } else if (hasMatrix) {
            // Every row takes part: a loop without a test.
            for (int k = 0; k < rows; ++k) entries[k] = entries[k] * scale + c3 * dampingEntries[k];
        } else {
            for (int k = 0; k < rows; ++k) entries[k] *= scale;
        }
    }
}

}  // namespace kovra::kv2
