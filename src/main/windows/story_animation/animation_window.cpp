/*
 * Draws floor or story responses in four panels with the ground motions beneath, and runs the
 * window whose timer, buttons and keys move through the records. The window and its pane share one
 * StoryAnimation: the handlers change its flags, step and points and then ask for a paint, and the
 * painter builds the whole picture anew from that state. Open() prepares the results, reads the
 * head, computes the layout and the first points, and only then starts the timer. Later steps go
 * through ReadStep and then ComputePoints. Failures end in ShowFailure, which clears the flags
 * that the handlers test before they step or scan.
 */
#include "main/windows/story_animation/animation_window.h"

#include <fmt/format.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "formats/results/report_titles.h"
#include "main/app/extraction.h"
#include "main/windows/story_animation/animation_dialog.h"
#include "shared/control/record_file.h"
#include "shared/text/number_text.h"
#include "shared/text/path_parts.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr int kLeastWidth = 556, kLeastHeight = 256;
constexpr QColor kStatusColour(255, 64, 96);
constexpr QColor kDataColour(0, 64, 255);
constexpr QColor kProgressColour(56, 56, 248);

// Some callers pass a fraction of the layout font, and 1 * 7 / 8 is 0 in integers. QFont refuses a
// pixel size of 0 or less, hence the lower bound of 1.
QFont Font(int pixels, int weight) {
    QFont font(ui::FontFamily());
    font.setPixelSize(std::max(pixels, 1));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// QPen takes a width of 0 as a cosmetic line, so a layout too small for a whole pixel still gets a
// width of 1.
QPen Pen(const QColor& colour, int width) {
    return QPen(colour, std::max(width, 1));
}

/// The floor/story animation as the pane shows it: all of the state, on each paint.
class AnimationPainter {
public:
    // Only references are kept, so a painter is built for one paint and must not outlive the
    // animation, the QPainter or the list of specials.
    AnimationPainter(QPainter& painter, const StoryAnimation& animation,
                     const std::vector<std::pair<int, ScreenColor>>& specials)
        : p_(painter), a_(animation), l_(animation.Layout()), s_(animation.Settings()), specials_(specials) {}

    void Paint() {
        // These tests also serve the methods below: they dereference Kind() and divide up the
        // panel width without asking again.
        if (!a_.dataValid || !a_.Kind() || l_.panelWidth <= 0) return;
        Frames();
        if (a_.Has(anim::kGrid)) Grid();
        if (a_.Has(anim::kFloorNames)) FloorNames();
        if (a_.Has(anim::kComponentNames)) ComponentNames();
        if (a_.Has(anim::kScaleRow)) ScaleRow();
        Title();
        // The special curves take the place of the envelope and of the current record. In the
        // plain extreme picture the envelope stands alone, so the current record is left out there
        // too.
        if (a_.Has(anim::kExtreme) && a_.special) {
            for (const auto& [record, colour] : specials_) Special(a_.PointsAt(record), ui::ToQt(colour));
        } else {
            // The envelope first: the current record is drawn over it, as each step of the animation leaves it.
            Curves([](const ItemPoints& item, int panel) { return item.most[panel]; }, ui::ToQt(s_.extremeColour), +1);
            Curves([](const ItemPoints& item, int panel) { return item.least[panel]; }, ui::ToQt(s_.extremeColour), -1);
            if (!a_.Has(anim::kExtreme)) {
                Curves([](const ItemPoints& item, int panel) { return item.current[panel]; },
                       ui::ToQt(s_.currentColour));
            }
        }
        if (a_.Has(anim::kWave) && a_.GetModel().header.IsTimeHistory()) Waves();
    }

    /// The special curves are points of their own records, which the window computes.
    void Special(const std::vector<ItemPoints>& points, const QColor& colour) {
        // Side 0 skips neither graph, and `of` replaces the animation's own points, so the record
        // asked for is found in the `current` field of the list handed in.
        Curves([](const ItemPoints& item, int panel) { return item.current[panel]; }, colour, 0, &points);
    }

private:
    // Side() is 0 when a graph shows both signs, 1 when it shows only the positive one and -1 when
    // only the negative one, as ScaleRow() writes the limits.
    bool Symmetric(bool first) const { return a_.Side(first) == 0; }

    void Frames() {
        p_.setPen(Pen(Qt::black, l_.frameLine));
        p_.setBrush(Qt::NoBrush);
        // Panels 0 and 1 belong to the first quantity of the kind, 2 and 3 to the second; within a
        // pair the even panel is x and the odd one y. The whole painter relies on this numbering.
        for (int panel = 0; panel < 4; ++panel) {
            const int x = l_.PanelLeft(panel);
            p_.drawRect(QRect(x, l_.top, l_.panelWidth, l_.bottom - l_.top));
            if (Symmetric(panel < 2)) p_.drawLine(l_.zero[panel], l_.top, l_.zero[panel], l_.bottom);
        }
    }

    void Grid() {
        p_.setPen(QPen(Qt::black, 1, Qt::DotLine));
        const FloorRange& range = a_.Range();
        for (int panel = 0; panel < 4; ++panel) {
            const int x = l_.PanelLeft(panel);
            // Floor indices grow downwards, so range.top is the smaller one. The two end floors
            // get no dotted line: a range of 0 to 5 has lines at 1 to 4.
            for (int floor = range.top + 1; floor < range.bottom; ++floor) {
                p_.drawLine(x, l_.floorY[floor], x + l_.panelWidth, l_.floorY[floor]);
            }
            // A two-sided panel has its zero line from Frames(), so only the quarters are dotted:
            // at 50 and 150 for a width of 200. A one-sided panel gets a single line at 100.
            const std::vector<double> fractions =
                Symmetric(panel < 2) ? std::vector<double>{0.25, 0.75} : std::vector<double>{0.5};
            for (double f : fractions) {
                const int at = x + static_cast<int>(l_.panelWidth * f);
                p_.drawLine(at, l_.top, at, l_.bottom);
            }
        }
    }

    void FloorNames() {
        p_.setFont(Font(l_.font, QFont::Bold));
        p_.setPen(Qt::black);
        const Model& model = a_.GetModel();
        const FloorRange& range = a_.Range();
        const int x = l_.PanelLeft(3) + l_.panelWidth + 4;
        int last = 0;
        for (int floor = range.top; floor <= range.bottom; ++floor) {
            const int y = l_.floorY[floor];
            const bool atGround = model.floors[floor].level == 0;
            const bool lowest = floor == range.bottom && s_.aboveFloor != 0;
            // The top floor and the ground floor are named however close they are. Another floor
            // must lie more than two font heights below the last name, or more than one if it ends
            // a range cut off above the base. With a font of 12, a floor 20 pixels lower is passed
            // over and one 25 pixels lower is named.
            if (floor != range.top && !atGround && !(y - last > 2 * l_.font) && !(lowest && y - last > l_.font))
                continue;
            // The box is centred on the floor's line with two pixels to spare above and below: for
            // a font of 12 it runs from y - 8 to y + 8.
            p_.drawText(QRect(x, y - l_.font / 2 - 2, l_.nameColumn + 40, l_.font + 4),
                        Qt::AlignLeft | Qt::AlignVCenter, ui::ToQt(model.floors[floor].name.View()));
            // Moves only when a name is written, so the gap adds up over the floors passed over.
            // Its start at 0 does not matter, as the top floor is not tested against it.
            last = y;
        }
    }

    static std::string Component(AnimatedQuantity q, bool y) {
        static constexpr std::array<const char*, kAnimatedQuantities> kNames{"LF", "OM", "D",  "A",  "V",
                                                                             "Q",  "SF", "SD", "SS", "SR"};
        // The enumerator's value is the index, so the names must stand in the order of
        // AnimatedQuantity. A quantity added without a name would leave a null pointer here.
        return std::string(kNames[static_cast<int>(q)]) + (y ? "y" : "x");
    }

    void ComponentNames() {
        p_.setFont(Font(l_.font, QFont::Bold));
        p_.setPen(Qt::black);
        const AnimationKind& kind = *a_.Kind();
        for (int panel = 0; panel < 4; ++panel) {
            const AnimatedQuantity q = panel < 2 ? kind.first : kind.second;
            p_.drawText(QPoint(l_.PanelLeft(panel) + 8, l_.bottom - 8), ui::ToQt(Component(q, panel % 2 == 1)));
        }
    }

    // Writes one of two things under each graph: the range of the data across both of its panels,
    // or zero and the limits of the scale under each panel. A click on this row switches between
    // them.
    void ScaleRow() {
        const AnimationKind& kind = *a_.Kind();
        const int y = l_.bottom + l_.font / 4;
        p_.setFont(Font(l_.font * 7 / 8, QFont::DemiBold));
        // Measured with the full font before a long range is shrunk, so the row keeps its height
        // whatever size the text ends with.
        const QFontMetrics metrics = p_.fontMetrics();
        const UnitPair units = a_.GetModel().header.Units();
        for (int graph = 0; graph < 2; ++graph) {
            const AnimatedQuantity q = graph == 0 ? kind.first : kind.second;
            const auto& scale = s_.scale[static_cast<int>(q)];
            if (a_.Has(anim::kDataValues)) {
                p_.setPen(kDataColour);
                const QString text = ui::ToQt(DataRangeText(q, scale.dataMin, scale.dataMax, scale.limit, units));
                const int left = l_.PanelLeft(2 * graph), right = l_.PanelLeft(2 * graph + 1) + l_.panelWidth;
                // A long range is written smaller rather than cut.
                QFont font = p_.font();
                // Shrinking stops at 6 pixels even if the text is still too wide, which also
                // guarantees that the loop ends.
                while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > right - left)
                    font.setPixelSize(font.pixelSize() - 1);
                // The smaller font holds for this text only; the restore lets the second graph
                // start again from the full size.
                p_.save();
                p_.setFont(font);
                p_.drawText(QRect(left, y, right - left, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
                p_.restore();
                continue;
            }
            p_.setPen(Qt::black);
            const QString negative = ui::ToQt(LimitText(q, scale.limit));
            // The positive limit is the negative one without its first character, which relies on
            // LimitText() starting with the minus sign: "-50" would give "50".
            const QString positive = negative.mid(1);
            for (int panel = 2 * graph; panel < 2 * graph + 2; ++panel) {
                const int x = l_.PanelLeft(panel);
                const QRect row(x, y, l_.panelWidth, metrics.height());
                // Zero is centred on the panel's own zero position, in a box 40 pixels wide, and
                // is written for one-sided graphs as well.
                p_.drawText(QRect(l_.zero[panel] - 20, y, 40, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, "0");
                if (a_.Side(graph == 0) != 1) p_.drawText(row, Qt::AlignLeft | Qt::AlignTop, negative);
                if (a_.Side(graph == 0) != -1) p_.drawText(row, Qt::AlignRight | Qt::AlignTop, positive);
            }
        }
    }

    // The extreme pictures belong to no single step, so they get a fixed title; otherwise the step
    // is given, and for a time history its time too. Step 250 with a time step of 0.02 is 5
    // seconds.
    void Title() {
        std::string text;
        if (a_.Has(anim::kExtreme)) {
            text = a_.special ? "Monotonic loading special results" : "Extreme results";
        } else {
            const ModelHeader& header = a_.GetModel().header;
            text = fmt::format("Step {} ", a_.CurrentStep());
            if (header.IsTimeHistory())
                text += FormatNumber("\\(\f sec)  ", static_cast<float>(a_.CurrentStep() * header.timeStep));
        }
        text += StillFloorsNote();
        p_.setFont(Font(l_.font, QFont::Bold));
        p_.setPen(Qt::black);
        p_.drawText(QPoint(8, 8 + l_.font), ui::ToQt(text));
    }

    /// The floors of the range whose acceleration is 0 for want of a DOF, and why, while accelerations are shown.
    std::string StillFloorsNote() const {
        if (a_.Kind()->first != AnimatedQuantity::A) return {};
        const Model& model = a_.GetModel();
        const FloorRange& range = a_.Range();
        // An empty range must leave before the subtraction below: top 4 and bottom 2 would give a
        // count of -1, which becomes a huge std::size_t. A range of 2 to 5 gives an offset of 2
        // and a count of 4.
        if (range.bottom < range.top) return {};
        const std::string names = FloorsWithoutHorizontalDof(
            std::span(model.floors)
                .subspan(static_cast<std::size_t>(range.top), static_cast<std::size_t>(range.bottom - range.top + 1)));
        return names.empty() ? std::string() : fmt::format("   A = 0 at {}: {}", names, kNoFloorDofReason);
    }

    /// `side` keeps the envelope off the side that a graph does not show.
    template <typename X>
    void Curves(X x, const QColor& colour, int side = 0, const std::vector<ItemPoints>* of = nullptr) {
        // `x` picks the horizontal pixel of a point for a panel, so the same loop serves the
        // maximum, the minimum and the current record. The list is indexed by story for a story
        // kind and by floor otherwise.
        const std::vector<ItemPoints>& points = of ? *of : a_.Points();
        p_.setPen(Pen(colour, l_.graphLine));
        const Model& model = a_.GetModel();
        for (int first : {0, 2}) {
            const bool firstGraph = first == 0;
            // The maximum comes with +1 and is dropped where the graph shows only negative values;
            // the minimum comes with -1 and is dropped where it shows only positive ones.
            if (side != 0 && a_.Side(firstGraph) == -side) continue;
            for (int d : a_.DirectionPanels()) {
                const int panel = first + d;
                if (a_.StoryKind()) {
                    // A story has one value over its height, so it is drawn as a vertical segment
                    // between its two floors and not joined to its neighbours. The loop ends at
                    // the shorter of the two lists.
                    for (std::size_t s = 0; s < model.stories.size() && s < points.size(); ++s) {
                        if (!a_.StoryInRange(static_cast<int>(s))) continue;
                        const StoryRecord& story = model.stories[s];
                        const int at = x(points[s], panel);
                        p_.drawLine(at, l_.floorY[story.lowerFloor], at, l_.floorY[story.upperFloor]);
                    }
                } else {
                    const FloorRange& range = a_.Range();
                    QPolygon line;
                    // Floor values are joined into one line from the top of the range down. If
                    // there are fewer points than floors, the line ends early instead of reading
                    // past them.
                    for (int floor = range.top; floor <= range.bottom && floor < std::ssize(points); ++floor)
                        line << QPoint(x(points[floor], panel), l_.floorY[floor]);
                    p_.drawPolyline(line);
                }
            }
        }
    }

    void Waves() {
        const ModelHeader& header = a_.GetModel().header;
        // The time scale of the record counts only strictly between 0 and 1: an interval of 0.02
        // becomes 0.01 at 0.5 but stays 0.02 at 0 or 2. ReadWaves() uses the same rule and the two
        // must agree, or the trace would not match the time axis.
        const double interval = header.recordInterval *
                                (header.recordTimeScale > 0 && header.recordTimeScale < 1 ? header.recordTimeScale : 1);
        const int sample = a_.CurrentSample();
        int left = l_.left;
        p_.setFont(Font(l_.font * 7 / 8, QFont::DemiBold));
        for (const GroundWave& wave : a_.Waves()) {
            const QRect box(left, l_.accBottom - l_.accHeight, l_.accWidth, l_.accHeight);
            p_.setPen(Pen(Qt::black, l_.frameLine));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(box);
            const int zeroY = l_.accBottom - l_.accHeight / 2;
            p_.drawLine(box.left(), zeroY, box.right(), zeroY);
            QPolygonF done, ahead;
            for (std::size_t i = 0; i < wave.samples.size(); ++i) {
                // Pixel rows grow downwards, so the sample is subtracted for positive values to
                // rise above the middle line.
                const QPointF at(left + i * interval * l_.timeScale, zeroY - wave.samples[i] * l_.ampScale);
                // The current sample goes into both lines, so that they meet without a gap: at
                // sample 3 the done part holds 0 to 3 and the part ahead starts at 3.
                if (static_cast<int>(i) <= sample) done << at;
                if (static_cast<int>(i) >= sample) ahead << at;
            }
            // The time axis spans the steps calculated: of a run that stopped early, the record reaches beyond its box.
            p_.save();
            p_.setClipRect(box);
            p_.setPen(Pen(Qt::black, 2));
            p_.drawPolyline(ahead);
            // The done part is drawn second, so its colour wins where the two lines touch.
            p_.setPen(Pen(kProgressColour, 2));
            p_.drawPolyline(done);
            p_.restore();
            p_.setPen(Qt::black);
            const char* name = wave.dof == Dof::TX ? "TX" : wave.dof == Dof::TY ? "TY" : "TZ";
            p_.drawText(box.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, name);
            // A source data file may name the record with either separator.
            const std::string file(FileNamePart(wave.path));
            // The factor is written before the file name only when it differs from 1.
            const std::string label = wave.amplitude != 1 ? FormatNumber("\f(%s)", wave.amplitude, file) : file;
            p_.drawText(box.adjusted(0, 0, -8, -2), Qt::AlignRight | Qt::AlignBottom, ui::ToQt(label));
            left += l_.accWidth;
        }
    }

    QPainter& p_;
    const StoryAnimation& a_;
    const AnimationLayout& l_;
    const StoryAnimationSettings& s_;
    const std::vector<std::pair<int, ScreenColor>>& specials_;
};

}  // namespace

// The pane keeps references to the animation and to the status text, both owned by the window, so
// a change to either shows at the next paint without being handed over.
CStoryAnimationPane::CStoryAnimationPane(const StoryAnimation& animation, const std::string& status,
                                         std::function<void(QPoint)> click)
    : animation_(animation), status_(status), click_(std::move(click)) {
    setObjectName("distribution");
}

void CStoryAnimationPane::Paint(QPainter& painter) const {
    AnimationPainter(painter, animation_, specials).Paint();
    // The status is painted last, on a white strip that covers the top 70 pixels of the picture.
    // An empty text leaves the picture whole.
    if (!status_.empty()) {
        painter.setFont(Font(22, QFont::Normal));
        const QRect strip(0, 0, width(), 22 + 48);
        painter.fillRect(strip, Qt::white);
        painter.setPen(kStatusColour);
        painter.drawText(QPoint(8, 40 + 22), ui::ToQt(status_));
    }
}

void CStoryAnimationPane::mousePressEvent(QMouseEvent* event) {
    // The right button goes to one callback and the other buttons to the other. Both are tested,
    // because calling an empty std::function throws.
    if (event->button() == Qt::RightButton) {
        if (rightClick) rightClick();
    } else if (click_) {
        click_(event->position().toPoint());
    }
}

CStoryAnimationWnd::CStoryAnimationWnd(CKovraApp& app, QWidget* parent)
    : QWidget(parent, Qt::Window),
      app_(app),
      settings_(app.settings.storyAnimationSettings),
      animation_(std::in_place, app.store.model, app.settings.storyAnimationSettings),
      extremeButton_(new QPushButton("Extreme")),
      animationButton_(new QPushButton("Animation off")),
      animator_([this] {
          // The flag is read after the step, because the step itself can clear it, as it does on a
          // failure.
          AnimateStep();
          return animation_->Has(anim::kRunning);
      }) {
    setObjectName("storyAnimation");
    setWindowTitle("KOVRA - Animation of floor/story results");
    setWindowIcon(ui::IconNamed("kovra"));
    pane_ = new CStoryAnimationPane(*animation_, status_, [this](QPoint at) {
        const AnimationLayout& l = animation_->Layout();
        if (!animation_->dataValid || !animation_->Has(anim::kScaleRow)) return;
        // Matches the place where ScaleRow() writes, a quarter of the font below the panels and
        // one font high: with a bottom of 600 and a font of 12, rows 603 to 615 react. A change to
        // the offset there must be made here too.
        if (at.y() - l.font / 4 >= l.bottom && at.y() - l.font / 4 <= l.bottom + l.font) {
            animation_->Set(anim::kDataValues, !animation_->Has(anim::kDataValues));
            pane_->update();
        }
    });
    pane_->rightClick = [this] { OnSetting(); };
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 4);
    const auto add = [&](QPushButton* button, auto action) {
        // The name is taken from the first text and stays when the text changes, so the animation
        // button is still called "Animation off" while it reads "Animation on".
        button->setObjectName(button->text());
        button->setFixedWidth(button == animationButton_ ? 120 : 80);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    add(new QPushButton("Close"), [this] { close(); });
    add(new QPushButton("Setting"), [this] { OnSetting(); });
    add(extremeButton_, [this] { OnExtreme(); });
    add(new QPushButton("Prior"), [this] { OnPriorNext(-1); });
    add(new QPushButton("Next"), [this] { OnPriorNext(1); });
    add(animationButton_, [this] { OnAnimation(); });
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    // The buttons were made without a parent; adding their layout to the one installed on this
    // window gives them to the window, which then deletes them.
    column->addLayout(buttons);
    column->addWidget(pane_, 1);
    setMinimumSize(kLeastWidth, kLeastHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void CStoryAnimationWnd::ShowFailure(std::string_view text) {
    // The text is copied, since the view may not outlast the call while the pane reads status_ on
    // later paints.
    status_ = text;
    app_.prompter.Beep(ui::Sound::Warning);
    // With the head flag off, the timer step, Prior, Next and Extreme return at once, and a resize
    // no longer applies the settings.
    animation_->Set(anim::kRunning | anim::kHeadRead, false);
    animator_.Stop();
    pane_->update();
}

// Collects the ground records of the directions that deform and have a file. No record, or one
// that cannot be opened, does not stop the animation; it only leaves out that wave.
std::vector<GroundWave> CStoryAnimationWnd::ReadWaves() {
    const Model& model = app_.store.model;
    const ModelHeader& header = model.header;
    std::vector<GroundWave> waves;
    if (!header.IsTimeHistory()) return waves;
    const float scale = header.recordTimeScale > 0 && header.recordTimeScale < 1 ? header.recordTimeScale : 1.0F;
    const float interval = header.recordInterval * scale;
    // Written as a negation so that a NaN is refused along with 0 and negative values, before the
    // division below.
    if (!(interval > 0)) return waves;
    // The added 0.1 makes up for rounding before the cast cuts off the fraction: 10 seconds at
    // 0.01 may come out as 999.9999, which would otherwise count 999 instead of 1000.
    const auto count = static_cast<std::int64_t>((header.endTime - header.startTime) / interval + 0.1);
    for (const auto& [file, dof, deforms] :
         {std::tuple{InputFile::TX, Dof::TX, header.DeformsInX()},
          std::tuple{InputFile::TY, Dof::TY, header.DeformsInY()}, std::tuple{InputFile::TZ, Dof::TZ, true}}) {
        const std::string& path = model.inputFileNames[file];
        // X alone must also be marked as an input in the header; for Y and Z a path and a
        // deforming direction are enough.
        if (path.empty() || !deforms || (file == InputFile::TX && !header.HasInput(file))) continue;
        const auto record = ReadGroundRecord(path, header, interval, count);
        if (!record) {
            app_.prompter.Tell(fmt::format("Cannot open the file of acceleration {}-input", file == InputFile::TX ? "TX"
                                                                                            : file == InputFile::TY
                                                                                                ? "TY"
                                                                                                : "TZ"));
            continue;
        }
        GroundWave wave{dof, path, record->samples, header.inputFactors[dof]};
        // The ground scale is applied once, to the wave's own samples, so the painter needs only
        // its pixel scale.
        for (float& value : wave.samples) value *= header.GroundScale(dof);
        waves.push_back(std::move(wave));
    }
    return waves;
}

// Extraction comes first, then the two histories, their acceptance by the animation and last the
// waves. Each failure sets its own message before false is returned, and Open() counts on that.
bool CStoryAnimationWnd::Prepare() {
    if (!RequestResultExtraction(app_, Extraction::FloorsAndStories)) {
        ShowFailure(kAnimationCreatingError);
        return false;
    }
    const Model& model = app_.store.model;
    auto floors = ReadFloorHistory(app_.GetRunBaseName(kFloorExtraction), model);
    auto stories = ReadStoryHistory(app_.GetRunBaseName(kStoryExtraction), model);
    // A file whose sizes do not fit this model, as one of another model or a damaged one, is not read at all.
    if (!floors || !stories) {
        ShowFailure(kAnimationHeadError);
        return false;
    }
    // The result holds the reason for a refusal and is empty when the histories are accepted. They
    // are moved in, so they must not be used afterwards.
    if (const auto refusal = animation_->PrepareResults(std::move(floors), std::move(stories))) {
        ShowFailure(*refusal);
        return false;
    }
    animation_->SetWaves(ReadWaves());
    return true;
}

void CStoryAnimationWnd::Open() {
    // Stopped first, so that no timer step meets results that are being replaced.
    animator_.Stop();
    ui::RestorePlacement(*this, app_.settings.windowRects[WindowKind::StoryAnimation]);
    show();
    raise();
    activateWindow();
    status_ = "Preparing data ......";
    // repaint() draws at once. The reading below keeps the event loop busy, so an update() would
    // show the message only when it is out of date.
    pane_->repaint();
    const ModelHeader& header = app_.store.model.header;
    std::uint32_t flags = settings_.flags.ToWord();
    if (Flags<StoryAnimationFlag>::FromWord(flags).HasAny(StoryAnimationFlag::FloorMotions)) {
        // Without dynamic results the dynamic motions are removed first. What is left may no
        // longer be an accepted kind, so the test of the kind has to follow.
        if (!header.IsDynamic()) flags &= ~Flags<StoryAnimationFlag>(StoryAnimationFlag::DynamicMotions).ToWord();
        const std::uint32_t kind = flags & anim::kKindBits;
        // Only the bits of the kind are replaced by the default; the other display flags of the
        // user stay.
        if (kind != 5 && kind != 12 && kind != 24 && !IsStoryKind(kind) && kind != 3)
            flags = (flags & ~anim::kKindBits) | 160;
        settings_.flags = Flags<StoryAnimationFlag>::FromWord(flags);
    }
    // Catches what the block above does not look at, such as a word with no floor motion and no
    // known kind, and falls back to the same default.
    if (!KindOf(settings_.flags.ToWord())) {
        settings_.flags = Flags<StoryAnimationFlag>::FromWord((flags & ~anim::kKindBits) | 160);
    }
    animation_->dataValid = true;
    animation_->SetRange();
    if (!Prepare() || !animation_->ReadHead()) {
        // Prepare() has already put its own reason in the status; only if the first text still
        // stands was it ReadHead() that failed, and it gets the general message.
        if (status_ == "Preparing data ......") ShowFailure(kAnimationHeadError);
        return;
    }
    status_.clear();
    // Points and envelope are pixel positions, so the layout must be known before they are
    // computed, and the layout in turn needs the width of the names.
    animation_->ComputeLayout(pane_->width(), pane_->height(), NameWidth());
    animation_->ResetEnvelope();
    animation_->ComputePoints(false);
    animation_->Set(anim::kRunning | anim::kEndReached, true);
    ShowRunning();
    animator_.SetInterval(static_cast<int>(settings_.timeInterval));
    animator_.Start();
    pane_->update();
}

int CStoryAnimationWnd::NameWidth() const {
    const Model& model = app_.store.model;
    const FloorRange& range = animation_->Range();
    // The automatic font follows the size of the pane: 1000 by 440 pixels give 1440 / 72 = 20. The
    // weight is bold because FloorNames() draws in bold, and another weight would measure a wrong
    // width.
    const int font = settings_.flags.ToWord() & anim::kAutomatic ? (pane_->width() + pane_->height()) / 72
                                                                 : static_cast<int>(settings_.fontSize);
    const QFontMetrics metrics(Font(font, QFont::Bold));
    int widest = 0;
    for (int floor = range.top; floor <= range.bottom && floor < std::ssize(model.floors); ++floor)
        widest = std::max(widest, metrics.horizontalAdvance(ui::ToQt(model.floors[floor].name.View())));
    return widest;
}

// Brings the button and the timer into line with the running flag, so callers set the flag first.
// When stopped, the focus returns to the window, which handles the stepping keys.
void CStoryAnimationWnd::ShowRunning() {
    const bool running = animation_->Has(anim::kRunning);
    animationButton_->setText(running ? "Animation off" : "Animation on");
    if (running) {
        animator_.SetInterval(static_cast<int>(settings_.timeInterval));
        animator_.Start();
    } else {
        animator_.Stop();
        setFocus();
    }
}

void CStoryAnimationWnd::AnimateStep() {
    if (!animation_->dataValid || !animation_->Has(anim::kHeadRead)) return;
    if (!animation_->ReadStep(1)) return ShowFailure(kAnimationReadingError);
    animation_->ComputePoints(true);
    // Reading the step may have ended the run, and the button and timer must then follow the flag.
    if (!animation_->Has(anim::kRunning)) ShowRunning();
    pane_->update();
}

void CStoryAnimationWnd::OnAnimation() {
    if (!animation_->dataValid) return;
    animation_->Set(anim::kRunning, !animation_->Has(anim::kRunning));
    ShowRunning();
}

void CStoryAnimationWnd::OnPriorNext(int direction) {
    // Stepping by hand is refused during a run, as the timer moves the same record.
    if (!animation_->Has(anim::kHeadRead) || animation_->Has(anim::kRunning)) return;
    if (!animation_->ReadStep(direction)) return ShowFailure(kAnimationReadingError);
    animation_->ComputePoints(true);
    pane_->update();
    setFocus();
}

// Gives each special record its own colour. The first takes the colour of the settings; each later
// one adds 80 to the red, wrapping at 256, and halves green and blue: (200, 100, 50) is followed
// by (24, 50, 25) and (104, 25, 12).
void CStoryAnimationWnd::SpecialScan() {
    pane_->specials.clear();
    ScreenColor colour = settings_.specialColour;
    bool first = true;
    for (int record : animation_->SpecialScan()) {
        if (!first) {
            // A colour equal to the default one is first set to (1, 0, 0), so the next record gets
            // (81, 0, 0).
            if (colour == ScreenColor{}) colour = {1, 0, 0};
            colour = {static_cast<std::uint8_t>((colour.red + 80) % 256), static_cast<std::uint8_t>(colour.green / 2),
                      static_cast<std::uint8_t>(colour.blue / 2)};
        }
        pane_->specials.emplace_back(record, colour);
        first = false;
    }
}

void CStoryAnimationWnd::OnExtreme() {
    if (!animation_->dataValid || !animation_->Has(anim::kHeadRead)) return;
    animation_->Set(anim::kRunning, false);
    ShowRunning();
    const ModelHeader& header = app_.store.model.header;
    const bool drifts = std::ranges::any_of(settings_.specialDrift, [](std::uint32_t n) { return n != 0; });
    if (animation_->StoryKind() && header.IsMonotonic() && drifts) {
        // Must run before kExtreme is set below: the first press finds it off and shows the plain
        // extremes, the second turns to the special curves, the third back. The button names what
        // the next press will show.
        animation_->special = animation_->Has(anim::kExtreme) && !animation_->special;
        extremeButton_->setText(animation_->special ? "Extreme" : "Special");
    } else {
        animation_->special = false;
    }
    animation_->Set(anim::kExtreme, true);
    if (animation_->special) {
        SpecialScan();
    } else {
        animation_->ExtremeScan();
    }
    pane_->update();
}

void CStoryAnimationWnd::ApplySettings() {
    if (!animation_->dataValid || !animation_->ReadHead()) return;
    animation_->ComputeLayout(pane_->width(), pane_->height(), NameWidth());
    // The old envelope was measured in the pixels of the former layout, so it is dropped and built
    // up again.
    animation_->ResetEnvelope();
    // A paused extreme picture is scanned again, so it survives a resize or new settings; in the
    // other cases the step is read with a movement of 0 and its points are computed anew.
    if (!animation_->Has(anim::kExtreme) || animation_->Has(anim::kRunning)) {
        animation_->ReadStep(0);
        animation_->ComputePoints(true);
    } else if (animation_->special) {
        SpecialScan();
    } else {
        animation_->ExtremeScan();
    }
    pane_->update();
}

void CStoryAnimationWnd::OnSetting() {
    CStoryAnimationSettingsDlg dialog(app_.store.model, settings_, app_.prompter, this);
    const bool accepted = dialog.Run();
    // The dialog stores the speeds even when it is not accepted, so the interval is taken over
    // before that test.
    animator_.SetInterval(static_cast<int>(settings_.timeInterval));
    if (!accepted) return;
    animation_->SetRange();
    ApplySettings();
}

void CStoryAnimationWnd::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // The typed character is compared, not the key code, so "<" and ">" work wherever the keyboard
    // layout has them. Other keys go on to QWidget.
    if (text == "<" || text == "B" || text == "b") return OnPriorNext(-1);
    if (text == ">" || text == "N" || text == "n") return OnPriorNext(1);
    QWidget::keyPressEvent(event);
}

void CStoryAnimationWnd::moveEvent(QMoveEvent*) {
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::StoryAnimation]);
}

void CStoryAnimationWnd::resizeEvent(QResizeEvent*) {
    ui::StorePlacement(*this, app_.settings.windowRects[WindowKind::StoryAnimation]);
    // A resize can arrive before the results are read, for example when the window is first shown;
    // then only the placement is stored.
    if (animation_->Has(anim::kHeadRead)) ApplySettings();
}

void CStoryAnimationWnd::closeEvent(QCloseEvent* event) {
    animator_.Stop();
    // The flag is cleared as well as the timer stopped, so the kept state does not claim a run
    // while the window is closed.
    animation_->Set(anim::kRunning, false);
    event->accept();
}

}  // namespace kovra::app
