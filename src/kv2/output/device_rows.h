#pragma once

#include <span>
#include <vector>

#include "formats/results/element_tables.h"
#include "kv2/output/device_values.h"
#include "kv2/output/element_cells.h"

namespace kovra::kv2 {

/// The rows of isolators, dampers, toggles and panels, names included, from their lists of parts. Members must be
/// records of the run's model.
class DeviceRows {
public:
    DeviceRows(const RunContext& run, TableView view, bool withDuctilities, TableText& text);

    void Write(const IsolatorRecord& isolator);
    /// A sub-element's record has no row: it is a line of its damper's.
    void Write(const DamperRecord& damper);
    void Write(const ToggleRecord& toggle);
    void Write(const PanelRecord& panel);

private:
    template <typename Device>
    void WriteParts(const Device& device, const std::vector<ElementRowPart>& parts);
    /// Whether the first cell of the part has nothing before its label.
    bool BeginPart(const ElementRowPart& part);
    void WriteCell(const ElementColumn& column, const ColumnValue& value, bool first);

    const RunContext& run_;
    TableView view_;
    bool withDuctilities_;
    TableText& text_;
    ElementCells cells_;
    DeviceValues values_;
    MemberKindArray<std::vector<ElementRowPart>> parts_;  ///< of all kinds but dampers, whose parts vary
};

}  // namespace kovra::kv2
