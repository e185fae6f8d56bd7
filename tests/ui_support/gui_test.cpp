/*
 * Gives tests the means to drive windows offscreen and to judge what they show. The suite set-up
 * makes the one QApplication and hangs on it a filter that measures dialogs as they appear, while
 * the helpers that type, click and trigger look their targets up by name or text. WithDialogs
 * works modal dialogs from a timer while the call that opened them is still running. Text layout
 * is judged without a window: a paint device records a box for each text, and the functions after
 * it look for boxes that overlap, crowd or leave the picture.
 */
#include "ui_support/gui_test.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTextItem>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ui/fonts.h"

namespace kovra::test {
namespace {

/// Checks each dialog that a test shows, as it is shown: whether the test shows it by itself or through
/// `WithDialogs`, every dialog of the programs that any test opens fits the screen.
class DialogFitCheck final : public QObject {
public:
    using QObject::QObject;

    // Installed on the application, this sees an event before its receiver does; false lets it go
    // on there. Dialogs embedded in another widget are passed over, as they are no windows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (const auto* dialog = qobject_cast<const QDialog*>(watched); dialog && dialog->isWindow())
                ExpectFitsTheScreen(*dialog);
        }
        return false;
    }
};

}  // namespace

void GuiTest::SetUpTestSuite() {
    // Runs once for each suite, but a process can hold only one QApplication, so later suites use
    // the first one's.
    if (QApplication::instance()) return;
    // QApplication keeps references to the count and the arguments, so they must live as long as
    // it does.
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    // Qt picks its platform plugin as the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics are gone by the time that ours would be.
    auto* application = new QApplication(count, arguments);
    application->installEventFilter(new DialogFitCheck(application));
    if (!ui::AddBuiltInFonts()) ADD_FAILURE() << "a built-in font could not be read";
}

void Enter(const QWidget& window, const QString& field, const QString& text) {
    auto& edit = Find<QLineEdit>(window, field);
    EXPECT_TRUE(edit.isEnabled()) << field.toStdString();
    // setText replaces the old text and emits textChanged, but not textEdited or editingFinished.
    edit.setText(text);
}

std::string TextOf(const QWidget& window, const QString& field) {
    return Find(window, field).property("text").toString().toStdString();
}

QPushButton& StandardButton(const QWidget& window, QDialogButtonBox::StandardButton which) {
    const auto* box = window.findChild<QDialogButtonBox*>();
    QPushButton* button = box ? box->button(which) : nullptr;
    if (!button) throw std::runtime_error("the window has no such standard button");
    return *button;
}

void Click(const QWidget& window, const QString& button) {
    auto& found = Find<QAbstractButton>(window, button);
    EXPECT_TRUE(found.isEnabled()) << button.toStdString();
    found.click();
}

void Trigger(const QWidget& window, const QString& action) {
    for (QAction* candidate : window.findChildren<QAction*>()) {
        // text() returns a copy, so the action keeps its '&'. "&Open" matches "Open"; a disabled
        // namesake is passed over, and the first enabled one ends the search.
        if (candidate->text().remove('&') == action && candidate->isEnabled()) return candidate->trigger();
    }
    ADD_FAILURE() << "no enabled action " << action.toStdString();
}

namespace {

bool InAScrollingPane(const QWidget& widget, const QWidget& window) {
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent)) return true;
    }
    return false;
}

/// The part of the widget that its parents up to `window` leave in sight, in the widget's own pixels.
QRect SeenPart(const QWidget& widget, const QWidget& window) {
    QRect seen = widget.rect();
    QPoint offset;
    for (const QWidget* child = &widget; child != &window && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        // Moves the rectangle into the parent's pixels and cuts it there. A button 80 by 25 at
        // (50, 90) in a parent 200 by 100 keeps 10 rows; taking the summed offset off again gives
        // (0, 0, 80, 10), which differs from its own rect.
        seen = seen.translated(child->pos()) & child->parentWidget()->rect();
    }
    return seen.translated(-offset);
}

}  // namespace

void ExpectFitsTheScreen(const QDialog& dialog) {
    const std::string title = dialog.windowTitle().toStdString();
    EXPECT_LE(dialog.sizeHint().height(), kMostDialogHeight) << title;
    EXPECT_LE(dialog.height(), kMostDialogHeight) << title;
    // A form that scrolls up and down is not cut at its side, where the scroll bar stands.
    for (const QScrollArea* pane : dialog.findChildren<QScrollArea*>()) {
        // isVisibleTo asks whether the pane shows once the dialog does, so the answer holds while
        // the dialog is only being shown; a pane on a hidden page is skipped.
        if (!pane->isVisibleTo(&dialog) || !pane->widget()) continue;
        EXPECT_LE(pane->widget()->width(), pane->viewport()->width()) << title;
    }
    // A button in a pane that scrolls is reached by scrolling; every other one lies whole on the dialog as shown.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&dialog) || InAScrollingPane(*button, dialog)) continue;
        EXPECT_EQ(SeenPart(*button, dialog), button->rect()) << title << ": " << button->text().toStdString();
    }
}

void WithDialogs(const std::function<void()>& open, const std::vector<std::function<void(QDialog&)>>& uses) {
    std::size_t next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // A use may close and delete the dialog; the QPointer then turns null and the check at the
        // end stays valid.
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        ExpectFitsTheScreen(*dialog);
        if (next < uses.size()) {
            // next moves on before the use runs, so one that throws is spent and not tried again.
            // The exception must not leave through Qt's event loop, so it becomes a test failure
            // here.
            EXPECT_NO_THROW(uses[next++](*dialog));
        } else {
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
        }
        // Without this, a modal dialog left open would keep open() from returning.
        if (dialog && dialog->isVisible()) dialog->reject();
    });
    // Started before open(), which blocks in the event loop of a dialog run with exec; the timer
    // fires inside that loop.
    timer.start(1);
    open();
    EXPECT_EQ(next, uses.size());
}

PaintCount::PaintCount(QWidget& widget) {
    widget.installEventFilter(this);
    Take();
}

int PaintCount::Take() {
    QApplication::processEvents();
    return std::exchange(count_, 0);
}

bool PaintCount::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
}

int InkUnder(const QImage& image, const ui::GraphText& text) {
    const QFontMetricsF metrics(text.font);
    // toAlignedRect rounds outwards to whole pixels. The box may reach beyond the image, so the
    // loops below are held to both.
    const QRect box =
        QRectF(text.topLeft, QSizeF(metrics.horizontalAdvance(text.text), metrics.height())).toAlignedRect();
    int ink = 0;
    for (int y = std::max(box.top(), 0); y <= box.bottom() && y < image.height(); ++y) {
        for (int x = std::max(box.left(), 0); x <= box.right() && x < image.width(); ++x) {
            ink += image.pixelColor(x, y) != Qt::white;
        }
    }
    return ink;
}

class TextRecorder::Engine final : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating them itself, so coordinates arrive
    // untransformed and updateState must follow the transform.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & QPaintEngine::DirtyTransform) transform_ = changed.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QFontMetrics metrics(item.font());
        const QPoint start = baseline.toPoint();
        // QPainter gives the baseline, so the top lies one ascent higher: at baseline (10, 50)
        // with ascent 9, a text 40 by 12 starts at (10, 41). mapRect returns upright bounds, so a
        // quarter turn makes the box 12 wide and 40 high.
        const QRect box(QPoint(start.x(), start.y() - metrics.ascent()),
                        QSize(metrics.horizontalAdvance(item.text()), metrics.height()));
        texts_.push_back({item.text(), transform_.mapRect(box)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<TextRecorder::Text> texts_;

private:
    QTransform transform_;
};

TextRecorder::TextRecorder(QSize size) : engine_(std::make_unique<Engine>()), size_(size) {}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const {
    return engine_.get();
}

const std::vector<TextRecorder::Text>& TextRecorder::Texts() const {
    return engine_->texts_;
}

int TextRecorder::metric(PaintDeviceMetric metric) const {
    // As an image of the size at 96 dots per inch.
    constexpr int kDpi = 96;
    switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // Millimetres at 25.4 to the inch, kept in integers: 960 pixels give 960 * 254 / 960 =
        // 254.
        case PdmWidthMM: return size_.width() * 254 / (10 * kDpi);
        case PdmHeightMM: return size_.height() * 254 / (10 * kDpi);
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
    }
}

std::vector<std::string> OverprintedTexts(const std::vector<TextRecorder::Text>& texts) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starts past i, so a pair is reported once and no text against itself. Boxes that merely
        // touch share no pixel and do not count.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].box.intersects(texts[j].box))
                pairs.push_back(texts[i].text.toStdString() + " / " + texts[j].text.toStdString());
        }
    }
    return pairs;
}

std::vector<std::string> CrowdedOrCutLabels(const ui::GraphPainter& painter, QSize size) {
    return CrowdedOrCutLabels([&](QPainter& on) { painter.Paint(on); }, painter.Style().font, size);
}

std::vector<std::string> CrowdedOrCutLabels(const std::function<void(QPainter&)>& paint, const QFont& font,
                                            QSize size) {
    TextRecorder surface(size);
    {
        // The inner block ends the painter before the texts are read and before its surface goes.
        QPainter on(&surface);
        paint(on);
    }
    const int half = static_cast<int>(QFontMetricsF(font).horizontalAdvance(QChar(0x20)) / 2);
    std::vector<TextRecorder::Text> spaced = surface.Texts();
    // Half a space on either side makes close boxes meet: a space of 5 gives half = 2, so a gap of
    // 3 is reported and one of 4 is not. Heights stay, so stacked lines may touch.
    for (TextRecorder::Text& text : spaced) text.box.adjust(-half, 0, half, 0);
    std::vector<std::string> faults = OverprintedTexts(spaced);
    for (const TextRecorder::Text& text : surface.Texts()) {
        if (!QRect(QPoint(), size).contains(text.box)) faults.push_back(text.text.toStdString() + " cut");
    }
    return faults;
}

int ExpectRoomForTheXTitles(const ui::GraphPainter& painter, int height) {
    const double textHeight = QFontMetricsF(painter.Style().font).height();
    int titles = 0;
    for (int f = 0; f < painter.FrameCount(); ++f) {
        const ui::GraphFrame& frame = painter.Frame(f);
        if (frame.xTitle.isEmpty()) continue;
        ++titles;
        EXPECT_LE(frame.rect.bottom() + ui::kTitleGap + 2 * textHeight, height) << "frame " << f;
    }
    // Returned so that a caller can tell a graph without titles from one whose titles have room.
    return titles;
}

void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KOVRA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    // Lets pending layout and painting finish before the picture is taken.
    QApplication::processEvents();
    window.grab().save(folder + '/' + name + ".png");
}

}  // namespace kovra::test
