#pragma once

#include <string>
#include <vector>

#include "formats/graph_record.h"

namespace kovra::viewer {

enum class LoadError : std::uint8_t {
    Unreadable = 1 << 0,  ///< a file is missing or holds fewer than two records
    NoChannels = 1 << 1,  ///< a channel list that is needed is empty, or a file has 0 channels
    Superfluous = 1 << 2,
    Buffer = 1 << 3,
    Scaling = 1 << 4,  ///< an axis has an empty range, or one beyond the numbers
    BadLine = 1 << 5,  ///< a line of the data is not what the format says, or holds a number that is not finite
};

enum class Direction { Backward = -1, Forward = 1 };

/// A point of a curve in data units, factors applied.
struct CurvePoint {
    double x;
    double y;
};

/// Gives a record its letter and a fresh start. One that was used before keeps its files, colours and sizes.
void InitGraphRecord(GraphRecord& record, char letter, const ScreenRect& mainRect);

/// One graph: its record, the channels read from its files, and how far its animation has come.
class Graph {
public:
    GraphRecord record;

    /// Reads the files and scales the axes, unless they have been scaled before. Success makes the record ready and
    /// in use.
    void LoadGraphData();
    /// Takes the ranges of the steps shown, and chooses both axes anew.
    void Rescale();

    bool IsReady() const { return record.Has(GraphFlag::Ready); }
    /// The lines that a graph that is not ready shows in its place.
    std::vector<std::string> ErrorTexts() const;
    std::string BuildGraphCaption() const;
    /// The titles of the axes of the X quantity and of the Y quantity.
    std::string XTitle() const;
    std::string YTitle() const;

    /// `index` counts records from 0.
    CurvePoint PointOf(std::size_t curve, std::size_t index) const;
    /// Calls `visit` with the X and Y of each point of a curve from record `first` to `last`, as `PointOf` gives
    /// them. A million points take a few milliseconds this way.
    template <typename Visit>
    void VisitPoints(std::size_t curve, std::size_t first, std::size_t last, Visit&& visit) const;
    /// The indices of the records to circle.
    std::vector<std::size_t> MarkedIndices() const;

    /// The record up to which an animation shows the curves in colour.
    std::size_t AnimationIndex() const { return animIndex_; }
    /// From the start of an animation on, also while it is stopped, until the graph is rewound or shown whole.
    bool ShowsAnimation() const { return showsAnimation_; }
    void ShowWhole() { showsAnimation_ = false; }
    void Rewind();
    /// Goes back to the start, for that direction, when the animation stands at its end.
    void StartAnimation(Direction direction);
    /// False, and no step, at the end.
    bool StepAnimation(Direction direction);

private:
    void CountChannels();
    void ReadFiles();
    void ReadFile(const StoredPath& path, std::uint32_t channelCount, bool toX, bool toY, bool yLabelOnly);
    bool ScaleGraphData();
    /// False when an axis has come out without a range.
    bool ComputeAxisScales();
    bool IsAtEnd(Direction direction) const;

    std::vector<std::vector<float>> xData_;
    std::vector<std::vector<float>> yData_;
    Flags<LoadError> errors_;
    std::string badLineText_;  ///< the file and the line of a `BadLine` error
    std::size_t animIndex_ = 0;
    bool showsAnimation_ = false;
};

template <typename Visit>
void Graph::VisitPoints(std::size_t curve, std::size_t first, std::size_t last, Visit&& visit) const {
    const bool isY = curve < yData_.size();
    const std::vector<float>& values = isY ? yData_[curve] : xData_[curve - yData_.size()];
    const double factor = isY ? record.yFactor : record.xFactor;
    if (record.Kind() == GraphKind::XyChart) {
        const std::vector<float>& along = xData_[xData_.size() > 1 ? curve : 0];
        const double alongFactor = record.xFactor;
        for (std::size_t i = first; i <= last; ++i) visit(along[i] * alongFactor, values[i] * factor);
    } else {
        const double step = record.Kind() == GraphKind::TimeHistory ? record.timeStep : 1;
        for (std::size_t i = first; i <= last; ++i) visit(static_cast<double>(i) * step, values[i] * factor);
    }
}

}  // namespace kovra::viewer
