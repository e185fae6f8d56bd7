/*
 * Builds two dialogs, one for the data behind a graph and one for the look of its window. Their
 * fields are bound to a draft that the dialog holds, so the draft must stay in place as long as
 * the form is in use. On OK the data dialog lets its draft decide, keeps the outcome for the
 * caller, and moves the focus to the faulty entry when the draft names one. The settings dialog is
 * put together group by group, and its groups share one draft record.
 */
#include "viewer/windows/graph_dialogs.h"

#include <fmt/format.h>

#include <QFrame>

#include "shared/text/number_text.h"
#include "ui/qt_types.h"

namespace kovra::viewer {

namespace {

using ui::Bit;
using ui::Form;
using ui::Option;

/// Red, green and blue, and a swatch. A value above 255 counts as 255.
void AddColor(Form& form, std::string_view name, ScreenColor& color, bool enabled) {
    for (const auto& [part, value] : {std::pair{"Red", &color.red}, {"Green", &color.green}, {"Blue", &color.blue}}) {
        // `byte = value` copies the pointer, as the loop variable is gone by the time the binding
        // is used. The limit sits in the setter: the field takes three digits, and 300 is held as
        // 255.
        const ui::Binding<double> held([byte = value] { return *byte; },
                                       [byte = value](double given) { *byte = std::min(given, 255.0); });
        form.Number(held, {0, 999, true}).Width(3).Named(fmt::format("{} {}", name, part));
        form.EnabledWhen([enabled] { return enabled; });
    }
    auto* swatch = new QFrame;
    // Holds the colour by reference, so the swatch shows the draft's present value whenever this
    // runs.
    form.Widget(swatch, false, [swatch, &color] {
        swatch->setStyleSheet("border: 1px solid gray; background: " + ui::ToQt(color).name());
    });
    form.Width(4);
}

/// The object name of the entry's field, which is its label.
QString EntryName(GraphDataDraft::Entry entry) {
    using enum GraphDataDraft::Entry;
    // These texts must equal the names given in the constructor, down to the blank at the end of
    // "X-axis chn list ". AddFileRow makes the first two itself: "File 1 (Y)" and " name".
    switch (entry) {
        case File1: return "File 1 (Y) name";
        case File2: return "File 2 (X) name";
        case File1Channels: return "File 1 data channels =";
        case File2Channels: return "File 2 data channels =";
        case TimeStep: return "Data step time interval";
        case YList: return "Y-axis chn list";
        case XList: return "X-axis chn list ";
    }
    return {};
}

}  // namespace

COpenGraphDataDlg::COpenGraphDataDlg(GraphRecord& record, ui::Prompter& prompter, const std::string& sampleFolder,
                                     QWidget* parent)
    : FileListDialog({}, prompter, parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), draft_(record, list_) {
    // The caption comes from the draft, and the draft needs the list that the base class makes. So
    // the base starts with an empty caption and the title follows here.
    setWindowTitle(ui::ToQt(draft_.Caption()));
    GraphDataDraft::Fields& fields = draft_.fields;
    const ui::FileChoice choice{
        .title = "Open Data File",
        .filters = {{"Input data file *.KV3 *.DAT *.ACC *.NS *.EW *.UD", "*.KV3;*.DAT;*.ACC;*.NS;*.EW;*.UD"}},
        .folder = sampleFolder,
        .defaultExtension = "KV3"};
    Form files = Body().Row().Box();
    AddFileRow(files, "File 1 (Y)", fields.path[0], choice, [this] { draft_.ScanDataFile(0); });
    AddFileRow(files, "File 2 (X)", fields.path[1], choice, [this] { draft_.ScanDataFile(1); });

    Form columns = Body().Row().Box();
    Form file = columns.Group("Data");
    file.Row("File 1 data channels =").Number(fields.channels[0], 0, kMaxGraphFileChannels).Width(8);
    file.Row("File 2 data channels =").Number(fields.channels[1], 0, kMaxGraphFileChannels).Width(8);
    file.Row("Data step time interval").Number(fields.timeStep).Width(6);
    Form kind = columns.Group("Graph");
    kind.Row().Radio("Load-step graph", Option(fields.kind, GraphKind::LoadStep));
    kind.Row().Radio("Time-history graph", Option(fields.kind, GraphKind::TimeHistory));
    kind.Row().Radio("X-Y chart", Option(fields.kind, GraphKind::XyChart));
    Form channels = Body().Row().Group("Channels");
    channels.Row("Y-axis chn list").Text(fields.yList, 47).Label("Y-data factor =").Number(draft_.yFactor);
    channels.Row("X-axis chn list ").Text(fields.xList, 47).Label("X-data factor =").Number(draft_.xFactor);
    AddList();
}

// Stores the outcome before anything else, since CChildFrame asks for it after the dialog has
// closed to tell new data from changed factors.
bool COpenGraphDataDlg::Commit() {
    outcome_ = draft_.Commit();
    if (outcome_ == GraphDataDraft::Outcome::Refused && draft_.faultEntry) FocusField(EntryName(*draft_.faultEntry));
    return outcome_ != GraphDataDraft::Outcome::Refused;
}

CGraphWindowSettingsDlg::CGraphWindowSettingsDlg(Graph& graph, QWidget* parent)
    : FormDialog(
          fmt::format("Virdalux - Multi-Channel Data File, Settings for Graph Window ({})", graph.record.Letter()),
          parent),
      draft_(graph) {
    AddAxes(Body().Row().Group("Axes"));
    // The axes and the pens span two columns because the groups between them stand side by side:
    // "Show data steps" starts no row of its own.
    Body().Span(2);
    AddOptions(Body().Row().Group("Show"));
    AddSteps(Body().Group("Show data steps"));
    AddPens(Body().Row().Group("Sizes and colours"));
    Body().Span(2);
}

void CGraphWindowSettingsDlg::AddAxes(Form form) {
    GraphRecord& record = draft_.record;
    // The data range is a label made once, when the dialog is built. Max stands ahead of Min here,
    // in the order of the headings below.
    const auto addAxis = [&](const std::string& name, AxisScale& scale, std::string& unit, FixedText<48>& label) {
        form.Row(name).Label(FormatNumber(scale.dataMin) + "~" + FormatNumber(scale.dataMax));
        form.Number(scale.axisMax).Named(name + " Max").Number(scale.axisMin).Named(name + " Min");
        form.Text(unit, 15).Width(8).Named(name + " Unit").Text(label).Named(name + " label");
    };
    form.Row().Skip().Label("Data").Label("Max").Label("Min").Label("Unit").Label("Axis label");
    addAxis("X", record.xScale, draft_.xUnit, record.xLabel);
    // Goes with the entry just added, the label of the X axis, which can be edited for an X-Y
    // chart only.
    form.EnabledWhen([&record] { return record.Kind() == GraphKind::XyChart; });
    addAxis("Y", record.yScale, draft_.yUnit, record.yLabel);
    form.Row().Check("Re-scaling data", draft_.rescale).Span(3);
}

void CGraphWindowSettingsDlg::AddOptions(Form form) {
    // The boxes are bits of one field, which AddSteps and AddPens also write to for MarkSteps and
    // AutoSize.
    Flags<GraphFlag>& flags = draft_.record.flags;
    form.Row().Check("Axis line", Bit(flags, GraphFlag::AxisLines)).Check("Grid line", Bit(flags, GraphFlag::Grid));
    form.Row().Check("Axis tick mark", Bit(flags, GraphFlag::TickNumbers)).Check("Frame", Bit(flags, GraphFlag::Frame));
    form.Row().Check("Axis label", Bit(flags, GraphFlag::AxisTitles));
    form.Check("Vertical graph", Bit(flags, GraphFlag::Vertical));
}

void CGraphWindowSettingsDlg::AddSteps(Form form) {
    GraphRecord& record = draft_.record;
    // The bound is that of the first step shown; the last may be the last record.
    form.Row("From").Number(record.firstStep).Width(6).Label(fmt::format("(must < {})", record.recordCount));
    form.Label("to").Number(record.lastStep).Width(6);
    form.Row().Check("Circle-mark steps", Bit(record.flags, GraphFlag::MarkSteps)).Span(5);
    form.Row("Mark-step list").Text(draft_.markList, 39).Span(4);
    // `record` is a reference to the draft's record, so the lambda stays valid after this method
    // returns, and the list follows the check box above.
    form.EnabledWhen([&record] { return record.Has(GraphFlag::MarkSteps); });
}

void CGraphWindowSettingsDlg::AddPens(Form form) {
    GraphRecord& record = draft_.record;
    // Counted once, when the dialog is built. One curve enables the first row only, two add the
    // last one under the name "2nd curve", and from three on the middle one is open as well.
    const std::uint32_t curves = record.CurveCount();
    const auto addWidth = [&](std::string_view name, std::int32_t& width, bool enabled = true) {
        form.Row(name).Number(width, 0, kMaxGraphPenWidth).Width(4).EnabledWhen([enabled] { return enabled; });
    };
    const auto addCurve = [&](std::string_view name, std::int32_t& width, ScreenColor& color, bool enabled) {
        addWidth(name, width, enabled);
        // The skipped cell is where the rows for the frame and the axis line have a label; without
        // it the colours would not stand below their headings.
        AddColor(form.Skip(), name, color, enabled);
    };
    form.Row().Check("Auto-sizing", Bit(record.flags, GraphFlag::AutoSize)).Span(2);
    form.Skip().Label("Red").Label("Green").Label("Blue");
    form.Row("Font size").Number(record.fontSize, 0, kMaxGraphFontSize).Width(4);
    addWidth("Frame line", record.frameWidth);
    AddColor(form.Label("Bkgd."), "Bkgd.", record.backColor, true);
    addWidth("Axis line", record.axisWidth);
    AddColor(form.Label("FAG lines"), "FAG lines", record.lineColor, true);
    addCurve("1st curve", record.firstCurveWidth, record.firstCurveColor, true);
    addCurve(curves == 2 ? "2nd curve" : "Last curve", record.lastCurveWidth, record.lastCurveColor, curves > 1);
    addCurve("Mid curve", record.midCurveWidth, record.midCurveColor, curves > 2);
}

}  // namespace kovra::viewer
