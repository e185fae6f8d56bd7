/*
 * Builds the dialogs that transform data files or list one. A transform dialog edits its own copy
 * of the state and writes it back to the caller's saved state at chosen moments, so the settings
 * outlast the dialog. Naming an input file scans or previews it into the message list, and Execute
 * runs the transformation with its messages in the same list. The dialogs differ in when they
 * save, so a new field needs a look at the scan, the execution and the closing of its dialog.
 */
#include "viewer/windows/transform_dialogs.h"

#include <fmt/format.h>

#include "viewer/data/channel_list.h"
#include "viewer/transform/avd_transform.h"
#include "viewer/transform/data_transform.h"
#include "viewer/transform/text_transform.h"

namespace kovra::viewer {

namespace {

using ui::Bit;
using ui::FileChoice;
using ui::Form;

FileChoice OutputChoice(std::string title, ui::FileFilter filter) {
    return {FileChoice::Purpose::Name, std::move(title), {std::move(filter)}};
}

ui::Binding<std::string> Escaped(FixedText<16>& text) {
    // The field shows the escaped text and stores the plain one, so a typed \t is kept as a tab.
    // Trimming comes before unescaping: blanks typed at the ends are dropped, while those written
    // as escapes survive. The binding refers to the text, which must outlive it.
    return {[&text] { return EscapeText(text.View()); },
            [&text](const std::string& shown) { text.Assign(UnescapeText(Trim(shown))); }};
}

}  // namespace

CDataTransformDlg::CDataTransformDlg(DataTransformState& saved, ui::Prompter& prompter, std::string startFolder,
                                     QWidget* parent)
    : FileListDialog("VIRDA - Text Data Transformation", prompter, parent, QDialogButtonBox::NoButton),
      saved_(saved),
      state_(saved),
      startFolder_(std::move(startFolder)) {
    // The folder name is joined on directly, so the start folder must bring its own separator.
    const FileChoice input{.title = "Input Data File",
                           .filters = {{"Input data file *.*", "*"}},
                           .folder = startFolder_ + "Sample",
                           .defaultExtension = "KV3"};
    Form files = Body().Row().Box();
    for (std::size_t i : {0, 1}) {
        // The index is captured by value because the callback can run after the loop has ended.
        AddFileRow(files, fmt::format("Input file{}", i + 1), state_.inputFile[i], input, [this, i] { Scan(i); });
        // The channel lists are edited as text and have to be parsed back into the state before it
        // is saved or used.
        lists_[i] = FormatChannelList(state_.outputList[i].Channels(), RangeOrder::AsWritten);
        Scan(i);
    }
    AddFileRow(files, "Output file", state_.outputFile, OutputChoice("Onput Data File", {"Output data file *.*", "*"}));
    AddInputs(Body().Row().Group("Input data file"));
    AddOutput(Body().Row().Group("Output"));
    AddList();
    AddButton(
        "Execute", [this] { OnExecute(); }, true);
    AddButton("Close", [this] { close(); });
}

void CDataTransformDlg::AddInputs(Form form) {
    // The headings run in the order in which the fields are added below: channels, head data,
    // interval, list and scale. Skip leaves the place above the row labels free.
    form.Row().Skip().Label("Data chns").Label("Head data").Label("Time interval");
    form.Label("Output data channel list:").Label("Scale factor:");
    for (std::size_t i : {0, 1}) {
        // Names the field just added and enables it while its row has an input file, so it has to
        // be called straight after that field. The inner condition copies the index, since it is
        // evaluated later.
        const auto finish = [&](std::string_view name) {
            form.Named(fmt::format("{} {}", name, i + 1)).EnabledWhen([this, i] {
                return !state_.inputFile[i].Empty();
            });
        };
        form.Row(fmt::format("From file{}", i + 1)).Number(state_.channels[i], 1, kMaxFileChannels).Width(4);
        finish("Data chns");
        form.Number(state_.headCount[i], 0, kMaxHeadNumbers).Width(4);
        finish("Head data");
        form.Text(state_.intervalText[i]).Width(8);
        // The interval is saved as soon as it changes, without waiting for Execute or for closing.
        form.OnChange([this, i] { saved_.intervalText[i] = state_.intervalText[i]; });
        finish("Time interval");
        form.Text(lists_[i], 1024);
        finish("List");
        form.Number(state_.scale[i]).Width(6);
        finish("Scale factor");
    }
}

void CDataTransformDlg::AddOutput(Form form) {
    // The time range and the output interval can be edited as soon as either input has a time
    // interval.
    const auto timed = [this] { return !state_.intervalText[0].Empty() || !state_.intervalText[1].Empty(); };
    form.Row("Time from").Text(state_.fromTimeText).Width(8).EnabledWhen(timed);
    form.Label("to").Text(state_.toTimeText).Width(8).EnabledWhen(timed);
    form.Row("Output time interval at").Text(state_.outputIntervalText).Width(8).EnabledWhen(timed);
    form.Label("Decimal digits").Number(state_.decimals, 0, kMaxOutputDecimals);
}

void CDataTransformDlg::Scan(std::size_t input) {
    ScanInputFile(state_, input, list_);
    // Has to follow the scan, because adding a line makes the list show its end again.
    list_.ShowTop();
    // Just the file name and its interval are saved here; other changes wait for Execute or
    // closing.
    saved_.inputFile[input] = state_.inputFile[input];
    saved_.intervalText[input] = state_.intervalText[input];
}

void CDataTransformDlg::OnExecute() {
    // Parsing moves the typed lists into the state and reports problems to the message list. The
    // state is saved even if they are unsound, so the user's entries are kept, but the
    // transformation does not run.
    const bool sound = ParseOutputChannels(state_, lists_, &list_);
    saved_ = state_;
    if (sound) RunDataTransform(state_, startFolder_, list_);
}

void CDataTransformDlg::closeEvent(QCloseEvent* event) {
    // The lists typed last exist only as text until they are parsed here. No message list is
    // passed, and the result is not looked at, since the dialog is closing and the state is saved
    // either way.
    ParseOutputChannels(state_, lists_, nullptr);
    saved_ = state_;
    FileListDialog::closeEvent(event);
}

CAvdTransformDlg::CAvdTransformDlg(AvdTransformState& saved, ui::Prompter& prompter, const std::string& startFolder,
                                   QWidget* parent)
    : FileListDialog("KOVRA - Filter integration for A. V. D. from acceleration", prompter, parent,
                     QDialogButtonBox::Cancel),
      saved_(saved),
      state_(saved) {
    Form files = Body().Row().Box();
    // The ground motions of the working folder are named for their components.
    AddFileRow(files, "Accel. input file", state_.inputFile,
               {.title = "Open Input Data File",
                .filters = {{"Input data file *.DAT *.TXT *.NS *.EW *.UD", "*.ACC;*.DAT;*.TXT;*.NS;*.EW;*.UD"}},
                .folder = startFolder + "EQ"},
               [this] { Scan(); });
    AddFileRow(files, "A.V.D output file", state_.outputFile,
               OutputChoice("Onput Data File", {"Output data file *.DAT *.TXT", "*.DAT;*.TXT"}));
    AddSettings(Body().Row().Box());
    AddList();
    // The state is saved after the run without a check of how it went, so the settings are kept
    // after a failed run too.
    const auto execute = [this] {
        RunAvdTransform(state_, list_);
        saved_ = state_;
    };
    AddButton("Execute", execute, true);
    // The scan works on the state and may replace its interval, so the interval saved earlier is
    // put back afterwards. Scan itself saves the file name alone, which leaves that old value
    // intact.
    Scan();
    state_.intervalText = saved.intervalText;
}

void CAvdTransformDlg::AddSettings(Form columns) {
    Form series = columns.Group("Data");
    series.Row("Time interval of input/output data").Text(state_.intervalText).Width(8);
    series.Row("Time interval for A.V.D integration").Text(state_.stepText).Width(8);
    series.Row("Data channels of input").Number(state_.channels, 1, kMaxFileChannels);
    // Lowering the channel count pulls the chosen channel along: with channel 5 of 6 chosen, a
    // count of 3 gives channel 3.
    series.OnChange([this] { state_.accelerationChannel = std::min(state_.accelerationChannel, state_.channels); });
    series.Row("Acceleration channel").Number(state_.accelerationChannel, 0, kMaxFileChannels);
    // With a single channel there is nothing to choose.
    series.EnabledWhen([this] { return state_.channels > 1; });
    series.Row("No.of head control data").Number(state_.headDataCount, 0, kMaxHeadNumbers);
    series.Row("(numbers before the first record, such as their count; 0: none)").Span(2);
    series.Row("Decimal digits in output").Number(state_.decimals, 0, kMaxOutputDecimals);

    // One method or the other: with both or neither stored, the integration takes the linear one.
    const auto chosen = [this](AvdMethod method) {
        const bool linear = method == AvdMethod::LinearAcceleration;
        return ui::Binding<bool>(
            [this, linear] {
                const Flags<AvdMethod>& flags = state_.methodFlags;
                // The bracket is true when linear counts as chosen, and each button compares it
                // with its own kind. With neither flag set it is true, so Linear shows as on and
                // Average as off; with Average alone it is false and the buttons trade places.
                return linear ==
                       (flags.Has(AvdMethod::LinearAcceleration) || !flags.Has(AvdMethod::AverageAcceleration));
            },
            [this, linear](bool on) {
                // Switching a button off is ignored, because the one switched on writes both
                // flags. The order in which the two report therefore does not matter.
                if (!on) return;
                state_.methodFlags.Set(AvdMethod::LinearAcceleration, linear);
                state_.methodFlags.Set(AvdMethod::AverageAcceleration, !linear);
            });
    };
    Form method = columns.Group("Integration method");
    method.Row().Radio("Average acceleration", chosen(AvdMethod::AverageAcceleration)).Span(2);
    method.Row().Radio("Linear acceleration", chosen(AvdMethod::LinearAcceleration)).Span(2);
    method.Row("Filter frequency (Hz)").Number(state_.filterFrequency, 0, kMaxFilterFrequency).Width(6);
    method.Row("(f = 0 for direct integration)").Span(2);
}

void CAvdTransformDlg::Scan() {
    ScanInputFile(state_, list_);
    list_.ShowTop();
    // Of the state, the scan saves just the input name; the other settings are stored by Execute.
    saved_.inputFile = state_.inputFile;
}

CTextTransformDlg::CTextTransformDlg(TextTransformState& saved, ui::Prompter& prompter, const std::string& startFolder,
                                     QWidget* parent)
    : FileListDialog("VIRDA - Text fileTransformation", prompter, parent, QDialogButtonBox::NoButton),
      saved_(saved),
      state_(saved) {
    const FileChoice input{.title = "Input Text File",
                           .filters = {{"Input text file *.*", "*"}},
                           .folder = startFolder + "Sample",
                           .defaultExtension = "TRF"};
    Form files = Body().Row().Box();
    AddFileRow(files, "Input file", state_.inputFile, input, [this] { Preview(); });
    AddFileRow(files, "Output file", state_.outputFile, OutputChoice("Onput Text File", {"Output text file *.*", "*"}));
    Form columns = Body().Row().Box();
    AddSelection(columns.Group("Lines to keep"));
    AddEditing(columns.Group("Changes to each line"));
    AddList();
    const auto execute = [this] {
        // The run uses the saved copy, from which SaveState has dropped idle options, and not the
        // state that the form still shows.
        SaveState();
        RunTextTransform(saved_, list_, prompter_);
    };
    AddButton("Execute", execute, true);
    AddButton("Close", [this] { close(); });
    // Fills the list at once for the file remembered from last time.
    Preview();
}

void CTextTransformDlg::Enables(Form& form, TextOption option) {
    // Editing a field ticks the option it belongs to, so typed text is not left out because its
    // box is off. Emptying the field does not untick it.
    form.OnChange([this, option] { state_.optionFlags.Set(option); });
}

void CTextTransformDlg::AddSelection(Form form) {
    Flags<TextOption>& options = state_.optionFlags;
    form.Row().Check("Output line with keyword:", Bit(options, TextOption::Keywords));
    // The two buttons show one flag from opposite sides: OR is on while AllKeywords is clear, AND
    // while it is set.
    form.Radio("OR", Bit(options, TextOption::AllKeywords, false)).Radio("AND", Bit(options, TextOption::AllKeywords));
    Form keywords = form.Row().Box();
    form.Span(3);
    for (std::size_t row = 0; row < 3; ++row) {
        keywords.Row();
        // Keywords run down the columns: with six of them, the first row holds numbers 1 and 4,
        // the second 2 and 5, and the third 3 and 6.
        for (std::size_t i = row; i < state_.keywords.size(); i += 3) {
            Enables(keywords.Text(state_.keywords[i]).Width(10).Named(fmt::format("Keyword {}", i + 1)),
                    TextOption::Keywords);
        }
    }
    // Adds a row with a check box and its heads. The fields are bound to the elements of the state
    // itself, which is why the heads are passed as a span and taken by reference.
    const auto addHeads = [&](std::string_view text, TextOption option, std::span<FixedText<8>> heads) {
        form.Row().Check(text, Bit(options, option));
        for (FixedText<8>& head : heads) Enables(form.Text(head), option);
    };
    addHeads("Output line with head", TextOption::OutputHeads, state_.outputHeads);
    addHeads("Exclude line with head", TextOption::ExcludeHeads, state_.excludeHeads);
    form.Row("Use '#' for '0'~'9' in keyword/head text.").Span(3);
}

void CTextTransformDlg::AddEditing(Form form) {
    Flags<TextOption>& options = state_.optionFlags;
    form.Row().Check("Remove space/tab at line head", Bit(options, TextOption::RemoveHeadBlanks));
    form.Row().Check("Truncate space/tab at line end", Bit(options, TextOption::Truncate));
    form.Row().Check("Remove quotation mark", Bit(options, TextOption::RemoveQuotes));
    form.Row().Check("Replace multi-space by one", Bit(options, TextOption::ShrinkBlanks));
    form.Row().Check("Replace text: ('\\n','\\t','\\s' in use)", Bit(options, TextOption::Replace));
    Form pairs = form.Row().Box();
    for (auto& [from, to] : state_.replacePairs) {
        // Editing the text to look for ticks the Replace option; editing its replacement does not.
        Enables(pairs.Row().Text(Escaped(from), 15).Width(10), TextOption::Replace);
        pairs.Label("=>").Text(Escaped(to), 15).Width(10);
    }
}

void CTextTransformDlg::Preview() {
    // The preview reads the state as it stands, and the list is then turned to its first lines, as
    // the new lines would otherwise leave it at the end.
    PreviewInputFile(state_, list_);
    list_.ShowTop();
    saved_.inputFile = state_.inputFile;
}

void CTextTransformDlg::SaveState() {
    saved_ = state_;
    // Idle options are dropped from the saved copy alone, so the boxes in the open dialog stay as
    // the user set them.
    DropIdleOptions(saved_);
}

void CTextTransformDlg::closeEvent(QCloseEvent* event) {
    // Keeps changes that were made without pressing Execute.
    SaveState();
    FileListDialog::closeEvent(event);
}

CListDataFileDlg::CListDataFileDlg(std::string& listFileName, ui::Prompter& prompter, QWidget* parent)
    : FileListDialog("Virdalux - Open a data file to list", prompter, parent, QDialogButtonBox::Ok),
      listFileName_(listFileName),
      path_(listFileName) {
    Form file = Body().Row().Box();
    AddFileRow(file, "Filename", path_,
               {.title = "Select Data File",
                .filters = {{"Input data file *.dat *.KV3 *.NS *.EW *.UD", "*.dat;*.KV3;*.NS;*.EW;*.UD"}}});
    file.Button("List", [this] { OnList(); });
    AddList();
    // A remembered file is listed as soon as the dialog is built.
    if (!path_.empty()) OnList();
}

void CListDataFileDlg::OnList() {
    // A name of nothing but blanks counts as empty. The view points into the edited path, so that
    // string must not change before the name is stored below.
    const std::string_view path = Trim(path_);
    if (path.empty()) return list_.Refuse("Filename is required!");
    // A file that cannot be listed ends the call here, so the remembered name stays that of the
    // last file that could. The line limit matches what the list can hold.
    if (!list_.ShowLines(path, MessageListView::kMostLines)) return list_.Refuse("The file cannot open!");
    list_.ShowTop();
    listFileName_ = path;
}

}  // namespace kovra::viewer
