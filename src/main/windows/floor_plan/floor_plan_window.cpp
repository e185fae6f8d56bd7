/*
 * Shows one floor of the model as a plan and lets the user move, zoom, scroll and step through
 * floors. The window owns the scene, and the pane draws that same scene and drags its frame, so
 * both act on one state backed by the program's settings. A change of scale or floor goes first to
 * the scene, then through Redraw, which projects the nodes again before it asks for a repaint. A
 * change of the grid needs just the repaint. The settings dialog edits a draft and writes it back
 * on commit.
 */
#include "main/windows/floor_plan/floor_plan_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "main/windows/floor_plan/plan_painting.h"
#include "shared/text/number_text.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum FloorPlanFlag;

// Zooming out multiplies by 1 / 1.25 = 0.8, so one step in and one step out bring back the scale.
constexpr double kZoomStep = 1.25;
constexpr int kScrollStep = 100;
constexpr int kLeastDragSide = 80;
constexpr QColor kColumnColour(244, 240, 224);

// Both conversions pass the corners through as they are, so a round trip is exact. QRect counts
// its right and bottom edges as inside: left 10 and right 109 give a width() of 100, while right -
// left is 99.
QRect ToRect(const ScreenRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}
ScreenRect FromRect(const QRect& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

}  // namespace

CFloorPlanPane::CFloorPlanPane(PlanScene& plan, std::function<bool()> canDrag, std::function<void()> changed)
    : plan_(plan), canDrag_(std::move(canDrag)), changed_(std::move(changed)) {
    setObjectName("plan");
    setMinimumSize(plan::kLeastPaneWidth, plan::kLeastPaneHeight);
}

// During a drag the plan stays where it was and just this dashed outline follows the mouse; the
// scene changes on release.
void CFloorPlanPane::Paint(QPainter& painter) const {
    PaintFloorPlan(painter, plan_, size());
    if (const auto& frame = dragger_.Frame()) {
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*frame);
    }
}

void CFloorPlanPane::resizeEvent(QResizeEvent* event) {
    // The plan keeps its share of the pane.
    const QSize before = event->oldSize();
    // The first resize event carries an invalid old size, which would give a meaningless ratio.
    // The smaller ratio wins, so that the plan still fits both ways: from 800x600 to 1200x750 the
    // ratios are 1.5 and 1.25, and the plan grows by 1.25.
    if (plan_.IsFitted() && before.width() > 0 && before.height() > 0) {
        plan_.ScaleBy(
            std::min(static_cast<double>(width()) / before.width(), static_cast<double>(height()) / before.height()));
    }
    // The points depend on the pane's size, so they are computed again even when the scale was
    // left alone.
    Project();
}

void CFloorPlanPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !plan_.IsFitted() || !canDrag_()) return;
    if (dragger_.HitTestPanelBorder(ToRect(plan_.Frame()), event->position().toPoint())) update();
}

void CFloorPlanPane::mouseMoveEvent(QMouseEvent* event) {
    if (!dragger_.Frame() || !(event->buttons() & Qt::LeftButton) || !canDrag_()) return;
    // The limits are worked out from the frame as dragged so far and the present pane size, so
    // they are asked for at each move.
    const QRect bounds = ToRect(plan_.DragBounds(FromRect(*dragger_.Frame()), width(), height()));
    dragger_.DragPanelBorder(event->position().toPoint(), bounds, kLeastDragSide);
    update();
}

void CFloorPlanPane::mouseReleaseEvent(QMouseEvent*) {
    // There is no frame when the press missed the border, and the release then changes nothing.
    const auto frame = dragger_.Release();
    if (!frame) return;
    const ScreenRect before = plan_.Frame();
    const ScreenRect after = FromRect(*frame);
    // An unchanged size means the frame was moved, any other size that it was zoomed. From
    // 100..500 to 130..530 the width stays 400, a move; to 100..540 it becomes 440, a zoom.
    const bool moved = after.right - after.left == before.right - before.left &&
                       after.bottom - after.top == before.bottom - before.top;
    plan_.EndDrag(after, moved);
    Project();
    changed_();
    update();
}

// The scene is built from settings_ and the pane from plan_, so these members must stay declared
// in that order. The drag test reads pane_ through this, which works because it runs on mouse
// events, after the pane has been assigned.
CFloorPlanWnd::CFloorPlanWnd(CKovraApp& app, QWidget* parent)
    : QWidget(parent, Qt::Window),
      app_(app),
      settings_(app.settings.floorPlanSettings),
      plan_(app.store.model, settings_),
      pane_(new CFloorPlanPane(
          plan_, [this] { return BigEnough(); }, [] {})),
      gridButton_(new QPushButton),
      floors_(new QListWidget) {
    setObjectName("floorPlan");
    // Closing just hides the window, so the same object can be shown again by Create.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle("Kovra - Floor Plan");
    setWindowIcon(ui::IconNamed("kovra"));

    auto* column = new QWidget;
    column->setFixedWidth(plan::kColumnWidth);
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, kColumnColour);
    column->setPalette(palette);
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(4, 4, 4, 0);
    grid->setSpacing(4);
    const auto button = [&](const char* text, int row, int col, int span, auto action) {
        auto* b = new QPushButton(text);
        b->setObjectName(text);
        // Buttons and the floor list refuse the focus, so that arrows, Page Up and the letter keys
        // keep reaching keyPressEvent after a click.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        grid->addWidget(b, row, col, 1, span);
        return b;
    };
    button("Setting", 0, 0, 1, [this] { OnSetting(); });
    button("Reset", 0, 1, 1, [this] { OnReset(); });
    button("Graph-", 1, 0, 1, [this] { OnZoom(1 / kZoomStep); });
    button("Graph+", 1, 1, 1, [this] { OnZoom(kZoomStep); });
    // This button is made without a caption, as its text depends on the grid flag; ModelChanged
    // and OnGridLine set it.
    gridButton_->setFocusPolicy(Qt::NoFocus);
    connect(gridButton_, &QPushButton::clicked, this, [this] { OnGridLine(); });
    grid->addWidget(gridButton_, 2, 0, 1, 2);
    button("Grid -", 3, 0, 1, [this] { OnGridMinus(); });
    button("Grid +", 3, 1, 1, [this] { OnGridPlus(); });
    grid->addWidget(new QLabel("Select floor:"), 4, 0, 1, 2);
    floors_->setObjectName("floors");
    floors_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(floors_, 5, 0, 1, 2);
    grid->setRowStretch(5, 1);
    connect(floors_, &QListWidget::currentRowChanged, this, [this](int row) { OnFloorSelect(row); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(column);
    row->addWidget(pane_, 1);
    setMinimumSize(plan::kColumnWidth + plan::kLeastPaneWidth, plan::kLeastPaneHeight);
    setFocusPolicy(Qt::StrongFocus);
}

bool CFloorPlanWnd::BigEnough() const {
    return pane_->width() >= plan::kLeastPaneWidth && pane_->height() >= plan::kLeastPaneHeight;
}

void CFloorPlanWnd::Create() {
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::FloorPlan]);
    show();
    raise();
    activateWindow();
    // This comes after show(), when the layout has sized the pane, because the scale is fitted to
    // the pane's width and height.
    ModelChanged();
    setFocus();
}

void CFloorPlanWnd::ModelChanged() {
    // The floor index is clamped before the list is filled, as the list selects its row from that
    // index.
    plan_.ClampFloor();
    FillFloorList();
    if (plan_.FitScale(pane_->width(), pane_->height())) {
        plan_.MarkFloorNodes();
        plan_.FitPicture(pane_->width(), pane_->height());
    }
    // The caption names what a click will do, so it reads "off" while the grid is shown.
    gridButton_->setText(plan_.Shows(Grid) ? "Grid line off" : "Grid line on");
    Redraw();
}

void CFloorPlanWnd::FillFloorList() {
    // Clearing and refilling the list moves its current row. Without the blocker those signals
    // would reach OnFloorSelect and overwrite the stored floor.
    const QSignalBlocker quiet(floors_);
    floors_->clear();
    for (const FloorRecord& floor : app_.store.model.floors) {
        floors_->addItem(ui::ToQt(FormatNumber("%s (Z=\f)", floor.level, floor.name.View())));
    }
    // An index of 7 with five floors selects row 4; with no floors the result is -1, which selects
    // nothing.
    floors_->setCurrentRow(std::min(settings_.floorIndex, floors_->count() - 1));
}

void CFloorPlanWnd::OnFloorSelect(int row) {
    if (row < 0 || row == settings_.floorIndex) return;
    settings_.floorIndex = row;
    ShowFloor();
}

// OnFloorSelect arrives with the list already on the new row, but StepFloor does not, so the row
// is set here with signals blocked.
void CFloorPlanWnd::ShowFloor() {
    plan_.MarkFloorNodes();
    const QSignalBlocker quiet(floors_);
    floors_->setCurrentRow(settings_.floorIndex);
    Redraw();
}

void CFloorPlanWnd::Redraw() {
    pane_->Project();
    pane_->update();
}

void CFloorPlanWnd::StepFloor(bool forward) {
    plan_.StepFloor(forward);
    ShowFloor();
}

void CFloorPlanWnd::OnSetting() {
    CFloorPlanSettingsDlg dialog(app_.store.model, settings_, this);
    const auto outcome = dialog.Run();
    // The dialog writes into the settings the scene was built on, so nothing has to be copied back
    // here.
    if (outcome.accepted) Redraw();
    setFocus();
}

void CFloorPlanWnd::OnReset() {
    if (!plan_.IsFitted()) return;
    plan_.ResetView(pane_->width(), pane_->height());
    Redraw();
}

void CFloorPlanWnd::OnZoom(double factor) {
    if (!plan_.IsFitted()) return;
    plan_.Zoom(factor);
    Redraw();
}

void CFloorPlanWnd::OnGridLine() {
    settings_.flags.Toggle(Grid);
    gridButton_->setText(plan_.Shows(Grid) ? "Grid line off" : "Grid line on");
    pane_->update();
}

void CFloorPlanWnd::OnGridPlus() {
    if (plan_.GridPlus()) pane_->update();
}

void CFloorPlanWnd::OnGridMinus() {
    if (plan_.GridMinus()) pane_->update();
}

void CFloorPlanWnd::keyPressEvent(QKeyEvent* event) {
    // Until the plan is fitted, all keys go to the base class, those that step through the floors
    // included.
    if (!plan_.IsFitted()) return QWidget::keyPressEvent(event);
    const auto scroll = [this](int dx, int dy) {
        if (plan_.Scroll(dx, dy, pane_->width(), pane_->height())) Redraw();
    };
    switch (event->key()) {
        case Qt::Key_PageUp: return OnZoom(kZoomStep);
        case Qt::Key_PageDown: return OnZoom(1 / kZoomStep);
        case Qt::Key_Left: return scroll(kScrollStep, 0);
        case Qt::Key_Up: return scroll(0, kScrollStep);
        case Qt::Key_Right: return scroll(-kScrollStep, 0);
        case Qt::Key_Down: return scroll(0, -kScrollStep);
        default: break;
    }
    // The typed text is compared rather than the key code, since the keys that give < and > differ
    // between keyboard layouts.
    const QString text = event->text();
    if (text == "<" || text == "B" || text == "b") return StepFloor(false);
    if (text == ">" || text == "N" || text == "n") return StepFloor(true);
    QWidget::keyPressEvent(event);
}

// Moves and resizes both store the placement that Create restores.
void CFloorPlanWnd::moveEvent(QMoveEvent*) {
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::FloorPlan]);
}

void CFloorPlanWnd::resizeEvent(QResizeEvent*) {
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::FloorPlan]);
}

CFloorPlanSettingsDlg::CFloorPlanSettingsDlg(const Model& model, FloorPlanSettings& settings, QWidget* parent)
    : FormDialog("KOVRA - Settings for Graphic Presentation of FLoor Plan", parent),
      settings_(settings),
      draft_(FloorPlanSettingsDraft::Of(settings)) {
    const MemberCounts& n = model.header.memberCounts;
    const bool hasFrames = !model.frames.empty();
    const bool hasSupports = std::ranges::any_of(
        model.StructuralNodes(), [](const NodeRecord& node) { return node.dofWord.Prescribed().Any(); });
    struct Item {
        std::string_view text;
        FloorPlanFlag flag;
        bool enabled;
    };
    const Item items[] = {{"Beam", Beams, n.beams != 0},
                          {"Column", Columns, n.columns != 0},
                          {"Wall", Walls, n.walls != 0},
                          {"Shear element", ShearElements, n.shearElements != 0},
                          {"Link", Links, n.links != 0},
                          {"Cable", Cables, n.cables != 0},
                          {"Spring", Springs, n.springs != 0},
                          {"Isolator", Isolators, n.isolators != 0},
                          {"Damper", Dampers, n.dampers != 0},
                          {"Toggle", Toggles, n.toggles != 0},
                          {"Panel", Panels, n.panels != 0},
                          {"Supports", Supports, hasSupports},
                          {"Node", Nodes, true},
                          {"Node name", NodeNames, true},
                          {"Frame name", FrameNames, hasFrames},
                          {"Frame axis", FrameAxes, hasFrames},
                          {"Dimension", Dimensions, true}};
    ui::Form shown = Body().Row().Group("Select the items to display");
    constexpr int kBoxesInRow = 3;
    int placed = 0;
    for (const Item& item : items) {
        // Three boxes go in a row: the 17 items fill five rows and put two in a sixth.
        if (placed++ % kBoxesInRow == 0) shown.Row();
        shown.Check(item.text, ui::Bit(draft_.flags, item.flag));
        // Names are painted as part of drawing the nodes, so this box follows the Node box as it
        // is ticked and cleared.
        if (item.flag == NodeNames) {
            shown.EnabledWhen([this] { return draft_.flags.Has(Nodes); });
        } else if (!item.enabled) {
            shown.EnabledWhen([] { return false; });
        }
    }
    shown.Row().Button("Display all", [this] { DisplayAll(); });

    const auto manual = [this] { return !draft_.flags.Has(AutomaticSizes); };
    const bool boxes = n.beams || n.columns || n.isolators, devices = n.springs || n.dampers;
    const bool members = n.beams || n.columns || n.links, others = n.cables || n.isolators || n.springs || n.dampers;
    struct Size {
        std::string_view label;
        std::int32_t* value;
        bool offered;
    };
    PlanSizes& s = draft_.sizes;
    const Size sizes[] = {{"Font size", &s.font, true},
                          {"Node size", &s.node, true},
                          {"Cross section, isolator size", &s.crossSection, boxes},
                          {"Spring and damper size", &s.spring, devices},
                          {"Line size of drawing cross-section box/ node", &s.boxLine, true},
                          {"Line size of drawing beam/column/link element", &s.memberLine, members},
                          {"Line size of drawing all other kind of elements", &s.otherLine, others},
                          {"Margin for axial line, dimension,  frame name", &s.margin, true}};
    ui::Form size = Body().Row().Group("Item size");
    size.Row().Check("Automatic size", ui::Bit(draft_.flags, AutomaticSizes));
    // The row of a size is also its index into SizeRanges(), so a new or moved entry in the table
    // above must keep the two in step.
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto [least, most] = FloorPlanSettingsDraft::SizeRanges()[i];
        const bool offered = sizes[i].offered;
        // The condition runs long after the constructor has ended, so it copies its values; the
        // table itself is a local. The number field is bound to draft_, which lives as long as the
        // dialog.
        size.Row(sizes[i].label).Number(*sizes[i].value, least, most).EnabledWhen([manual, offered] {
            return manual() && offered;
        });
    }
}

void CFloorPlanSettingsDlg::DisplayAll() {
    // Grid and AutomaticSizes are left out of this list, as they are not items to display. Refresh
    // then brings the boxes in line with the draft.
    draft_.flags.Set({Beams, Columns, Walls, ShearElements, Links, Cables, Springs, Isolators, Dampers, Toggles, Panels,
                      Supports, Nodes, NodeNames, FrameNames, FrameAxes, Dimensions});
    Refresh();
}

FloorPlanSettingsDraft::Outcome CFloorPlanSettingsDlg::Run() {
    // Clearing the outcome first keeps a cancelled run from returning the result of an earlier
    // one.
    outcome_ = {};
    FormDialog::Run();
    return outcome_;
}

bool CFloorPlanSettingsDlg::Commit() {
    // The draft reaches the settings here and nowhere else in the dialog. Whether anything changed
    // is told by the outcome, not by the return value.
    outcome_ = draft_.Commit(settings_);
    return true;
}

}  // namespace kovra::app
