/*
 * Joins the list of HD records with the text and the graph of the selected one, and starts adding,
 * editing, deleting and testing from there. The draft holds the selection: an action works on the
 * draft, then the table takes its selected row back from it and ShowRecord refreshes the panels.
 * The graph panel keeps the multi-spring view state, which the tool buttons change and the text
 * panel reads. A change in the store arrives through Reload, which refreshes the draft before the
 * table and the panels.
 */
#include "main/windows/hd/hd_data_window.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "formats/hd/hd_table.h"
#include "main/app/extraction.h"
#include "main/windows/hd/graphs/graph_panel.h"
#include "main/windows/hd/hd_dialogs.h"
#include "main/windows/hd/hd_text_panel.h"
#include "main/windows/hd/hd_type_select_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {

CHdDataWnd::CHdDataWnd(CKovraApp& app, HdEditors editors, QWidget* parent)
    : ToolWindow(kHdWindowTitle, app.settings.windowRects[WindowKind::Hd], parent),
      app_(app),
      draft_(app,
             [this, editors = std::move(editors)]() mutable {
                 // While a record is being added its empty row stays selected.
                 if (editors.editRecord) {
                     // view_ is read when the editor runs, not here: the table is built from
                     // draft_ and does not exist yet.
                     editors.editRecord = [this, edit = std::move(editors.editRecord)](HdRecordBuffer& record) {
                         view_->SelectRow(draft_.Selected());
                         return edit(record);
                     };
                 }
                 return editors;
             }()),
      view_(new ui::RecordTable(draft_, this)) {
    setObjectName("hd data");
    view_->setObjectName("table");
    view_->installEventFilter(this);
    EnableWhen(AddTool("Add", [this] { AddHd(); }), [this] { return draft_.CanAdd(); });
    // Delete stays offered while the empty row is selected after a cancelled add: it then selects the last record.
    EnableWhen(AddTool("Delete", [this] { DeleteHd(); }), [this] { return draft_.ShownRecord() != nullptr; });
    view_->SetAdding(true);
    view_->SetActions({
        .edit = [this](int row) { Activate(row); },
        .add = [this] { AddHd(); },
        .insert = [this] { AddHd(); },
        .remove = [this] { DeleteHd(); },
        .select =
            [this](int row) {
                draft_.Select(row);
                ShowRecord();
            },
    });

    // The callbacks fetch their values anew at each call. One of them reads graph_, which is
    // created further down, so it must not run before then.
    text_ = new CHdTextPanel({.record = [this] { return draft_.ShownRecord(); },
                              .view =
                                  [this] {
                                      return MultiSpringTextView{graph_->GroupIndex(), graph_->StressStrainMode()};
                                  },
                              .units = [this] { return draft_.ShownUnits(); },
                              .sections = [this] { return &app_.store.model.sectionData; }},
                             this);
    auto* graphArea = new QWidget(this);
    graphArea->setObjectName("hd graph area");
    auto* layout = new QVBoxLayout(graphArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    msTools_ = new QToolBar(graphArea);
    msTools_->setObjectName("multi-spring tools");
    groupButton_ = msTools_->addAction("Group 1", [this] { NextView(); });
    modeButton_ = msTools_->addAction("C.No.", [this] { ToggleMode(); });
    steelButton_ = msTools_->addAction("S.No.", [this] {
        graph_->SetShowSteelNumbers(!graph_->ShowSteelNumbers());
        ShowState();
    });
    outputButton_ = msTools_->addAction("Output", [this] { OutputSpringLocations(); });
    layout->addWidget(msTools_);
    graph_ = new HdGraphPanel(graphArea);
    layout->addWidget(graph_, 1);

    auto* panels = new QSplitter(Qt::Vertical, this);
    panels->addWidget(text_);
    panels->addWidget(graphArea);
    panels->setStretchFactor(1, 1);
    panels->setChildrenCollapsible(false);
    SetPanes({view_, panels});

    // Subscribed after the table and both panels exist, since Reload touches them all.
    changes_ = app_.store.Subscribe([this] { Reload(); });
    FitList();
    view_->SelectRow(draft_.Selected());
    ShowRecord();
}

CHdDataWnd::~CHdDataWnd() = default;

// The record is set before the state is shown: an M-type record with fewer groups can put the
// group index back to the section image, and the buttons and the text depend on that index.
void CHdDataWnd::ShowRecord() {
    graph_->SetUnits(draft_.ShownUnits());
    graph_->SetRecord(draft_.ShownRecord());
    ShowState();
}

void CHdDataWnd::NextView() {
    graph_->SetGroupIndex(NextGroupIndex(graph_->GroupCount(), graph_->GroupIndex()));
    ShowState();
}

void CHdDataWnd::ToggleMode() {
    // In the section view the button numbers the concrete springs; in a group view it switches the form.
    if (graph_->GroupIndex() == 0) {
        graph_->SetShowConcreteNumbers(!graph_->ShowConcreteNumbers());
    } else {
        graph_->SetStressStrainMode(!graph_->StressStrainMode());
    }
    ShowState();
}

// Brings the tool buttons into line with the graph's view and repaints both panels. The handlers
// that change the view end here, because the buttons' texts and visibility are not updated
// anywhere else.
void CHdDataWnd::ShowState() {
    const bool multiSpring = graph_->Kind() == HdGraphKind::MultiSpring;
    msTools_->setVisible(multiSpring);
    if (multiSpring) {
        const MsButtons buttons = MsButtonsOf(graph_->GroupCount(), graph_->GroupIndex(), graph_->StressStrainMode());
        groupButton_->setText(ui::ToQt(buttons.group));
        modeButton_->setText(ui::ToQt(buttons.mode));
        steelButton_->setVisible(buttons.sectionTools);
        outputButton_->setVisible(buttons.sectionTools);
    }
    text_->update();
    graph_->update();
    ToolWindow::ShowState();
}

void CHdDataWnd::FitList() {
    // The list is as wide as its columns; the panels take the rest.
    const int width =
        view_->horizontalHeader()->length() + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth();
    // With columns of 300, a scroll bar of 16 and a frame of 1 this is 300 + 16 + 2 = 318. The
    // scroll bar is counted even while it is hidden, so that it covers no column when it appears.
    view_->setFixedWidth(width);
    // The fixed width pins the list, so the second size need not be exact: the splitter gives the
    // panels what is left.
    if (auto* panes = qobject_cast<QSplitter*>(centralWidget())) panes->setSizes({width, std::max(this->width(), 1)});
}

void CHdDataWnd::Reload() {
    draft_.Refresh();
    view_->Reload();
    FitList();
    view_->SelectRow(draft_.Selected());
    ShowRecord();
}

void CHdDataWnd::Activate(int row) {
    // The table has selected the row already; a second activation opens its dialog.
    draft_.Select(row);
    draft_.Activate(row);
    view_->SelectRow(draft_.Selected());
    ShowRecord();
}

void CHdDataWnd::AddHd() {
    // Rows count from 0, so the record count is the empty row after the last record: with three
    // records in rows 0 to 2 it is row 3. The table's add and insert actions both come here.
    draft_.Activate(draft_.RecordCount());
    view_->SelectRow(draft_.Selected());
    ShowRecord();
}

void CHdDataWnd::DeleteHd() {
    // The draft deletes its own selection, so the table's row is handed over first.
    draft_.Select(view_->SelectedRow());
    draft_.Delete();
    view_->SelectRow(draft_.Selected());
    ShowRecord();
}

void CHdDataWnd::OnTest() {
    const HdRecord* shown = draft_.ShownRecord();
    if (!shown) return;
    // In the section view of an M-type record this command edits the axes; in a group view it goes
    // on to the test bench, as for other kinds.
    if (shown->Kind() == HdKind::MultiSpring && graph_->GroupIndex() == 0) {
        graph_->EditSectionAxes(app_.prompter);
        ShowState();
        return;
    }
    // The test bench gets a copy of its own, so that nothing it does can reach the model.
    const std::optional<HdTestCopy> copy = TestCopyOf(*shown, graph_->GroupIndex(), graph_->SectionScaleValid());
    // Nothing opens when the record yields no copy or when no handler is set.
    if (copy && openTestBench) openTestBench(*copy);
}

void CHdDataWnd::OutputSpringLocations() {
    const HdRecord* shown = draft_.ShownRecord();
    if (!shown || shown->Kind() != HdKind::MultiSpring) return;
    // The app:: picks the free function; without it the name would find this method.
    app::OutputSpringLocations(app_.prompter, MultiSpringAt(WholeRecord(*shown)));
}

void CHdDataWnd::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    OnTest();
}

bool CHdDataWnd::eventFilter(QObject* watched, QEvent* event) {
    // On an empty table the keys that would move to the last record add one.
    if (watched == view_ && event->type() == QEvent::KeyPress && draft_.RecordCount() == 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_End) {
            AddHd();
            // Returning true keeps the key from the table.
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// `window` is called at each use, so the editors can be made before the window that their dialogs
// belong to. `app` is held by reference and must outlive them.
HdEditors WindowHdEditors(CKovraApp& app, std::function<QWidget*()> window) {
    return {
        .editRecord = [&app, window](HdRecordBuffer& record) { return EditHdRecord(app, record, window()); },
        .chooseKind = [window](HdRecordBuffer& head) { return ChooseHdKind(head, window()); },
    };
}

}  // namespace kovra::app
