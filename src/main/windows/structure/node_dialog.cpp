/*
 * Edits one node on three tabs that share a single NodeDraft, so a choice on one tab can open or
 * close fields on another. Plain fields are bound to members of the draft, while the marks of the
 * DOF groups pass through HasMark and SetMark, with MarkEnabled deciding which boxes can be used.
 * Handlers raise separate flags for the parts of the draft that were touched. The base class
 * commits the draft on OK; before closing, the draft's Changed is consulted.
 */
#include <fmt/format.h>

#include <QTabWidget>

#include "main/dialogs/item_choices.h"
#include "main/model/item_lists.h"
#include "main/structure/node_draft.h"
#include "main/windows/dialogs/small_dialogs.h"
#include "main/windows/structure/draft_dialog.h"
#include "main/windows/structure/structure_dialogs.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using ui::Binding;
using ui::Form;

// The entries follow the order of kSixDofs, so a combo row can serve as an index into that array
// when CoupledPage writes a choice back.
std::vector<std::string> DofNames() {
    std::vector<std::string> names;
    for (Dof dof : kSixDofs) names.push_back(DofText(dof));
    return names;
}

// Without a DOF this gives -1, which selects no row. It relies on DofIndex counting in the order
// of kSixDofs, the array CoupledPage uses to turn a row into a DOF again.
int DofRow(std::optional<Dof> dof) {
    return dof ? DofIndex(*dof) : -1;
}

class CNodeDlg final : public DraftDialog<NodeDraft> {
public:
    // The pages are built in the body because they need both the draft, made by the base class,
    // and app_, through which Data() reaches the model.
    CNodeDlg(CKovraApp& app, RecordOpening opening, QWidget* parent) : DraftDialog(app, opening, parent), app_(app) {
        DataPage(Body().Tab("Node data"));
        DofPage(Body().Tab("Node DOFs"));
        CoupledPage(Body().Tab("Multi-coupled DOFs"));
        AskBeforeClosing([this] { return draft_.Changed(); }, app.prompter, Escape::Discards);
    }

private:
    const Model& Data() const { return app_.store.model; }

    // The lambdas capture the group and DOF by value, as they run long after this call has
    // returned. Reading and writing through the draft means that each change of a mark reaches
    // SetMark.
    Binding<bool> Mark(DofGroup group, Dof dof) {
        return {[this, group, dof] { return draft_.HasMark(group, dof); },
                [this, group, dof](bool on) { draft_.SetMark(group, dof, on); }};
    }
    std::function<bool()> MarkEnabled(DofGroup group, Dof dof) {
        return [this, group, dof] { return draft_.MarkEnabled(group, dof); };
    }

    // The name lists are gathered once, while the page is built, whereas the bindings and
    // conditions read the draft each time they are asked.
    void DataPage(Form page) {
        const auto changed = [this] { draft_.dataChanged = true; };
        const auto onGrid = [this] { return draft_.IsFrameFloorNode(); };
        // Frames share one list, with the X-frames first. The draft keeps indices into the whole
        // list, so rows of the Y combo are shifted by this count in both directions.
        const std::int32_t xFrames = Data().header.xFrameCount;
        std::vector<std::string> xNames, yNames, supernodes;
        for (std::int32_t k = 0; k < std::ssize(Data().frames); ++k) {
            (k < xFrames ? xNames : yNames).push_back(Data().frames[k].name.Text());
        }
        for (const NodeRecord& supernode : Data().Supernodes()) supernodes.push_back(supernode.Name());
        // The last entry stands for no supernode. With 100 structural nodes and 3 supernodes, rows
        // 0 to 2 are stored as 100 to 102, and this entry as 103, one past the last node.
        supernodes.emplace_back("No supernode");

        Form place = page.Row().Group("Node in frame-floor system,  relevant floor/supernode");
        page.Span(2);
        // An index that is not below the number of X-frames shows as no selection: with 4
        // X-frames, an xFrame of 4 reads as -1.
        place.Row("X-frame")
            .Choice(Binding<int>([this, xFrames] { return draft_.xFrame < xFrames ? draft_.xFrame : -1; },
                                 [this](int row) { draft_.xFrame = row; }),
                    xNames)
            .EnabledWhen(onGrid)
            .OnChange(changed);
        // With 4 X-frames among 7 frames, row 2 is stored as yFrame 6 and read back as 6 - 4 = 2.
        // A value below 4, or from 7 up, shows no selection.
        place.Label("Y-frame")
            .Choice(Binding<int>(
                        [this, xFrames] {
                            const int row = draft_.yFrame - xFrames;
                            return row >= 0 && draft_.yFrame < std::ssize(Data().frames) ? row : -1;
                        },
                        [this, xFrames](int row) { draft_.yFrame = row + xFrames; }),
                    yNames)
            .EnabledWhen(onGrid)
            .OnChange(changed);
        // ChooseFloor is the draft's notice of the choice: unlike the frame and supernode combos,
        // this one raises no dataChanged of its own.
        place.Row("Floor").Choice(
            Binding<int>([this] { return draft_.floor; }, [this](int row) { draft_.ChooseFloor(row); }),
            FillFloorCombo(Data(), draft_.floor).entries);
        place.Label("Supernode")
            .Choice(Binding<int>([this] { return draft_.supernode - Data().header.structuralNodeCount; },
                                 [this](int row) { draft_.supernode = row + Data().header.structuralNodeCount; }),
                    supernodes)
            .OnChange(changed);

        // The title and the axis labels are callables because the draft words them, and the
        // wording can differ after another choice on the page.
        Form coordinates = page.Row().Group([this] { return draft_.CoordinateTitle(); });
        for (int axis = 0; axis < 3; ++axis) {
            coordinates.Label([this, axis] { return draft_.CoordinateLabel(axis); })
                .Number(draft_.coordinates[axis])
                .Named(fmt::format("{}", "XYZ"[axis]))
                .OnChange([this] { draft_.CoordinateTyped(); });
        }
        coordinates.Row("Node name:")
            .Text(draft_.name, 7)
            .OnChange([this] { draft_.NameTyped(); })
            .OnLeave([this] {
                // The message line holds one text, and a fault goes first. Once the name has no
                // fault, the draft's note replaces the earlier complaint, even if the note is
                // empty.
                const std::string fault = draft_.CheckName();
                ShowDialogMessage(fault.empty() ? draft_.NameNote() : fault);
            })
            .Span(2);

        Form weights = page.Group("Seismic weight");
        constexpr std::array kWeightLabels{"Wx=", "Wy=", "Wz=", "Jx=", "Jy=", "Jz="};
        for (int k = 0; k < 6; ++k) {
            if (k % 3 == 0) weights.Row();
            // The first three fields are weights and the rest inertias: k = 4 is "Jy=", bound to
            // inertia[1] and opened by kSixDofs[4]. The labels, both arrays and kSixDofs must keep
            // the same order.
            float& value = k < 3 ? draft_.weight[k] : draft_.inertia[k - 3];
            const Dof dof = kSixDofs[k];
            weights.Label(kWeightLabels[k]).Number(value).OnChange(changed).EnabledWhen([this, dof] {
                return draft_.Active(dof);
            });
        }

        Form options = page.Row().Box();
        options.Row().Check("Prohibited being wall midnode", ui::Bit(draft_.flags, NodeFlag::NotWallMidNode));
        options.Row().Check("No up/down inertia/mass", ui::Bit(draft_.flags, NodeFlag::NoVerticalMass));
        options.Row().Check("Selected for output", ui::Bit(draft_.flags, NodeFlag::Output));

        Form systems = page.Group("Coordinate system");
        const ComboList systemNames = FillCoordSystemCombo(Data(), 0);
        // In a model with frames the combo for the node's own coordinates gets no entries.
        const std::vector<std::string> nodeSystems =
            Data().frames.empty() ? systemNames.entries : std::vector<std::string>{};
        systems.Row("Node XYZ-coordinate")
            .Choice(
                Binding<int>([this] { return draft_.nodeSystem; }, [this](int row) { draft_.ChooseNodeSystem(row); }),
                nodeSystems)
            .EnabledWhen([this] { return !draft_.IsFrameFloorNode() && !Data().coordSystems.empty(); });
        systems.Row("Translation DOF LCS")
            .Choice(draft_.translationSystem, systemNames.entries)
            .EnabledWhen([this] { return draft_.TranslationSystemEnabled(); })
            .OnChange(changed);
        systems.Row("Rotational DOF LCS")
            .Choice(draft_.rotationSystem, systemNames.entries)
            .EnabledWhen([this] { return draft_.RotationSystemEnabled(); })
            .OnChange(changed);

        Form dofs = page.Row().Box();
        page.Span(2);
        dofs.Row("Displacement DOFs:");
        for (Dof dof : kSixDofs) dofs.Check(DofText(dof), ui::Bit(draft_.active, dof)).OnChange(changed);
        dofs.Label("Shear-panel DOF");
        for (const char* shear : {"SX", "SY"}) {
            dofs.Check(shear, Binding<bool>([] { return false; }, [](bool) {})).EnabledWhen([] { return false; });
        }
        dofs.Row("Prescribed");
        // The captions repeat those of the row above, so each box gets a name of its own to tell
        // it apart.
        for (Dof dof : kSixDofs) {
            dofs.Check(DofText(dof), Mark(DofGroup::Prescribed, dof))
                .Named("Prescribed " + DofText(dof))
                .EnabledWhen(MarkEnabled(DofGroup::Prescribed, dof));
        }
    }

    // Each component has its own mark in each block. The fields beside a mark are created for all
    // six components and merely disabled while the mark is off, so the form keeps its shape.
    void DofPage(Form page) {
        Form super = page.Row().Box();
        super.Row("Super couple");
        for (Dof dof : kSixDofs) {
            super.Check(DofText(dof), Mark(DofGroup::SuperCoupled, dof))
                .Named("Super couple " + DofText(dof))
                .EnabledWhen(MarkEnabled(DofGroup::SuperCoupled, dof));
        }

        Form same = page.Row().Group("Identical DOFs");
        same.Row().Label("Component").Skip().Label("Relevant node");
        // Longest text accepted for a relevant node: 7 characters, as in the node's own name
        // field, or 23 once the model has frames.
        const int mostName = Data().frames.empty() ? 7 : 23;
        for (Dof dof : kSixDofs) {
            const std::string text = DofText(dof);
            same.Row()
                .Check(text, Mark(DofGroup::Identical, dof))
                .Named("Identical " + text)
                .EnabledWhen(MarkEnabled(DofGroup::Identical, dof));
            // A relevant node counts only for a component marked identical: one typed or chosen without the mark
            // would be dropped at OK without a word.
            const auto marked = [this, dof] {
                // Having the mark is not enough: if the draft holds a mark on a component whose
                // box is disabled, the button and the name stay closed too.
                return draft_.MarkEnabled(DofGroup::Identical, dof) && draft_.HasMark(DofGroup::Identical, dof);
            };
            same.Button(text + " node", [this, dof] { ChooseRelevantNode(dof); }).EnabledWhen(marked);
            same.Text(draft_.relevantNodes[dof], mostName)
                .Named("Relevant node " + text)
                .EnabledWhen(marked)
                .OnChange([this] { draft_.dofPageChanged = true; })
                .OnLeave([this, dof] { ShowDialogMessage(draft_.CheckRelevantNode(dof)); });
        }

        Form limits = page.Row().Group("Limited support DOFs");
        limits.Row()
            .Skip()
            .Label("L.S.DOF")
            .Label("Lower limit")
            .Label("Upper limit")
            .Label("Gap")
            .Label("Gap stiffness");
        const auto edited = [this] { draft_.limitsEdited = true; };
        for (Dof dof : kSixDofs) {
            const std::string text = DofText(dof);
            // The fields are bound to this row inside the draft, so the rows must stay where they
            // are for as long as the dialog lives.
            NodeDraft::LimitRow& row = draft_.limitRows[dof];
            const auto isLimited = [this, dof] { return draft_.HasMark(DofGroup::Limited, dof); };
            limits.Row(text)
                .Check("", Mark(DofGroup::Limited, dof))
                .Named("L.S.DOF " + text)
                .EnabledWhen(MarkEnabled(DofGroup::Limited, dof));
            limits.Text(row.lower, 15).Named("Lower limit " + text).EnabledWhen(isLimited).OnChange(edited);
            limits.Text(row.upper, 15).Named("Upper limit " + text).EnabledWhen(isLimited).OnChange(edited);
            limits.Check("", row.gap).Named("Gap " + text).EnabledWhen(isLimited);
            // The stiffness needs two things, the limited mark and the gap box; clearing either
            // disables the field.
            limits.Text(row.stiffness, 15)
                .Named("Gap stiffness " + text)
                .EnabledWhen([this, dof, isLimited] { return isLimited() && draft_.limitRows[dof].gap; })
                .OnChange(edited);
        }
    }

    // The upper fields edit a pending term held in draft_.term: factor, component and node. The
    // list below shows the terms of one component, and its Add, Delete and Enter come from the
    // draft's TermActions.
    void CoupledPage(Form page) {
        // The title is worked out anew when asked for, and drops the "of" wording while the draft
        // has no name for the node.
        Form marks = page.Row().Group([this] {
            const std::string name = draft_.CoupledNodeName();
            return name.empty() ? std::string("Multi-coupled DOF at") : "Multi-coupled DOF of " + name;
        });
        page.Span(3);
        marks.Row();
        for (Dof dof : kSixDofs) {
            marks.Check(DofText(dof), Mark(DofGroup::MultiCoupled, dof))
                .Named("Multi-coupled " + DofText(dof))
                .EnabledWhen(MarkEnabled(DofGroup::MultiCoupled, dof));
        }
        page.Row("Couple factor, DOF").Text(draft_.term.factor, 32).Named("factor").OnChange([this] {
            draft_.term.factorEdited = true;
        });
        page.Choice(Binding<int>([this] { return DofRow(draft_.term.component); },
                                 [this](int row) {
                                     // Row -1 means that nothing is selected and cannot index
                                     // kSixDofs, so the component chosen before is kept.
                                     if (row >= 0) draft_.term.component = kSixDofs[row];
                                 }),
                    DofNames())
            .Named("term DOF");
        std::vector<std::string> nodes;
        // Only structural nodes are offered, without gaps, so the row equals the node index and is
        // stored as it is. Skipping or sorting entries here would make the term point at another
        // node.
        for (std::int32_t k = 0; k < Data().header.structuralNodeCount; ++k) {
            nodes.push_back(NodeName(Data(), k, NameStyle::Located));
        }
        page.Row("Coupled node")
            .Choice(Binding<int>([this] { return draft_.term.node.value_or(-1); },
                                 [this](int row) {
                                     // Storing -1 would give the optional a value, and the label
                                     // below would then look up the name of node -1.
                                     if (row >= 0) draft_.term.node = row;
                                 }),
                    nodes)
            .Span(2);
        page.Row().Label([this] {
            return draft_.term.node ? "of node: " + NodeName(Data(), *draft_.term.node) : std::string("of node");
        });
        page.Row().Label([this] { return draft_.ListLabel(); });
        // The row is read from ShownList, so the combo follows when the draft itself switches to
        // another component's list.
        page.Choice(Binding<int>([this] { return DofIndex(draft_.ShownList()); },
                                 [this](int row) { draft_.ShowList(kSixDofs[row]); }),
                    DofNames())
            .Named("MC DOF");
        using Action = ui::ListEditorView::Action;
        terms_ = new ui::ListEditorView(draft_.TermActions(), app_.prompter,
                                        {Action::Add, Action::Delete, Action::Enter}, [this] {
                                            // The message is shown and then emptied, so that a
                                            // later action which sets none blanks the line instead
                                            // of repeating the old text. Refresh then brings
                                            // labels and enabled states in step with the terms.
                                            ShowDialogMessage(draft_.message);
                                            draft_.message.clear();
                                            Refresh();
                                        });
        page.Row().Widget(terms_, true, [this] { terms_->Show(); }).Span(3);
    }

    // Offers the nodes that pass the draft's filter for this component, without the edited node
    // itself; -1 stands in when the draft has no node index to exclude.
    void ChooseRelevantNode(Dof dof) {
        const ItemQuery query{.kind = ItemKind::Node,
                              .filter = draft_.RelevantNodeFilter(dof),
                              .excludedNode = draft_.EditedNode().value_or(-1),
                              .currentName = draft_.relevantNodes[dof]};
        CSelectItemDlg choose(ListItemChoices(Data(), app_.store.Table(), query), this);
        // A cancelled choice leaves before the draft is touched. An accepted one writes the name
        // directly into the draft, so dofPageChanged is raised here by hand.
        if (!choose.Run()) return;
        draft_.relevantNodes[dof] = choose.Chosen().name;
        draft_.dofPageChanged = true;
    }

    // Kept because the base class does not store it, while callbacks still need the model and the
    // node chooser the store's table after construction.
    CKovraApp& app_;
    // Null until CoupledPage creates the view, which it does before handing over the callback that
    // uses this pointer.
    ui::ListEditorView* terms_ = nullptr;
};

}  // namespace

bool EditNode(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CNodeDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
