/*
 * Shows the model's sections as a list beside a text panel and a drawing, and sends buttons, keys
 * and row choices to one SectionEditor, which holds the current row and area. There are two modes,
 * sections and areas; the shared buttons and list actions ask editor_.AreaMode() at the moment of
 * use. An edit sets editing_, changes the editor or the store, and then calls Redraw(), which
 * clears the flag and shows the result. While the flag is set, the store subscription does
 * nothing; a change from elsewhere reloads the list and the selection through it.
 */
#include "main/windows/section/section_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>

#include "main/windows/section/basic_area_dialog.h"
#include "main/windows/section/new_section_dialog.h"
#include "main/windows/section/section_draw_panel.h"
#include "main/windows/section/section_graph_panel.h"
#include "main/windows/section/section_options_dialog.h"
#include "main/windows/section/section_param_dialog.h"
#include "ui/placement.h"
#include "ui/record_table.h"

namespace kovra::app {
namespace {

constexpr std::string_view kTitle = "KOVRA - Section Data Vewing/Editing";
/// The size at which the window first opens, as far as the screen holds it.
constexpr int kLeastWidth = 1100;
constexpr int kLeastHeight = 800;
// A section that the editor reports as unused, unless it is the current row.
constexpr ui::Rgb kUnusedRow = 0xE0FFE0;
constexpr ui::Rgb kSelectedRow = 0xFFFF44;
constexpr ui::Rgb kNameColour = 0x4444FF;
/// The current row in area mode.
constexpr ui::Rgb kAreaModeRow = 0x000000;
constexpr ui::Rgb kAreaModeName = 0xFFFFFF;
/// The least width of the list, whatever its names.
constexpr int kLeastListWidth = 128;

}  // namespace

CSectionWnd::CSectionWnd(CKovraApp& app, std::string& rememberedName, SectionDialogs dialogs, QWidget* parent)
    : ToolWindow(kTitle, app.settings.windowRects[WindowKind::Section], parent),
      app_(app),
      rememberedName_(rememberedName),
      dialogs_(std::move(dialogs)),
      editor_(app.store, rememberedName),
      list_(new ui::RecordTable(*this, this)) {
    setObjectName("section data");
    // A function that the caller gave is kept; only an empty one is replaced by the built-in
    // dialog. The lambdas capture this, so they must not outlive the window.
    if (!dialogs_.newSection) {
        dialogs_.newSection = [this](const Section& draft) -> std::optional<Section> {
            CNewSectionDlg dialog(app_, draft, this);
            if (!dialog.Run()) return std::nullopt;
            return dialog.Made();
        };
    }
    if (!dialogs_.parameters) {
        dialogs_.parameters = [this](const Section& section) -> std::optional<SectionRecord> {
            CSectionParamDlg dialog(app_, section, this);
            if (!dialog.Run()) return std::nullopt;
            return dialog.Edited();
        };
    }
    if (!dialogs_.area) {
        dialogs_.area = [this](const Section& section, std::size_t area) -> std::optional<AreaEdit> {
            CBasicAreaDlg dialog(app_, section, area, this);
            if (!dialog.Run()) return std::nullopt;
            return dialog.Edit();
        };
    }
    if (!dialogs_.options) {
        dialogs_.options = [this](SectionDataHead& head) { return CSectionOptionsDlg(head, this).Run(); };
    }
    list_->setObjectName("sections");
    list_->SetAdding(true);
    // The filter sees the list's keys before the list does, which lets area mode take over the
    // arrows, Insert and Delete.
    list_->installEventFilter(this);
    // Adding means selecting the row after the last section, whose index is Count(). Select() goes
    // on to AddSection() when the editor answers true for the row.
    list_->SetActions({
        .edit = [this](int row) { Select(row); },
        .add = [this] { Select(static_cast<int>(editor_.Count())); },
        .insert = [this] { editor_.AreaMode() ? AddArea() : AddSection(); },
        .remove = [this] { editor_.AreaMode() ? DeleteArea() : DeleteSection(); },
        .select = [this](int row) { Select(row); },
    });

    // The panels get functions, not values, so that each call reads the store as it is then.
    const auto area = [this] { return editor_.AreaMode(); };
    const auto block = [this]() -> const SectionDataBlock* { return &app_.store.model.sectionData; };
    const auto table = [this]() -> const MT_table& { return app_.store.Table(); };
    const auto units = [this] { return app_.Header().Units(); };
    text_ = new CSectionDrawPanel({block, table, units}, this);
    graph_ = new CSectionGraphPanel({block, table, units}, this);
    graph_->onGridToggled = [this] { ShowState(); };
    graph_->onAreaDragged = [this](std::size_t, const BasicArea& changed) {
        editing_ = true;
        editor_.ReplaceArea(changed);
        Redraw();
    };

    EnableWhen(AddTool("Add", [this, area] { area() ? AddArea() : AddSection(); }),
               [this, area] { return area() || static_cast<bool>(dialogs_.newSection); });
    AddTool("Delete", [this, area] { area() ? DeleteArea() : DeleteSection(); });
    // One button with two tasks: the options of the whole block in section mode, the previous area
    // in area mode. ShowState() changes its caption to match.
    prior_ = AddTool("Setting all", [this, area] {
        if (!area()) return EditOptions();
        editor_.PriorArea();
        ShowSelection();
    });
    // Stepping needs at least two areas. The dereference relies on area mode having a selected
    // section.
    EnableWhen(prior_, [this, area] {
        return area() ? editor_.SelectedSection()->areas.size() > 1 : static_cast<bool>(dialogs_.options);
    });
    next_ = AddTool("Setting 1", [this, area] {
        if (!area()) return EditParameters();
        editor_.NextArea();
        ShowSelection();
    });
    // Unlike the options of the block, the parameters belong to one section, so the empty row
    // disables this button in either mode.
    EnableWhen(next_, [this, area] {
        if (editor_.SelectedSection() == nullptr) return false;
        return area() ? editor_.SelectedSection()->areas.size() > 1 : static_cast<bool>(dialogs_.parameters);
    });
    grid_ = AddTool("Grid off", [this, area] { area() ? EditArea() : ToggleGrid(); });
    EnableWhen(grid_, [this, area] { return !area() || static_cast<bool>(dialogs_.area); });
    AddTool("Scale+", [this] {
        // The factors 1.25 and 0.8 undo each other: 100 goes to 125 and back to 100. The limit is
        // tested before the step, so the last step may pass it, as from 20 to 16.
        if (graph_->zoom < 1000) graph_->zoom *= 1.25;
        graph_->FitScale();
    });
    AddTool("Scale-", [this] {
        if (graph_->zoom >= 20) graph_->zoom *= 0.8;
        graph_->FitScale();
    });
    AddTool("Rebar+", [this] {
        // The same steps as for the zoom, but a repaint is enough here, as the scale of the
        // drawing stays.
        if (graph_->rebarScale < 2000) graph_->rebarScale *= 1.25;
        graph_->update();
    });
    AddTool("Rebar-", [this] {
        if (graph_->rebarScale >= 20) graph_->rebarScale *= 0.8;
        graph_->update();
    });
    EnableWhen(AddTool("Grid+",
                       [this] {
                           // Steps of 10 below 100 and of 100 from there on: 90, 100, 200, up to
                           // 1000.
                           if (graph_->gridSpacing < 1000) graph_->gridSpacing += graph_->gridSpacing < 100 ? 10 : 100;
                           graph_->update();
                       }),
               [this] { return graph_->gridShown; });
    EnableWhen(AddTool("Grid-",
                       [this] {
                           // The test is <= here and < in Grid+, so that the way down meets the
                           // same values: 200 goes to 100, and 100 to 90, not to 0. At 10 it
                           // stops.
                           if (graph_->gridSpacing > 10) graph_->gridSpacing -= graph_->gridSpacing <= 100 ? 10 : 100;
                           graph_->update();
                       }),
               [this] { return graph_->gridShown; });

    auto* panels = new QSplitter(Qt::Vertical, this);
    panels->addWidget(text_);
    panels->addWidget(graph_);
    panels->setStretchFactor(1, 1);
    // The list is as wide as its column of names, which fills it.
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setFixedWidth(std::max(kLeastListWidth, list_->horizontalHeader()->length() +
                                                       list_->verticalScrollBar()->sizeHint().width() +
                                                       2 * list_->frameWidth()));
    SetPanes({list_, panels});
    // The panels take all the width that the list does not need.
    static_cast<QSplitter*>(centralWidget())->setSizes({list_->width(), QWIDGETSIZE_MAX});
    ui::GrowOnScreen(*this, {kLeastWidth, kLeastHeight});

    // The rows are loaded first, since ShowSelection() selects one of them.
    list_->Reload();
    graph_->UpdateGridSpacing();
    ShowSelection();
    // Other windows may change the sections: show them as they are now.
    subscription_ = app_.store.Subscribe([this] {
        if (editing_) return;
        list_->Reload();
        graph_->UpdateGridSpacing();
        ShowSelection();
    });
}

CSectionWnd::~CSectionWnd() = default;

void CSectionWnd::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    if (sized_) return;
    // Only now is the frame known that the screen must hold with the window. Later showings, after a minimising
    // say, keep the size that the user gave it.
    sized_ = true;
    ui::GrowOnScreen(*this, {kLeastWidth, kLeastHeight});
}

const std::vector<ui::TableHead>& CSectionWnd::Heads() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<ui::TableHead> heads{{.text = "Section name", .leftAligned = true}};
    return heads;
}

// Counts the sections alone. The empty row for adding comes after them and has this count as its
// index.
int CSectionWnd::RowCount() const {
    return static_cast<int>(editor_.Count());
}

std::vector<std::string> CSectionWnd::Cells(int row) const {
    // at() throws for a row outside the sections; a negative row becomes a huge index and throws
    // too.
    return {app_.store.model.sectionData.sections.at(static_cast<std::size_t>(row)).name.Text()};
}

std::optional<ui::Rgb> CSectionWnd::Background(int row, int) const {
    const auto index = static_cast<std::size_t>(row);
    // The current row is tested first, so its colour wins over that of an unused section, and
    // IsUsed() is not asked about the empty row when that is current.
    if (index == editor_.Current()) return editor_.AreaMode() ? kAreaModeRow : kSelectedRow;
    return editor_.IsUsed(index) ? std::nullopt : std::optional(kUnusedRow);
}

// Must go with Background(): the name turns white just where the row turns black.
std::optional<ui::Rgb> CSectionWnd::Foreground(int row, int) const {
    const bool dark = static_cast<std::size_t>(row) == editor_.Current() && editor_.AreaMode();
    return dark ? kAreaModeName : kNameColour;
}

void CSectionWnd::Select(int row) {
    // A row of -1 is taken as 0, as the cast would otherwise make it a huge index. When
    // SelectRow() answers true, AddSection() does the showing instead.
    if (editor_.SelectRow(static_cast<std::size_t>(std::max(row, 0)))) return AddSection();
    ShowSelection();
}

// Brings list, panels and buttons in line with the editor, without changing the model. In area
// mode the graph gets its section only when it shows another one, so stepping through the areas
// changes just the area; in section mode it is set each time. On the empty row the section is
// nullopt.
void CSectionWnd::ShowSelection() {
    const std::optional<std::size_t> section = editor_.Selected();
    list_->SelectRow(static_cast<int>(editor_.Current()));
    list_->RefreshRows();
    if (editor_.AreaMode()) {
        text_->ShowSection(section);
        text_->ShowArea(editor_.AreaIndex());
        if (graph_->Section() != section) graph_->SetSection(section);
        graph_->SetArea(editor_.AreaIndex());
    } else {
        text_->ShowSection(section);
        graph_->SetSection(section);
    }
    ShowState();
}

// Must follow every edit that set editing_: as long as the flag stays set, changes made by other
// windows are ignored.
void CSectionWnd::Redraw() {
    editing_ = false;
    list_->Reload();
    graph_->UpdateGridSpacing();
    graph_->FitScale();
    ShowSelection();
}

void CSectionWnd::ShowState() {
    const bool area = editor_.AreaMode();
    prior_->setText(area ? "Prior area" : "Setting all");
    next_->setText(area ? "Next area" : "Setting 1");
    // The caption names what a click will do, so it reads "Grid off" while the grid is shown.
    grid_->setText(area ? "Edit" : graph_->gridShown ? "Grid off" : "Grid on");
    ToolWindow::ShowState();
}

void CSectionWnd::Warn(std::string_view text) {
    app_.prompter.Ask({.text = std::string(text), .caption = std::string(kMessageCaption)});
}

void CSectionWnd::AddSection() {
    if (!dialogs_.newSection) return;
    // The draft is the selected section's head, without its areas, while the dialog runs.
    Section draft;
    // Copied before SelectRow() below moves to the empty row, where no section is selected. With
    // nothing selected the draft keeps its defaults.
    if (const Section* selected = editor_.SelectedSection()) draft = Section{*selected, {}};
    // The copied head still holds the old count, which must match the empty list of areas.
    draft.areaCount = 0;
    // The panels are blank while the dialog runs. After a cancel the empty row stays current, and
    // Escape or Delete leads back from it.
    editor_.SelectRow(editor_.Count());
    text_->ShowSection(std::nullopt);
    graph_->SetSection(std::nullopt);
    list_->SelectRow(static_cast<int>(editor_.Count()));
    std::optional<Section> made = dialogs_.newSection(draft);
    if (made) {
        editing_ = true;
        editor_.AppendSection(std::move(*made));
        Redraw();
    }
    ShowState();
}

void CSectionWnd::DeleteSection() {
    if (!editor_.Selected()) {
        // From the empty row Delete goes back to the last section.
        editor_.BackFromEmptyRow();
        return ShowSelection();
    }
    // Asked before the question to the user, whose text already says that the section is not in
    // use.
    if (const auto refusal = editor_.SectionDeletionRefusal()) return Warn(*refusal);
    const ui::Answer answer = app_.prompter.Ask({.text = "The section data in not in use.\nSure to delete?",
                                                 .buttons = ui::Buttons::YesNo,
                                                 .icon = ui::Icon::None,
                                                 .caption = std::string(kMessageCaption)});
    if (answer != ui::Answer::Yes) return;
    editing_ = true;
    editor_.DeleteSection();
    Redraw();
}

// Adds the area first and then opens its dialog, so a cancel there keeps the area as the editor
// made it. If the editor can make none, editing_ has to be cleared here, since Redraw() is not
// reached.
void CSectionWnd::AddArea() {
    editing_ = true;
    if (!editor_.AddArea()) {
        editing_ = false;
        return Warn("The material table holds no concrete, steel or rebar for a new area!");
    }
    Redraw();
    EditArea();
}

void CSectionWnd::DeleteArea() {
    if (const auto refusal = editor_.AreaDeletionRefusal()) return Warn(*refusal);
    editing_ = true;
    editor_.DeleteArea();
    Redraw();
}

void CSectionWnd::EditArea() {
    const Section* section = editor_.SelectedSection();
    // The Enter key and AddArea() come here without the button's enabling test, so its conditions
    // are tested here as well.
    if (!dialogs_.area || section == nullptr || !editor_.AreaMode()) return;
    if (const std::optional<AreaEdit> edited = dialogs_.area(*section, editor_.AreaIndex())) {
        editing_ = true;
        editor_.ApplyAreaEdit(*edited);
        Redraw();
    }
}

void CSectionWnd::EditOptions() {
    if (!dialogs_.options) return;
    // The dialog works on a copy, so a cancel leaves the model as it was.
    SectionDataHead head = app_.store.model.sectionData.head;
    if (!dialogs_.options(head)) return;
    editing_ = true;
    // The head is written directly and not through the editor, so the store must be told of the
    // change here.
    app_.store.model.sectionData.head = head;
    app_.store.MarkChanged(Change::ModelData);
    Redraw();
}

void CSectionWnd::EditParameters() {
    const Section* section = editor_.SelectedSection();
    if (!dialogs_.parameters || section == nullptr) return;
    const std::optional<SectionRecord> head = dialogs_.parameters(*section);
    if (!head) return;
    // The given stiffnesses and the ways the bars, the steel and the centroid count change the properties.
    constexpr Flags<SectionOption> kAnalysed{SectionOption::CountRebar,     SectionOption::CountSteel,
                                             SectionOption::ReduceConcrete, SectionOption::AboutCentroid,
                                             SectionOption::EIGiven,        SectionOption::GAGiven,
                                             SectionOption::EAGiven,        SectionOption::GJGiven};
    // Compares only the options listed above: switching CountRebar gives true, while an option
    // outside the list gives false. This must come before ReplaceHead(), as it needs the section's
    // old options.
    const bool analyse = (head->options & kAnalysed) != (section->options & kAnalysed);
    editing_ = true;
    editor_.ReplaceHead(*head, analyse);
    Redraw();
}

void CSectionWnd::ToggleGrid() {
    graph_->gridShown = !graph_->gridShown;
    graph_->update();
    // Renames the button, whose caption depends on gridShown.
    ShowState();
}

// Handles a key in area mode and tells whether it was used up. Cases that break have only moved
// the selection and still need ShowSelection(); cases that return have done their own showing or
// need none.
bool CSectionWnd::AreaKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditArea(); return true;
        case Qt::Key_Escape:
        case Qt::Key_End: editor_.LeaveAreaMode(); break;
        case Qt::Key_Up:
        case Qt::Key_Left: editor_.PriorArea(); break;
        case Qt::Key_Down:
        case Qt::Key_Right: editor_.NextArea(); break;
        case Qt::Key_Insert: AddArea(); return true;
        case Qt::Key_Delete: DeleteArea(); return true;
        // Swallowed, so that the list cannot move to another section while an area is being
        // edited.
        case Qt::Key_Home:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
    }
    ShowSelection();
    return true;
}

bool CSectionWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A result of true keeps the key from the list; false lets the list handle it.
        if (editor_.AreaMode()) return AreaKey(key);
        if (key == Qt::Key_Escape) {
            editor_.BackFromEmptyRow();
            ShowSelection();
            return true;
        }
        // Without sections the empty row is the only one, and moving down or to the end chooses it.
        if (editor_.Count() == 0 && (key == Qt::Key_Down || key == Qt::Key_End)) {
            Select(0);
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void CSectionWnd::closeEvent(QCloseEvent* event) {
    // The name goes into the caller's string, the same one that the constructor gave to the
    // editor. On the empty row the earlier name is kept.
    if (editor_.AreaMode()) editor_.LeaveAreaMode();
    if (const Section* section = editor_.SelectedSection()) rememberedName_ = section->name.Text();
    ToolWindow::closeEvent(event);
}

}  // namespace kovra::app
