#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/app/kovra_app.h"

namespace kovra::app {

/// The DOF set that new structural nodes, or new supernodes, get; and that set applied to nodes of the kind that
/// exist, adding what they lack as free and removing what they have beyond it, with its states and records.
class DefaultDofDraft {
public:
    DefaultDofDraft(CKovraApp& app, bool supernodes);

    std::string Caption() const;
    std::string ListLabel() const;
    /// A line for each node of the kind; a row is an index among them.
    std::vector<std::string> Lines() const;
    /// By the directions in which the model deforms.
    bool DofEnabled(Dof dof) const;

    /// What the dialog says of a set other than the kind's default: the source data file gives every node its own DOFs
    /// against the set that most of them have, and keeps no default of new nodes. Empty for the kind's default.
    std::string DefaultNote() const;
    /// OK: a set that is not empty becomes the default. The dialog closes in any case.
    void Commit();
    /// Asks first.
    void ApplyAll();
    void ApplySelected(const std::vector<std::int32_t>& rows);

    /// Whether a set was applied to some node.
    bool Applied() const { return applied_; }

    DofSet dofs;

private:
    /// Tells "No selected DOFs!" for an empty one.
    std::optional<DofSet> Chosen() const;
    void Apply(const std::vector<std::int32_t>& rows, bool all);
    std::int32_t First() const;

    CKovraApp& app_;
    bool supernodes_;
    bool applied_ = false;
};

}  // namespace kovra::app
