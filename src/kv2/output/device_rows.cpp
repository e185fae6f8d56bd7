/*
 * Writes isolators, dampers, toggles and panels as rows of comma-separated text. Each Write begins
 * a row with the device's name, and WriteParts then goes through a list of parts: DeviceValues
 * tells whether the device has the part and supplies its values, BeginPart writes the opening and
 * WriteCell the cells. Dampers get their list anew for each row, the other kinds once in the
 * constructor.
 */
#include "kv2/output/device_rows.h"

#include "shared/names/member_names.h"

namespace kovra::kv2 {

using Form = ColumnValue::Form;

DeviceRows::DeviceRows(const RunContext& run, TableView view, bool withDuctilities, TableText& text)
    : run_(run),
      view_(view),
      withDuctilities_(withDuctilities),
      text_(text),
      cells_(run.hysteresis, view, withDuctilities, text),
      values_(run) {
    for (MemberKind kind : {MemberKind::Isolator, MemberKind::Toggle, MemberKind::Panel}) {
        parts_[kind] = ElementRowParts(run.Header(), kind, view);
    }
}

void DeviceRows::Write(const IsolatorRecord& isolator) {
    text_.BeginRow(IsolatorName(run_.model, isolator, NameStyle::CommaFields));
    WriteParts(isolator, parts_[MemberKind::Isolator]);
}

void DeviceRows::Write(const DamperRecord& damper) {
    if (damper.IsSubElement()) return;
    text_.BeginRow(DamperName(run_.model, damper, NameStyle::CommaFields));
    // The span starts at the damper itself, so its sub-elements must lie right behind it in the
    // same array: a RecordCount of 3 takes in the damper and the next two records.
    const std::span<const DamperRecord> records(&damper, damper.RecordCount());
    WriteParts(records, DamperRowParts(records, view_));
}

void DeviceRows::Write(const ToggleRecord& toggle) {
    text_.BeginRow('\n' + toggle.name.Text());
    for (std::int32_t node : toggle.nodes) text_.Add(',', NodeName(run_.model, node));
    WriteParts(toggle, parts_[MemberKind::Toggle]);
}

void DeviceRows::Write(const PanelRecord& panel) {
    // The number comes from the record's address and counts from 1, so the first element of
    // model.panels is P1.
    text_.BeginRow(fmt::format("\nP{},{}", &panel - run_.model.panels.data() + 1, NodeName(run_.model, panel.node)));
    WriteParts(panel, parts_[MemberKind::Panel]);
}

template <typename Device>
void DeviceRows::WriteParts(const Device& device, const std::vector<ElementRowPart>& parts) {
    for (const ElementRowPart& part : parts) {
        // An absent part is dropped together with its opening, so it leaves no empty line or
        // group.
        if (!values_.Has(device, part)) continue;
        const bool bare = BeginPart(part);
        for (std::size_t i = 0; i < part.columns.size(); ++i) {
            WriteCell(part.columns[i], values_.Of(device, part, part.columns[i]), bare && i == 0);
        }
        if (part.start == PartStart::Group || part.start == PartStart::SpacedGroup) text_.Add(')');
    }
}

// A true result makes WriteCell leave out the separator of the first cell, because the opening
// already ends in a parenthesis or in a comma and a blank.
bool DeviceRows::BeginPart(const ElementRowPart& part) {
    switch (part.start) {
        case PartStart::Line:
            if (!part.marker.empty()) text_.ContinueRow(std::string(part.indent, ',') + std::string(part.marker));
            return false;
        case PartStart::LineWithDuctilities:
            if (withDuctilities_) text_.ContinueRow(part.marker);
            return false;
        case PartStart::SubElementLine: text_.Format("\n,Sub-element {},,{}", part.index, part.marker); return false;
        case PartStart::Word: text_.Add(',', part.marker); return false;
        case PartStart::Bare: text_.Add(part.marker); return false;
        case PartStart::Group: text_.Add(',', part.marker, '('); return true;
        case PartStart::SpacedGroup: text_.Add(", ", part.marker, '('); return true;
        case PartStart::Spaced: text_.Add(", "); return true;
    }
    return false;
}

void DeviceRows::WriteCell(const ElementColumn& column, const ColumnValue& value, bool first) {
    // An omitted value leaves nothing behind, not even a comma. A value that this view does not
    // show keeps its separator and label, so the cells after it stay in their columns.
    if (value.form == Form::Omitted) return;
    if (!first) text_.Add(column.label.empty() ? "," : ", ");
    if (!column.label.empty()) text_.Add(column.label, '=');
    if (value.IsShownIn(view_)) cells_.Value(value.response, value.form == Form::Constant);
    if (!column.ductility.empty()) cells_.DuctilityCell(column.ductility, value.ductility);
}

}  // namespace kovra::kv2
