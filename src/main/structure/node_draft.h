#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"
#include "ui/findings.h"
#include "ui/list_editor.h"

namespace kovra::app {

/// The node dialog's finding on a weight or inertia below zero, which the source data file cannot hold.
inline constexpr std::string_view kNegativeWeight = "\nnegative seismic weight!";

/// The groups of marks by which a component of a node is more than free. Each mark is taken only where the states of
/// the other groups allow it.
enum class DofGroup { Prescribed, Identical, MultiCoupled, SuperCoupled, Limited };

/// One structural node edited, inserted before another, or added at the end: its place (by coordinates, or by its
/// frames and floor with offsets), its floor and supernode, its weights and options, and the state of each of its six
/// components, with the records of its limited supports and the equations of its multi-coupled components.
class NodeDraft {
public:
    /// One row of limited support, as typed.
    struct LimitRow {
        std::string lower;
        std::string upper;
        bool gap = false;
        std::string stiffness;
    };

    /// The term of a multi-coupled equation that is being edited.
    struct TermFields {
        std::string factor;
        std::optional<Dof> component;
        std::optional<std::int32_t> node;
        bool factorEdited = false;
    };

    NodeDraft(CKovraApp& app, RecordOpening opening);

    const kovra::Model& Data() const { return app_.store.model; }
    std::string Caption() const;
    /// A node of a model with frames that has no name of its own stands at a crossing of frames.
    bool IsFrameFloorNode() const { return !Data().frames.empty() && !flags.Has(NodeFlag::OwnName); }
    /// The X frame, the Y frame and the floor that are chosen, as far as they are.
    std::string FrameFloorName() const;
    std::string CoordinateTitle() const;
    std::string CoordinateLabel(int axis) const;
    bool HasSupernode() const { return supernode < std::ssize(Data().nodes); }

    // The DOF states, with the rules of their check boxes.
    bool Active(Dof dof) const { return active.Has(dof); }
    bool HasMark(DofGroup group, Dof dof) const;
    /// A box of a group is clicked: the marks of the whole group are taken again where they may be.
    void SetMark(DofGroup group, Dof dof, bool on);
    bool MarkEnabled(DofGroup group, Dof dof) const;
    bool TranslationSystemEnabled() const { return SystemEnabled(kTranslationSet); }
    bool RotationSystemEnabled() const { return SystemEnabled(kRotationSet); }
    /// Converts the typed coordinates into another system of the node's coordinates.
    void ChooseNodeSystem(int system);
    /// A floor chosen, or none (the floor count). A node of its own place that is given none, standing at a floor's
    /// level, is on that floor: the file cannot hold it otherwise. So the floor at its level is shown and kept.
    void ChooseFloor(int chosen);
    /// After a coordinate was typed: a node that is on no chosen floor is on the floor at its new level, if any.
    void CoordinateTyped();

    /// After the name was typed: a node of a model with frames is on the grid while its name is empty.
    void NameTyped();
    /// The message of a fault of the name, empty when there is none; sets or clears the own-name mark.
    std::string CheckName();
    /// A warning on a sound own name that is also the numbered name of another node; empty when there is none.
    std::string NameNote() const;
    /// The message of a fault of a relevant-node field, for the message line.
    std::string CheckRelevantNode(Dof dof) const;
    /// The structural nodes that may be the relevant node of a component: those that have it free or identical.
    std::uint32_t RelevantNodeFilter(Dof dof) const;
    /// The edited node, which cannot be its own relevant or coupled node.
    std::optional<std::int32_t> EditedNode() const;

    // The multi-coupled page.
    ui::ListEditor<CoupledDofRecord>& Terms() { return terms_; }
    /// The list as its view acts on it: choosing another line, Add, Insert and Delete store the term being edited as
    /// before an action, which may discard it; Enter stores it alone.
    ui::EntryList& TermActions() { return termActions_; }
    Dof ShownList() const { return shownList_; }
    /// Stores the entry being edited first, with its question; false when it stays for editing.
    bool ShowList(Dof dof);
    std::string TermLine(const CoupledDofRecord& term) const;
    std::string ListLabel() const;
    /// The text of "of node: " and of the group's title.
    std::string CoupledNodeName() const;

    /// Whether anything is changed, for the question of the close button.
    bool Changed() const;
    /// On OK: the checks, the report of their findings, and the commit.
    ui::CommitResult Commit();

    // The working state, which the fields show.
    std::string name;
    std::array<float, 3> coordinates{};  ///< global, in the node system, or offsets from the crossing
    std::array<float, 3> weight{};
    std::array<float, 3> inertia{};
    Flags<NodeFlag> flags;
    DofSet active;
    DofSet prescribed, identical, multiCoupled, superCoupled, limited;
    int floor = 0;   ///< the floor count: none
    int xFrame = 0;  ///< the frame count: none
    int yFrame = 0;
    int supernode = 0;  ///< the node count: none
    int nodeSystem = 0;
    int translationSystem = 0;
    int rotationSystem = 0;
    DofArray<std::string> relevantNodes;
    DofArray<LimitRow> limitRows;
    TermFields term;
    std::string message;

    // The change marks.
    bool dataChanged = false;
    bool dofPageChanged = false;
    bool limitsEdited = false;
    bool limitsChanged = false;
    bool coupledChanged = false;

private:
    class TermActionList final : public ui::EntryList {
    public:
        explicit TermActionList(NodeDraft& draft) : draft_(draft) {}
        std::size_t Count() const override { return draft_.terms_.Count(); }
        std::string Line(std::size_t index) const override { return draft_.terms_.Line(index); }
        std::optional<std::size_t> Current() const override { return draft_.terms_.Current(); }
        bool Select(std::size_t index) override {
            return Acting([&] { return draft_.terms_.Select(index); });
        }
        bool Enter() override {
            draft_.OpenTypedTerm();
            return draft_.terms_.Enter();
        }
        bool Add() override {
            return Acting([&] { return draft_.terms_.Add(); });
        }
        bool Insert() override {
            return Acting([&] { return draft_.terms_.Insert(); });
        }
        bool Delete() override;
        bool Restore(ui::Prompter& prompter) override { return draft_.terms_.Restore(prompter); }

    private:
        template <typename Action>
        bool Acting(Action&& action) {
            draft_.OpenTypedTerm();
            draft_.storingForAction_ = true;
            const bool done = action();
            draft_.storingForAction_ = false;
            return done;
        }

        NodeDraft& draft_;
    };

    /// A list without entries still has its first entry for the fields to edit: a term typed or chosen there makes
    /// that entry, so that storing it keeps the term.
    void OpenTypedTerm();
    bool SystemEnabled(DofSet set) const;
    /// Global coordinates of a node placed by its own coordinates.
    std::array<float, 3> OwnPlace() const;
    /// A node placed by its own coordinates and given no floor takes the floor at its level, by the rule with which
    /// the data preparation reads it; one that took it so leaves it again when its level moves away.
    void FollowLevel();
    /// Whether another node of the grid stands at the chosen crossing and floor. The file names such a node by its
    /// place alone, so KV1 would make one node of the two.
    bool CrossingTaken() const;
    ui::StoreResult StoreTerm(std::size_t index, CoupledDofRecord& entry, bool beforeAction);
    void ShowTerm(const CoupledDofRecord* entry);
    bool ReadIdenticalRows();
    bool ReadLimitRows();
    /// The node's DOF word as the commit makes it; the identical components dropped for want of a relevant node.
    NodeDofWord ComposedDofs(DofSet& identicalDropped) const;
    /// The active components marked super-coupled while a supernode is chosen.
    DofSet MarkedSuperCoupling() const;
    /// Those of them that the chosen supernode carries, by the rule that the data preparation applies.
    DofSet CarriedSuperCoupling() const;
    NodeRecord Composed(DofSet& identicalDropped);
    /// What the data preparation would refuse in the model with the node as composed, by the rules that the default DOF
    /// dialog applies too: one line of the findings for each.
    std::vector<std::string> RefusedStates() const;
    void Store(NodeRecord record);

    CKovraApp& app_;
    RecordOpening opening_;
    NodeRecord loaded_{};
    DofArray<std::int32_t> slots_{};
    DofArray<LimitedSupportRecord> limits_{};
    DofArray<std::vector<CoupledDofRecord>> lists_{};
    Dof shownList_ = Dof::TX;
    ui::ListEditor<CoupledDofRecord> terms_;
    bool storingForAction_ = false;
    TermActionList termActions_{*this};
    bool systemChosen_ = false;
    bool floorAtLevel_ = false;  ///< the floor is the one at the node's level, not one chosen
    // As loaded, for the test of whether anything changed.
    DofSet loadedActive_, loadedPrescribed_, loadedIdentical_, loadedMulti_, loadedSuper_, loadedLimited_;
    Flags<NodeFlag> loadedOptions_;
};

}  // namespace kovra::app
