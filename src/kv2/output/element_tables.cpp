/*
 * Writes the element tables of the text report, one for each kind of member that has one: title,
 * head lines, then rows. Isolators, dampers, toggles and panels are handed to `DeviceRows`; the
 * other kinds go through `ColumnRows`, which is set up once per table with the parts and columns
 * of its rows. For each member it collects the values of one part at a time, then prints them
 * either as plain cells or as labelled ranges, with the ductilities. Everything is appended to one
 * text, so a row must be begun, filled and trimmed before the next.
 */
#include "formats/results/element_tables.h"

#include <optional>

#include "kv2/output/column_values.h"
#include "kv2/output/device_rows.h"
#include "kv2/output/report_tables.h"
#include "kv2/output/run_results.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

using Form = ColumnValue::Form;
constexpr NameStyle kStyle = NameStyle::CommaFields;

// These overloads let the row writer name any kind of member by the same call; a kind without one
// fails to compile there.
std::string RowName(const Model& model, const BeamRecord& beam) {
    return BeamName(model, beam, kStyle);
}
std::string RowName(const Model& model, const ColumnRecord& column) {
    return ColumnName(model, column, kStyle);
}
std::string RowName(const Model& model, const WallRecord& wall) {
    return WallName(model, wall, kStyle);
}
std::string RowName(const Model& model, const ShearElementRecord& element) {
    return ShearElementName(model, element, kStyle);
}
std::string RowName(const Model& model, const LinkRecord& link) {
    return LinkName(model, link, kStyle);
}
std::string RowName(const Model& model, const SpringRecord& spring) {
    return SpringName(model, spring, kStyle);
}
// Only the first and last node are named, joined by "-" when there are at most two and by "..."
// when others lie between. A single node is therefore printed twice. The early return keeps
// `front` and `back` from being called on an empty span.
std::string RowName(const Model& model, const CableRecord& cable) {
    const std::span<const std::int32_t> nodes = model.elementData.CableNodes(cable);
    if (nodes.empty()) return fmt::format("\n{},", cable.name.View());
    return fmt::format("\n{},{}{}{}", cable.name.View(), NodeName(model, nodes.front()), nodes.size() > 2 ? "..." : "-",
                       NodeName(model, nodes.back()));
}

template <MemberRecord Member>
bool HasSections(const Member& member) {
    // Settled at compile time, so that a kind without the flag is never asked for it.
    if constexpr (MemberOfKind<Member, ColumnRecord, WallRecord>) {
        return member.flags.Has(Member::Flag::MultiSpring);
    } else {
        return false;
    }
}

// A column always has its unmarked part, while the marked ones depend on the plane. A shear
// element is asked for its spring pair in every part, so one without shear springs gets a row with
// only its name.
template <MemberRecord Member>
bool HasPart(const Member& member, const ElementRowPart& part) {
    if constexpr (MemberOfKind<Member, ColumnRecord>) {
        return part.marker.empty() || member.HasPlane(part.index);
    } else if constexpr (MemberOfKind<Member, ShearElementRecord>) {
        return member.HasShear(part.index);
    } else {
        return true;
    }
}

/// Writes the rows of one kind from its list of columns.
class ColumnRows {
public:
    ColumnRows(const RunContext& run, MemberKind kind, TableView view, bool withDuctilities, TableText& text)
        : run_(run),
          view_(view),
          labelled_(view == TableView::MaxMin && HasLabelledRanges(kind)),
          parts_(ElementRowParts(run.Header(), kind, view)),
          finder_(run, view),
          text_(text),
          cells_(run.hysteresis, view, withDuctilities, text) {}

    template <MemberRecord Member>
    void Write(const Member& member, std::size_t index) {
        text_.BeginRow(RowName(run_.model, member));
        // The energy is the member's, not a part's, so it is written once, straight after the
        // name.
        if (view_ != TableView::Step) WriteEnergy(EnergyOf(member, index));
        for (const ElementRowPart& part : parts_) {
            if (!HasPart(member, part)) continue;
            // Refilled for each part with one value per column in the same order. The writers rely
            // on this and use one index for both lists.
            values_.clear();
            for (const ElementColumn& column : part.columns) values_.push_back(finder_.Of(member, part.index, column));
            if (!part.marker.empty()) text_.ContinueRow(part.marker);
            if (labelled_) {
                WriteRanges(part, HasSections(member));
            } else {
                WriteCells(part, KindOf(member) == MemberKind::ShearElement && view_ == TableView::Extreme);
            }
            // The failure note concerns the whole member. Tied to the unmarked part, it is not
            // repeated on each marked line.
            if (part.marker.empty()) WriteFailure(member);
        }
        WriteSectionLines(member);
        text_.TrimRow();
    }

private:
    /// Nothing for a shear element without springs.
    template <MemberRecord Member>
    std::optional<float> EnergyOf(const Member& member, std::size_t index) const {
        if constexpr (MemberOfKind<Member, BeamRecord, ColumnRecord, WallRecord>) {
            // This energy is looked up by the member's place in the model's array, so `index` must
            // not be a count of rows written. The other kinds read it from their hysteresis
            // states.
            return RunResults(run_).MemberEnergy(KindOf(member), index);
        } else if constexpr (MemberOfKind<Member, ShearElementRecord>) {
            // Axial springs alone do not count: without either shear pair the result is empty, and
            // `WriteEnergy` then writes not even a comma. With one pair the sum below is written,
            // even if it is zero.
            if (!member.HasShear(kPairX) && !member.HasShear(kPairZ)) return std::nullopt;
            double energy = 0;
            for (int pair : kBothPairs) {
                if (member.HasShear(pair)) energy += run_.hysteresis.State(member.shear[pair].state).energy;
                if (member.HasAxial(pair)) energy += run_.hysteresis.State(member.Axial(pair).state).energy;
            }
            return static_cast<float>(energy);
        } else if constexpr (MemberOfKind<Member, SpringRecord>) {
            return run_.hysteresis.State(member.spring.state).energy;
        } else {
            return run_.hysteresis.State(member.axial.state).energy;
        }
    }

    template <MemberRecord Member>
    void WriteFailure(const Member& member) {
        bool failed = false;
        if constexpr (MemberOfKind<Member, ColumnRecord>) failed = member.extraFlags.Has(ColumnExtraFlag::Failed);
        if constexpr (MemberOfKind<Member, WallRecord>) failed = member.flags.Has(WallFlag::Failed);
        if (failed) text_.Add(", ", kMemberStateLabel, '=', kFailedState);
    }

    void WriteEnergy(std::optional<float> energy) {
        if (energy) text_.Add(labelled_ ? ", e=" : ",", FormatNumber(*energy));
    }

    /// Cells under heads, then the ductilities.
    void WriteCells(const ElementRowPart& part, bool groupsTakeLines) {
        int group = 0;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const ColumnValue& value = values_[i];
            if (!value.IsShownIn(view_)) {
                // A value that this view does not show leaves an empty cell, but an omitted one
                // leaves none.
                if (value.form != Form::Omitted) text_.EmptyCell();
                continue;
            }
            // Counting starts at group 0, so groups 0, 0, 1, 1 break the line once, before the
            // third value. A value that is not shown does not change `group`; if the third is
            // hidden, the break comes before the fourth.
            if (groupsTakeLines && part.columns[i].group != group) text_.ContinueRow(part.marker);
            group = part.columns[i].group;
            if (view_ == TableView::MaxMin) {
                text_.Cell(value.response.max);
                text_.Cell(value.response.min);
            } else {
                cells_.Cell(value.response);
            }
        }
        // A second pass, because the ductilities stand behind all the values of the part. It also
        // takes in values that were not shown.
        for (std::size_t i = 0; i < values_.size(); ++i) WriteDuctility(part.columns[i], values_[i]);
    }

    /// Labelled ranges, each with its ductility. The one shear of a multi-spring column shares its moments' line.
    void WriteRanges(const ElementRowPart& part, bool hasSections) {
        int group = 0;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const ElementColumn& column = part.columns[i];
            const ColumnValue& value = values_[i];
            if (!value.IsShownIn(view_)) continue;
            // `group` is updated even where the shear stays on the moments' line, so a further
            // column of the shear's group does not break the line either.
            const bool newLine = column.group != group && !(hasSections && column.quantity == ElementQuantity::Shear);
            group = column.group;
            if (newLine) text_.ContinueRow(part.marker);
            text_.Add(newLine && part.marker.empty() ? "," : ", ", column.label, '=');
            cells_.Value(value.response, value.form == Form::Constant);
            WriteDuctility(column, value);
        }
    }

    void WriteDuctility(const ElementColumn& column, const ColumnValue& value) {
        // An empty label normally means that the column has no ductility. Axial deformation is let
        // through all the same, and an empty label then becomes a bare comma.
        if (!column.ductility.empty() || column.quantity == ElementQuantity::AxialDeformation) {
            cells_.DuctilityCell(column.ductility, value.ductility);
        }
    }

    // The test for sections is made at run time, yet the loop is compiled for every kind. The `if
    // constexpr` lines keep kinds without section components from being asked for them.
    template <MemberRecord Member>
    void WriteSectionLines(const Member& member) {
        if (!HasSections(member)) return;
        for (int end : kBothEnds) {
            if constexpr (MemberOfKind<Member, ColumnRecord>) cells_.SectionInfoLine(member.Section(end));
            if constexpr (MemberOfKind<Member, WallRecord>) cells_.SectionInfoLine(member.flexural[end]);
        }
    }

    const RunContext& run_;
    TableView view_;
    bool labelled_;
    std::vector<ElementRowPart> parts_;
    ColumnValues finder_;
    TableText& text_;
    ElementCells cells_;
    std::vector<ColumnValue> values_;  ///< of the part at hand
};

template <MemberRecord Member>
void WriteRows(const RunContext& run, const std::vector<Member>& members, TableView view, bool withDuctilities,
               TableText& text) {
    if constexpr (MemberOfKind<Member, IsolatorRecord, DamperRecord, ToggleRecord, PanelRecord>) {
        DeviceRows rows(run, view, withDuctilities, text);
        for (const Member& member : members) {
            if (HasTableRow(member)) rows.Write(member);
        }
    } else {
        ColumnRows rows(run, KindOf<Member>(), view, withDuctilities, text);
        // Multi-spring columns and walls come first, then the rest, each in model order: if
        // members 0 and 2 have sections, the rows run 0, 2, 1. Going over the array twice instead
        // of sorting it keeps `i` the index that the energy lookup needs. For other kinds the
        // first pass writes nothing.
        for (bool withSections : {true, false}) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (HasTableRow(members[i]) && HasSections(members[i]) == withSections) rows.Write(members[i], i);
            }
        }
    }
}

}  // namespace

void WriteElementTables(const RunContext& run, TableView view, bool withDuctilities, TableText& text) {
    ForEachMemberArray(run.model, [&]<typename Member>(const std::vector<Member>& members) {
        constexpr MemberKind kKind = KindOf<Member>();
        // Leaves only the lambda, so a kind without a table does not stop the kinds after it.
        if (!HasElementTable(run.Header(), kKind)) return;
        text.BeginTable(ElementTableTitle(kKind, view));
        for (const std::string& line : ElementHeadLines(run.Header(), kKind, view, withDuctilities))
            text.Add('\n', line);
        WriteRows(run, members, view, withDuctilities, text);
    });
}

}  // namespace kovra::kv2
