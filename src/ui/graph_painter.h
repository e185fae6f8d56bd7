#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "formats/axis_scale.h"
#include "ui/fonts.h"
#include "ui/pixel_map.h"

// The result graphs: one or more frames, each with its own pair of scaled axes, the curves drawn in them, filled
// bands, markers, a legend and a label. Painting is a function of these alone. Coordinates of the data are in data
// units: the axes divide them by their power-of-ten factor.

namespace kovra::ui {

/// The top of an x title lies one text height and this far below its frame, under the tick numbers.
inline constexpr double kTitleGap = 10;

struct GraphAxis {
    AxisScale scale;
    bool numbers = true;  ///< tick numbers along this axis of the frame
    /// Places behind the point of tick numbers, when the axis's decimals flag is set.
    int decimals = 4;
};

struct GraphFrame {
    QRectF rect;
    GraphAxis x, y;
    QString xTitle;  ///< under the frame; empty: none
    /// The x title is centred here instead of under the frame, e.g. across two frames side by side.
    std::optional<double> xTitleCentre;
    QString yTitle;  ///< turned, left of the numbers; empty: none
    /// The y title is centred here instead of beside the frame, e.g. along frames one below the other.
    std::optional<double> yTitleCentre;
    QString corner;  ///< a name written inside the frame's top-left corner
    bool zeroLines = true;

    /// The pixel of a point in data units.
    QPointF Map(double xValue, double yValue) const;
    /// The same map in whole pixels, truncated toward zero, for the painters that draw in them.
    PixelMap WholePixels() const;
};

/// A curve through its points; a point that is not finite breaks it.
struct GraphSeries {
    int frame = 0;
    std::vector<QPointF> points;
    QColor colour = Qt::blue;
    double width = 1;
    /// A point the curve is drawn from before its first, such as the origin. Of a line from left of the frame, only
    /// the part within it is drawn.
    std::optional<QPointF> start;
    /// An animation's progress: the whole curve is drawn thin and black, and the part before this point in colour.
    std::optional<std::size_t> cursor;
    QString legend;  ///< its entry in the legend box
};

/// The area between two curves of the same abscissae, or down to the x axis without `lower`.
struct GraphBand {
    int frame = 0;
    std::vector<QPointF> upper;
    std::vector<QPointF> lower;
    QColor fill;
};

struct GraphMarker {
    int frame = 0;
    QPointF at;
    QColor colour = Qt::red;
    double radius = 4;
};

struct GraphText {
    QString text;
    QPointF topLeft;
    QColor colour = Qt::black;
    QFont font = PaintedFont();
    bool opaque = false;  ///< on a white rectangle of the text's size
};

/// The box of the series' legends: one row each, a line of the series' colour and its text.
struct GraphLegend {
    QPointF topLeft;
    std::optional<QSizeF> size;        ///< empty: as large as its texts ask; else at least as wide as they ask
    double firstRow = 8;               ///< from the box's top to the first row's
    std::optional<double> rowHeight;   ///< empty: the height of the texts
    std::optional<double> lineLength;  ///< empty: three heights of the texts
    std::optional<QFont> font;         ///< empty: the style's
};

struct GraphStyle {
    QFont font = PaintedFont();  ///< of numbers, titles and corner names
    QColor text = Qt::black;
    QColor axisColour = Qt::black;
    double axisWidth = 1;
    QColor fill = Qt::white;  ///< of the plot areas
    bool grid = false;        ///< dotted lines across the frames in place of tick marks
    double tickLength = 8;
    bool numbers = true;
    bool titles = true;
    /// The height of a strip at the top that the titles keep clear of, for a label in the corner.
    double clearTop = 0;
};

class GraphPainter {
public:
    explicit GraphPainter(GraphStyle style) : style_(std::move(style)) {}

    /// Returns the frame's number, for the curves that go into it.
    int AddFrame(GraphFrame frame);
    void AddSeries(GraphSeries series) { series_.push_back(std::move(series)); }
    void AddBand(GraphBand band) { bands_.push_back(std::move(band)); }
    void AddMarker(GraphMarker marker) { markers_.push_back(marker); }
    void AddText(GraphText text) { texts_.push_back(std::move(text)); }
    /// A box of the series' legends, with a line of each colour.
    void SetLegend(GraphLegend legend) { legend_ = std::move(legend); }

    const GraphFrame& Frame(int frame) const { return frames_[frame]; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    const GraphStyle& Style() const { return style_; }
    const std::vector<GraphText>& Texts() const { return texts_; }
    /// The legend box's rectangle, for dragging it.
    std::optional<QRectF> LegendRect() const;

    void Paint(QPainter& painter) const;
    /// On white, as a test looks at it.
    QImage Render(QSize size) const;

    /// A text in place of the graph, such as while data are prepared or after they could not be read.
    static void PaintMessage(QPainter& painter, const QRect& area, const QString& text);

private:
    void PaintFrame(QPainter& painter, const GraphFrame& frame) const;
    void PaintTicks(QPainter& painter, const GraphFrame& frame) const;
    void PaintNumbers(QPainter& painter, std::size_t frame) const;
    void PaintTitles(QPainter& painter, const GraphFrame& frame, const std::optional<QRectF>& xTitle,
                     const std::optional<QRectF>& yTitle) const;
    void PaintSeries(QPainter& painter, const GraphSeries& series) const;
    void PaintLegend(QPainter& painter) const;

    GraphStyle style_;
    std::vector<GraphFrame> frames_;
    std::vector<GraphSeries> series_;
    std::vector<GraphBand> bands_;
    std::vector<GraphMarker> markers_;
    std::vector<GraphText> texts_;
    std::optional<GraphLegend> legend_;
};

/// A tick number as the graphs write it: with `decimals` places when the axis needs them, else whole.
QString TickNumber(const GraphAxis& axis, double value);

}  // namespace kovra::ui
