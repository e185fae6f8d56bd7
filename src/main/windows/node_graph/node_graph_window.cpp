/*
 * Shows the time histories of one node as a stack of frames, one for each component, beside lists
 * of nodes and result kinds and the component boxes. A choice of node, kind or component goes into
 * the shared settings record first, then through Prepare, which sets up the frames, and
 * ReadResults, which reads the history and builds plot_. The canvas paints from the record and
 * plot_, or shows message_. DataLoaded and the Node entry of currentExtractions together tell
 * whether the results in hand still belong to the record. Lists and tabs are refilled under signal
 * blockers, so that filling them does not count as a choice.
 */
#include "main/windows/node_graph/node_graph_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "main/app/extraction.h"
#include "main/graphs/element_graph_data.h"
#include "main/windows/graphs/graph_settings_dialog.h"
#include "shared/names/dof_names.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using namespace node_item;

constexpr int kPanelWidth = 200;
constexpr std::uint32_t kNodeList = static_cast<std::uint32_t>(DataKind::Node);
constexpr std::uint32_t kSupernodeList = static_cast<std::uint32_t>(DataKind::Supernode);

// Any kind other than the supernode list is measured by the count of structural nodes.
int ListLength(const ModelHeader& header, std::uint32_t list) {
    return list == kSupernodeList ? header.supernodeCount : header.structuralNodeCount;
}

QFont GraphFont(int pixels, bool italic) {
    QFont font(ui::FontFamily());
    // Six pixels is the least size: a small graph may ask for less, and Qt refuses a pixel size of
    // zero or below.
    font.setPixelSize(std::max(pixels, 6));
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

}  // namespace

void PrepareNodeGraphRecord(CKovraApp& app, DataKind kind) {
    ResultGraphSettings& record = app.settings.graphSettings.node;
    if (record.kind != kind) {
        record.kind = kind;
        // Clearing the extraction alone is enough to force a new reading, because Open and
        // SelectNode trust the data only while this entry and DataLoaded are both set.
        app.currentExtractions.Clear(Extraction::Node);
    }
    const std::uint32_t count = ListLength(app.Header(), static_cast<std::uint32_t>(kind));
    if (record.itemIndex >= count) {
        const std::uint32_t last = kind == DataKind::Supernode ? app.lastSupernodeIndex : app.lastNodeIndex;
        // With 12 supernodes, a record at 15 goes to the last index 7; were the last index 12, it
        // would be past the end too and the record would go to 0. An empty list also gives 0,
        // since no index is below a count of zero.
        record.itemIndex = last < count ? last : 0;
        app.currentExtractions.Clear(Extraction::Node);
    }
}

class CNodeGraphWnd::Canvas final : public GraphCanvas {
public:
    explicit Canvas(CNodeGraphWnd& window) : window_(window) { setObjectName("graph"); }

protected:
    void Paint(QPainter& painter) const override {
        // A message wins over a graph, so the text shows during a reading although the old plot
        // still exists. With neither, an empty message is painted.
        if (!window_.message_.empty() || !window_.plot_) {
            ui::GraphPainter::PaintMessage(painter, rect(), ui::ToQt(window_.message_));
            return;
        }
        window_.Painter(size()).Paint(painter);
        PaintDraggedFrame(painter, window_.dragger_.Dragger());
    }
    // Below the least size the frames stay as they are.
    void resizeEvent(QResizeEvent*) override {
        // A right edge of 0 marks a record without frames yet. Those are left to Prepare, which
        // lays them out with a reset, while a change of size asks for a layout without one.
        if (window_.record_.plotRect.right != 0 && width() > kLeastGraphSize && height() > kLeastGraphSize) {
            window_.Relayout(false);
        }
    }

private:
    CNodeGraphWnd& window_;
};

// Builds and connects the widgets but leaves the tabs and lists empty: Open fills them before the
// window is shown.
CNodeGraphWnd::CNodeGraphWnd(CKovraApp& app, QWidget* parent)
    : RecordAnimatedWindow("KOVRA - Graphic presentation of node responses",
                           app.settings.windowRects[WindowKind::NodeGraph], app, app.settings.graphSettings.node,
                           parent),
      app_(app),
      record_(app.settings.graphSettings.node),
      tabs_(new QTabBar),
      nodes_(new QListWidget),
      kinds_(new QListWidget),
      canvas_(new Canvas(*this)) {
    setObjectName("nodeGraph");
    auto* panel = new QWidget;
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    AddGraphButtons(*column, [this] { OnSetting(); });
    auto* components = new QGroupBox("Component");
    auto* grid = new QGridLayout(components);
    for (std::size_t i = 0; i < kEightDofs.size(); ++i) {
        auto* box = new QCheckBox(ui::ToQt(DofText(kEightDofs[i])));
        box->setObjectName(box->text());
        // The boxes run down the columns, four in each: component 5 stands in row 1 of column 1.
        grid->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4));
        // Unlike toggled, clicked is not emitted by setChecked, so ShowComponents can set the
        // boxes without starting a new reading.
        connect(box, &QCheckBox::clicked, this, [this] { OnComponents(); });
        boxes_[i] = box;
    }
    column->addWidget(components);
    kinds_->setObjectName("kinds");
    column->addWidget(kinds_);
    tabs_->setObjectName("tabs");
    tabs_->setExpanding(false);
    column->addWidget(tabs_);
    nodes_->setObjectName("nodes");
    column->addWidget(nodes_, 1);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { OnTab(tab); });
    connect(nodes_, &QListWidget::currentRowChanged, this, [this](int row) { OnNode(row); });
    // A click on the node chosen already reads it again when its data are not loaded, as after a reading error.
    nodes_->viewport()->installEventFilter(this);
    connect(nodes_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The press on a new row has already run OnNode through currentRowChanged, so a second
        // call here would repeat a reading that has just failed. Only a click on the row that was
        // current before the press passes, for which currentRowChanged does not fire.
        if (nodes_->row(item) == rowBeforePress_) OnNode(rowBeforePress_);
    });
    connect(kinds_, &QListWidget::currentRowChanged, this, [this](int row) { OnKind(row); });

    canvas_->onSettings = [this] {
        if (record_.flags.Has(GraphOption::DataLoaded)) OnSetting();
    };
    canvas_->onPress = [this](QPoint at) { BeginDrag(at); };
    canvas_->onDrag = [this](QPoint at) { DragTo(at); };
    canvas_->onRelease = [this] { EndDrag(); };
    SetContent(panel, canvas_);
    modelChanges_ = app.store.Subscribe([this] {
        // A hidden window can skip the change, because Open fills the tabs and lists anew.
        if (isVisible()) ModelChanged();
    });
}

// The filter sees the press before the list does, so currentRow() is still the choice before the
// click. The event is only noted and goes on to the base class.
bool CNodeGraphWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nodes_->viewport() && event->type() == QEvent::MouseButtonPress) {
        rowBeforePress_ = nodes_->currentRow();
    }
    return ResultGraphWindow::eventFilter(watched, event);
}

void CNodeGraphWnd::ModelChanged() {
    FillTabs();
    const Model& model = app_.store.model;
    const int node = RecordNode(model, record_);
    // If the edit removed the record's node, or left no list at all, the caption stays as it was.
    if (listKind_ != 0 && node < std::ssize(model.nodes)) setWindowTitle(ui::ToQt(NodeGraphCaption(model, node)));
}

bool CNodeGraphWnd::Open() {
    // Open on the node it shows, the window only comes to the front: a running animation goes on.
    const bool shown = record_.flags.Has(GraphOption::DataLoaded) && app_.currentExtractions.Has(Extraction::Node);
    if (isVisible() && plot_ && shown) {
        raise();
        activateWindow();
        return true;
    }
    // The order matters: SelectNode gives up while listKind_ is 0, so the tabs come first, and the
    // window is shown before the frames are laid out from the size of the canvas. What SelectNode
    // returns is not passed on, so the window counts as open even when its node has no results.
    FillTabs();
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::NodeGraph]);
    show();
    raise();
    activateWindow();
    SelectNode(0, 0);
    return true;
}

// Rebuilds the tabs from the model as it is now and then fills the list of the record's kind. When
// the model has neither list, listKind_ stays 0, which makes SelectNode and OnSetting return at
// once.
void CNodeGraphWnd::FillTabs() {
    const ModelHeader& header = app_.Header();
    const NodeGraphTabs tabs = TabsOf(header);
    tabLists_.clear();
    if (tabs.nodes) tabLists_.push_back(kNodeList);
    if (tabs.supernodes) tabLists_.push_back(kSupernodeList);
    {
        // Removing and adding tabs moves the current index, which would otherwise run OnTab in the
        // middle of the rebuilding, with tabLists_ already holding the new lists.
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (std::uint32_t list : tabLists_) tabs_->addTab(list == kSupernodeList ? "Supernode" : "Node");
    }
    listKind_ = 0;
    if (tabLists_.empty()) {
        const QSignalBlocker quiet(nodes_);
        nodes_->clear();
        return;
    }
    // A kind without a tab gives way to that of the first tab.
    const auto list = static_cast<std::uint32_t>(record_.kind);
    if (std::ranges::find(tabLists_, list) == tabLists_.end()) {
        PrepareNodeGraphRecord(app_, static_cast<DataKind>(tabLists_.front()));
        record_.flags.Clear(GraphOption::DataLoaded);
    }
    const auto tab = std::ranges::find(tabLists_, static_cast<std::uint32_t>(record_.kind)) - tabLists_.begin();
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(static_cast<int>(tab));
    }
    FillList(static_cast<std::uint32_t>(record_.kind));
}

// Sets listKind_, the list on view, which may differ from the record's kind: the user can look
// through the other tab while the graph keeps its node.
void CNodeGraphWnd::FillList(std::uint32_t list) {
    const Model& model = app_.store.model;
    const QSignalBlocker quiet(nodes_);
    nodes_->clear();
    listKind_ = list;
    // Supernodes follow the structural nodes in model.nodes: with 40 structural nodes, row 2 of
    // the supernode list is node 42.
    const int first = list == kSupernodeList ? model.header.structuralNodeCount : 0;
    for (int i = 0; i < ListLength(model.header, list); ++i) nodes_->addItem(ui::ToQt(NodeListText(model, first + i)));
    // A row is chosen only when the record's node belongs to this list and still lies within it.
    if (static_cast<std::uint32_t>(record_.kind) == list && std::cmp_less(record_.itemIndex, nodes_->count())) {
        nodes_->setCurrentRow(static_cast<int>(record_.itemIndex));
    } else {
        nodes_->scrollToTop();
    }
}

// The rows stand in the order of offered_, which OnKind indexes by row, so this must run whenever
// offered_ changes.
void CNodeGraphWnd::FillKinds() {
    const QSignalBlocker quiet(kinds_);
    kinds_->clear();
    for (std::uint32_t kind : offered_) kinds_->addItem(ui::ToQt(KindText(kind)));
    const auto at = std::ranges::find(offered_, KindOf(record_));
    if (at != offered_.end()) kinds_->setCurrentRow(static_cast<int>(at - offered_.begin()));
    // The height follows the number of kinds: three of them give 8 + 24 * 3 = 80 pixels.
    kinds_->setFixedHeight(8 + 24 * static_cast<int>(offered_.size()));
}

// Sets the boxes from the record, not from the clicks, so calling it also takes back a choice that
// was refused. The low byte of itemAux holds the components the node can show; the other boxes are
// disabled.
void CNodeGraphWnd::ShowComponents() {
    const DofSet chosen = ChosenComponents(record_);
    const auto available = DofSet::FromWord(static_cast<std::uint8_t>(record_.itemAux));
    for (std::size_t i = 0; i < kEightDofs.size(); ++i) {
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(chosen.Has(kEightDofs[i]));
        boxes_[i]->setEnabled(available.Has(kEightDofs[i]));
    }
}

// Every refusal comes before the record is touched, so after false the old node and its graph
// still stand, and OnNode can put the list's choice back. True means only that the node was taken:
// when its results cannot be read, Prepare tells the user and its own result is dropped here.
bool CNodeGraphWnd::SelectNode(std::uint32_t kind, int index) {
    if (listKind_ == 0) return false;
    const Model& model = app_.store.model;
    const int node = kind == 0                ? RecordNode(model, record_)
                     : kind == kSupernodeList ? model.header.structuralNodeCount + index
                                              : index;
    // The index is checked for `kind` 0 as well, although it does not choose the node then; Open
    // passes 0.
    if (index < 0 || node < 0 || node >= std::ssize(model.nodes)) return false;
    const std::vector<std::uint32_t> offered = OfferedKinds(model, node);
    if (offered.empty()) {
        app_.prompter.Tell(std::string(kNoNodeResults));
        return false;
    }
    // Must be read before ChooseKind, or a kind replaced there would go unnoticed and the old
    // ranges would be kept for another quantity.
    const std::uint32_t kindBefore = KindOf(record_);
    ChooseKind(record_, offered);
    offered_ = offered;
    FillKinds();
    if (kind != 0) {
        // A node given by list and index drops the loaded data even if it is the same one, so it
        // is always scanned anew. Only `kind` 0 can keep the ranges.
        record_.flags.Clear(GraphOption::DataLoaded);
        app_.currentExtractions.Clear(Extraction::Node);
        record_.kind = static_cast<DataKind>(kind);
        record_.itemIndex = static_cast<std::uint32_t>(index);
    }
    (record_.kind == DataKind::Supernode ? app_.lastSupernodeIndex : app_.lastNodeIndex) = record_.itemIndex;
    setWindowTitle(ui::ToQt(NodeGraphCaption(model, node)));
    // Comes after ChooseKind and the new index, since the available components depend on both the
    // node and the kind.
    TakeAvailableComponents(record_, AvailableComponents(model.nodes[node], KindOf(record_)));
    ShowComponents();
    // The ranges in the record hold while the node, its kind and its file are those of the last reading.
    const bool current = app_.currentExtractions.Has(Extraction::Node) && record_.flags.Has(GraphOption::DataLoaded) &&
                         KindOf(record_) == kindBefore;
    Prepare(!current);
    return true;
}

bool CNodeGraphWnd::Prepare(bool scan) {
    // Counted before PrepareNodeFrames, to see whether the number of frames changes. Only then, or
    // without a layout yet, are the frames reset; going from one node with three components to
    // another with three keeps the places they were dragged to.
    const int before = NodeFrameCount(record_);
    const std::vector<Dof> components = PrepareNodeFrames(record_);
    if (components.empty()) {
        record_.flags.Clear(GraphOption::DataLoaded);
        plot_.reset();
        message_.clear();
        canvas_->update();
        app_.prompter.Tell(std::string(kNoFrameResults));
        return false;
    }
    frames_ = static_cast<int>(components.size());
    if (frames_ != before || record_.plotRect.right == 0) Relayout(true);
    return ReadResults(scan);
}

bool CNodeGraphWnd::ReadResults(bool scan) {
    message_ = "Preparing data ......";
    // repaint() draws the text at once, whereas update() would only queue it behind the reading.
    canvas_->repaint();
    record_.flags.Clear(GraphOption::Animating);
    const Model& model = app_.store.model;
    const int node = RecordNode(model, record_);
    std::optional<NodeHistory> history;
    // The extraction, the reading of its file and the building of the plot can each fail. All
    // three leave plot_ empty and end in the same branch below.
    if (RequestResultExtraction(app_, Extraction::Node, node)) {
        history = ReadNodeHistory(app_.GetRunBaseName(kNodeExtraction), model, node);
    }
    plot_.reset();
    // A tick interval of 0 is no usable axis, so the values are scanned then even if the caller
    // would keep the ranges.
    if (history) plot_ = BuildNodeGraph(model, record_, *history, scan || record_.yAxis.tickInterval == 0);
    if (!plot_) {
        record_.flags.Clear(GraphOption::DataLoaded);
        app_.currentExtractions.Clear(Extraction::Node);
        message_ = std::string(kNodeReadingError) + "!";
        canvas_->update();
        app_.prompter.Tell(std::string(kNodeReadingError));
        return false;
    }
    message_.clear();
    record_.flags.Set(GraphOption::DataLoaded);
    // One past the last step of the new plot; an index kept from a longer plot could lie beyond
    // its end.
    cursor_ = plot_->steps.size();
    // The new axis's numbers may need more room at the left than the frames leave: they move in.
    ResultGraphSettings laid = record_;
    // The layout is tried on a copy, and the record follows only if its left edge must move in: a
    // need for 72 pixels moves frames that start at 60, a need for 50 leaves them alone.
    LayoutNodeFrames(laid, canvas_->width(), canvas_->height(), false);
    if (laid.plotRect.left > record_.plotRect.left) Relayout(false);
    ComputeScales();
    return true;
}

void CNodeGraphWnd::ComputeScales() {
    // The pixels of a value follow from the frames and the axes as the graph is painted; a running animation ends.
    record_.flags.Clear(GraphOption::Animating);
    canvas_->update();
}

void CNodeGraphWnd::Relayout(bool reset) {
    // A canvas without width would replace the frames in the record by useless ones.
    if (canvas_->width() <= 0) return;
    LayoutNodeFrames(record_, canvas_->width(), canvas_->height(), reset);
    ComputeScales();
}

// All frames share the size of plotRect and differ only in their corner. The size is right minus
// left, so edges at 60 and 460 give a width of 400, while QRect::right() then says 459.
QRect CNodeGraphWnd::FrameRect(int frame) const {
    const auto [left, top] = NodeFrameCorner(record_, frame);
    const ScreenRect& r = record_.plotRect;
    return {left, top, r.right - r.left, r.bottom - r.top};
}

ui::GraphPainter CNodeGraphWnd::Painter(QSize size) const {
    const ModelHeader& header = app_.Header();
    const NodeGraphSizes sizes = SizesOfNodeGraph(record_);
    ui::GraphStyle style;
    style.font = GraphFont(sizes.font, true);
    style.axisColour = style.text = ui::ToQt(record_.axisColour);
    style.axisWidth = std::max(sizes.axisLine, 1);
    style.fill = ui::ToQt(record_.plotFillColour);
    style.grid = record_.flags.Has(GraphOption::GridLines);
    style.tickLength = 8;
    style.numbers = record_.flags.Has(GraphOption::TickLabels);
    style.titles = record_.flags.Has(GraphOption::AxisTitles);
    style.clearTop = kStepLabelStrip;
    ui::GraphPainter painter(style);
    if (!plot_) return painter;

    // A frame pushed out of the view below is left out; the first and the second are always drawn.
    const int count = static_cast<int>(plot_->components.size());
    // Counting stops at the first frame that begins below the view: with a height of 500 and tops
    // at 20, 220, 420 and 620, three frames are drawn.
    int drawn = 0;
    while (drawn < count && (drawn < 2 || FrameRect(drawn).top() < size.height())) ++drawn;
    // As a QRectF its bottom() is top plus height, the true edge; a QRect would give one pixel
    // less.
    const QRectF lowest = FrameRect(drawn - 1);
    // A lowest frame that reaches the edge of the view has no room beneath it, so the numbers and
    // the title of the time axis are left out.
    const bool underLowest = lowest.bottom() < size.height();
    const bool translations = record_.flags.ToWord() & kTranslationsShown;
    for (int f = 0; f < drawn; ++f) {
        ui::GraphFrame frame;
        frame.rect = FrameRect(f);
        frame.x.scale = record_.xAxis;
        frame.y.scale = record_.yAxis;
        frame.x.decimals = frame.y.decimals = 2;
        const bool last = f == drawn - 1;
        frame.x.numbers = last && underLowest;
        if (last && underLowest) frame.xTitle = ui::ToQt(NodeGraphXTitle(header));
        // One title serves the whole stack, centred between the top of the first frame and the
        // bottom of the lowest drawn one: 20 and 560 put it at 290.
        if (f == 0) {
            frame.yTitle = ui::ToQt(NodeGraphYTitle(KindOf(record_), translations, header, record_.yAxis));
            frame.yTitleCentre = (frame.rect.top() + lowest.bottom()) / 2;
        }
        painter.AddFrame(frame);
        if (record_.flags.Has(GraphOption::ComponentLabels)) {
            painter.AddText({ui::ToQt(DofText(plot_->components[f])), frame.rect.topLeft() + QPointF(8, 8), style.text,
                             GraphFont(sizes.font, false)});
        }
    }
    for (int f = 0; f < drawn; ++f) {
        ui::GraphSeries series;
        series.frame = f;
        const std::vector<double>& y = plot_->y[f];
        for (std::size_t i = 0; i < y.size(); ++i) series.points.emplace_back(plot_->x[i], y[i]);
        series.colour = ui::ToQt(record_.curveColour);
        series.width = std::max(sizes.curveLine, 1);
        // From the origin, or level from the time axis's zero when the window begins with the file.
        series.start = QPointF(0, plot_->fromFileStart && !y.empty() ? y.front() : 0.0);
        series.cursor = SeriesCursor();
        painter.AddSeries(std::move(series));
    }
    AddStepLabel(painter);
    return painter;
}

// Points into plot_, so it is good only until the next reading, which clears Animating before it
// replaces the plot. Null when there is no graph.
const std::vector<std::uint32_t>* CNodeGraphWnd::AnimatedSteps() const {
    return plot_ ? &plot_->steps : nullptr;
}

void CNodeGraphWnd::OnSetting() {
    if (listKind_ == 0) return;
    CGraphSettingsDlg dialog(app_, record_, GraphOf::Node, this);
    if (!dialog.Run()) return;
    // Settings that need no new reading take effect with a repaint, as Painter takes them from the
    // record each time.
    if (dialog.Outcome().readAgain) {
        Prepare(true);
        return;
    }
    ComputeScales();
}

// Changes only the list on view; the record and the graph wait until a node in it is chosen.
void CNodeGraphWnd::OnTab(int tab) {
    if (tab < 0 || tab >= std::ssize(tabLists_) || tabLists_[tab] == listKind_) return;
    FillList(tabLists_[tab]);
}

void CNodeGraphWnd::OnNode(int row) {
    if (row < 0) return;
    const bool shown = static_cast<std::uint32_t>(record_.kind) == listKind_ &&
                       std::cmp_equal(row, record_.itemIndex) && record_.flags.Has(GraphOption::DataLoaded);
    if (shown || SelectNode(listKind_, row)) return;
    // The graph stays that of the node before, and so does the list's choice.
    const QSignalBlocker quiet(nodes_);
    const bool listed = static_cast<std::uint32_t>(record_.kind) == listKind_;
    // When the other tab's list is on view, the record's node is not in it, and -1 leaves no row
    // chosen.
    nodes_->setCurrentRow(listed ? static_cast<int>(record_.itemIndex) : -1);
}

void CNodeGraphWnd::OnKind(int row) {
    const Model& model = app_.store.model;
    const int node = RecordNode(model, record_);
    if (row < 0 || row >= std::ssize(offered_) || offered_[row] == KindOf(record_) || node >= std::ssize(model.nodes)) {
        return;
    }
    // The new kind must be in the record before the components are worked out, because KindOf
    // reads it from there.
    SetKind(record_, offered_[row]);
    // Each kind has its own components: relative accelerations have no shear deformations, forces act only where
    // the node is supported or free.
    TakeAvailableComponents(record_, AvailableComponents(model.nodes[node], KindOf(record_)));
    ShowComponents();
    // The y range in the record belongs to the kind before, so the values are scanned again.
    Prepare(true);
}

void CNodeGraphWnd::OnComponents() {
    // Without loaded data the click is taken back, since the boxes return to what the record says.
    if (!record_.flags.Has(GraphOption::DataLoaded)) return ShowComponents();
    DofSet chosen;
    for (std::size_t i = 0; i < kEightDofs.size(); ++i) {
        if (boxes_[i]->isChecked()) chosen.Set(kEightDofs[i]);
    }
    // Unticking the last box brings back the translations instead of an empty graph.
    if (chosen.None()) chosen = kTranslationSet;
    // One available component among the chosen is enough. The others may stay in the choice
    // although their boxes are disabled at this node.
    if (!(chosen & DofSet::FromWord(static_cast<std::uint8_t>(record_.itemAux))).Any()) {
        app_.prompter.Tell(std::string(kNoComponentResults));
        return ShowComponents();
    }
    SetChosenComponents(record_, chosen);
    ShowComponents();
    Prepare(true);
}

void CNodeGraphWnd::BeginDrag(QPoint at) {
    // The lower frames keep the first one's size: they only move.
    std::vector<ui::DraggableFrame> frames;
    // The frames go in by number, so the number that Held() or Release() gives back fits FrameRect
    // and DropNodeFrame. Without a plot there is nothing to take hold of.
    for (int frame = 0; plot_ && frame < frames_; ++frame) frames.push_back({FrameRect(frame), frame > 0});
    dragger_.Press(frames, at);
}

void CNodeGraphWnd::DragTo(QPoint at) {
    const std::optional<int> frame = dragger_.Held();
    if (!frame) return;
    // A lower frame leaves room above it for the frames before it.
    QRect bounds = canvas_->rect();
    // With frames 150 pixels high, frame 2 cannot be dragged above 300.
    bounds.setTop(*frame * (record_.plotRect.bottom - record_.plotRect.top));
    dragger_.Drag(at, bounds, kLeastFrame);
    canvas_->update();
}

void CNodeGraphWnd::EndDrag() {
    const auto dropped = dragger_.Release();
    // When no frame was dropped, the repaint just leaves the canvas without a dragged outline.
    if (!dropped) return canvas_->update();
    const QSize before = FrameRect(0).size();
    DropNodeFrame(record_, dropped->frame, ui::FromQt(dropped->rect), canvas_->width(), canvas_->height());
    // ComputeScales ends a running animation, so a frame that was only moved does without it and
    // the animation goes on.
    if (FrameRect(0).size() != before) ComputeScales();
    canvas_->update();
}

}  // namespace kovra::app
