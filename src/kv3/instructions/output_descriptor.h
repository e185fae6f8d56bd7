#pragma once

#include <cstdint>
#include <vector>

#include "formats/dofs.h"
#include "formats/results/output_kinds.h"
#include "formats/results/result_record.h"

namespace kovra::kv3 {

/// The steps to output.
struct StepWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;  ///< 0: none
    std::int64_t interval = 1;
    bool withPeaks = false;  ///< a window of a few records also shows the peaks between them

    /// Eccentricities and extremes belong to every window.
    bool Admits(const ResultRecordHead& record) const;
};

/// What the setting lines have said so far. It holds for all outputs of a pass.
struct OutputSettings {
    StepWindow steps{};
    DofSet components = kSixDofSet | kShearDofSet;
    bool specificDirection = false;  ///< floor and story results along and across it, without torsion
    bool extremesOnly = false;       ///< for the outputs that follow
    bool extremesAdded = false;

    /// A plane model has no second direction to turn its results with.
    bool TurnsDirections(const ModelHeader& header) const { return specificDirection && header.Is3D(); }
};

/// What goes into one file.
struct OutputDescriptor : OutputKindWord {
    /// Indices into the array of the kind, in ascending order. Faulty members and the further records of a damper
    /// are never among them.
    std::vector<std::int32_t> items{};

    bool Takes(ResultRecordKind record) const;
};

}  // namespace kovra::kv3
