/*
 * Edits one of the model's two lists of loading points on a working copy, where an entry may also
 * be blank. Show turns an entry into a node row and a DOF row, and FromFields turns the rows back
 * into a point. Store checks that point against the node's DOFs and the other entries before it
 * replaces the entry. Commit and a confirmed Cancel first close the editor and then let Write
 * bring the entries that hold a point into the model.
 */
#include "main/control/loading_points.h"

#include <algorithm>

#include <fmt/format.h>

#include "main/model/item_lists.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "ui/findings.h"

namespace kovra::app {
namespace {

std::vector<LoadingPoint> ToEntries(const std::vector<LoadingPointRecord>& records) {
    std::vector<LoadingPoint> entries;
    for (const LoadingPointRecord& record : records) entries.push_back({record.node, record.kind, record.dofNumber});
    return entries;
}

// The kind flags are left out on purpose of the comparison: a force and a displacement at the same
// component of a node share one place.
bool SamePlace(const LoadingPoint& a, const LoadingPoint& b) {
    return a.node == b.node && a.kind.Dofs() == b.kind.Dofs();
}

}  // namespace

// Both lists get the same capacity, which leaves room for 32 more points than the longer one has:
// 60 and 10 points give 92, 20 and 10 give the minimum of 80. With no points yet, the node count
// decides: 41 nodes give 82, 40 or fewer give 80. A negative node count is taken as 0.
std::size_t LoadingPointCapacity(const Model& model) {
    const std::size_t ld = model.ldPoints.size();
    const std::size_t support = model.multiPoints.size();
    if (ld + support != 0) return std::max<std::size_t>({80, ld + 32, support + 32});
    const auto twice = 2 * static_cast<std::size_t>(std::max(model.header.structuralNodeCount, 0));
    return twice > 81 ? twice : 80;
}

LoadingPointsDraft::LoadingPointsDraft(CKovraApp& app, PointList list)
    : app_(app),
      list_(list),
      editor_(ToEntries(list == PointList::Ld ? app.store.model.ldPoints : app.store.model.multiPoints), {},
              LoadingPointCapacity(app.store.model) - 1,
              {.store = [this](std::size_t index, LoadingPoint& entry) { return Store(index, entry); },
               .show = [this](const LoadingPoint* point) { Show(point); },
               .line = [this](const LoadingPoint& point) { return LineOf(point); },
               .edited = [this] { return FieldsEdited(); },
               .message =
                   [this](std::string_view text) {
                       // The editor's general text about a full list is replaced by the one for
                       // loading points; other messages pass unchanged.
                       message = text == ui::kNoMoreItemMessage ? std::string(kNoMorePoints) : std::string(text);
                   }}) {
    editor_.ShowCurrent();
}

std::string LoadingPointsDraft::Caption() const {
    std::string caption = "KOVRA - Loading points for ";
    caption += list_ == PointList::Ld ? "LD-input" : "RD,RA,RV-input";
    if (app_.Header().IsMultiEvent()) caption += fmt::format(" (event {})", app_.currentEvent);
    return caption;
}

// Counts the points in the model, not the entries, so the number stands still until Write has
// stored the list.
std::string LoadingPointsDraft::TotalText() const {
    const Model& model = app_.store.model;
    return fmt::format("total = {}", list_ == PointList::Ld ? model.ldPoints.size() : model.multiPoints.size());
}

bool LoadingPointsDraft::OffersDisplacements() const {
    return list_ == PointList::Ld && app_.Header().IsExternalLoading();
}

std::vector<std::string> LoadingPointsDraft::NodeRows() const {
    return FillNodeCombo(app_.store.model);
}

// The order of the rows is a contract with Show and FromFields: rows 0 to 5 are the six
// components, rows 6 to 11 the same components as displacements.
std::vector<std::string> LoadingPointsDraft::DofRows() const {
    std::vector<std::string> rows;
    for (const Dof dof : kSixDofs) rows.push_back(DofText(dof));
    if (OffersDisplacements()) {
        for (const Dof dof : kSixDofs) rows.push_back(DofText(dof, 'D'));
    }
    return rows;
}

std::string LoadingPointsDraft::LineOf(const LoadingPoint& point) const {
    if (!point.Holds()) return {};
    const Model& model = app_.store.model;
    std::string line = NodeName(model, point.node) + ' ' +
                       DofText(point.kind.Dofs(), point.kind.Has(PointFlag::Displacement) ? 'D' : 0);
    if (point.kind.Has(PointFlag::MainLoad)) line += ", main load";
    return line;
}

void LoadingPointsDraft::Show(const LoadingPoint* point) {
    message.clear();
    if (!point || !point->Holds()) {
        nodeRow = dofRow = -1;
        return;
    }
    nodeRow = point->node;
    const auto component = std::ranges::find(kSixDofs, point->kind.Component()) - kSixDofs.begin();
    // The third component as a displacement gives row 2 + 6 = 8. Where displacements are not
    // offered, the list ends at row 5, so the offset is left out.
    dofRow = static_cast<int>(component) + (point->kind.Has(PointFlag::Displacement) && OffersDisplacements() ? 6 : 0);
    const auto& entries = editor_.Entries();
    // The point shown is itself among the entries, so a count of 1 is normal and only more means a
    // repetition.
    const auto same =
        std::ranges::count_if(entries, [&](const LoadingPoint& other) { return SamePlace(other, *point); });
    if (same > 1) message = kPointInUse;
}

// Starts from the entry rather than from a blank point, so that its main load mark and its DOF
// number survive a change of node or component.
std::optional<LoadingPoint> LoadingPointsDraft::FromFields(const LoadingPoint& entry) const {
    const auto nodes = static_cast<int>(app_.store.model.nodes.size());
    if (nodeRow < 0 || nodeRow >= nodes || dofRow < 0 || dofRow >= static_cast<int>(DofRows().size())) {
        return std::nullopt;
    }
    LoadingPoint point = entry;
    point.node = nodeRow;
    point.kind.Clear({PointFlag::Load, PointFlag::Displacement});
    // Row 8 gives index 2, the same component as row 2; the difference between the two is set as a
    // flag below.
    point.kind.SetDofs(kSixDofs[dofRow % 6]);
    // The analysis applies an LD point as a force unless it is marked as a displacement; a support input point
    // has its component alone.
    if (list_ == PointList::Ld) point.kind.Set(dofRow >= 6 ? PointFlag::Displacement : PointFlag::Load);
    return point;
}

bool LoadingPointsDraft::FieldsEdited() const {
    const auto current = editor_.Current();
    if (!current) return false;
    const LoadingPoint& entry = editor_.Entries()[*current];
    const auto point = FromFields(entry);
    // Fields without a full choice count as an edit only when the entry held a point; a blank
    // entry with nothing chosen is unedited.
    return point ? *point != entry : entry.Holds();
}

ui::StoreResult LoadingPointsDraft::Store(std::size_t index, LoadingPoint& entry) {
    const auto point = FromFields(entry);
    if (!point) {
        // A point cannot be emptied by clearing its fields, but a blank entry may stay blank, and
        // Write leaves it out.
        if (entry.Holds()) {
            message = kSelectPoint;
            return ui::StoreResult::Refused;
        }
        return ui::StoreResult::Stored;
    }
    // An unchanged point passes without the checks below, so a point from the model that would
    // fail them can still be left.
    if (entry.Holds() && *point == entry) return ui::StoreResult::Stored;

    ui::Findings findings("The data in editing is found:");
    const Model& model = app_.store.model;
    const NodeRecord& node = model.nodes.at(point->node);
    // The preparation refuses a point at a component that the node does not have, as it would apply to no DOF.
    if (!node.HasDof(point->kind.Component())) {
        findings.Add("\nloading point not active DOF!");
    } else if (list_ == PointList::Support && !node.dofWord.Prescribed().Has(point->kind.Component())) {
        findings.Add("\nloading point not prescribed DOF!");
    }
    const auto& entries = editor_.Entries();
    bool bothKinds = false;
    bool repeated = false;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (k == index || !entries[k].Holds() || !SamePlace(entries[k], *point)) continue;
        // With displacements on offer, a force and a displacement at one place get their own
        // finding. Otherwise the other kind counts as a plain repetition.
        const bool otherKind = entries[k].kind.Has(PointFlag::Displacement) != point->kind.Has(PointFlag::Displacement);
        if (OffersDisplacements() && otherKind) {
            bothKinds = true;
        } else {
            repeated = true;
        }
    }
    if (bothKinds) findings.Add("\nloading point in both displacement and force load!");
    if (repeated) findings.Add("\nloading point in use repeatedly!");
    if (!findings.Empty()) {
        // Select, Add and Insert run with asking_ set, so the user may give up the edit and move
        // on: yes drops it, no stays at the entry. In other calls, and for a blank entry, the
        // findings are only told and the point is refused.
        if (asking_ && entry.Holds()) {
            const std::string text = findings.Report() + "\n" + std::string(ui::kDiscardQuestion);
            return app_.prompter.Confirm(text, ui::Icon::Warning) ? ui::StoreResult::Dropped : ui::StoreResult::Refused;
        }
        app_.prompter.Tell(findings.Report());
        return ui::StoreResult::Refused;
    }
    // The entry is written only here, after all checks, so a refusal leaves its former point in
    // place.
    entry = *point;
    message.clear();
    return ui::StoreResult::Stored;
}

// Changes the entry directly, without Store. A later Store keeps the mark, because FromFields
// begins with the entry.
void LoadingPointsDraft::ToggleMainLoad() {
    const auto current = editor_.Current();
    if (!MayMarkMainLoad() || !current) return;
    LoadingPoint& entry = editor_.MutableEntries()[*current];
    entry.kind.Set(PointFlag::MainLoad, !entry.kind.Has(PointFlag::MainLoad));
}

bool LoadingPointsDraft::Write() {
    Model& model = app_.store.model;
    std::vector<LoadingPointRecord>& records = list_ == PointList::Ld ? model.ldPoints : model.multiPoints;
    std::vector<LoadingPointRecord> points;
    // A blank line that Add or Insert left is no point.
    for (const LoadingPoint& entry : editor_.Entries()) {
        if (entry.Holds()) points.push_back({entry.node, entry.kind, entry.dofNumber});
    }
    // A list with the same points in another order counts as different, as the comparison goes
    // pair by pair.
    const bool same = std::ranges::equal(points, records, [](const auto& a, const auto& b) {
        return a.node == b.node && a.kind == b.kind && a.dofNumber == b.dofNumber;
    });
    if (same) return false;
    records = std::move(points);
    app_.MarkEventChanged();
    return true;
}

ui::CommitResult LoadingPointsDraft::Commit() {
    if (!editor_.Close()) return ui::CommitResult::Stay;
    return Write() ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

// The question is whether to keep the changes, so yes leads to the same steps as Commit and can
// still end in Stay. No leaves the model as it was.
ui::CommitResult LoadingPointsDraft::Cancel() {
    if (!editor_.Changed()) return ui::CommitResult::Unchanged;
    if (!app_.prompter.Confirm(std::string(kKeepChangesQuestion), ui::Icon::Warning)) {
        return ui::CommitResult::Unchanged;
    }
    if (!editor_.Close()) return ui::CommitResult::Stay;
    return Write() ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

}  // namespace kovra::app
