#pragma once

#include "formats/results/element_rows.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// The members' results that are worked out only when they are written, to a record or to a table.
class RunResults final : public ComputedResults {
public:
    explicit RunResults(const RunContext& run) : run_(run) {}

    const MemberForceAreas& MemberForces() const override { return run_.memberForces; }
    float MemberEnergy(MemberKind kind, std::size_t index) const override;
    StrainRatios CurrentStrainRatios(std::int32_t section) const override;
    StrainRatios PeakStrainRatios(std::int32_t section) const override;
    float StressDifference(const ColumnRecord& column) const override;
    float ShearEnergy(const IsolatorRecord& isolator) const override;

private:
    const RunContext& run_;
};

}  // namespace kovra::kv2
