/*
 * Rules out only the equivalent-load form without floors.
 */
#include "shared/control/p_delta_form.h"

namespace kovra {

bool PDeltaFormActs(AnalysisFlag form, std::size_t floorCount) {
    return form != AnalysisFlag::PDeltaEquivalent || floorCount != 0;
}

}  // namespace kovra
