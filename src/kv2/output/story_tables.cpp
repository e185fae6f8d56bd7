/*
 * Builds the story and floor tables of a step, of the extremes, and of the maxima and minima. Two
 * lists make up most tables: series, which tell at which slot of a direction block a quantity
 * begins, and directions, which fetch the value at a slot. Their combinations become columns that
 * hold functions, and WriteTable calls these for each row. Current responses and peaks are
 * addressed by the same slots, so one set of series serves all views; the view decides where
 * values are read and affects which quantities are shown.
 */
#include <algorithm>
#include <functional>

#include "kv2/output/report_tables.h"

namespace kovra::kv2 {
namespace {

enum class Rows { Stories, Floors };

/// A quantity that has a value for each story, or for each floor.
struct Series {
    QuantityNames names;
    std::size_t firstSlot;  ///< in a direction block
    // The value is then divided by the height of the story in the same row, so this may be set
    // only for series with a value per story.
    bool isLength = false;  ///< a drift that is shown as an angle
};
using SeriesList = std::vector<Series>;

/// One set of columns of a table: what follows each head, and the value at a slot of a direction block.
struct Direction {
    // Either "x" or "y", or the number of a specific direction; HeadOf tells the two sorts apart
    // by this text.
    std::string suffix;
    std::function<float(std::size_t slot)> value;
};
using Directions = std::vector<Direction>;

struct Column {
    std::string head;
    // Called when the cell is written, not when the column is made.
    std::function<float(std::size_t row)> value;
};
using Columns = std::vector<Column>;

/// The extreme tables spell two heads in their own way.
std::string HeadOf(const Series& series, const Direction& direction, TableView view) {
    const std::string_view head = series.names.head;
    // In a specific direction the head "OM" is shortened: it gives "OMx" for x, but "M30" for
    // direction 30. In the extreme tables "EMD" gives "EMDx" for x, but "DMy" for y.
    const bool isSpecific = direction.suffix != "x" && direction.suffix != "y";
    if (view == TableView::Extreme && head == "EMD" && direction.suffix == "y") return "DMy";
    return std::string(isSpecific && head == "OM" ? "M" : head) + direction.suffix;
}

class StoryTables {
public:
    // The layout is picked from `current_`, so that member must stay declared before `layout_`:
    // members are initialised in the order of their declaration. If x is not active, y supplies
    // the layout. The run and the text are held by reference and must outlive this object.
    StoryTables(const RunContext& run, TableView view, TableText& text)
        : model_(run.model),
          header_(run.Header()),
          current_(run.memory.stories),
          layout_(current_.x.IsActive() ? current_.x : current_.y),
          peaks_(run.memory.peaks),
          view_(view),
          text_(text) {}

    void WriteStoriesAndFloors() {
        // All quantities of x come first, then all of y, and the torsion columns last.
        Columns stories = ByDirection(StoryTableSeries(), GlobalDirections());
        AddTorsion(stories, Rows::Stories);
        WriteTable(kStoryTitle, Rows::Stories, stories);

        Columns floors = ByDirection(FloorSeries(), GlobalDirections());
        AddTorsion(floors, Rows::Floors);
        // The title depends on the same test as the acceleration and velocity columns in
        // FloorSeries, so title and columns agree.
        const std::string title = ShowsFloorMotion() ? fmt::format("{} and DAV{}", kFloorTitle, StillFloorsNote("A = "))
                                                     : fmt::format("{} and displacement", kFloorTitle);
        WriteTable(title, Rows::Floors, floors);
    }

    void WriteComponents() {
        // Grouped by series, so that the x and y values of one component stand side by side.
        WriteTable(kStoryComponentsTitle, Rows::Stories, BySeries(ComponentSeries(), GlobalDirections()));
    }

    void WriteSpecificDirections() {
        // One direction alone is not enough: if either number is 0, none of these tables is
        // written.
        if (!HasBothSpecificDirections()) return;
        // These directions read the peaks whatever the view is, so they suit only tables written
        // when the peaks are complete.
        const Directions directions{PeakDirection(std::to_string(header_.specificDir[0]), &StoryPeak::alongMax),
                                    PeakDirection(std::to_string(header_.specificDir[1]), &StoryPeak::acrossMax)};
        WriteTable(kSpecificStoryTitle, Rows::Stories, ByDirection(StoryTableSeries(), directions));
        WriteTable(kSpecificFloorTitle, Rows::Floors, ByDirection(FloorSeries(), directions));
        // Without this flag the components are already columns of the specific story table,
        // through StoryTableSeries.
        if (header_.Has(OutputFlag::Sfc)) {
            WriteTable(kSpecificComponentsTitle, Rows::Stories, BySeries(ComponentSeries(), directions));
        }
    }

    void WriteMaxMin() {
        // Takes StorySeries rather than StoryTableSeries, because the components get their own
        // tables at the end and would otherwise appear twice when there is no Sfc output.
        WriteMaxMin(StorySeries(), Rows::Stories);
        WriteTorsionMaxMin(kStoryTorsionTitle, Rows::Stories);
        WriteMaxMin(FloorSeries(), Rows::Floors);
        WriteTorsionMaxMin(kFloorTorsionTitle, Rows::Floors);
        WriteMaxMin(ComponentSeries(), Rows::Stories);
    }

private:
    bool ShowsFloorMotion() const {
        // A step table leaves out accelerations and velocities at step 0; the tables of the
        // extremes and of maxima and minima have them in any dynamic run.
        return header_.IsDynamic() && (view_ != TableView::Step || header_.currentStep != 0);
    }
    /// The floors whose acceleration is 0 for want of a DOF, and why; empty when there are none.
    std::string StillFloorsNote(std::string_view quantity) const {
        const std::string names = FloorsWithoutHorizontalDof(model_.floors);
        return names.empty() ? std::string() : fmt::format(" ({}0 at {}: {})", quantity, names, kNoFloorDofReason);
    }
    bool HasBothSpecificDirections() const { return header_.specificDir[0] != 0 && header_.specificDir[1] != 0; }

    // The quantities.

    Series SeriesOf(const QuantityNames& names, std::span<const float> values, bool isLength = false) const {
        // Turns a view into its position within the block, so `values` must be a part of
        // `layout_.block`. If the story drifts begin 10 floats into the block, the first slot is
        // 10 and row 3 is read from slot 13. An empty view may point anywhere, hence the 0 in
        // place of a pointer difference.
        return {names, values.empty() ? 0 : static_cast<std::size_t>(values.data() - layout_.block.data()), isLength};
    }

    SeriesList StorySeries() const {
        using enum StoryQuantity;
        const auto& names = kStoryQuantityNames;
        SeriesList list{SeriesOf(names[Shear], layout_.storyShear), SeriesOf(names[Drift], layout_.storyDrift)};
        // With a fixed load, shear and drift are the only story quantities; the flags below are
        // not even looked at.
        if (header_.IsFixedLoad()) return list;
        list.push_back(SeriesOf(names[ShearAngle], layout_.storyShearAngle));
        list.push_back(SeriesOf(names[Rotation], layout_.storyRotation));
        list.push_back(SeriesOf(names[OverturningMoment], layout_.overturningMoment));
        if (header_.Has(OutputFlag::Emd)) list.push_back(SeriesOf(names[MemberDrift], layout_.memberDrift, true));
        if (header_.Has(OutputFlag::Ncd)) list.push_back(SeriesOf(names[CentreDrift], layout_.centreDrift, true));
        return list;
    }

    /// Without a table of components, the story table takes the one component that there may be: P-delta.
    SeriesList StoryTableSeries() const {
        SeriesList list = StorySeries();
        if (!header_.Has(OutputFlag::Sfc)) std::ranges::copy(ComponentSeries(), std::back_inserter(list));
        return list;
    }

    SeriesList FloorSeries() const {
        using enum FloorQuantity;
        const auto& names = kFloorQuantityNames;
        SeriesList list{SeriesOf(names[Force], layout_.floorForce), SeriesOf(names[Moment], layout_.floorMoment),
                        SeriesOf(names[Displacement], layout_.floorDisplacement)};
        if (!ShowsFloorMotion()) return list;
        list.push_back(SeriesOf(names[Acceleration], layout_.floorAcceleration));
        list.push_back(SeriesOf(names[Velocity], layout_.floorVelocity));
        return list;
    }

    SeriesList ComponentSeries() const {
        SeriesList list;
        for (StoryComponent component : kStoryComponents) {
            // A component that the run does not have is left out here, so it gets neither a column
            // nor a table.
            if (!HasStoryComponent(header_, component)) continue;
            list.push_back(SeriesOf(kStoryComponentNames[component], layout_.components[component]));
        }
        return list;
    }

    // The directions.

    Direction PeakDirection(std::string suffix, float StoryPeak::*field) const {
        // The peaks are indexed by the same slot as a direction block. A change to the order of
        // quantities in one must be made in the other.
        return {std::move(suffix), [peaks = peaks_.stories, field](std::size_t slot) { return peaks[slot].*field; }};
    }

    Directions GlobalDirections() const {
        Directions directions;
        const auto add = [&](const char* suffix, std::span<float> block, float StoryPeak::*peak) {
            // Reads the live block through a view, so the values are those at the time of writing.
            const Direction current{suffix, [block](std::size_t slot) { return block[slot]; }};
            directions.push_back(view_ == TableView::Step ? current : PeakDirection(suffix, peak));
        };
        // A direction in which the model does not deform gets no columns, so its block is not
        // read.
        if (header_.DeformsInX()) add("x", current_.x.block, &StoryPeak::xMax);
        if (header_.DeformsInY()) add("y", current_.y.block, &StoryPeak::yMax);
        return directions;
    }

    // The columns.

    Column ColumnOf(std::string head, const Series& series, std::function<float(std::size_t slot)> atSlot) const {
        // The function keeps its own copies of the series and of `atSlot` but holds a pointer to
        // this object, so columns must not outlive the StoryTables that made them.
        return {std::move(head), [this, series, atSlot](std::size_t row) {
                    const float value = atSlot(series.firstSlot + row);
                    // Drift over height gives the angle: 1.5 in a story 300 high is shown as
                    // 0.005. Here the row, not the slot, picks the story.
                    return series.isLength ? Quotient(value, model_.stories[row].height) : value;
                }};
    }
    Column ColumnOf(const Series& series, const Direction& direction) const {
        return ColumnOf(HeadOf(series, direction, view_), series, direction.value);
    }

    // With series Q and D and directions x and y, the order is Qx, Dx, Qy, Dy.
    Columns ByDirection(const SeriesList& list, const Directions& directions) const {
        Columns columns;
        for (const Direction& direction : directions) {
            for (const Series& series : list) columns.push_back(ColumnOf(series, direction));
        }
        return columns;
    }

    // The loops are nested the other way round than in ByDirection: Q and D in x and y give Qx,
    // Qy, Dx, Dy.
    Columns BySeries(const SeriesList& list, const Directions& directions) const {
        Columns columns;
        for (const Series& series : list) {
            for (const Direction& direction : directions) columns.push_back(ColumnOf(series, direction));
        }
        return columns;
    }

    /// From `block`, which is laid out like the current torsion block, the part that `values` is of that.
    Column TorsionColumn(std::string head, std::span<const float> values, std::span<const float> block) const {
        // `values` serves only to find the position, and must be a view into the current torsion
        // block; the numbers come from `block`. If the view begins 12 floats in, row 2 reads
        // `block[14]`, in the peaks as well as in the current state.
        const std::ptrdiff_t first = values.data() - current_.torsion.block.data();
        return {std::move(head), [block, first](std::size_t row) { return block[first + row]; }};
    }
    std::span<const float> Moments(Rows rows) const {
        return rows == Rows::Stories ? current_.torsion.storyMz : current_.torsion.floorMz;
    }
    std::span<const float> Rotations(Rows rows) const {
        return rows == Rows::Stories ? current_.torsion.storyRz : current_.torsion.floorRz;
    }

    void AddTorsion(Columns& columns, Rows rows) const {
        // Outside the step tables, torsion shows the maxima; the minima appear only in
        // WriteTorsionMaxMin.
        const std::span<const float> block = view_ == TableView::Step ? current_.torsion.block : peaks_.max.torsion;
        columns.push_back(TorsionColumn("Mz", Moments(rows), block));
        columns.push_back(TorsionColumn("Rz", Rotations(rows), block));
    }

    Columns MaxMinColumns(const Series& series) const {
        Columns columns;
        const auto add = [&](std::string head, auto ofPeak) {
            columns.push_back(ColumnOf(std::move(head), series, [peaks = peaks_.stories, ofPeak](std::size_t slot) {
                // Through `std::invoke`, one helper takes both pointers to fields and the lambdas
                // for the absolute values below.
                return std::invoke(ofPeak, peaks[slot]);
            }));
        };
        add("Xmax", &StoryPeak::xMax);
        // Next to each maximum or minimum of one direction stands the other direction's value that
        // was kept with it, so the pair belongs together and is not two separate peaks.
        add("Yxmax", &StoryPeak::yAtXMax);
        add("Xmin", &StoryPeak::xMin);
        add("Yxmin", &StoryPeak::yAtXMin);
        add("Xymax", &StoryPeak::xAtYMax);
        add("Ymax", &StoryPeak::yMax);
        add("Xymin", &StoryPeak::xAtYMin);
        add("Ymin", &StoryPeak::yMin);
        // The larger magnitude of the two ends: a maximum of 3 and a minimum of -5 give 5.
        add("|X|max", [](const StoryPeak& peak) { return std::max(peak.xMax, -peak.xMin); });
        add("|Y|max", [](const StoryPeak& peak) { return std::max(peak.yMax, -peak.yMin); });
        // Ten columns without the specific directions, fourteen with both.
        if (!HasBothSpecificDirections()) return columns;
        const auto [along, across] = header_.specificDir;
        // For direction 30 the head reads "(T30)max".
        add(fmt::format("(T{})max", along), &StoryPeak::alongMax);
        add(fmt::format("(T{})min", along), &StoryPeak::alongMin);
        add(fmt::format("(T{})max", across), &StoryPeak::acrossMax);
        add(fmt::format("(T{})min", across), &StoryPeak::acrossMin);
        return columns;
    }

    // The tables.

    void WriteMaxMin(const SeriesList& list, Rows rows) {
        for (const Series& series : list) {
            // A series does not hold its quantity, so acceleration is recognised by its head. The
            // test for floor rows below keeps a story quantity with the same head from getting the
            // note.
            const bool isAcceleration = series.names.head == kFloorQuantityNames[FloorQuantity::Acceleration].head;
            const std::string note = rows == Rows::Floors && isAcceleration ? StillFloorsNote("") : std::string();
            WriteTable(fmt::format("{}{}", series.names.maxMinTitle, note), rows, MaxMinColumns(series));
        }
    }

    void WriteTorsionMaxMin(std::string_view title, Rows rows) {
        WriteTable(title, rows,
                   {TorsionColumn("Mzmax", Moments(rows), peaks_.max.torsion),
                    TorsionColumn("Mzmin", Moments(rows), peaks_.min.torsion),
                    TorsionColumn("Rzmax", Rotations(rows), peaks_.max.torsion),
                    TorsionColumn("Rzmin", Rotations(rows), peaks_.min.torsion)});
    }

    std::string RowName(Rows rows, std::size_t row) const {
        // `at` checks the index, so a story that refers to a floor outside the list throws instead
        // of reading beyond it.
        const auto floor = [&](std::size_t index) { return model_.floors.at(index).name.View(); };
        if (rows == Rows::Floors) return fmt::format("\n{}", floor(row));
        // A story is named after the floors it joins, lower one first, such as 1F-2F.
        return fmt::format("\n{}-{}", floor(model_.stories[row].lowerFloor), floor(model_.stories[row].upperFloor));
    }

    void WriteTable(std::string_view title, Rows rows, const Columns& columns) {
        text_.BeginTable(title);
        text_.Add(rows == Rows::Stories ? "\nStory" : "\nFloor");
        for (const Column& column : columns) text_.Add(',', column.head);
        // The header gives the number of rows. Each column function must be valid for all of them,
        // as it has no check of its own.
        const std::size_t count = rows == Rows::Stories ? header_.storyCount : header_.floorCount;
        for (std::size_t row = 0; row < count; ++row) {
            text_.BeginRow(RowName(rows, row));
            // This is where the values are read and, for angles, divided; a long table is
            // therefore not held as numbers first.
            for (const Column& column : columns) text_.Cell(column.value(row));
        }
    }

    const Model& model_;
    const ModelHeader& header_;
    const StoryResponses& current_;
    const DirectionResponses& layout_;  ///< an active direction: its views tell where the quantities lie
    const RunPeaks& peaks_;
    TableView view_;
    TableText& text_;
};

}  // namespace

void WriteStepStoryTables(const RunContext& run, TableText& text) {
    StoryTables(run, TableView::Step, text).WriteStoriesAndFloors();
}

void WriteStepComponentTable(const RunContext& run, TableText& text) {
    StoryTables(run, TableView::Step, text).WriteComponents();
}

void WriteExtremeStoryTables(const RunContext& run, TableText& text) {
    StoryTables tables(run, TableView::Extreme, text);
    // The same object writes all tables of the extremes, so their numbers follow in this order:
    // stories, floors, components, specific directions.
    tables.WriteStoriesAndFloors();
    if (run.Header().Has(OutputFlag::Sfc)) tables.WriteComponents();
    tables.WriteSpecificDirections();
}

void WriteMaxMinStoryTables(const RunContext& run, TableText& text) {
    StoryTables(run, TableView::MaxMin, text).WriteMaxMin();
}

}  // namespace kovra::kv2
