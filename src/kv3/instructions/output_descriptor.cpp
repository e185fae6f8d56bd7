/*
 * Decides which result records an output uses, by their step and by their kind.
 */
#include "kv3/instructions/output_descriptor.h"

namespace kovra::kv3 {

bool StepWindow::Admits(const ResultRecordHead& record) const {
    // An end of 0 sets no upper limit.
    const bool inside = record.step >= start && (end == 0 || record.step <= end);
    switch (record.kind) {
        // Counted from the start: start 10 and interval 5 admit 10, 15 and 20. The interval must
        // not be 0.
        case ResultRecordKind::Step: return inside && (record.step - start) % interval == 0;
        case ResultRecordKind::Peak: return inside && withPeaks;
        case ResultRecordKind::Modes: return inside;
        default: return true;
    }
}

bool OutputDescriptor::Takes(ResultRecordKind record) const {
    if (kind == OutputKind::Mode) return record == ResultRecordKind::Modes;
    if (kind == OutputKind::Eccentricity) return record == ResultRecordKind::Eccentricity;
    // Extremes are judged before the last line, which refuses everything else when only extremes
    // are wanted.
    if (HoldsExtremes(record)) return extremesOnly || AddsExtremes();
    return !extremesOnly && (record == ResultRecordKind::Step || record == ResultRecordKind::Peak);
}

}  // namespace kovra::kv3
