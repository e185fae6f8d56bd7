#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/graph_painter.h"

// Driving real windows without a display. Widgets are found by their object names.
namespace kovra::test {

/// The fixture of every test that makes a widget.
class GuiTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
};

template <typename Widget = QWidget>
Widget& Find(const QObject& window, const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    if (!widget) throw std::runtime_error("the window has no '" + name.toStdString() + "'");
    return *widget;
}

/// A standard button of the window's button box; as `Find`, a window without it throws, which fails the test alone.
QPushButton& StandardButton(const QWidget& window, QDialogButtonBox::StandardButton which);

void Enter(const QWidget& window, const QString& field, const QString& text);
std::string TextOf(const QWidget& window, const QString& field);
/// A button, check box or radio button.
void Click(const QWidget& window, const QString& button);
/// The action with this text, without its '&'. It must be enabled.
void Trigger(const QWidget& window, const QString& action);

/// A surface of the size given that keeps each text painted on it, with the box of its font's line in the surface's
/// pixels (its left at the text's start, its top an ascent above the baseline), and draws nothing else. The boxes come
/// from the font that painted each text, whatever font the machine gives: a test of where labels stand holds for any.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRect box;
    };

    explicit TextRecorder(QSize size);
    ~TextRecorder() override;
    QPaintEngine* paintEngine() const override;
    const std::vector<Text>& Texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    QSize size_;
};

/// The pairs of texts whose boxes overlap, as "a / b".
std::vector<std::string> OverprintedTexts(const std::vector<TextRecorder::Text>& texts);

/// What is wrong with where a graph's texts stand in a picture of `size`: "a / b" for two on one line that come closer
/// than a space of the graph's font (or overlap), and "a cut" for one whose box is not wholly inside the picture.
std::vector<std::string> CrowdedOrCutLabels(const ui::GraphPainter& painter, QSize size);
/// The same for the texts that `paint` draws, spaced by a space of `font`.
std::vector<std::string> CrowdedOrCutLabels(const std::function<void(QPainter&)>& paint, const QFont& font, QSize size);
/// The frames of a graph `height` high that have an x title, after checking that each has room for it under its
/// numbers: a line for them, the title's gap and a line for the title, above the picture's bottom edge.
int ExpectRoomForTheXTitles(const ui::GraphPainter& painter, int height);

/// Runs `open`, and `use` on each modal dialog that it shows, in turn. A dialog that its `use` leaves open is
/// cancelled; a dialog too many or too few fails the test.
void WithDialogs(const std::function<void()>& open, const std::vector<std::function<void(QDialog&)>>& uses);

/// The height that a dialog may ask for: with its frame and title it fits a screen 768 pixels high, a task bar below
/// it, so that its buttons can be reached.
inline constexpr int kMostDialogHeight = 700;
/// Checks that the dialog, as shown and at the size it asks for, fits `kMostDialogHeight`, and that each of its
/// buttons outside a scrolling pane is wholly in sight. Every dialog that a test shows is checked as it is shown, and
/// `WithDialogs` checks each of its dialogs again as it runs.
void ExpectFitsTheScreen(const QDialog& dialog);

/// Counts the paints of a widget: those that updates already asked for are done first.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget);
    /// The paints since the last call.
    int Take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

/// Saves a picture of the window when the variable KOVRA_SCREENSHOTS names a folder.
void Screenshot(QWidget& window, const QString& name);

/// The pixels of the picture that are not white inside the box where the text stands.
int InkUnder(const QImage& image, const ui::GraphText& text);

}  // namespace kovra::test
