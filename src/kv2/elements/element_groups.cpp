/*
 * Turns the model's member lists into one group for each kind that occurs, ordered by kind so that
 * a pass over them has a fixed sequence, and finds a group again by its kind. The returned list
 * owns the groups.
 */
#include "kv2/elements/element_groups.h"

#include <algorithm>

// Frame members
#include "kv2/elements/beam/beam_group.h"
#include "kv2/elements/column/column_group.h"

// Walls and panels
#include "kv2/elements/panel/panel_group.h"
#include "kv2/elements/shear_element/shear_element_group.h"
#include "kv2/elements/wall/wall_group.h"

// Axial members and devices
#include "kv2/elements/cable/cable_group.h"
#include "kv2/elements/damper/damper_group.h"
#include "kv2/elements/isolator/isolator_group.h"
#include "kv2/elements/link/link_group.h"
#include "kv2/elements/spring/spring_group.h"
#include "kv2/elements/toggle/toggle_group.h"

namespace kovra::kv2 {
namespace {

class GroupList {
public:
    explicit GroupList(const ElementContext& context) : context_(context) {}

    /// Makes the group when the model has such records: `Add<BeamGroup>(model.beams)`.
    template <typename Group, typename Records>
    void Add(const Records& records) {
        // A kind without records gets no group, which is why FindGroup can return null.
        if (!records.empty()) groups_.push_back(std::make_unique<Group>(context_));
    }

    // Sorting makes the result independent of the order of the Add calls. The groups are moved
    // out, so the list is spent afterwards, which the && makes visible at the call.
    ElementGroups InKindOrder() && {
        std::ranges::sort(groups_, {}, &ElementGroup::Kind);
        return std::move(groups_);
    }

private:
    const ElementContext& context_;
    ElementGroups groups_;
};

}  // namespace

ElementGroups MakeElementGroups(const ElementContext& context) {
    const Model& model = context.model;
    GroupList groups(context);

    // Frame members
    groups.Add<BeamGroup>(model.beams);
    groups.Add<ColumnGroup>(model.columns);

    // Walls and panels
    groups.Add<WallGroup>(model.walls);
    groups.Add<ShearElementGroup>(model.shearElements);
    groups.Add<PanelGroup>(model.panels);

    // Axial members and devices
    groups.Add<LinkGroup>(model.links);
    groups.Add<CableGroup>(model.cables);
    groups.Add<SpringElementGroup>(model.springs);
    groups.Add<IsolatorGroup>(model.isolators);
    groups.Add<DamperGroup>(model.dampers);
    groups.Add<ToggleGroup>(model.toggles);

    return std::move(groups).InKindOrder();
}

// The pointer is borrowed and lasts only as long as the list keeps the group, so callers must not
// delete it and must check for null.
ElementGroup* FindGroup(const ElementGroups& groups, MemberKind kind) {
    const auto found = std::ranges::find(groups, kind, &ElementGroup::Kind);
    return found == groups.end() ? nullptr : found->get();
}

}  // namespace kovra::kv2
