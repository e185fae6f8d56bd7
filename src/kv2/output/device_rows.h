#pragma once

#include <span>

#include "kv2/output/element_cells.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// The rows that are not made of columns, names included. Members must be records of the run's model.
class DeviceRows {
public:
    DeviceRows(const RunContext& run, TableView view, bool withDuctilities, TableText& text)
        : run_(run),
          view_(view),
          withDuctilities_(withDuctilities),
          text_(text),
          cells_(run.hysteresis, view, withDuctilities, text) {}

    void Write(const IsolatorRecord& isolator);
    /// A sub-element's record has no row: it is a line of its damper's.
    void Write(const DamperRecord& damper);
    void Write(const ToggleRecord& toggle);
    void Write(const PanelRecord& panel);

private:
    const HdStateRecord& State(std::int32_t offset) const;

    /// Force, deformation (of a dashpot: velocity) and energy.
    void Triple(std::int32_t state);
    /// The same behind `opening`, and a closing parenthesis.
    void Group(std::string_view opening, std::int32_t state);
    /// A spring ('S') or dashpot ('C') of a damper, which is a group only among ranges.
    void Unit(char letter, std::int32_t state);
    void OwnValue(std::string_view label, const DamperRecord& damper);

    void WriteMultiDirection(std::span<const DamperRecord> records);
    void WriteComposite(std::span<const DamperRecord> records);
    void WriteMass(const DamperRecord& damper);
    void WriteToggleDamper(const ToggleRecord& toggle);

    const RunContext& run_;
    TableView view_;
    bool withDuctilities_;
    TableText& text_;
    ElementCells cells_;
};

}  // namespace kovra::kv2
