/*
 * Edits the project's instruction file, which says what results are written as text. The
 * constructor parses the file into choices_ and keeps a copy in read_; the fields are bound to
 * members of choices_ and change it directly, while the list of elements writes back through
 * StoreSelection. Choosing a page moves the tabs above that list to a kind that suits it. Commit
 * compares choices_ with read_ and carries only the differences into an existing file. The
 * destructor stores the page and the kind shown for the next opening.
 */
#include "main/windows/output/text_output_dialog.h"

#include <fmt/format.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "main/app/source_files.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/names/dof_names.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum OutputOption;
using ui::Bit;
using ui::Form;
using ui::Option;

/// The instruction file's readers take no longer folder.
constexpr int kLongestFolder = 127;

struct KindTab {
    const char* title;
    DataKind dataKind;
};

// The member titles stand in the order in which MemberKindArray is indexed, so a new member kind
// needs its title at the matching place. Whatever is not a member, floor, story or supernode is
// shown as a node.
KindTab TabOf(OutputKind kind) {
    constexpr MemberKindArray<const char*> kTitles{
        {"Beam", "Column", "Wall", "ShearE", "Link", "Cable", "Spring", "Isolator", "Damper", "Toggle", "Panel"}};
    if (const auto member = InfoOf(kind).member) return {kTitles[*member], InfoOf(*member).dataKind};
    if (kind == OutputKind::Floor) return {"Floor", DataKind::Floor};
    if (kind == OutputKind::Story) return {"Story", DataKind::Story};
    return kind == OutputKind::Supernode ? KindTab{"Supernode", DataKind::Supernode} : KindTab{"Node", DataKind::Node};
}

/// Whether a page whose first list is of `first` goes with a list of `kind`.
bool SharePage(OutputKind first, OutputKind kind) {
    // All member kinds share one page, so the page that starts with beams also suits walls or
    // dampers. Supernodes have no page of their own and go with that of the nodes.
    if (InfoOf(first).member) return InfoOf(kind).member.has_value();
    return kind == first || (first == OutputKind::Node && kind == OutputKind::Supernode);
}

// Takes the value once, as the form is built. That suits facts of the model and its run; a
// condition on choices_ needs a function that reads it anew, as the mode forms do.
std::function<bool()> When(bool enabled) {
    return [enabled] { return enabled; };
}

}  // namespace

CTextOutputDlg::CTextOutputDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Text-format output of analysis results " + app.GetRunBaseName(), parent),
      app_(app),
      model_(app.store.model),
      path_(InstructionFilePath(app.projectPath)),
      choices_(ReadInstructionFile(model_, ReadWholeFile(path_).value_or(""))),
      read_(choices_),
      kinds_(SelectableKinds(model_)) {
    app.Header().statusWord.Clear(StatusFlag::StepsRun);
    Form left = Body().Row().Box();
    AddSettings(left.Row().Box());
    AddPages(left.Row().Box());
    AddOthers(left.Row().Box());
    AddSelection(Body().Group("Select elements to output"));
    // Connected only now: AddPages has already set the remembered page, and FollowPage needs the
    // tabs that AddSelection makes. The remembered page therefore does not move the remembered
    // kind.
    connect(pageTabs_, &QTabWidget::currentChanged, this, [this](int page) { FollowPage(pages_.at(page)); });

    // What blank fields and unchosen forms stand for.
    Find<QLineEdit>("folder").setPlaceholderText(ui::ToQt(app.GetRunBaseName() + "/ (by default)"));
    Find<QLineEdit>("Output step").setToolTip("The first load/time step to output; 0 for the first");
    const std::uint32_t last = model_.header.currentStep;
    // With results up to step 250 the empty field reads "last (250)"; a current step of 0 gives
    // only "last".
    Find<QLineEdit>("to").setPlaceholderText(ui::ToQt(last == 0 ? "last" : fmt::format("last ({})", last)));
    Find<QLineEdit>("to").setToolTip("The last load/time step to output; empty for the last step of the results");
    Find<QLineEdit>("step interval")
        .setToolTip("Output every n-th load/time step, n rounded up to the output step interval of the run");
    Find<QAbstractButton>("Mode output")
        .setToolTip("Without one of its forms: the periods and participation factors, in R_Mode.KV3");
}

// Runs after Cancel as well as after OK, so the page and the kind are remembered either way,
// unlike the choices themselves, which only Commit writes.
CTextOutputDlg::~CTextOutputDlg() {
    app_.settings.dialogPages.Assign(DialogPage::TextOutput, pages_.at(pageTabs_->currentIndex()).mark);
    app_.settings.listKind = TabOf(ListedKind()).dataKind;
}

void CTextOutputDlg::AddSettings(Form form) {
    constexpr std::uint32_t kLastStep = 1'000'000;
    Form steps = form.Row("Output step").Box();
    steps.Row().Number(choices_.fromStep, 0, kLastStep).Named("Output step").Width(7);
    steps.Label("to").OptionalNumber(choices_.toStep, 0, kLastStep).Width(7);
    steps.Label("step interval").Number(choices_.stepInterval, 1, 9999).Width(5);
    form.Row().Button("Output folder", [this] {
        const auto folder = app_.prompter.ChooseFile({ui::FileChoice::Purpose::Folder, "Get Folder Name for Output"});
        // No folder chosen means no value, and the folder in the field stays.
        choices_.folder = folder.value_or(choices_.folder);
    });
    form.Text(choices_.folder, kLongestFolder).Named("folder");
    Form components = form.Row("Output component:").Box();
    components.Row();
    for (Dof dof : kSixDofs) components.Check(DofText(dof), Bit(choices_.components, dof));
}

void CTextOutputDlg::AddPages(Form form) {
    form.Row();
    const auto addPage = [&](std::string_view title, Page page) {
        // The page and its tab are added in one step, so that a tab's index is also its index in
        // pages_, on which FollowPage's connection and the destructor rely. Without floors, for
        // example, the story page is at index 1 in both.
        pages_.push_back(page);
        return form.Tab(title);
    };
    AddNodePage(addPage("Node results", {OutputKind::Node, {}}));
    if (!model_.floors.empty())
        AddFloorPage(addPage("Floor results", {OutputKind::Floor, DialogPage::TextOutputFloors}));
    if (!model_.stories.empty())
        AddStoryPage(addPage("Story results", {OutputKind::Story, DialogPage::TextOutputStories}));
    AddElementPage(addPage("Element results", {OutputKind::Beam, DialogPage::TextOutputOthers}));
    pageTabs_ = form.Tabs();
    pageTabs_->setObjectName("pages");
    for (int page = 0; page < std::ssize(pages_); ++page) {
        // The node page has an empty mark and so never matches here; it is on view, as the first
        // tab, when no other page is marked.
        if (app_.settings.dialogPages.HasAny(pages_[page].mark)) pageTabs_->setCurrentIndex(page);
    }
}

void CTextOutputDlg::AddNodePage(Form form) {
    // Both groups offer the same four results. That of the supernodes is disabled, not left out,
    // when the model has none, and accelerations and velocities also need a dynamic analysis.
    const auto addGroup = [&](std::string_view title, OutputOptions& options, bool exists) {
        const auto inMotion = When(exists && model_.header.IsDynamic());
        Form group = form.Group(title);
        group.Row().Check("Displacement", Bit(options, NodeDisplacement)).EnabledWhen(When(exists));
        group.Row().Check("Acceleration", Bit(options, AbsoluteAcceleration)).EnabledWhen(inMotion);
        group.Row().Check("Relative acceleration", Bit(options, RelativeAcceleration)).EnabledWhen(inMotion);
        group.Row().Check("Relative velocity", Bit(options, NodeVelocity)).EnabledWhen(inMotion);
    };
    form.Row();
    addGroup("Structural node results", choices_.nodes, true);
    addGroup("Supernode results", choices_.supernodes, model_.header.supernodeCount != 0);
    // These two go into the options of the structural nodes, though they stand outside the group.
    form.Row().Check("Unbalanced forces", Bit(choices_.nodes, UnbalancedForces));
    form.Check("Support rection force", Bit(choices_.nodes, Reactions));
}

void CTextOutputDlg::AddFloorPage(Form form) {
    OutputOptions& options = choices_.floors;
    // Only the acceleration and the velocity depend on a dynamic analysis; forces, moments and
    // displacements can be chosen for a static one too.
    const auto inMotion = When(model_.header.IsDynamic());
    form.Row()
        .Check("Floor lateral force", Bit(options, FloorLoad))
        .Check("Overturning moment", Bit(options, FloorMoment));
    form.Row().Check("Lateral displacement", Bit(options, FloorDisplacement));
    form.Row().Check("Average acceleration", Bit(options, FloorAcceleration)).EnabledWhen(inMotion);
    form.Check("Average velocity", Bit(options, FloorVelocity)).EnabledWhen(inMotion);
    form.Row().Check("Floor torsional moment", Bit(options, FloorTorque));
    form.Check("Floor torsional rotation", Bit(options, FloorTwist));
    Form remarks = form.Row().Group("Remarks");
    form.Span(2);
    remarks.Row(
        "The output file R_Floor.KV3 holds any selected items of floor results\n"
        "and is kept in user-specified or default foldername.");
}

void CTextOutputDlg::AddStoryPage(Form form) {
    OutputOptions& options = choices_.stories;
    const ModelHeader& header = model_.header;
    // The check box and the form of the shear are separate choices: unticking the box does not
    // change which form is set.
    Form shear = form.Row().Check("Story shear force", choices_.storyShear).Box();
    shear.Row().Radio("force", Option(choices_.shearForm, StoryShear));
    shear.Radio("W-ratio", Option(choices_.shearForm, ShearOverTotalWeight));
    shear.Radio("story w-ratio", Option(choices_.shearForm, ShearOverWeightAbove));
    form.Row().Check("Story torsional moment and interstory torsional angle", Bit(options, StoryTorsion)).Span(2);
    form.Row().Check("Interstory horizontal drift-angle", Bit(options, StoryDrift));
    form.Check("Overturning moment", Bit(options, StoryMoment));
    // This result and the angle at story NC can be chosen only if the header's output flags
    // include them.
    form.Row()
        .Check("Interstory element max angle", Bit(options, MemberDrift))
        .EnabledWhen(When(header.Has(OutputFlag::Emd)));
    form.Check("Interstory shear angle", Bit(options, StoryShearAngle));
    form.Row()
        .Check("Interstory  angle at story NC", Bit(options, CentreDrift))
        .EnabledWhen(When(header.Has(OutputFlag::Ncd)));
    form.Check("Interstory rotation", Bit(options, StoryRotation));
    const auto hasComponents = When(HasShearComponents(header));
    Form components =
        form.Row().Check("Shear force components", choices_.shearComponents).EnabledWhen(hasComponents).Box();
    // The condition is given twice because the check box and the box with its two forms are
    // enabled separately.
    form.EnabledWhen(hasComponents);
    components.Row().Radio("in force", Option(choices_.componentForm, ComponentsAsForces));
    components.Radio("shear ratio", Option(choices_.componentForm, ComponentsAsShares));
}

void CTextOutputDlg::AddElementPage(Form form) {
    OutputOptions& options = choices_.elements;
    const bool hasColumns = !model_.columns.empty();
    const bool hasWalls = !model_.walls.empty();
    // Span forces need static loads and at least one beam, column or wall. Shear elements enable
    // "Other forces" by themselves, whatever the loads.
    const bool hasSpans = model_.header.HasStaticLoads() && (hasColumns || hasWalls || !model_.beams.empty());
    form.Row().Check("General F-D", Bit(options, Force)).Check("Ductility", Bit(options, Ductility));
    form.Check("Strain energy", Bit(options, MemberEnergy));
    form.Row()
        .Check("Other forces", Bit(options, SpanForces))
        .EnabledWhen(When(hasSpans || !model_.shearElements.empty()));
    form.Label("(midspan force, end-force, etc)").Span(2);

    Form special = form.Row().Group("Special results");
    form.Span(3);
    special.Row().Check("Column I-MS", Bit(choices_.columnSprings, Section1Springs)).EnabledWhen(When(hasColumns));
    special.Check("Column T-MS", Bit(choices_.columnSprings, Section2Springs)).EnabledWhen(When(hasColumns));
    special.Check("Column MSS", Bit(choices_.columnSprings, ShearSprings)).EnabledWhen(When(hasColumns));
    special.Row().Check("Wall base MS", Bit(choices_.wallSprings, Section1Springs)).EnabledWhen(When(hasWalls));
    special.Check("Wall top MS", Bit(choices_.wallSprings, Section2Springs)).EnabledWhen(When(hasWalls));
    special.Check("Isolator MSS", Bit(choices_.isolatorSprings, ShearSprings))
        .EnabledWhen(When(!model_.isolators.empty()));
    special.Row().Label("(output in one element only)").Span(3);
}

void CTextOutputDlg::AddOthers(Form form) {
    Form modes = form.Row().Box();
    // Every change of the box returns the form to ModeFactors, which none of the three buttons
    // below stands for. Ticking it anew therefore starts without a form.
    modes.Row().Check("Mode output", choices_.modes).OnChange([this] { choices_.modeForm = ModeFactors; });
    for (const auto& [text, shape] : {std::pair("in floor displacement ", ShapeOfFloors),
                                      std::pair("in node displ of 3-component ", ShapeTranslations),
                                      std::pair("in node displ of 6-component", ShapeSixComponents)}) {
        // Reads choices_.modes each time it is asked, so the buttons follow the check box while
        // the dialog is open.
        modes.Row().Radio(text, Option(choices_.modeForm, shape)).EnabledWhen([this] { return choices_.modes; });
    }
    Form others = form.Box();
    others.Row().Check("Output for extreme results only", choices_.extremesOnly);
    others.Row().Check("Output adds extreme results", choices_.addsExtremes);
    others.Row()
        .Check("Output damage information", choices_.damage)
        .EnabledWhen(When(model_.header.Has(OutputFlag::Damage)));
    others.Row().Check("Output for energy", choices_.energy).EnabledWhen(When(model_.header.IsDynamic()));
}

void CTextOutputDlg::AddSelection(Form form) {
    kindTabs_ = new QTabBar;
    list_ = new QListWidget;
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    form.Row().Widget(kindTabs_).Named("kinds").Width(44);
    form.Row().Widget(list_, true).Named("items");
    // The tabs are added in the order of kinds_, and ListedKind turns the tab's index straight
    // into a kind.
    for (OutputKind kind : kinds_) {
        const int tab = kindTabs_->addTab(TabOf(kind).title);
        if (TabOf(kind).dataKind == app_.settings.listKind) kindTabs_->setCurrentIndex(tab);
    }
    // Called by hand for the first filling, since choosing the remembered tab above had no
    // listener yet.
    ShowList();
    connect(kindTabs_, &QTabBar::currentChanged, this, &CTextOutputDlg::ShowList);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CTextOutputDlg::StoreSelection);
}

// A kind that already suits the page stays: with walls listed, going to the element page does not
// jump back to the first member kind. If no selectable kind suits the page, the list stays as
// well.
void CTextOutputDlg::FollowPage(const Page& page) {
    const auto suits = [&](OutputKind kind) { return SharePage(page.firstKind, kind); };
    const auto first = std::ranges::find_if(kinds_, suits);
    if (!suits(ListedKind()) && first != kinds_.end())
        kindTabs_->setCurrentIndex(static_cast<int>(first - kinds_.begin()));
}

// There must be at least one selectable kind: without tabs the index is -1 and at() throws.
OutputKind CTextOutputDlg::ListedKind() const {
    return kinds_.at(kindTabs_->currentIndex());
}

void CTextOutputDlg::ShowList() {
    // Clearing the list and selecting rows one by one would each call StoreSelection, which would
    // overwrite the stored selection with a half-restored one.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& row : SelectionRows(model_, ListedKind())) list_->addItem(ui::ToQt(row));
    const ItemSelection selection = choices_.Selection(ListedKind());
    // Row 0 stands for all elements, so SelectionRows must give at least that row, and element n
    // is in row n + 1.
    list_->item(0)->setSelected(selection.all);
    for (std::int32_t item : selection.items) list_->item(item + 1)->setSelected(true);
}

void CTextOutputDlg::StoreSelection() {
    // Built afresh at every change, so that items no longer selected drop out. Row 0 and single
    // rows may be selected together; both are kept.
    ItemSelection selection;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
        if (index.row() == 0) {
            selection.all = true;
        } else {
            // The reverse of the shift in ShowList: row 5 is stored as element 4.
            selection.items.insert(index.row() - 1);
        }
    }
    choices_.selections[ListedKind()] = std::move(selection);
}

bool CTextOutputDlg::Commit() {
    const InstructionFileText file = WriteInstructionFile(model_, choices_);
    // The text as it is on disk now, not the one parsed when the dialog opened; the changes below
    // are worked into this one.
    const std::optional<std::string> old = ReadWholeFile(path_);
    // OK without a change leaves the file as it was, also one of outputs that the dialog has no field for; an edit
    // changes only the lines of what it edits.
    if (old && choices_ == read_ && (file.refusal.empty() || GivesOutputs(*old))) return true;
    // Reached after a change, without a file, or when an unchanged file gives no outputs. In that
    // last case OK is refused too if there is a refusal, instead of passing as unchanged.
    if (!Accepted(file.refusal)) return false;
    // Tested only after the return for unchanged choices, so OK on an untouched sample is not
    // refused merely for being a sample.
    if (old && IsSampleProject(app_, app_.projectPath)) {
        return Accepted("The output of a sample cannot be changed: save the project as another first!");
    }
    // With an existing file, read_ and choices_ together show what was edited, and the rest of its
    // text is kept. Only a project without a file gets the whole text written anew.
    if (ReplaceWholeFile(path_, old ? KeptInstructionText(model_, *old, read_, choices_) : file.text)) return true;
    app_.prompter.Tell(path_ + " file cannot create!");
    return false;
}

}  // namespace kovra::app
