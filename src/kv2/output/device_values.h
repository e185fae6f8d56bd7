#pragma once

#include <span>

#include "kv2/output/column_values.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Finds the values of the devices' rows, part by part. Members must be records of the run's model; a damper is
/// given with all its records, its own first.
class DeviceValues {
public:
    explicit DeviceValues(const RunContext& run) : run_(run) {}

    /// Whether the device has the unit that the part shows.
    bool Has(const IsolatorRecord&, const ElementRowPart&) const { return true; }
    bool Has(std::span<const DamperRecord> records, const ElementRowPart& part) const;
    bool Has(const ToggleRecord& toggle, const ElementRowPart& part) const;
    bool Has(const PanelRecord& panel, const ElementRowPart& part) const;

    ColumnValue Of(const IsolatorRecord& isolator, const ElementRowPart& part, const ElementColumn& column) const;
    ColumnValue Of(std::span<const DamperRecord> records, const ElementRowPart& part,
                   const ElementColumn& column) const;
    ColumnValue Of(const ToggleRecord& toggle, const ElementRowPart& part, const ElementColumn& column) const;
    ColumnValue Of(const PanelRecord& panel, const ElementRowPart& part, const ElementColumn& column) const;

private:
    const HdStateRecord& State(std::int32_t offset) const;
    /// Force, deformation or energy of a spring, a dashpot or an arm.
    ColumnValue UnitValue(std::int32_t state, const ElementColumn& column, const ComponentRef& ductility = {}) const;
    ColumnValue DamperValue(const DamperRecord& record, const ElementColumn& column) const;
    ColumnValue MassValue(const DamperRecord& damper, const ElementColumn& column) const;
    ColumnValue ToggleValue(const ToggleRecord& toggle, const ElementColumn& column) const;
    ColumnValue ToggleDashpotValue(const ToggleRecord& toggle, const ElementColumn& column) const;

    const RunContext& run_;
};

}  // namespace kovra::kv2
