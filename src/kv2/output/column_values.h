#pragma once

#include "formats/results/element_tables.h"
#include "kv2/elements/element_context.h"
#include "kv2/output/element_cells.h"

namespace kovra::kv2 {

/// What one member has for one column of its table.
struct ColumnValue {
    enum class Form {
        Absent,       ///< an empty cell keeps the place
        Omitted,      ///< not even that
        Varying,      ///< shown in every view
        Constant,     ///< never shown as a range
        CurrentOnly,  ///< its extremes are not kept
    };

    Form form = Form::Absent;
    Response response{};
    DuctilitySource ductility{};

    /// Whether the view has a number for it.
    bool IsShownIn(TableView view) const {
        return form == Form::Varying || form == Form::Constant ||
               (form == Form::CurrentOnly && view == TableView::Step);
    }
};

/// Each view shows what it keeps of the value: the current one, the extreme or the range.
inline ColumnValue Varying(const Response& response, const DuctilitySource& ductility = {}) {
    return {ColumnValue::Form::Varying, response, ductility};
}

/// Every view shows the value itself.
inline ColumnValue Constant(float value) {
    return {ColumnValue::Form::Constant, Response::Of(value, value, value)};
}

/// Finds the values of the kinds whose rows are made of columns. Members must be records of the context's model;
/// `part` is the `index` of the column's `ElementRowPart`.
class ColumnValues {
public:
    ColumnValues(const ElementContext& context, TableView view) : context_(context), view_(view) {}

    ColumnValue Of(const BeamRecord& beam, int part, const ElementColumn& column) const;
    ColumnValue Of(const ColumnRecord& member, int part, const ElementColumn& column) const;
    ColumnValue Of(const WallRecord& wall, int part, const ElementColumn& column) const;
    ColumnValue Of(const ShearElementRecord& element, int part, const ElementColumn& column) const;
    ColumnValue Of(const LinkRecord& link, int part, const ElementColumn& column) const;
    ColumnValue Of(const CableRecord& cable, int part, const ElementColumn& column) const;
    ColumnValue Of(const SpringRecord& spring, int part, const ElementColumn& column) const;

private:
    const HdStateRecord& State(const ComponentRef& component) const;
    const SectionHead& Head(const ComponentRef& section) const;

    ColumnValue Force(const ComponentRef& component) const;
    ColumnValue EndForce(const ComponentRef& component, const std::array<float, 2>& initial, int end) const;
    ColumnValue UprightMoment(const ComponentRef& component, int end) const;
    ColumnValue PairValue(const ComponentRef& component, const ElementColumn& column) const;
    ColumnValue ColumnAxial(const ColumnRecord& member, const ColumnForceRecord& forces, int end) const;
    ColumnValue ColumnShear(const ColumnRecord& member, int plane) const;

    const ElementContext& context_;
    TableView view_;
};

}  // namespace kovra::kv2
