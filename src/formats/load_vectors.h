#pragma once

#include <cstddef>
#include <span>

#include "formats/model_header.h"

// KV1 leaves in `ModelBuffer::loadVectors` the initial load, or one load for each combination of a static analysis
// of fixed load, and behind that the unit load, which is the pattern that a lateral load follows.

namespace kovra {

/// The parts of one load. `Float` is `float` or `const float`.
template <typename Float>
struct LoadVectorParts {
    std::span<Float> externalForce;  ///< on all equations
    std::span<Float> rightHandSide;  ///< on the independent ones
    std::span<Float> prescribed;     ///< the displacements of the prescribed ones
    std::span<Float> memberForces;   ///< `loadVectorPart` values
};

/// Floats of one load.
inline std::size_t LoadVectorFloats(const ModelHeader& header) {
    return 2 * static_cast<std::size_t>(header.equationCount) + header.loadVectorPart;
}

/// The loads before the unit load.
inline std::size_t LoadVectorCount(const ModelHeader& header) {
    if (!header.HasStaticLoads()) return 0;
    return header.IsFixedLoad() ? header.combinationCount : 1;
}

/// Load number `index`; its parts are empty when the vectors do not hold it.
template <typename Vectors>
auto LoadVectorAt(const ModelHeader& header, Vectors& loadVectors, std::size_t index = 0) {
    const std::span all(loadVectors);
    using Parts = LoadVectorParts<typename decltype(all)::element_type>;
    const std::size_t length = LoadVectorFloats(header);
    if (all.size() < (index + 1) * length) return Parts{};
    const auto load = all.subspan(index * length, length);
    return Parts{load.first(header.equationCount), load.subspan(header.equationCount, header.independentDofCount),
                 load.subspan(header.equationCount + header.independentDofCount, header.prescribedDofCount),
                 load.last(header.loadVectorPart)};
}

/// The unit load on the independent equations; empty when the vectors hold none.
inline std::span<const float> UnitLoadVector(const ModelHeader& header, std::span<const float> loadVectors) {
    const std::size_t start = LoadVectorCount(header) * LoadVectorFloats(header);
    if (loadVectors.size() < start + header.independentDofCount) return {};
    return loadVectors.subspan(start, header.independentDofCount);
}

}  // namespace kovra
