/*
 * Loads the channels of a graph from one or two data files, works out its axes, and supplies its
 * texts and animation position. `LoadGraphData` counts the channels, reads the columns into
 * `xData_` and `yData_`, then scales; `Rescale` repeats just the scaling on the columns already
 * held. Failures gather in `errors_`, and the Ready flag is set only when the steps before it have
 * succeeded. Steps in the record count from 1, indices into the columns from 0.
 */
#include "viewer/data/graph.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <new>

#include "shared/text/axis_scaling.h"
#include "shared/text/path_parts.h"
#include "viewer/data/text_data_file.h"

namespace kovra::viewer {

namespace {

using Channels = std::vector<std::uint32_t>;
using Columns = std::vector<std::vector<float>>;

Channels UsedChannels(const StoredChannelList<kMaxAxisChannels>& list, std::uint32_t count) {
    Channels channels = list.Channels();
    // Cuts the list to the channels in use: a chart with three X and two Y channels uses only the
    // first X. A count above the list's length changes nothing.
    channels.resize(std::min<std::size_t>(count, channels.size()));
    return channels;
}

/// A list of more than six channels shows its first three.
std::string ListText(const Channels& channels) {
    if (channels.size() > 6) return fmt::format("{},...", fmt::join(channels.begin(), channels.begin() + 3, ","));
    return fmt::format("{}", fmt::join(channels, ","));
}

std::string FileText(const StoredPath& path, const Channels& channels, bool withChannels) {
    return fmt::format("[{}{}]", FileNamePart(path.View()), withChannels ? ":" + ListText(channels) : "");
}

void TakeRange(AxisScale& scale, const Columns& columns, const GraphRecord& record, float factor) {
    // Without columns the scale keeps its old data range, so callers must not rely on it then.
    if (columns.empty()) return;
    float least = columns[0][record.firstStep - 1];
    float most = least;
    for (const std::vector<float>& column : columns) {
        // Steps are inclusive and count from 1: steps 3 to 5 are the indices 2 to 4.
        // `ScaleGraphData` corrects both steps against the record count before it calls this.
        const auto [low, high] =
            std::ranges::minmax(std::span(column).first(record.lastStep).subspan(record.firstStep - 1));
        least = std::min(least, low);
        most = std::max(most, high);
    }
    // A negative factor turns the range round: 2 to 5 times -1 must become -5 to -2.
    scale.dataMin = std::min(least * factor, most * factor);
    scale.dataMax = std::max(least * factor, most * factor);
}

/// Data beyond what an axis can reach, such as those of a diverged analysis, have no range that can be drawn.
bool HasRange(const AxisScale& scale) {
    return std::max(std::abs(scale.dataMax), std::abs(scale.dataMin)) <= kLargestAxisValue;
}

/// The automatic scale of an axis, which holds every value of the data. A channel that keeps one value, such as
/// the displacement of a support, lies in the middle of its axis.
void ScaleAxis(AxisScale& scale, Flags<AxisOption> options) {
    // Works on a copy, so that the record keeps the true data range while the axis is computed
    // from a widened one.
    AxisScale widened = scale;
    if (scale.dataMax == scale.dataMin) {
        // A constant 8 gets the range 4 to 12, a constant 0 the range -1 to 1.
        const float half = scale.dataMax != 0 ? std::abs(scale.dataMax) / 2 : 1;
        widened.dataMax += half;
        widened.dataMin -= half;
    }
    ComputeAxisScale(widened, options);
    // The scaling lets values pass a limit by a twentieth of their range, which would put a peak outside the frame.
    // The points of a time or step axis stop one step short of its data range.
    const double interval = widened.tickInterval;
    // The slack keeps a mere rounding difference from adding a whole interval.
    const double slack = 1e-4 * interval;
    const bool values = options.Has(AxisOption::Fine);
    if (values && interval > 0 && std::isfinite(interval) && widened.axisMax > widened.axisMin) {
        // Each end moves out by two intervals at most. With interval 10 and axis end 100, a value
        // of 100.4 in axis units moves the end to 110 and adds a tick. The limits are in axis
        // units, hence the conversion of the data.
        for (int i = 0; i < 2 && widened.ToAxisUnits(widened.dataMax) > widened.axisMax + slack; ++i) {
            widened.axisMax = static_cast<float>(widened.axisMax + interval);
            ++widened.tickCount;
        }
        for (int i = 0; i < 2 && widened.ToAxisUnits(widened.dataMin) < widened.axisMin - slack; ++i) {
            widened.axisMin = static_cast<float>(widened.axisMin - interval);
            ++widened.tickCount;
        }
    }
    // The widening for a constant channel must not remain in the record as its data range.
    widened.dataMax = scale.dataMax;
    widened.dataMin = scale.dataMin;
    scale = widened;
}

/// "Force (kN)" becomes "Force (1000kN)", and "Force" becomes "Force (1000)".
std::string AppendFactorLabel(std::string title, const AxisScale& scale) {
    // A factor of 0 stands for an unscaled axis.
    if (scale.scaleFactor == 0) return title;
    // The last bracket is the one that holds the unit: "Force (max) (kN)" becomes "Force (max)
    // (1000kN)". A title that ends in ')' without any '(' gets a bracket of its own.
    const std::size_t bracket = title.rfind('(');
    if (title.ends_with(')') && bracket != std::string::npos) return title.insert(bracket + 1, scale.scaleLabel.View());
    return fmt::format("{} ({})", title, scale.scaleLabel.View());
}

}  // namespace

void InitGraphRecord(GraphRecord& record, char letter, const ScreenRect& mainRect) {
    // Any flag besides the letter marks a record in use. Such a record keeps its files, channels,
    // factors and look; only what belongs to the last data is reset.
    const bool usedBefore = record.flags.Without(GraphFlag::LetterField).Any();
    record.SetLetter(letter);
    // `ReadFile` fills only empty labels, so old ones would stay on new data.
    record.xLabel = record.yLabel = {};
    record.firstStep = 1;
    // Last step 0 asks for all records; `ScaleGraphData` puts the real count in.
    record.lastStep = 0;
    // Interval 0 makes `LoadGraphData` compute the axes instead of keeping stored ones.
    record.xScale.tickInterval = record.yScale.tickInterval = 0;
    if (usedBefore) return;

    record.flags.Set(GraphFlag::DefaultLook);
    record.file1Channels = record.file2Channels = 1;
    record.xFactor = record.yFactor = 1;
    record.windowRect = {0, 0, mainRect.right / 2, mainRect.bottom / 2};
    for (AxisScale* scale : {&record.xScale, &record.yScale}) scale->marginLow = scale->marginHigh = 0.1F;
    record.yChannels.Assign(Channels{1});
    record.frameWidth = record.axisWidth = 2;
    record.fontSize = 24;
    record.firstCurveWidth = record.lastCurveWidth = record.midCurveWidth = 4;
    record.backColor = {255, 255, 255};
    record.firstCurveColor = {.blue = 255};
    record.lastCurveColor = {.red = 255};
    record.midCurveColor = {.green = 255};
}

void Graph::LoadGraphData() {
    // Everything from an earlier load goes first: `ReadFile` appends to the columns and takes the
    // smaller of the record counts, so leftovers would mix with the new data.
    errors_ = {};
    record.flags.Clear(GraphFlag::Ready);
    record.recordCount = 0;
    xData_.clear();
    yData_.clear();
    // Must come before the reading, which uses the counts to choose channels. An error here does
    // not stop the reading, so several faults can be reported together.
    CountChannels();
    try {
        ReadFiles();
    } catch (const std::bad_alloc&) {
        errors_.Set(LoadError::Buffer);
    }
    if (errors_.Any()) return;

    // With all records asked for, a first step left from an earlier range has no meaning.
    if (record.lastStep == 0) record.firstStep = 1;
    // An axis that already has a tick interval is kept as stored, while the data range is
    // refreshed in any case.
    if (!ScaleGraphData() || (record.yScale.tickInterval == 0 && !ComputeAxisScales())) return;
    record.flags.Set({GraphFlag::Ready, GraphFlag::InUse});
}

void Graph::Rescale() {
    // Errors other than scaling mean that there are no usable columns. A scaling error may vanish
    // with another factor or range of steps, so it does not stop a new try.
    if (errors_.Without(LoadError::Scaling).Any()) return;
    const bool scaled = ScaleGraphData() && ComputeAxisScales();
    record.flags.Set(GraphFlag::Ready, scaled);
    if (scaled) record.flags.Set(GraphFlag::InUse);
}

void Graph::CountChannels() {
    const auto x = static_cast<std::uint32_t>(record.xChannels.Channels().size());
    const auto y = static_cast<std::uint32_t>(record.yChannels.Channels().size());
    const bool chart = record.Kind() == GraphKind::XyChart;
    // A chart needs channels on both axes; the other kinds draw X and Y channels alike as curves,
    // so one of either is enough.
    if (chart ? x == 0 || y == 0 : x + y == 0) errors_.Set(LoadError::NoChannels);
    // In a chart, equal counts pair each Y with its own X. Otherwise the first X serves all: 3 and
    // 3 stay 3, but 3 X with 2 Y become 1.
    record.xChannelCount = chart && x > 1 && x != y ? 1 : x;
    record.yChannelCount = y;
}

/// The Y channels come from file 1 and the X channels from file 2; a single file serves both.
void Graph::ReadFiles() {
    const bool hasFile1 = !record.file1Path.Empty();
    const bool hasFile2 = !record.file2Path.Empty();
    if (!hasFile1 && !hasFile2) errors_.Set(LoadError::Unreadable);
    if (hasFile1) ReadFile(record.file1Path, record.file1Channels, !hasFile2, true, !hasFile2);
    // Beside file 1, the second file is opened only if X channels are wanted from it. Alone it
    // serves both axes.
    if (hasFile2 && (record.xChannelCount > 0 || !hasFile1)) {
        ReadFile(record.file2Path, record.file2Channels, true, !hasFile1, false);
    }
}

void Graph::ReadFile(const StoredPath& path, std::uint32_t channelCount, bool toX, bool toY, bool yLabelOnly) {
    if (channelCount == 0) return errors_.Set(LoadError::NoChannels);
    // Y channels come first and X channels after them; `yCount` marks the border by which the
    // columns are shared out at the end.
    Channels wanted = UsedChannels(record.yChannels, toY ? record.yChannelCount : 0);
    const std::size_t yCount = wanted.size();
    for (std::uint32_t channel : UsedChannels(record.xChannels, toX ? record.xChannelCount : 0))
        wanted.push_back(channel);
    ChannelData data = ReadDataChannels(path.View(), channelCount, wanted);

    // Labels are taken before the fault is looked at, so a file that fails can still fill an empty
    // one.
    for (const std::string& title : data.titles) {
        if (record.yLabel.Empty()) {
            record.yLabel.Assign(title);
        } else if (!yLabelOnly && record.xLabel.Empty()) {
            record.xLabel.Assign(title);
        }
    }
    if (data.fault == DataFault::NotFinite || data.fault == DataFault::BadLine) {
        // The window is narrow, and its caption holds the file's name already.
        badLineText_ = DescribeBadDataLine(FileNamePart(path.View()), {data.fault, data.faultLine});
        return errors_.Set(LoadError::BadLine);
    }
    if (data.fault != DataFault::None) {
        return errors_.Set(data.fault == DataFault::Superfluous ? LoadError::Superfluous : LoadError::Unreadable);
    }
    const auto count = static_cast<std::uint32_t>(data.recordCount);
    // The shorter file decides: 1000 and 800 records give 800, so that a step exists in both. 0
    // means that no file has been counted yet.
    record.recordCount = record.recordCount == 0 ? count : std::min(record.recordCount, count);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        (i < yCount ? yData_ : xData_).push_back(std::move(data.columns[i]));
}

bool Graph::ScaleGraphData() {
    // The last step is put right first, since the first is checked against it. With 500 records,
    // steps 600 to 800 become 1 to 500.
    if (record.lastStep < 2 || record.lastStep > record.recordCount) record.lastStep = record.recordCount;
    if (record.firstStep == 0 || record.firstStep >= record.lastStep) record.firstStep = 1;
    ShowWhole();
    if (record.firstStep >= animIndex_ || animIndex_ >= record.lastStep) Rewind();

    AxisScale& x = record.xScale;
    AxisScale& y = record.yScale;
    TakeRange(x, xData_, record, record.xFactor);
    TakeRange(y, yData_, record, record.yFactor);
    // Outside a chart the X channels are curves over the steps too, so their range joins that of
    // the Y axis, and the X axis is then given the steps themselves. The order matters, as the
    // second part overwrites the range of the X data.
    if (record.Kind() != GraphKind::XyChart) {
        if (!xData_.empty()) {
            y.dataMin = yData_.empty() ? x.dataMin : std::min(y.dataMin, x.dataMin);
            y.dataMax = yData_.empty() ? x.dataMax : std::max(y.dataMax, x.dataMax);
        }
        const float step = record.Kind() == GraphKind::TimeHistory ? record.timeStep : 1;
        // Steps 1 to 500 at 0.02 span 0.02 to 10. Minimum and maximum keep the range in order even
        // for a negative time step.
        x.dataMin = std::min(record.firstStep * step, record.lastStep * step);
        x.dataMax = std::max(record.firstStep * step, record.lastStep * step);
    }
    errors_.Set(LoadError::Scaling, !HasRange(x) || !HasRange(y));
    return !errors_.Has(LoadError::Scaling);
}

bool Graph::ComputeAxisScales() {
    // Reads the data ranges that `ScaleGraphData` leaves in the scales, so that must have
    // succeeded first.
    const AxisOption steps = record.Kind() == GraphKind::LoadStep ? AxisOption::Steps : AxisOption::Time;
    ScaleAxis(record.xScale, record.Kind() == GraphKind::XyChart ? AxisOption::Fine : steps);
    ScaleAxis(record.yScale, AxisOption::Fine);
    // An axis can come out without a range; and the time axis of a time step that is not positive has no meaning.
    const auto spans = [](const AxisScale& scale) { return scale.axisMax > scale.axisMin; };
    const bool timeRuns = record.Kind() != GraphKind::TimeHistory || record.timeStep > 0;
    errors_.Set(LoadError::Scaling, !spans(record.xScale) || !spans(record.yScale) || !timeRuns);
    return !errors_.Has(LoadError::Scaling);
}

std::vector<std::string> Graph::ErrorTexts() const {
    constexpr std::pair<LoadError, const char*> kTexts[] = {
        {LoadError::Unreadable, "File cannot open or data structure error!"},
        {LoadError::NoChannels, "Insufficient data information for drawing graph!"},
        {LoadError::Superfluous, "Superfluous data in data file!"},
        {LoadError::Buffer, "Failed in preparing data buffer!"},
        {LoadError::Scaling, "Failed in axis-scaling for invalid data!"},
    };
    std::vector<std::string> texts;
    // This text names the line and was made by `ReadFile`, so it cannot stand in the table.
    if (errors_.Has(LoadError::BadLine)) texts.push_back(badLineText_);
    // The texts follow the order of the table, not that in which the errors arose.
    for (const auto& [error, text] : kTexts) {
        if (errors_.Has(error)) texts.emplace_back(text);
    }
    texts.emplace_back("Data not available to show graph!");
    return texts;
}

std::string Graph::BuildGraphCaption() const {
    const Channels x = UsedChannels(record.xChannels, record.xChannelCount);
    Channels y = UsedChannels(record.yChannels, record.yChannelCount);
    const bool chart = record.Kind() == GraphKind::XyChart;
    std::string caption = fmt::format("({}) ", record.Letter());
    if (!record.file1Path.Empty() && !record.file2Path.Empty()) {
        // For files a and b: "(A) [a:1,2][b]", or as a chart "(A) X[b:1] Y[a:2,3]". Channel
        // numbers are left out where they would tell nothing apart.
        const std::string yText = FileText(record.file1Path, y, y.size() > 1);
        if (chart) return caption + "X" + FileText(record.file2Path, x, record.file2Channels > 1) + " Y" + yText;
        return caption + (y.empty() ? "" : yText) + (x.empty() ? "" : FileText(record.file2Path, x, x.size() > 1));
    }
    caption += FileNamePart((record.file1Path.Empty() ? record.file2Path : record.file1Path).View());
    if (chart) return fmt::format("{} X[{}] Y[{}]", caption, ListText(x), ListText(y));
    // Y before X, as the columns are read. One file gives "(A) a[1,2,5]", and a single channel
    // just "(A) a".
    y.insert(y.end(), x.begin(), x.end());
    return y.size() > 1 ? fmt::format("{}[{}]", caption, ListText(y)) : caption;
}

std::string Graph::XTitle() const {
    if (record.Kind() == GraphKind::XyChart) return AppendFactorLabel(record.xLabel.Text(), record.xScale);
    return record.Kind() == GraphKind::LoadStep ? "Load step" : "Time (sec)";
}

std::string Graph::YTitle() const {
    return AppendFactorLabel(record.yLabel.Text(), record.yScale);
}

CurvePoint Graph::PointOf(std::size_t curve, std::size_t index) const {
    CurvePoint point{};
    // Visits a range of one point, so a single point goes through the same code as a whole curve.
    // If none is visited, the result stays zero.
    VisitPoints(curve, index, index, [&point](double x, double y) { point = {x, y}; });
    return point;
}

std::vector<std::size_t> Graph::MarkedIndices() const {
    std::vector<std::size_t> indices;
    if (!record.Has(GraphFlag::MarkSteps)) return indices;
    for (std::uint32_t step : record.markSteps) {
        // Marks outside the shown steps are dropped. With steps 1 to 500, marks 0, 5 and 700 leave
        // only index 4; a 0 that got through would wrap round in the subtraction.
        if (record.firstStep <= step && step <= record.lastStep) indices.push_back(step - 1);
    }
    return indices;
}

void Graph::Rewind() {
    ShowWhole();
    // The first step may still be 0 before a load, and 0 - 1 would wrap round.
    animIndex_ = std::max(record.firstStep, 1U) - 1;
}

bool Graph::IsAtEnd(Direction direction) const {
    return direction == Direction::Forward ? animIndex_ + 1 >= record.lastStep : animIndex_ <= record.firstStep;
}

void Graph::StartAnimation(Direction direction) {
    showsAnimation_ = IsReady();
    // Resumes where the animation stands, unless it is at the end of its direction; then it starts
    // over from the other end.
    if (!IsReady() || !IsAtEnd(direction)) return;
    animIndex_ = (direction == Direction::Forward ? record.firstStep : record.lastStep) - 1;
}

bool Graph::StepAnimation(Direction direction) {
    if (!IsReady() || IsAtEnd(direction)) return false;
    // The enumerator's own number is the distance moved, so the values of `Direction` matter here.
    // At the end the index stays put and false tells the caller that nothing moved.
    animIndex_ += static_cast<int>(direction);
    return true;
}

}  // namespace kovra::viewer
