/*
 * Shows the results of floors or stories as curves, in one or two frames, with a side panel for
 * choosing tab, entries, quantity and components. The choices live in record_ and marks_;
 * ReadResults turns them into plot_, and the canvas paints plot_ or, failing that, message_. A
 * handler first stores the new choice, then lays the frames out afresh if their number or type has
 * changed, and reads the results last. Filling the widgets from code is done with their signals
 * blocked, so that it does not start those handlers.
 */
#include "main/windows/floor_graph/floor_graph_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "main/app/extraction.h"
#include "main/graphs/element_graph_data.h"
#include "main/windows/graphs/graph_settings_dialog.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using namespace floor_item;

constexpr int kPanelWidth = 170;

// Derives the second and third pen from the first by inverting two of its channels, so the three
// differ without settings of their own. From black (0, 0, 0), pen 1 is magenta (255, 0, 255) and
// pen 2 is cyan (0, 255, 255). Any other number gives the set colour itself.
QColor PenColour(ScreenColor c, int which) {
    if (which == 1) return {255 - c.red, c.green, 255 - c.blue};
    if (which == 2) return {c.red, 255 - c.green, 255 - c.blue};
    return ui::ToQt(c);
}

}  // namespace

// The drawing surface of the window. It keeps no data of its own and reads the window's private
// state at each paint, which a nested class may do.
class CFloorGraphWnd::Canvas final : public GraphCanvas {
public:
    explicit Canvas(const CFloorGraphWnd& window) : window_(window) { setObjectName("graph"); }

protected:
    void Paint(QPainter& painter) const override {
        // Painter() uses plot_ without a test, so this check must come first. A message also hides
        // a plot that is still there, as while new data is being prepared.
        if (!window_.message_.empty() || !window_.plot_) {
            ui::GraphPainter::PaintMessage(painter, rect(), ui::ToQt(window_.message_));
            return;
        }
        window_.Painter(size()).Paint(painter);
        PaintDraggedFrame(painter, window_.dragger_.Dragger());
    }
    // The canvas holds the window as const because painting must not change it; a resize has to,
    // hence the cast. The frames are fitted to the new size without a reset.
    void resizeEvent(QResizeEvent*) override { const_cast<CFloorGraphWnd&>(window_).Relayout(false); }

private:
    const CFloorGraphWnd& window_;
};

CFloorGraphWnd::CFloorGraphWnd(CKovraApp& app, FloorGraphMarks& marks, QWidget* parent)
    : RecordAnimatedWindow("KOVRRA - Graphic presenting results of floor",
                           app.settings.windowRects[WindowKind::FloorGraph], app, app.settings.graphSettings.floor,
                           parent),
      app_(app),
      record_(app.settings.graphSettings.floor),
      marks_(marks),
      tabs_(new QTabBar),
      entries_(new QListWidget),
      items_(new QListWidget),
      xBox_(new QCheckBox("X-component")),
      yBox_(new QCheckBox("Y-component")),
      canvas_(new Canvas(*this)) {
    setObjectName("floorGraph");
    auto* panel = new QWidget;
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    AddGraphButtons(*column, [this] { OnSetting(); });
    auto* components = new QGroupBox;
    auto* boxes = new QVBoxLayout(components);
    for (QCheckBox* box : {xBox_, yBox_}) {
        box->setObjectName(box->text());
        boxes->addWidget(box);
        // `clicked` comes from the user and not from setChecked, so FillList can set the boxes
        // without starting a new reading.
        connect(box, &QCheckBox::clicked, this, [this] { OnComponents(); });
    }
    column->addWidget(components);
    items_->setObjectName("items");
    column->addWidget(items_);
    tabs_->setObjectName("tabs");
    tabs_->addTab("Floor");
    // Without stories there is no second tab, so index 1 means Story wherever it occurs.
    if (!app.store.model.stories.empty()) tabs_->addTab("Story");
    column->addWidget(tabs_);
    entries_->setObjectName("entries");
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(entries_, 1);
    // Connected only after the tabs are added: the first tab added to an empty bar becomes current
    // and emits currentChanged, which would start OnTab during construction.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { OnTab(tab); });
    connect(entries_, &QListWidget::itemSelectionChanged, this, [this] { OnEntries(); });
    connect(items_, &QListWidget::currentRowChanged, this, [this](int row) { OnItem(row); });

    canvas_->onSettings = [this] {
        if (record_.flags.Has(GraphOption::DataLoaded)) OnSetting();
    };
    canvas_->onPress = [this](QPoint at) {
        if (!plot_) return;
        const QRect first = ui::ToQt(record_.plotRect);
        std::vector<ui::DraggableFrame> frames{{first}};
        // The second frame has the size of the first and is stored only as an offset from it. The
        // order in this vector gives the frame number that the drop reports back.
        if (plot_->frames == 2) frames.push_back({first.translated(record_.secondOffset[0], record_.secondOffset[1])});
        dragger_.Press(frames, at);
    };
    canvas_->onDrag = [this](QPoint at) {
        if (!dragger_.Held()) return;
        dragger_.Drag(at, canvas_->rect(), kLeastFrame);
        canvas_->update();
    };
    canvas_->onRelease = [this] {
        const auto dropped = dragger_.Release();
        if (!dropped) return;
        const QRect& frame = dropped->rect;
        ScreenRect& r = record_.plotRect;
        if (dropped->frame == 0) {
            // Only the first rectangle is stored; the second frame moves along with it, since its
            // offset stays the same.
            r = ui::FromQt(frame);
        } else {
            record_.secondOffset = {frame.left() - r.left, frame.top() - r.top};
            // A second frame dragged over the first pushes it up.
            if (!plot_->sideBySide && frame.top() < r.bottom) {
                // The first frame moves up by the overlap, and the offset grows by as much, so the
                // second stays where it was dropped. With the first at 100 to 300 and the second
                // dropped at 260, the overlap is 40: the first becomes 60 to 260 and the offset
                // goes from 160 to 200, and 60 + 200 is again 260.
                const int overlap = r.bottom - frame.top();
                r.top -= overlap;
                r.bottom -= overlap;
                record_.secondOffset[1] += overlap;
            }
        }
        // Restates the dropped position as margins and gap. With two frames the far margin is
        // counted from the second one: on a canvas 800 wide, with the first at 60 to 360 and an
        // offset of 370, the right margin is 440 - 370 = 70 and the gap 370 - 300 = 70.
        record_.marginLeft = r.left;
        record_.marginTop = r.top;
        record_.marginRight = canvas_->width() - r.right;
        record_.marginBottom = canvas_->height() - r.bottom;
        if (plot_->frames == 2) {
            if (plot_->sideBySide) {
                record_.marginRight -= record_.secondOffset[0];
                record_.graphGap = record_.secondOffset[0] - (r.right - r.left);
            } else {
                record_.marginBottom -= record_.secondOffset[1];
                record_.graphGap = record_.secondOffset[1] - (r.bottom - r.top);
            }
        }
        canvas_->update();
    };
    SetContent(panel, canvas_);
}

// Brings the window up for the current model. The marks are fitted to the model first, because the
// lists are filled from them, and the layout waits until after show(), when the canvas has its
// size.
void CFloorGraphWnd::Open() {
    const Model& model = app_.store.model;
    marks_.Fit(model);
    const ModelHeader& header = model.header;
    xBox_->setEnabled(header.DeformsInX());
    yBox_->setEnabled(header.DeformsInY());
    {
        // Setting the tab would otherwise call OnTab, which fills the lists and reads the results
        // on its own.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(List() == kStoryList ? 1 : 0);
    }
    FillList();
    FillItems();
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::FloorGraph]);
    show();
    raise();
    activateWindow();
    // A right edge of 0 means that the frames have not been laid out yet. They are also laid out
    // from scratch when the extraction of floors and stories is not marked as current.
    if (record_.plotRect.right == 0 || !app_.currentExtractions.Has(Extraction::FloorsAndStories)) Relayout(true);
    ReadResults();
}

// Refills the entries from the marks of the current list, where row i stands for mark i.
// MarkDefault runs before the marks are read, so that what it marks is shown too. The entries'
// signals stay blocked, since each setSelected would otherwise run OnEntries on a half-filled
// list.
void CFloorGraphWnd::FillList() {
    const Model& model = app_.store.model;
    const std::uint32_t list = List();
    MarkDefault(record_, marks_, list);
    const QSignalBlocker quiet(entries_);
    entries_->clear();
    const std::vector<bool>& marked = marks_.Of(list);
    for (int i = 0; i < std::ssize(marked); ++i) {
        entries_->addItem(ui::ToQt(ListText(model, list, i)));
        entries_->item(i)->setSelected(marked[i]);
    }
    const QSignalBlocker quietX(xBox_), quietY(yBox_);
    xBox_->setChecked(record_.flags.ToWord() & kX);
    yBox_->setChecked(record_.flags.ToWord() & kY);
    ShowCaption();
}

// Refills the quantities on offer and selects the one ChooseItem settles on. It works on record_,
// so the chosen item may differ afterwards; callers note whether it was an XY item before calling
// this.
void CFloorGraphWnd::FillItems() {
    offered_ = OfferedItems(app_.store.model.header, List(), marks_);
    const std::uint32_t chosen = ChooseItem(record_, offered_);
    const QSignalBlocker quiet(items_);
    items_->clear();
    for (const FloorGraphItem& item : offered_) items_->addItem(ui::ToQt(item.text));
    for (int i = 0; i < std::ssize(offered_); ++i) {
        if (offered_[i].bit == chosen) items_->setCurrentRow(i);
    }
}

void CFloorGraphWnd::ShowCaption() {
    setWindowTitle(ui::ToQt(FloorGraphCaption(app_.store.model, List(), marks_)));
}

void CFloorGraphWnd::Relayout(bool reset) {
    // A canvas without width has no room to lay frames out in, so the stored layout is kept.
    if (canvas_->width() <= 0) return;
    LayoutFloorFrames(record_, app_.store.model.header, canvas_->width(), canvas_->height(), reset);
    canvas_->update();
}

// Reads the results for the present choices and builds the plot from them. A failed extraction, a
// failed reading and a failed build all leave plot_ empty and share one error path.
void CFloorGraphWnd::ReadResults() {
    message_ = "Preparing data ......";
    // repaint() draws at once, whereas update() would wait for the event loop, which is not
    // reached until the reading below is over.
    canvas_->repaint();
    record_.flags.Clear(GraphOption::Animating);
    const Model& model = app_.store.model;
    std::optional<LevelHistory> levels;
    if (RequestResultExtraction(app_, Extraction::FloorsAndStories)) {
        levels = List() == kStoryList ? ReadStoryHistory(app_.GetRunBaseName(kStoryExtraction), model)
                                      : ReadFloorHistory(app_.GetRunBaseName(kFloorExtraction), model);
    }
    plot_.reset();
    if (levels) plot_ = BuildFloorGraph(model, record_, marks_, *levels);
    if (!plot_) {
        record_.flags.Clear(GraphOption::DataLoaded);
        // With this mark cleared, Open resets the layout unless the mark has been set again by
        // then. The error text stays in message_, so the canvas goes on showing it after the
        // prompt is closed.
        app_.currentExtractions.Clear(Extraction::FloorsAndStories);
        message_ = kFloorReadingError;
        app_.prompter.Tell(std::string(kFloorReadingError));
        canvas_->update();
        return;
    }
    message_.clear();
    record_.flags.Set(GraphOption::DataLoaded);
    // One past the last step, so the cursor stands behind the whole history and not on a step
    // within it.
    cursor_ = plot_->steps.size();
    // The new axis's numbers may need more room at the left than the frames leave: they move in.
    ResultGraphSettings laid = record_;
    // The layout is tried on a copy first, and the real one is changed only if the left edge has
    // to move right. With the stored edge at 50, a trial edge of 64 leads to a new layout, while
    // 40 leaves the user's frames alone.
    LayoutFloorFrames(laid, model.header, canvas_->width(), canvas_->height(), false);
    if (laid.plotRect.left > record_.plotRect.left) Relayout(false);
    canvas_->update();
}

// Builds a painter from the record and the plot for one paint; plot_ must be set. Automatic sizes
// are shares of s, the width plus the height of a frame: for s = 960 an XY graph gets axis lines
// of 4 and curves of 5, other graphs 3 and 4. The division is whole, so small frames come to 0,
// and the later minimum of 1 keeps the lines visible.
ui::GraphPainter CFloorGraphWnd::Painter(QSize size) const {
    const ModelHeader& header = app_.store.model.header;
    const std::uint32_t item = record_.flags.ToWord() & kItemBits;
    const bool xy = IsXYItem(item);
    const int s = (record_.plotRect.right - record_.plotRect.left) + (record_.plotRect.bottom - record_.plotRect.top);
    const bool automatic = record_.flags.Has(GraphOption::AutomaticSizes);
    const int axisLine = automatic ? s / (xy ? 240 : 320) : record_.axisLineWidth;
    const int graphLine = automatic ? s / (xy ? 176 : 240) : record_.graphLineWidth;
    const int font = automatic ? s / FloorFontShare(item) : record_.fontSize;

    ui::GraphStyle style;
    style.font = QFont(ui::FontFamily());
    style.font.setPixelSize(std::max(font, 6));
    style.font.setBold(true);
    style.font.setItalic(true);
    style.axisColour = style.text = ui::ToQt(record_.axisColour);
    style.axisWidth = std::max(axisLine, 1);
    style.fill = ui::ToQt(record_.plotFillColour);
    style.grid = record_.flags.Has(GraphOption::GridLines);
    style.tickLength = 4;
    style.numbers = record_.flags.Has(GraphOption::TickLabels);
    style.titles = record_.flags.Has(GraphOption::AxisTitles);
    style.clearTop = kStepLabelStrip;
    ui::GraphPainter painter(style);

    const int frames = plot_->frames;
    const bool stacked = frames == 2 && !xy;
    const QRectF first = ui::ToQt(record_.plotRect);
    const std::uint32_t word = record_.flags.ToWord();
    for (int f = 0; f < frames; ++f) {
        ui::GraphFrame frame;
        frame.rect = f == 0 ? first : first.translated(record_.secondOffset[0], record_.secondOffset[1]);
        if (frame.rect.left() >= size.width() || frame.rect.bottom() <= 0) continue;
        frame.x.scale = record_.xAxis;
        frame.y.scale = record_.yAxis;
        // Stacked frames share the x axis, so only the lower one carries its numbers. Frames side
        // by side share the y axis instead, so there the y numbers stand at the left frame only.
        frame.x.numbers = stacked ? f == 1 : true;
        frame.y.numbers = f == 0 || stacked;
        const bool last = f == frames - 1;
        if (last || !stacked) {
            frame.xTitle = last ? ui::ToQt(FloorGraphXTitle(item, header, record_.xAxis)) : QString();
            // Two XY frames share one title, centred over both: from a left edge at 60 to a right
            // edge at 730 the centre is 395.
            if (xy && frames == 2 && last) frame.xTitleCentre = (first.left() + frame.rect.right()) / 2;
        }
        if (f == 0) frame.yTitle = ui::ToQt(FloorGraphYTitle(item, header, record_.yAxis));
        if (record_.flags.Has(GraphOption::ComponentLabels)) {
            // Only the first frame can show X, and only if the model deforms in X and the
            // component is chosen. A single frame with Y alone is therefore labelled "Y-dir".
            const bool xComponent = f == 0 && header.DeformsInX() && (word & kX);
            frame.corner = xComponent ? "X-dir" : "Y-dir";
        }
        painter.AddFrame(frame);
    }
    for (const FloorCurve& curve : plot_->curves) {
        ui::GraphSeries series;
        // A curve meant for the second frame goes into the first when there is only one.
        series.frame = std::min(curve.frame, frames - 1);
        for (std::size_t i = 0; i < curve.x.size(); ++i) series.points.emplace_back(curve.x[i], curve.y[i]);
        series.colour = PenColour(record_.curveColour, curve.colour);
        series.width = std::max(graphLine, 1);
        // The curve is led in from the left edge of the x axis at the height of its first point.
        // Testing for an empty curve keeps front() valid.
        if (curve.fromOrigin && !curve.y.empty()) series.start = QPointF(record_.xAxis.axisMin, curve.y.front());
        series.cursor = SeriesCursor();
        painter.AddSeries(std::move(series));
    }
    AddStepLabel(painter);
    return painter;
}

// Null while there is no plot. The pointer leads into plot_, so it holds only until the next
// reading replaces the plot.
const std::vector<std::uint32_t>* CFloorGraphWnd::AnimatedSteps() const {
    return plot_ ? &plot_->steps : nullptr;
}

void CFloorGraphWnd::OnSetting() {
    CGraphSettingsDlg dialog(app_, record_, GraphOf::FloorStory, this);
    if (!dialog.Run()) return;
    const GraphSettingsOutcome& outcome = dialog.Outcome();
    // Some settings change the data and need a full reading, which redraws by itself. For the
    // others it is enough to stop the animation and repaint.
    if (outcome.readAgain) return ReadResults();
    record_.flags.Clear(GraphOption::Animating);
    canvas_->update();
}

// The kind is stored first, since the lists filled next depend on it. XY graphs and the rest
// arrange their frames differently, so the layout is reset only when the item has crossed from one
// sort to the other.
void CFloorGraphWnd::OnTab(int tab) {
    record_.kind = tab == 1 ? DataKind::Story : DataKind::Floor;
    FillList();
    const bool wasXY = IsXYItem(record_.flags.ToWord() & kItemBits);
    FillItems();
    if (wasXY != IsXYItem(record_.flags.ToWord() & kItemBits)) Relayout(true);
    ReadResults();
}

void CFloorGraphWnd::OnEntries() {
    std::vector<int> chosen;
    for (const QListWidgetItem* entry : entries_->selectedItems()) chosen.push_back(entries_->row(entry));
    const std::uint32_t list = List();
    // Taken before ChooseEntries changes the marks, because the number of marked entries can
    // affect which quantities are offered. The items are refilled only if the size of the offer
    // has changed.
    const auto offered = OfferedItems(app_.store.model.header, list, marks_);
    if (!ChooseEntries(record_, marks_, list, chosen)) return;
    if (OfferedItems(app_.store.model.header, list, marks_).size() != offered.size()) {
        const bool wasXY = IsXYItem(record_.flags.ToWord() & kItemBits);
        FillItems();
        if (wasXY != IsXYItem(record_.flags.ToWord() & kItemBits)) Relayout(true);
    }
    ShowCaption();
    ReadResults();
}

void CFloorGraphWnd::OnItem(int row) {
    if (row < 0 || row >= std::ssize(offered_)) return;
    const std::uint32_t old = record_.flags.ToWord() & kItemBits;
    const std::uint32_t item = offered_[row].bit;
    if (item == old) return;
    // Swaps the item bits alone; the components and the other options in the same word stay as
    // they are.
    record_.flags = Flags<GraphOption>::FromWord((record_.flags.ToWord() & ~kItemBits) | item);
    if (IsXYItem(old) != IsXYItem(item)) Relayout(true);
    ReadResults();
}

void CFloorGraphWnd::OnComponents() {
    // The old count must be taken before the flags are rewritten, or the comparison below would
    // never see a change. Going from one component to two can add a frame, and then the layout
    // starts afresh.
    const int before = FloorFrameCount(record_, app_.store.model.header);
    std::uint32_t word = record_.flags.ToWord() & ~(kX | kY);
    if (xBox_->isChecked()) word |= kX;
    if (yBox_->isChecked()) word |= kY;
    record_.flags = Flags<GraphOption>::FromWord(word);
    if (FloorFrameCount(record_, app_.store.model.header) != before) Relayout(true);
    // After a failed reading a click only stores the choice, so the error prompt does not come up
    // again at each click.
    if (record_.flags.Has(GraphOption::DataLoaded)) ReadResults();
}

}  // namespace kovra::app
