/*
 * Removes the item behind a table row, puts a kind of data in order once its table closes, and
 * writes the table's text to a file. A removal passes a range check, a reference check and the
 * user's answer before the model is touched; the rows gone are then found by comparing the table's
 * length before and after. Rows are indexes into the model's own arrays, so a removal or a sort
 * makes row numbers held elsewhere stale.
 */
#include "main/tables/data_table_edits.h"

#include <fmt/format.h>

#include <optional>

#include "formats/member_kinds.h"
#include "main/model/canonical_order.h"
#include "main/model/model_edits.h"
#include "main/model/node_geometry.h"
#include "main/model/references.h"
#include "platform/file.h"
#include "shared/geometry/floor_masters.h"

namespace kovra::app {
namespace {

constexpr std::string_view kCaption = "KOVRA Program Message";

void Warn(ui::Prompter& prompter, std::string text) {
    prompter.Ask({std::move(text), ui::Buttons::Ok, ui::Icon::Warning, std::string(kCaption)});
}

/// Why the item of a row must stay, in the words of its kind.
std::optional<std::string_view> Reference(Model& model, DataKind kind, int row) {
    // Supernodes are numbered behind the structural nodes: with 200 structural nodes, supernode
    // row 3 is node 203.
    const std::int32_t structural = model.header.structuralNodeCount;
    switch (kind) {
        case DataKind::Floor:
            if (IsFloorUsed(model, row)) return "The floor is referred by node/element data.";
            return std::nullopt;
        case DataKind::Supernode:
            // Its static loads too: they would pass to the supernode behind it.
            if (IsNodeUsed(model, structural + row)) return "The supernode is referred by node/static load data.";
            return std::nullopt;
        case DataKind::Node:
            if (IsNodeUsed(model, row)) return "The node is referred by element/static load data.";
            return std::nullopt;
        case DataKind::CoordSystem:
            if (IsCoordSystemUsed(model, row)) return "The LCS is reffered by frame/node data.";
            return std::nullopt;
        case DataKind::Frame:
            if (IsFrameUsed(model, row)) return "The frame is referred by node/eement data.";
            return std::nullopt;
        default: break;
    }
    // The remaining kinds are members. One whose load letter is 0 skips the load test, and a kind
    // that is no member has no reason to stay.
    const std::optional<MemberKind> member = MemberKindOf(kind);
    if (member && InfoOf(*member).loadLetter != 0 && IsMemberLoaded(model, *member, row))
        return "The element is reffered by static load data.";
    return std::nullopt;
}

/// The first record of the damper that a row of the damper table belongs to.
std::int32_t DamperHead(const Model& model, std::int32_t row) {
    while (row > 0 && model.dampers.at(row).IsSubElement()) --row;
    // With a damper's head in row 4 and its sub-elements in rows 5 and 6, row 6 steps back to 4.
    // Row 0 ends the walk whatever it holds.
    return row;
}

// Dampers are counted by record, and nodes without the supernodes behind them. A kind that is
// neither listed here nor a member counts 0, which makes DeleteRow turn down any row of it.
std::int32_t RowsOf(const Model& model, DataKind kind) {
    switch (kind) {
        case DataKind::Floor: return static_cast<std::int32_t>(model.floors.size());
        case DataKind::Supernode: return static_cast<std::int32_t>(model.Supernodes().size());
        case DataKind::Node: return model.header.structuralNodeCount;
        case DataKind::CoordSystem: return static_cast<std::int32_t>(model.coordSystems.size());
        case DataKind::Frame: return static_cast<std::int32_t>(model.frames.size());
        default: break;
    }
    std::int32_t count = 0;
    if (const auto member = MemberKindOf(kind)) {
        VisitMemberArray(model, *member,
                         [&](const auto& records) { count = static_cast<std::int32_t>(records.size()); });
    }
    return count;
}

bool Remove(Model& model, DataKind kind, std::int32_t row) {
    switch (kind) {
        case DataKind::Floor: return DeleteFloor(model, row);
        case DataKind::Supernode: return DeleteNode(model, model.header.structuralNodeCount + row);
        case DataKind::Node: return DeleteNode(model, row);
        case DataKind::Frame: return DeleteFrame(model, row);
        case DataKind::CoordSystem: {
            if (!DeleteCoordSystem(model, row)) return false;
            // The global system goes with the last user system.
            if (model.coordSystems.size() == 1) {
                // The size is read after the deletion: the global system and one user system go
                // from 2 to 1, then to 0, and DeleteRow reports 2 rows gone.
                model.coordSystems.clear();
                UpdateCounts(model);
            }
            return true;
        }
        default: break;
    }
    const std::optional<MemberKind> member = MemberKindOf(kind);
    if (!member) return false;
    // Must come before DeleteMember, after which the index would name the next panel or none at
    // all.
    if (*member == MemberKind::Panel) UpdatePanelNodeFlags(model, row, false);
    return DeleteMember(model, *member, *member == MemberKind::Damper ? DamperHead(model, row) : row);
}

}  // namespace

int DeleteRow(ModelStore& store, DataKind kind, int row, ui::Prompter& prompter) {
    Model& model = store.model;
    const std::int32_t before = RowsOf(model, kind);
    if (row < 0 || row >= before) return 0;
    if (kind == DataKind::CoordSystem && row == 0) {
        Warn(prompter, "\nGlobal coordinate system cannot be removed!");
        return 0;
    }
    if (const auto reason = Reference(model, kind, row)) {
        Warn(prompter, std::string(*reason) + "\nThe data cannot be removed!");
        return 0;
    }
    if (prompter.Ask({"Sure to delete the selected element?", ui::Buttons::YesNo, ui::Icon::Warning,
                      std::string(kCaption)}) != ui::Answer::Yes)
        return 0;
    // A removal that fails leaves before the change is marked, so the store does not count it as
    // an edit.
    if (!Remove(model, kind, row)) return 0;
    store.MarkChanged(Change::ModelData);
    return before - RowsOf(model, kind);
}

bool FinishKind(ModelStore& store, DataKind kind, ui::Prompter& prompter) {
    Model& model = store.model;
    // This mark is the one DeleteRow sets. It is not tied to a kind, so a change to other model
    // data sets it as well.
    const bool edited = store.changes.Has(Change::ModelData);
    bool moved = false;
    switch (kind) {
        case DataKind::Floor:
            if (!edited) return false;
            // Sorting comes first, so that the master nodes are chosen for the floors in their
            // final order.
            moved = SortFloorsByLevel(model);
            SetFloorMasterNodes(model);
            break;
        case DataKind::Supernode:
            if (!edited) return false;
            AssignFloorSupernodes(model);
            if (!model.floors.empty()) SetFloorMasterNodes(model);
            break;
        case DataKind::Node: {
            const auto nodes = model.StructuralNodes();
            // Nodes go by their own Moved flags and not by the store's mark: after a deletion with
            // no node flagged, nothing is checked or announced.
            if (std::ranges::none_of(nodes, [](const NodeRecord& node) { return node.flags.Has(NodeFlag::Moved); }))
                return false;
            CheckElementLocations(model, prompter);
            if (!model.floors.empty()) SetFloorMasterNodes(model);
            break;
        }
        case DataKind::Frame:
            if (!edited) return false;
            moved = SortFrames(model);
            break;
        default: return false;
    }
    // The listeners are told even when the result is false. False means that no item took another
    // place, as after supernode or node edits, not that the model stayed as it was.
    store.NotifyChanged();
    return moved;
}

// Success and failure both carry a text. The element count serves the message alone and can be
// lower than the number of rows written, since a damper may take several.
OutputOutcome WriteTableText(const std::string& path, const std::string& text, int elementCount) {
    File file(path, File::Mode::Create);
    if (!file.IsOpen()) return {false, fmt::format("Failed in creating file: {}", path)};
    // A write that the buffer took may still fail when the file is closed.
    if (!file.WriteText(text) || !file.Close()) return {false, fmt::format("File {} writing error!", path)};
    return {true, fmt::format("Total {}-element data output to file {}", elementCount, path)};
}

}  // namespace kovra::app
