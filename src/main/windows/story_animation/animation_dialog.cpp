/*
 * Builds the settings form of the floor and story response graph and writes the result back on OK.
 * The controls are bound to draft_, a copy of the settings, so nothing reaches the caller's
 * settings before Commit(). Most captions, ranges and enabling conditions are functions that read
 * the draft when called, and so follow the chosen graph kind and flags. Run() resets accepted_,
 * and Commit() sets it from the draft's own result.
 */
#include "main/windows/story_animation/animation_dialog.h"

#include <QLabel>
#include <QPalette>
#include <algorithm>

#include "main/model/item_lists.h"
#include "shared/text/number_text.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr int kSwatchWidth = 40;

/// A colour's part, of which more than 255 is taken as 255.
ui::Binding<double> ColourPart(std::uint8_t& part) {
    // Reading and writing go straight to the part, which must outlive the form. A typed 300 is
    // stored as 255, and a fraction is cut off.
    return {[&part] { return static_cast<double>(part); },
            [&part](double value) { part = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }};
}

/// The list of floors and "No select", which stands for 0.
ui::Binding<int> FloorChoice(std::int32_t& floor, int count) {
    // "No select" is the row after the last floor. With 5 floors, floor 3 shows row 3, while 0 or
    // an outdated 7 shows row 5; choosing row 5 stores 0.
    return {[&floor, count] { return floor > 0 && floor < count ? floor : count; },
            [&floor, count](int row) { floor = row < count ? row : 0; }};
}

// Binds a check box to one bit of the flags. Setting it rewrites the whole word with the other
// bits kept, so several boxes can share one set of flags.
ui::Binding<bool> FlagBit(Flags<StoryAnimationFlag>& flags, std::uint32_t bit) {
    return {[&flags, bit] { return (flags.ToWord() & bit) != 0; },
            [&flags, bit](bool on) {
                flags = Flags<StoryAnimationFlag>::FromWord(on ? flags.ToWord() | bit : flags.ToWord() & ~bit);
            }};
}

}  // namespace

CStoryAnimationSettingsDlg::CStoryAnimationSettingsDlg(const Model& model, StoryAnimationSettings& settings,
                                                       ui::Prompter& prompter, QWidget* parent)
    : FormDialog("KOVRA - Settings for Vertical Distribution Graph of Floor/Story Responses", parent),
      model_(model),
      settings_(settings),
      prompter_(prompter),
      draft_(StoryAnimationDraft::Of(settings)) {
    const ModelHeader& header = model.header;
    const bool monotonic = header.IsMonotonic();
    const bool inputsRead = (settings.flags.ToWord() & anim::kInputBits) != 0;
    std::vector<std::string> kindTexts;
    // Kinds of acceleration are left out unless the header is dynamic, so a row of the list is not
    // the kind's code. kinds_ and kindTexts must grow together, as kinds_ turns the row back into
    // the code.
    for (const AnimationKind& kind : AnimationKinds()) {
        if (IsAccelerationKind(kind.kind) && !header.IsDynamic()) continue;
        kinds_.push_back(kind.kind);
        kindTexts.emplace_back(kind.text);
    }
    // A stored kind that the list does not offer shows as the first row.
    const auto current = std::ranges::find(kinds_, settings.flags.ToWord() & anim::kKindBits);
    kindIndex_ = current != kinds_.end() ? static_cast<int>(current - kinds_.begin()) : 0;

    StoryAnimationSettings& v = draft_.values;
    ui::Form& body = Body();
    // The binding stores only the row; ChangeKind() then carries the matching code into the draft.
    body.Row().Choice(ui::Binding<int>(kindIndex_), kindTexts).Named("Graph kind").Span(4).OnChange([this] {
        draft_.ChangeKind(kinds_[kindIndex_]);
    });

    const int floors = static_cast<int>(model.floors.size());
    const std::vector<std::string> floorNames = FillFloorCombo(model, 0).entries;
    ui::Form range = body.Row().Group("Floor range");
    range.Row("Below").Choice(FloorChoice(v.belowFloor, floors), floorNames);
    range.Label("Above").Choice(FloorChoice(v.aboveFloor, floors), floorNames).Named("Above");

    ui::Form scales = body.Row().Group("Scale");
    // The notes are functions, not fixed texts, because the names and data ranges of both graphs
    // depend on the kind.
    scales.Row().Note([this] { return NameText(true); }).Number(draft_.firstScale, 0.0F).Named("first graph scale");
    scales.Note([this] { return RangeText(true); });
    scales.Row().Note([this] { return NameText(false); }).Number(draft_.secondScale, 0.0F).Named("second graph scale");
    scales.Note([this] { return RangeText(false); });
    scales.Row().Check("Symmetrical +,- side", ui::Binding<bool>(draft_.symmetric));
    // A side can be chosen only while the graph is not symmetrical.
    const auto oneSided = [this] { return !draft_.symmetric; };
    const std::vector<std::string> sides{"Posi  only", "Nega only"};
    scales.Row("First graph").Choice(ui::Binding<int>(draft_.firstSide), sides).EnabledWhen(oneSided);
    scales.Label("Second graph").Choice(ui::Binding<int>(draft_.secondSide), sides).EnabledWhen(oneSided);

    // Sizes and line widths can be typed only while the "Automatic" box below is off.
    const auto manual = [this] { return (draft_.values.flags.ToWord() & anim::kAutomatic) == 0; };
    ui::Form speed = body.Row().Group("Animation");
    speed.Row("Step interval").Number(v.stepInterval, 1U, 10U);
    speed.Label("Time interval").Number(v.timeInterval, 10U, 500U).Note([] { return std::string("ms"); });
    speed.Row("Acceleration graph size").Number(v.accGraphSize, 5U, 20U);
    speed.Row("Font size").Number(v.fontSize, 0U, 256U).EnabledWhen(manual);
    speed.Label("Frame line").Number(v.frameLine, 0U, 10U).EnabledWhen(manual);
    speed.Label("Graph line").Number(v.graphLine, 0U, 20U).EnabledWhen(manual);

    ui::Form special = body.Row().Group("Monotnoic loading specific results");
    const auto isMonotonic = [monotonic] { return monotonic; };
    special.Row("of 1/").Number(v.specialDrift[0], 0U, 5000U).EnabledWhen(isMonotonic);
    // The names count from 1, so k = 1 gives "of 1/ 2" and k = 3 gives "of 1/ 4". The first value
    // stands apart because of its own label and its higher limit of 5000.
    for (int k = 1; k < 4; ++k) {
        special.Label("1/")
            .Number(v.specialDrift[k], 0U, 1000U)
            .EnabledWhen(isMonotonic)
            .Named("of 1/ " + std::to_string(k + 1));
    }

    ui::Form colours = body.Row().Group("Colour");
    AddColour(colours, "Current", v.currentColour, true);
    AddColour(colours, "Extreme", v.extremeColour, true);
    AddColour(colours, "Special", v.specialColour, monotonic);

    ui::Form options = body.Row().Group("Display");
    options.Row().Check("Scale in:", FlagBit(v.flags, anim::kScaleRow));
    const auto scaleRow = [this] { return (draft_.values.flags.ToWord() & anim::kScaleRow) != 0; };
    // Both radio buttons share the bit kDataValues, and this one shows it inverted. It acts only
    // when switched on, by clearing the bit; being switched off needs no action, as the other
    // button sets the bit.
    options
        .Radio("scale value", {[this] { return (draft_.values.flags.ToWord() & anim::kDataValues) == 0; },
                               [this](bool on) {
                                   if (on) FlagBit(draft_.values.flags, anim::kDataValues).set(false);
                               }})
        .EnabledWhen(scaleRow);
    options.Radio("data value", FlagBit(v.flags, anim::kDataValues)).EnabledWhen(scaleRow);
    options.Row().Check("Grid line", FlagBit(v.flags, anim::kGrid));
    options.Check("Floor name", FlagBit(v.flags, anim::kFloorNames));
    options.Check("Component name", FlagBit(v.flags, anim::kComponentNames));
    options.Row().Check("Automatic", FlagBit(v.flags, anim::kAutomatic));
    // Can be switched only if the settings had an input bit set when the dialog was built.
    options.Check("Acceleration wave", FlagBit(v.flags, anim::kWave)).EnabledWhen([inputsRead] { return inputsRead; });
}

// Adds a row with three number fields and a swatch. The form keeps references to the colour, which
// must therefore live as long as the form; the callers pass fields of draft_.
void CStoryAnimationSettingsDlg::AddColour(ui::Form& form, std::string_view title, ScreenColor& colour, bool enabled) {
    const auto can = [enabled] { return enabled; };
    const std::string name(title);
    form.Row(title);
    // The field takes up to 999, and ColourPart() brings the value down to 255.
    form.Label("Red").Number(ColourPart(colour.red), {0, 999, true}).Width(3).EnabledWhen(can).Named(name + " Red");
    auto* swatch = new QLabel;
    swatch->setFixedWidth(kSwatchWidth);
    // Without this a plain label would not paint the background colour that the palette gets
    // below.
    swatch->setAutoFillBackground(true);
    // Takes the colour afresh at each call, so the swatch can follow the three fields.
    form.Widget(swatch, false, [swatch, &colour] {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, ui::ToQt(colour));
        swatch->setPalette(palette);
    });
    form.Label("Green")
        .Number(ColourPart(colour.green), {0, 999, true})
        .Width(3)
        .EnabledWhen(can)
        .Named(name + " Green");
    form.Label("Blue").Number(ColourPart(colour.blue), {0, 999, true}).Width(3).EnabledWhen(can).Named(name + " Blue");
}

std::string CStoryAnimationSettingsDlg::NameText(bool first) const {
    // A kind that is not known gives an empty name, and likewise an empty range in RangeText().
    const AnimationKind* kind = KindOf(draft_.values.flags.ToWord());
    return kind ? std::string(GraphName(first ? kind->first : kind->second)) : std::string();
}

std::string CStoryAnimationSettingsDlg::RangeText(bool first) const {
    const AnimationKind* kind = KindOf(draft_.values.flags.ToWord());
    if (!kind) return {};
    // The graph's own number is the index, so two kinds that share a graph also share its range.
    const auto& scale = draft_.values.scale[static_cast<int>(first ? kind->first : kind->second)];
    return FormatNumber(scale.dataMin) + "~" + FormatNumber(scale.dataMax);
}

// Drops the base class's result and returns what draft_.Commit() reported. A cancel gives false,
// since accepted_ is reset first, and so does an OK for which the draft reports false.
bool CStoryAnimationSettingsDlg::Run() {
    accepted_ = false;
    FormDialog::Run();
    return accepted_;
}

bool CStoryAnimationSettingsDlg::Commit() {
    // A refused draft ends here with a message, before settings_ is touched.
    if (const auto refusal = draft_.Check(model_)) {
        prompter_.Tell(std::string(*refusal), ui::Icon::Error);
        return false;
    }
    // Read before draft_.Commit() gets settings_ to write to, so that it tells the state before
    // this change.
    const bool inputsRead = (settings_.flags.ToWord() & anim::kInputBits) != 0;
    accepted_ = draft_.Commit(settings_, model_.header.IsMonotonic(), inputsRead);
    // True means that the draft passed its check, even when accepted_ is false.
    return true;
}

}  // namespace kovra::app
