#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <functional>
#include <vector>

#include "main/hd/graphs/graph.h"
#include "ui/canvas.h"

namespace kovra::ui {
class Prompter;
}

namespace kovra::app {

/// The face of the HD windows' texts whose line, ascent and descent together, is `lineHeight` pixels high.
QFont HdFaceOfLineHeight(int lineHeight, QFont::Weight weight = QFont::Normal);
/// The font of the labels of an HD graph whose line is `lineHeight` pixels high.
QFont HdLabelFont(int lineHeight);
/// Where a text of a drawing is painted: at its anchor, moved in only as far as it must to lie wholly inside the
/// client area of the layout.
QRect HdLabelBox(const HdText& text, const QFontMetrics& metrics, const HdGraphLayout& layout);

/// A label's box moved down, below each box already taken that it would overlap, so that two labels of one graph
/// never print over each other.
QRect HdClearOf(QRect box, const std::vector<QRect>& taken);

/// Paints a drawing of an HD graph. A graph with pens of its own maps the drawing's pens to them.
using HdPenMap = std::function<QPen(HdPen, const HdGraphLayout&)>;
void PaintHdDrawing(QPainter& painter, const HdDrawing& drawing, const HdPenMap& penOf = {});

/// The graph panel of the HD data window: the graph of the record selected in the list. It keeps a copy of the
/// record, so that a change of the table cannot leave it pointing at nothing; the window sets the record again after
/// every change of the model.
class HdGraphPanel final : public ui::Canvas {
public:
    explicit HdGraphPanel(QWidget* parent = nullptr);

    /// Shows the record, or a blank panel. Set it before the text panel reads `GroupIndex`: an M-type record with
    /// fewer groups than the one shown goes back to its section image.
    void SetRecord(const HdRecord* record);
    /// The model's units, which the section image names.
    void SetUnits(UnitPair units);

    HdGraphKind Kind() const { return draft_.Kind(); }
    const HdGraphDraft& Draft() const { return draft_; }

    // The M-type view, which the window's buttons change.
    int GroupIndex() const { return draft_.GroupIndex(); }
    void SetGroupIndex(int group);
    int GroupCount() const { return draft_.GroupCount(); }
    bool StressStrainMode() const { return draft_.StressStrainMode(); }
    void SetStressStrainMode(bool on);
    bool ShowConcreteNumbers() const { return draft_.ShowConcreteNumbers(); }
    void SetShowConcreteNumbers(bool on);
    bool ShowSteelNumbers() const { return draft_.ShowSteelNumbers(); }
    void SetShowSteelNumbers(bool on);
    bool SectionScaleValid() const { return draft_.SectionScaleValid(); }

    /// The MS axis scale dialog on the section image's axes; only for an M-type record in its section view with a
    /// scale. Whether the graph changed; a change of the decimals alone repaints too.
    bool EditSectionAxes(ui::Prompter& prompter);

    QSize sizeHint() const override { return {632, 532}; }

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    HdGraphDraft draft_;
};

}  // namespace kovra::app
