/*
 * Draws the results of one model member in one or two graph frames, and runs the window where the
 * user picks the member, component, settings and animation. View, panel and window share one
 * record in the application's settings: the panel writes the choice there, and the view reads
 * results for it, scales axes, lays out frames and paints. The choice must be stored before a
 * read, which takes it from the record. The DataLoaded flag decides whether a read first requests
 * an extraction. While the panel fills its lists, filling_ keeps their signals from counting as
 * choices.
 */
#include "main/windows/graphs/element_graph_window.h"

#include <fmt/format.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "main/app/extraction.h"
#include "main/main_window/command_table.h"
#include "main/windows/graphs/graph_settings_dialog.h"
#include "shared/names/member_names.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum ElementComponent;
using ui::FromQt;
using ui::ToQt;

constexpr std::array kElementGraphKinds{DataKind::Beam,   DataKind::Column, DataKind::Wall,   DataKind::ShearElement,
                                        DataKind::Link,   DataKind::Cable,  DataKind::Spring, DataKind::Isolator,
                                        DataKind::Damper, DataKind::Toggle, DataKind::Panel};
// Runs parallel to kElementGraphKinds, so a kind added or moved there needs the same change here:
// Initialise takes the text of a tab by the index of its kind.
constexpr std::array<const char*, 11> kTabTexts{"Beam",   "Column",   "Wall",   "ShearE", "Link", "Cable",
                                                "Spring", "Isolator", "Damper", "Toggle", "Panel"};
constexpr std::string_view kNoResults = "The new-selected element has no results available!";

int MemberCountOf(const Model& model, MemberKind kind) {
    int count = 0;
    VisitMemberArray(model, kind, [&](const auto& members) { count = static_cast<int>(members.size()); });
    return count;
}

/// A kind has a tab when the model has members of it and its results are output.
bool KindHasResults(const Model& model, DataKind kind) {
    const auto member = MemberKindOf(kind);
    return member && MemberCountOf(model, *member) != 0 && HasElementOutput(model.header, kind);
}

// The 0 returned when no member has results looks the same as a hit on the first member.
int FirstWithResults(const Model& model, MemberKind kind) {
    for (int i = 0; i < MemberCountOf(model, kind); ++i) {
        if (HasElementResults(model, kind, i)) return i;
    }
    return 0;
}

// Qt wants a pixel size above zero, so a tiny or zero size from the settings is raised to 6.
QFont LabelFont(int pixels) {
    QFont font(ui::FontFamily());
    font.setPixelSize(std::max(pixels, 6));
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The component has no field of its own: it sits in the kComponentBits of the record's flag word,
// beside the options.
ElementComponent ChosenComponent(const ResultGraphSettings& record) {
    return static_cast<ElementComponent>(record.flags.ToWord() & kComponentBits);
}

std::string PowerLabel(const AxisScale& axis) {
    return axis.scaleFactor != 0 ? axis.scaleLabel.Text() : std::string();
}

}  // namespace

// Makes the record fit the kind before the graph is shown. Another kind brings back the index last
// viewed for it, and the range check comes after that because the remembered index may lie beyond
// the present model: index 12 among 9 members becomes 0. Either change clears DataLoaded, so the
// next read does not take the old member's data for the new one's.
void PrepareElementGraph(CKovraApp& app, DataKind kind) {
    ResultGraphSettings& record = app.settings.graphSettings.element;
    const auto member = MemberKindOf(kind);
    if (!member) return;
    if (kind != record.kind) {
        record.itemIndex = app.lastElementIndex[kind];
        record.kind = kind;
        record.flags.Clear(GraphOption::DataLoaded);
    }
    if (std::cmp_greater_equal(record.itemIndex, MemberCountOf(app.store.model, *member))) {
        record.itemIndex = 0;
        record.flags.Clear(GraphOption::DataLoaded);
    }
}

// The view.

CElementGraphView::CElementGraphView(CKovraApp& app, ResultGraphSettings& record) : app_(app), record_(record) {
    onPress = [this](QPoint point) { BeginDrag(point); };
    onDrag = [this](QPoint point) { DragTo(point); };
    onRelease = [this] { EndDrag(); };
}

// Reads the results of the record's member and component into data_. The axes are rescaled when
// the caller asks for it or when the data was not loaded before; otherwise the scales in the
// record stay. On failure it drops the old data, leaves the error as the view's message, tells the
// user and returns false.
bool CElementGraphView::ReadResults(bool rescale) {
    const Model& model = app_.store.model;
    message_ = "Preparing data .......";
    // Paints the message at once: update() would wait for the event loop, which does not run again
    // until this work is done.
    repaint();
    const auto kind = MemberKindOf(record_.kind);
    const int index = static_cast<int>(record_.itemIndex);
    // Dampers are requested by a number that CountDamperSubElements derives from the index; the
    // other kinds use the index itself.
    const int number = kind == MemberKind::Damper ? CountDamperSubElements(model.dampers, index) : index;
    std::optional<ElementGraphData> read;
    if (kind &&
        (record_.flags.Has(GraphOption::DataLoaded) || RequestResultExtraction(app_, Extraction::Element, number))) {
        // Reached without a new extraction when DataLoaded is set: the file is then read again as
        // it stands, which serves a change of component or settings.
        read = ReadElementGraph(app_.GetRunBaseName(kElementExtraction), model, record_);
    }
    if (!read) {
        data_.reset();
        // With DataLoaded cleared, the next attempt requests the extraction again instead of
        // relying on the file that could not be read.
        record_.flags.Clear({GraphOption::DataLoaded, GraphOption::Animating});
        message_ = ui::ToQt(std::string(kElementReadingError) + "!");
        update();
        app_.prompter.Tell(std::string(kElementReadingError));
        return false;
    }
    // Must be worked out before DataLoaded is set below, or a first read would pass for a repeated
    // one and keep stale axes.
    const bool rescaled = rescale || !record_.flags.Has(GraphOption::DataLoaded);
    data_ = std::move(read);
    if (rescaled) ScaleElementAxes(*data_, model.header, record_);
    record_.flags.Set(GraphOption::DataLoaded);
    record_.flags.Clear(GraphOption::Animating);
    message_.clear();
    // A right edge of 0 marks a record whose frames have not been laid out yet.
    if (record_.plotRect.right == 0) {
        Layout(true);
    } else if (rescaled) {
        // The new axes' numbers may need more room at the left than the frame leaves: it moves in.
        ResultGraphSettings laid = record_;
        // The layout is tried on a copy, so the user's frames stay untouched unless more room is
        // needed: a trial left edge of 72 against a present 60 leads to a real layout, one of 55
        // does not.
        LayoutElementFrames(laid, IsTimeHistory(ChosenComponent(record_)), width(), height(), false);
        if (laid.plotRect.left > record_.plotRect.left) Layout(false);
    }
    update();
    return true;
}

// Lays out the frames for the view's present size and the chosen component. It also ends a running
// animation, as the Animating flag is cleared.
void CElementGraphView::Layout(bool resetMargins) {
    const bool history = IsTimeHistory(ChosenComponent(record_));
    LayoutElementFrames(record_, history, width(), height(), resetMargins);
    record_.flags.Clear(GraphOption::Animating);
    update();
}

void CElementGraphView::resizeEvent(QResizeEvent*) {
    // Before the first layout there is nothing to adapt, and a view of 256 pixels or less in
    // either direction keeps the frames it had.
    if (record_.plotRect.right != 0 && width() > 256 && height() > 256) Layout(false);
}

void CElementGraphView::StartAnimation() {
    if (!data_) return;
    cursor_ = 0;
    record_.flags.Set(GraphOption::Animating);
    onAnimationStarted();
    update();
}

void CElementGraphView::StopAnimation() {
    record_.flags.Clear(GraphOption::Animating);
    update();
}

// Advances the count of records drawn and tells whether more steps remain. With 10 records and an
// interval of 4 the cursor goes 4, 8, 10; the third step clears Animating and returns false. An
// interval of 0 counts as 1, since the cursor would otherwise stand still.
bool CElementGraphView::AnimateStep() {
    if (!data_ || !IsAnimating()) return false;
    const auto count = static_cast<std::size_t>(data_->end - data_->first);
    cursor_ = std::min(count, cursor_ + std::max<std::uint32_t>(app_.graphStepInterval, 1));
    if (cursor_ >= count) record_.flags.Clear(GraphOption::Animating);
    update();
    return IsAnimating();
}

// The second frame is not stored: it is the first one shifted by secondOffset. It therefore has
// the same size and follows when the first frame moves or is resized.
QRectF CElementGraphView::SecondFrame() const {
    return QRectF(ToQt(record_.plotRect)).translated(record_.secondOffset[0], record_.secondOffset[1]);
}

// Builds the whole picture anew from the record and data_: style, frames, corner labels, then
// curves. Without data it returns a painter that has the style but no frames.
ui::GraphPainter CElementGraphView::Picture() const {
    const GraphSizes sizes = SizesOf(record_);
    ui::GraphStyle style;
    style.font = LabelFont(sizes.font);
    style.text = style.axisColour = ToQt(record_.axisColour);
    style.axisWidth = sizes.axisLine;
    style.fill = ToQt(record_.plotFillColour);
    style.grid = record_.flags.Has(GraphOption::GridLines);
    style.numbers = record_.flags.Has(GraphOption::TickLabels);
    style.titles = record_.flags.Has(GraphOption::AxisTitles);
    style.clearTop = kStepLabelStrip;
    ui::GraphPainter painter(style);
    if (!data_) return painter;

    const Model& model = app_.store.model;
    const ModelHeader& header = model.header;
    const ElementGraphData& shown = *data_;
    const ElementPlot& plot = shown.plot;
    const ElementTitles titles = TitlesOf(model, shown.kind, shown.index, shown.component, shown.subElement);
    // Two time histories stand one above the other and share the time axis, so its numbers and
    // title go under the lower frame alone.
    const bool stacked = plot.timeHistory && plot.second;

    ui::GraphFrame main;
    main.rect = ToQt(record_.plotRect);
    main.x.scale = record_.xAxis;
    main.y.scale = record_.yAxis;
    main.x.numbers = !stacked;
    main.yTitle = ui::ToQt(titles.y.With(PowerLabel(record_.yAxis)));
    const QString xTitle = ui::ToQt(titles.x.With(PowerLabel(record_.xAxis)));
    if (!stacked) main.xTitle = xTitle;

    ui::GraphFrame second;
    if (plot.second) {
        // Starts as a copy of the first frame, so what is not overridden below, such as the
        // scales, is shared. The first frame must have its scales before this line.
        second = main;
        second.rect = SecondFrame();
        second.x.numbers = true;
        second.yTitle.clear();
        // Beside the second frame, numbers of its own axis, or those of an energy that shares the first's.
        second.y.numbers = plot.second->yOnSecond ||
                           (plot.timeHistory && (shown.kind == MemberKind::Toggle || shown.kind == MemberKind::Panel));
        // The record has a single secondAxis, which serves the second frame's x or y axis as the
        // plot demands.
        if (plot.second->xOnSecond) second.x.scale = record_.secondAxis;
        if (plot.second->yOnSecond) {
            second.y.scale = record_.secondAxis;
            second.y.decimals = 2;
        }
        second.xTitle = stacked ? xTitle : QString();
        if (titles.secondX) {
            // Its own title under each frame; that of dampers with the second axis's power of ten.
            const AxisScale& axis = plot.second->xOnSecond ? record_.secondAxis : record_.xAxis;
            second.xTitle = ui::ToQt(titles.secondX->With(PowerLabel(axis)));
        } else if (!stacked) {
            // One title serves both frames side by side, centred over their joint width: frames
            // from 60 to 260 and from 300 to 500 put it at 280.
            main.xTitleCentre = main.rect.united(second.rect).center().x();
        }
        if (plot.second->yOnSecond && titles.secondY) {
            second.yTitle = ui::ToQt(titles.secondY->With(PowerLabel(record_.secondAxis)));
        }
    }
    if (record_.flags.Has(GraphOption::ComponentLabels) && plot.second) {
        // The tests run from the particular to the general, and their order matters: a toggle's
        // axial, SecondFd and energy components are caught before the branch that takes its
        // remaining ones as arms.
        const bool planes =
            shown.kind == MemberKind::Panel ||
            (shown.kind == MemberKind::Column &&
             (shown.component == Flexural || shown.component == TerminalEnd || shown.component == Shear));
        if (planes) {
            main.corner = "x-z";
            second.corner = "y-z";
        } else if ((shown.kind == MemberKind::Damper && !plot.timeHistory) ||
                   (shown.kind == MemberKind::Toggle && (shown.component == Axial || shown.component == SecondFd))) {
            main.corner = "Dashpot";
            second.corner = shown.component == Axial ? "Element" : "Spring";
        } else if (shown.kind == MemberKind::Toggle && shown.component == Energy) {
            main.corner = "Dashpot";
            // The second energy curve is named after the spring if the toggle has one, and after
            // the toggle itself if not.
            second.corner = model.toggles[shown.index].flags.HasAny(ToggleFlag::Spring) ? "Spring" : "Toggle";
        } else if (shown.kind == MemberKind::Toggle) {
            // The loops and energies of the two arms, which look alike.
            main.corner = "Arm 0-1";
            second.corner = "Arm 0-3";
        } else if (shown.component == Axial && shown.kind == MemberKind::Column) {
            // The axial springs of a multi-spring column's two sections.
            main.corner = "1-end";
            second.corner = "2-end";
        } else if (shown.component == Axial && shown.kind == MemberKind::Wall) {
            main.corner = "Base";
            second.corner = "Top";
        }
    }
    painter.AddFrame(main);
    if (plot.second) painter.AddFrame(second);
    if ((shown.component == SubFd || shown.component == SubEnergy) && shown.kind == MemberKind::Damper) {
        // A sub-element's loop is named above its frame; its energy beside the x title, under the lower frame.
        const double lowest = plot.second ? std::max(main.rect.bottom(), second.rect.bottom()) : main.rect.bottom();
        const double y = shown.component == SubFd ? main.rect.top() - sizes.font - 2
                                                  : lowest + QFontMetricsF(style.font).height() + ui::kTitleGap;
        painter.AddText({ui::ToQt(fmt::format("Sub-element {}", shown.subElement + 1)),
                         QPointF(main.rect.left() + 8, y), style.text, style.font});
    }

    // Adds one curve to the frame of the given number, 0 or 1 in the order of the AddFrame calls.
    // The records run from first up to but not including end, so 100 and 160 give 60 points. A
    // curve without an x column takes its x from Abscissa.
    const auto curveOf = [&](const ElementCurve& curve, int frame) {
        ui::GraphSeries series;
        series.frame = frame;
        series.colour = ToQt(record_.curveColour);
        series.width = sizes.curveLine;
        for (int r = shown.first; r < shown.end; ++r) {
            const auto values = shown.records.Values(r);
            const double x = curve.x ? values[*curve.x] : shown.Abscissa(header, r);
            series.points.emplace_back(x, values[curve.y]);
        }
        // A window that does not begin with the file's first record is drawn from the graph's origin, which for a
        // time axis that begins later lies left of the frame.
        if (shown.first > 0) series.start = QPointF(0, 0);
        // Both curves get the same cursor and so advance together.
        if (IsAnimating()) series.cursor = cursor_;
        painter.AddSeries(std::move(series));
    };
    curveOf(plot.main, 0);
    if (plot.second) curveOf(*plot.second, 1);
    if (IsAnimating() && cursor_ > 0) {
        // The cursor is a count, so the newest record drawn is one before first plus cursor: 100
        // and 5 give record 104. At cursor 0 there is none, hence the test above.
        const int last = shown.first + static_cast<int>(cursor_) - 1;
        painter.AddText(AnimationStepLabel(header, shown.records.Step(last)));
    }
    return painter;
}

void CElementGraphView::Paint(QPainter& painter) const {
    // A message replaces the graph altogether; ReadResults clears it once the data is there.
    if (!message_.isEmpty()) return ui::GraphPainter::PaintMessage(painter, rect(), message_);
    Picture().Paint(painter);
    PaintDraggedFrame(painter, dragger_.Dragger());
}

void CElementGraphView::BeginDrag(QPoint point) {
    if (!data_) return;
    // The second graph keeps the size of the first: it only moves.
    std::vector<ui::DraggableFrame> frames{{ToQt(record_.plotRect)}};
    // The place in this list is the frame number that DragTo and EndDrag test: 0 is the first
    // graph, 1 the second.
    if (data_->plot.second) frames.push_back({SecondFrame().toRect(), true});
    dragger_.Press(frames, point);
    update();
}

void CElementGraphView::DragTo(QPoint point) {
    QRect bounds = rect();
    if (dragger_.Held() == 1) {
        // The second graph comes no nearer to the view's top (stacked) or left edge (side by side) than the extent of
        // the plot frame, which leaves room for the first graph there.
        const QRect frame = ToQt(record_.plotRect);
        if (data_ && data_->plot.timeHistory) {
            // With a first frame 180 high, the second one's top cannot be dragged above 180.
            bounds.setTop(frame.height());
        } else {
            bounds.setLeft(frame.width());
        }
    }
    dragger_.Drag(point, bounds, kLeastFrame);
    update();
}

void CElementGraphView::EndDrag() {
    // Release yields nothing when no frame was dropped; the view is then just repainted.
    const auto dropped = dragger_.Release();
    if (!dropped || !data_) return update();
    const bool history = data_->plot.timeHistory;
    if (dropped->frame == 1) {
        const QRect frame = ToQt(record_.plotRect);
        // Stored relative to the first frame: with that at (60, 40), a drop at (60, 250) gives the
        // offset (0, 210).
        record_.secondOffset = {dropped->rect.left() - frame.left(), dropped->rect.top() - frame.top()};
    } else {
        record_.plotRect = FromQt(dropped->rect);
    }
    // Has to follow the assignments above, because it works from the frames as the record now
    // holds them.
    TakeMarginsFromFrames(record_, history, width(), height());
    record_.flags.Clear(GraphOption::Animating);
    update();
}

// The panel.

CElementGraphPanel::CElementGraphPanel(CKovraApp& app, ResultGraphSettings& record, CElementGraphView& view,
                                       std::function<void()> captionChanged)
    : app_(app),
      record_(record),
      view_(view),
      captionChanged_(std::move(captionChanged)),
      components_(new QListWidget),
      kinds_(new QTabBar),
      elements_(new QListWidget) {
    components_->setObjectName("Components");
    kinds_->setObjectName("Kinds");
    elements_->setObjectName("Elements");
    kinds_->setExpanding(false);
    // The panel's width is fixed at 220 pixels, so tabs that do not fit are reached through the
    // scroll buttons.
    kinds_->setUsesScrollButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    auto* setting = new QPushButton("Setting");
    auto* animation = new QPushButton("Animation");
    setting->setObjectName("Setting");
    animation->setObjectName("Animation");
    buttons->addWidget(setting);
    buttons->addWidget(animation);
    layout->addLayout(buttons);
    layout->addWidget(components_);
    layout->addWidget(kinds_);
    layout->addWidget(elements_, 1);
    setFixedWidth(220);
    connect(setting, &QPushButton::clicked, this, [this] { OnSetting(); });
    connect(animation, &QPushButton::clicked, this, [this] { OnAnimation(); });
    // These signals also fire when code changes the current tab or row, which is why the three
    // handlers return early while filling_ is set.
    connect(kinds_, &QTabBar::currentChanged, this, [this](int tab) { OnKindTab(tab); });
    connect(elements_, &QListWidget::currentRowChanged, this, [this](int row) { OnElementSelect(row); });
    connect(components_, &QListWidget::currentRowChanged, this, [this](int row) { OnComponentSelect(row); });
}

// Builds the tabs, moves the record to a kind and member with results where its own have none,
// then fills both lists. It returns false if no kind has results, and it reads nothing itself:
// that is left to the caller.
bool CElementGraphPanel::Initialise() {
    filling_ = true;
    while (kinds_->count() > 0) kinds_->removeTab(0);
    tabKinds_.clear();
    for (std::size_t i = 0; i < kElementGraphKinds.size(); ++i) {
        if (!KindHasResults(model(), kElementGraphKinds[i])) continue;
        // Kept in step with the tabs: tab i shows tabKinds_[i], though kinds without results are
        // left out.
        tabKinds_.push_back(kElementGraphKinds[i]);
        kinds_->addTab(kTabTexts[i]);
    }
    filling_ = false;
    if (tabKinds_.empty()) return false;
    // A kind without a tab gives way to the first that has one.
    const auto tab = std::ranges::find(tabKinds_, record_.kind);
    if (tab == tabKinds_.end()) {
        record_.kind = tabKinds_.front();
        record_.itemIndex = 0;
        record_.flags.Clear(GraphOption::DataLoaded);
    }
    // The record's kind is now one of tabKinds_, and KindHasResults admits no kind without a
    // member kind, so there is a value to take.
    const auto member = *MemberKindOf(record_.kind);
    if (!HasElementResults(model(), member, static_cast<int>(record_.itemIndex))) {
        record_.itemIndex = static_cast<std::uint32_t>(FirstWithResults(model(), member));
        record_.flags.Clear(GraphOption::DataLoaded);
    }
    filling_ = true;
    kinds_->setCurrentIndex(static_cast<int>(std::ranges::find(tabKinds_, record_.kind) - tabKinds_.begin()));
    filling_ = false;
    // Called directly, because the tab change above was silenced by filling_.
    FillElementList(record_.kind);
    ChooseComponent(ChosenComponent(record_), record_.itemAux);
    return true;
}

// Lists the members of a kind, which need not be the kind shown in the graph. Since sub-elements
// of dampers are skipped, rows and model indexes differ, and listed_ maps one to the other: if
// dampers 1 and 2 are sub-elements, row 1 stands for damper 3.
void CElementGraphPanel::FillElementList(DataKind kind) {
    filling_ = true;
    listedKind_ = kind;
    elements_->clear();
    listed_.clear();
    const MemberKind member = *MemberKindOf(kind);
    for (int i = 0; i < MemberCountOf(model(), member); ++i) {
        if (member == MemberKind::Damper && model().dampers[i].IsSubElement()) continue;
        listed_.push_back(i);
        elements_->addItem(ui::ToQt(ElementListName(model(), member, i)));
    }
    if (kind == record_.kind) {
        const auto at = std::ranges::find(listed_, static_cast<int>(record_.itemIndex));
        if (at != listed_.end()) elements_->setCurrentRow(static_cast<int>(at - listed_.begin()));
    } else {
        elements_->scrollToTop();
    }
    filling_ = false;
}

// Changing the tab just changes the list; the record and the graph stay until an element is
// picked. Qt reports tab -1 when the bar has no current tab.
void CElementGraphPanel::OnKindTab(int tab) {
    if (filling_ || tab < 0 || tab >= std::ssize(tabKinds_) || tabKinds_[tab] == listedKind_) return;
    FillElementList(tabKinds_[tab]);
}

void CElementGraphPanel::OnElementSelect(int row) {
    if (filling_ || row < 0 || row >= std::ssize(listed_)) return;
    const int index = listed_[row];
    if (listedKind_ == record_.kind && std::cmp_equal(index, record_.itemIndex) &&
        record_.flags.Has(GraphOption::DataLoaded)) {
        return;
    }
    const MemberKind member = *MemberKindOf(listedKind_);
    if (!HasElementResults(model(), member, index)) {
        // The record has not been touched yet, so the graph shown remains valid.
        app_.prompter.Tell(std::string(kNoResults));
        return;
    }
    record_.kind = listedKind_;
    record_.itemIndex = static_cast<std::uint32_t>(index);
    // Remembered per kind for PrepareElementGraph, which returns to it when the kind changes.
    app_.lastElementIndex[listedKind_] = record_.itemIndex;
    record_.flags.Clear(GraphOption::DataLoaded);
    captionChanged_();
    // The new element may lack the component shown, so a valid one is settled before the read.
    ChooseComponent(ChosenComponent(record_), record_.itemAux);
    view_.ReadResults(true);
}

// Picks the entry nearest to the wish: the same component and sub-element, then the same
// component, then the first available of a fixed order, then the first entry. There must be at
// least one entry. The arguments are taken by value because OnComponentSelect passes fields of an
// element of entries_, which is replaced here.
void CElementGraphPanel::ChooseComponent(ElementComponent chosen, std::uint32_t subElement) {
    const MemberKind member = *MemberKindOf(record_.kind);
    const int index = static_cast<int>(record_.itemIndex);
    entries_ = ComponentEntries(model(), member, index);
    auto at = std::ranges::find_if(entries_, [&](const ComponentEntry& entry) {
        return entry.component == chosen && std::cmp_equal(entry.subElement, subElement);
    });
    if (at == entries_.end())
        at = std::ranges::find_if(entries_, [&](const ComponentEntry& e) { return e.component == chosen; });
    for (ElementComponent first : {Axial, Torsion, Flexural, TerminalEnd, Shear, Energy}) {
        if (at != entries_.end()) break;
        at = std::ranges::find_if(entries_, [&](const ComponentEntry& e) { return e.component == first; });
    }
    if (at == entries_.end()) at = entries_.begin();
    const ComponentEntry entry = *at;
    record_.itemAux = static_cast<std::uint32_t>(entry.subElement);
    const auto plot = PlotOf(model(), member, index, entry.component, entry.subElement);
    // When SelectElementComponent returns true, the frames are laid out afresh with their margins
    // reset; dragged positions are not kept then.
    if (SelectElementComponent(record_, entry.component, plot && plot->second.has_value())) view_.Layout(true);

    filling_ = true;
    components_->clear();
    for (const ComponentEntry& e : entries_) components_->addItem(ui::ToQt(e.text));
    components_->setCurrentRow(static_cast<int>(at - entries_.begin()));
    // A damper whose sub-elements are listed has two entries for each of them.
    const auto subEntries = std::ranges::count_if(
        entries_, [](const ComponentEntry& e) { return e.component == SubFd || e.component == SubEnergy; });
    // Two entries of a sub-element make a pair of 48 pixels: three sub-elements give 56 + 144 =
    // 200. Otherwise five entries give 8 + 120 = 128. Above the limit of 296, which twelve plain
    // entries just reach, the list scrolls.
    const int listHeight = record_.kind == DataKind::Damper && subEntries > 0
                               ? 56 + 48 * static_cast<int>(subEntries / 2)
                               : 8 + 24 * static_cast<int>(entries_.size());
    components_->setFixedHeight(std::min(listHeight, 296));
    filling_ = false;
}

void CElementGraphPanel::OnComponentSelect(int row) {
    if (filling_ || row < 0 || row >= std::ssize(entries_)) return;
    const ComponentEntry& entry = entries_[row];
    const ElementComponent chosen = ChosenComponent(record_);
    if (entry.component == chosen && std::cmp_equal(entry.subElement, record_.itemAux)) return;
    // The record keeps the component shown until the choice is made: the layout follows from the change.
    ChooseComponent(entry.component, static_cast<std::uint32_t>(entry.subElement));
    // DataLoaded is not cleared by this handler, as the element is the same; the axes are still
    // rescaled for the new quantity.
    view_.ReadResults(true);
}

// Also reached from the view through onSettings. Settings that affect the data lead to a new read;
// for the others a layout with the present margins is enough.
void CElementGraphPanel::OnSetting() {
    if (!view_.HasData()) return;
    CGraphSettingsDlg dialog(app_, record_, GraphOf::Element, window());
    if (!dialog.Run()) return;
    if (dialog.Outcome().readAgain) {
        view_.ReadResults(true);
    } else {
        view_.Layout(false);
    }
}

// The one button both starts and stops. Without data StartAnimation does nothing.
void CElementGraphPanel::OnAnimation() {
    if (view_.IsAnimating()) return view_.StopAnimation();
    view_.StartAnimation();
}

// The window.

CElementGraphWnd::CElementGraphWnd(CKovraApp& app, QWidget* parent)
    : ResultGraphWindow("KOVRRA - Graphic presentation of element results ",
                        app.settings.windowRects[WindowKind::ElementGraph], parent),
      app_(app),
      record_(app.settings.graphSettings.element),
      view_(new CElementGraphView(app, record_)),
      panel_(new CElementGraphPanel(app, record_, *view_, [this] { UpdateCaption(); })) {
    // The flag lives in the application's settings and can outlast an earlier window, so a new one
    // begins at rest.
    record_.flags.Clear(GraphOption::Animating);
    view_->onSettings = [this] { panel_->OnSetting(); };
    SetContent(panel_, view_);
}

// Returns false, with the window hidden again, when the model has no kind to show. A failed read
// still returns true: the window stays open with the error as its message.
bool CElementGraphWnd::Open() {
    // Shown first, so that the frames are laid out in the view's own size and not in that of a hidden widget.
    show();
    raise();
    if (!panel_->Initialise()) {
        hide();
        return false;
    }
    UpdateCaption();
    // Data still marked as loaded keeps the axes stored in the record; otherwise they are scaled
    // to the results.
    view_->ReadResults(!record_.flags.Has(GraphOption::DataLoaded));
    return true;
}

// Called on opening and by the panel after each accepted element. A kind without a member kind
// leaves the name empty.
void CElementGraphWnd::UpdateCaption() {
    const auto member = MemberKindOf(record_.kind);
    const std::string name =
        member ? ElementListName(app_.store.model, *member, static_cast<int>(record_.itemIndex)) : "";
    setWindowTitle(ui::ToQt("KOVRRA - Graphic presentation of element results " + name));
}

}  // namespace kovra::app
