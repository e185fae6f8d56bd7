/*
 * Builds the three settings dialogs of the 3D view, one for each of its modes. The base class
 * copies the caller's settings into draft_, and each derived constructor lays out fields that are
 * bound by reference to that draft. The conditions that enable a field read the draft too, so an
 * entry can open or close its neighbours while the dialog is up. Commit tidies the draft, compares
 * it with the stored settings and then writes it back.
 */
#include "main/windows/view3d/view3d_dialogs.h"

#include <fmt/format.h>

#include <tuple>

#include "main/view3d/view_scene.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using IndexRange = View3DSettings::IndexRange;

// Milliseconds, shared by the animation and the mode shape dialogs; at 30 ms there are at most
// about 33 pictures a second.
constexpr std::uint32_t kLeastTimeInterval = 30;
constexpr std::uint32_t kMostTimeInterval = 1000;
constexpr std::uint32_t kMostStepsPerCycle = 1000;
// In percent: the upper end, 1e8, is a factor of one million.
constexpr ui::NumberRange kPercentRange{0, 1e8, true};
constexpr std::string_view kItemsTitle = "Select the items to display";
constexpr std::string_view kAnglesTitle = "View angle (deg)";

// Shows a stored factor as a whole percentage: 0.256 appears as 26, and an entry of 26 is stored
// as 0.26. The binding keeps a reference, so the factor must outlive the form.
ui::Binding<double> Percent(float& factor) {
    return {[&factor] { return std::round(100.0 * factor); },
            [&factor](double percent) { factor = static_cast<float>(percent / 100); }};
}

/// Blank for 0; an entry that is no number reads as 0.
ui::Binding<std::string> Coordinate(float& value) {
    // As 0 and blank are the same here, a limit at exactly 0 shows as blank when the dialog opens
    // again.
    return {[&value] { return value == 0 ? std::string() : FormatNumber(value); },
            [&value](const std::string& text) { value = ReadNumber<float>(Trim(text)).value_or(0); }};
}

/// To a list of the records' names and then "No select".
ui::Binding<int> ListIndex(std::int32_t& index, IndexSpan all) {
    // With a span from 3 up to but not including 7, index 5 is item 2, and item 4, the entry after
    // the names, stores -1. An index outside the span, such as one already -1, shows as "No
    // select".
    return {[&index, all] { return all.Contains(index) ? index - all.begin : all.Count(); },
            [&index, all](int item) { index = item < all.Count() ? all.begin + item : -1; }};
}

void AddIndexRange(ui::Form& group, std::string_view label, std::string_view joint, IndexRange& range, IndexSpan all,
                   const auto& records) {
    std::vector<std::string> names;
    // The span's indices go straight into the records, so the span must lie within them. The names
    // are in span order, which is what ListIndex counts on.
    for (int index = all.begin; index < all.end; ++index) names.push_back(records[index].name.Text());
    names.emplace_back("No select");
    // The span is captured by value, because the condition is still evaluated after this function
    // has returned.
    const auto hasChoice = [all] { return all.IsSeveral(); };
    group.Row(label).Choice(ListIndex(range.first, all), names).EnabledWhen(hasChoice);
    group.Label(joint).Choice(ListIndex(range.last, all), names).EnabledWhen(hasChoice);
    // The second choice is labelled with the joint alone, which several rows share; this gives it
    // a name of its own, such as "Floor level to".
    group.Named(fmt::format("{} {}", label, joint));
}

void PutInOrder(IndexRange& range) {
    // A lone choice ends up in first: -1 and 4 become 4 and -1, while 6 and 2 become 2 and 6. A
    // range whose last is -1 stays as it is.
    if (range.last >= 0 && (range.first < 0 || range.last < range.first)) std::swap(range.first, range.last);
}

/// All that a dialog edits, but for the speeds and the angle increment.
auto PictureOf(const View3DSettings& s) {
    // The tuple holds references and copies nothing, so the settings passed in must outlive the
    // comparison.
    return std::tie(s.flags, s.angles, s.floors, s.xFrames, s.yFrames, s.coordinateRanges, s.step, s.deformationScale,
                    s.modeOrder, s.modeScale, s.stepsPerCycle);
}

}  // namespace

// The model and the stored settings are held by reference and must outlive the dialog. As draft_
// is a copy, leaving without OK changes nothing outside.
View3DDialog::View3DDialog(std::string_view caption, View3DSettings& settings, const Model& model, QWidget* parent)
    : FormDialog(caption, parent), draft_(settings), model_(model), settings_(settings) {}

void View3DDialog::AddItemBoxes(ui::Form group) {
    using enum View3DFlag;
    struct Item {
        std::string_view text;
        View3DFlag flag;
        std::int32_t count;
    };
    constexpr int kBoxesInRow = 4;
    const ModelHeader& header = model_.header;
    const MemberCounts& n = header.memberCounts;
    // A box can be ticked only if its count is above 0. The supports go by
    // header.prescribedDofCount, as they are not among the member counts.
    const Item items[] = {{"Beam", Beams, n.beams},       {"Column", Columns, n.columns},
                          {"Wall", Walls, n.walls},       {"Shear element", ShearElements, n.shearElements},
                          {"Link", Links, n.links},       {"Cable", Cables, n.cables},
                          {"Spring", Springs, n.springs}, {"Isolator", Isolators, n.isolators},
                          {"Damper", Dampers, n.dampers}, {"Toggle", Toggles, n.toggles},
                          {"Panel", Panels, n.panels},    {"Supports", Supports, header.prescribedDofCount}};
    int placed = 0;
    for (const Item& item : items) {
        // Starts a row before items 0, 4 and 8, so the twelve boxes fill three rows.
        if (placed++ % kBoxesInRow == 0) group.Row();
        // The result of the test is copied into the lambda, since the array of items is gone by
        // the time the form asks.
        group.Check(item.text, ui::Bit(draft_.flags, item.flag)).EnabledWhen([any = item.count > 0] { return any; });
    }

    // Fixed once here, as no field changes the mode or the model's output. The draft's Damage flag
    // is read anew in the condition below, so ticking the damage box closes the node box at once.
    const bool offersDamage = draft_.flags.Has(AnimationMode) && header.Has(OutputFlag::Damage);
    group.Row().Check("Node", ui::Bit(draft_.flags, Nodes));
    group.EnabledWhen([this, offersDamage] { return !(offersDamage && draft_.flags.Has(Damage)); });
    group.Check("Node name", ui::Bit(draft_.flags, NodeNames));
    group.EnabledWhen([this] { return draft_.flags.Has({FrameMode, Nodes}); });
    if (!draft_.flags.Has(AnimationMode)) return;
    group.Check("Coloring element damage", ui::Bit(draft_.flags, Damage)).Span(2);
    group.EnabledWhen([offersDamage] { return offersDamage; });
}

void View3DDialog::AddAngles(ui::Form group) {
    group.Row("Around X-axis").Number(draft_.angles[0]);
    group.Row("Around Y-axis").Number(draft_.angles[1]);
    group.Row("Around Z-axis").Number(draft_.angles[2]);
    // The step by which CView3DWnd::Rotate turns the view. It leaves the present picture as it is,
    // so PictureOf omits it.
    group.Row("Angle increment").Number(draft_.angleIncrement, 1, 90);
}

void View3DDialog::AddIndexRanges(ui::Form& group, const std::array<std::string_view, 3>& labels,
                                  std::string_view joint) {
    AddIndexRange(group, labels[0], joint, draft_.floors, AllFloors(model_.header), model_.floors);
    // X and Y frames share the array model_.frames; the two spans tell which part of it each row
    // lists.
    AddIndexRange(group, labels[1], joint, draft_.xFrames, AllXFrames(model_.header), model_.frames);
    AddIndexRange(group, labels[2], joint, draft_.yFrames, AllYFrames(model_.header), model_.frames);
}

bool View3DDialog::Commit() {
    // Tidying comes before the comparison, so that entering 5 to 2 where 2 to 5 is stored does not
    // count as a change.
    for (IndexRange* range : {&draft_.floors, &draft_.xFrames, &draft_.yFrames}) PutInOrder(*range);
    for (auto& [from, to] : draft_.coordinateRanges) {
        // A blank has been read as 0 by now, so 5 to blank arrives as 5 and 0 and is stored as 0
        // to 5.
        if (to < from) std::swap(from, to);
    }
    if (draft_.flags.Has(View3DFlag::FrameMode) && !draft_.flags.Has(View3DFlag::Nodes)) {
        draft_.flags.Clear(View3DFlag::NodeNames);
    }
    const bool changed = PictureOf(draft_) != PictureOf(settings_);
    // Stored even without a change of picture, so that new speeds or a new angle increment are
    // kept although the dialog then ends as rejected.
    settings_ = draft_;
    if (!changed) reject();
    return changed;
}

CView3DSettingsDlg::CView3DSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent)
    : View3DDialog("KOVRA - Seetings for 3D Frame View", settings, model, parent) {
    constexpr int kCoordinateLength = 15;
    ui::Form range = Body().Row().Group("View range (blank-to-blank for all)");
    AddIndexRanges(range, {"Floor level", "X-dir frame", "Y-dir frame"}, "to");
    range.Row("Global coordinate range:").Span(4);
    for (int axis = 0; axis < 3; ++axis) {
        // Must be a reference: the bindings made below write through it into draft_ long after the
        // loop has ended.
        auto& [from, to] = draft_.coordinateRanges[axis];
        range.Row(fmt::format("{}-direction from", "XYZ"[axis])).Text(Coordinate(from), kCoordinateLength).Width(10);
        range.Label("to").Text(Coordinate(to), kCoordinateLength).Width(10);
        range.Named(fmt::format("{}-direction to", "XYZ"[axis]));
    }
    AddAngles(Body().Group(kAnglesTitle));
    AddItemBoxes(Body().Row().Group(kItemsTitle));
    Body().Span(2);
}

CAnimation3DSettingsDlg::CAnimation3DSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent)
    : View3DDialog("KOVRA - Settings for 3D Animation", settings, model, parent) {
    AddItemBoxes(Body().Row().Group(kItemsTitle));
    Body().Span(2);
    AddAngles(Body().Row().Group(kAnglesTitle));
    // The angles reach over two rows, with the two groups that follow stacked beside them.
    Body().Span(1, 2);

    ui::Form control = Body().Group("Animation control");
    control.Row("Time interval").Number(draft_.timeInterval, kLeastTimeInterval, kMostTimeInterval).Label("ms");
    control.Row("Step interval").Number(draft_.stepInterval, 1, 100);
    ui::Form others = Body().Row().Skip().Group("Others");
    others.Row("Deformation scale (%)").Number(Percent(draft_.deformationScale), kPercentRange);
    others.Row("Time/load step number").Number(draft_.step);
    for (const auto& [field, tip] :
         {std::pair("Time interval", "Milliseconds between two pictures"),
          std::pair("Step interval", "Output steps that each picture goes on by"),
          std::pair("Deformation scale (%)",
                    "How large the displacements are drawn: 2000 draws them 20 times as large")}) {
        // Fields are looked up by object name, using the label of their row. The texts in the list
        // must therefore match the labels above; a field that is not found goes without a tip.
        if (auto* edit = findChild<QWidget*>(field)) edit->setToolTip(tip);
    }
}

CModeShapeSettingsDlg::CModeShapeSettingsDlg(View3DSettings& settings, const Model& model, QWidget* parent)
    : View3DDialog("KOVRA - Settings for 3D Mode Shape", settings, model, parent) {
    constexpr EnumArray<ModeSource, std::string_view, 3> kSourceTexts{
        {"Mode before load", "Mode after initial load", "Mode after analysis"}};
    ui::Form mode = Body().Row().Group("Mode selection");
    // The upper limit is at least 1, so a model without modes still gives a valid range of 1 to 1.
    mode.Row("Mode order").Number(draft_.modeOrder, 1, std::max<std::uint32_t>(1, model.header.modeCount));
    mode.Row("Scale factor (%)").Number(Percent(draft_.modeScale), kPercentRange);
    // The model may have no modes of the stored source, nor of any other: then none is chosen.
    for (ModeSource source : kModeSources) {
        // The source is copied into the lambdas, which outlive the loop, while the draft is read
        // afresh through this.
        const ui::Binding<bool> chosen(
            [this, source] { return ModeSourceOf(draft_) == source && HasModes(model_.header, source); },
            [this, source](bool) { SetModeSource(draft_, source); });
        mode.Row().Radio(kSourceTexts[source], chosen).Span(2);
        mode.EnabledWhen([this, source] { return HasModes(model_.header, source); });
    }

    ui::Form range = Body().Group("Select floor/frame to view mode");
    AddIndexRanges(range, {"Floor", "X-frame", "Y-frame"}, "~");
    // Clears the ranges in the draft alone, so the stored settings keep theirs until OK.
    range.Row().Button("3D mode", [this] { draft_.floors = draft_.xFrames = draft_.yFrames = {}; });
    range.Label("(no selection to 3D mode)").Span(3);

    AddAngles(Body().Row().Group(kAnglesTitle));
    ui::Form control = Body().Group("Animation control");
    control.Row("Time interval (ms)").Number(draft_.timeInterval, kLeastTimeInterval, kMostTimeInterval);
    // The lower limit matters: CView3DWnd::BuildShownCoordinates divides by this number.
    control.Row("Animation steps").Number(draft_.stepsPerCycle, 1, kMostStepsPerCycle);
    AddItemBoxes(Body().Row().Group(kItemsTitle));
    Body().Span(2);
}

}  // namespace kovra::app
