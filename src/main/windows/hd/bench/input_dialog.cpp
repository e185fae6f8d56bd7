/*
 * Shows the form for the test bench's input file and its layout, and starts nothing itself. The
 * fields edit a separate entry filled from the bench's current input, with step time and scale
 * held as text. On acceptance CheckTestInput judges the entry and receives the bench's input as
 * its target; the caller learns from the result whether to start feeding.
 */
#include "main/windows/hd/bench/input_dialog.h"

#include <fmt/format.h>
#include <QPushButton>

#include "shared/text/number_text.h"
#include "ui/form_dialog.h"
#include "ui/prompter.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

class TestInputDialog final : public ui::FormDialog {
public:
    TestInputDialog(HdTestBench& bench, ui::Prompter& prompter, QWidget* parent)
        : FormDialog(kTestInputCaption, parent), bench_(bench), prompter_(prompter) {
        const HdTestInput& input = bench.input;
        entry_.fileName = input.fileName;
        entry_.headCount = input.headCount;
        entry_.channelCount = input.channelCount;
        entry_.inputChannel = input.inputChannel;
        entry_.inputStepCount = input.inputStepCount;
        // A step time of 0 is shown as a blank field, while 20 appears as "20".
        entry_.stepTimeText = input.stepTime != 0 ? fmt::format("{}", input.stepTime) : std::string();
        entry_.scaleText = FormatNumber(input.inputScale);

        Body().Row().Button("Filename", [this] { ChooseFile(); }).Text(entry_.fileName, 255).Named("file").Width(40);
        Body().Row("Number of head data ....").Number(entry_.headCount, 0u, 256u).Named("head count");
        Body().Row("Number of data channels").Number(entry_.channelCount, 1u, 4096u).Named("channels");
        Body().Row("Channel for input ...........").Number(entry_.inputChannel).Named("channel");
        Body().Row("Number of  input steps ..").Number(entry_.inputStepCount).Named("steps");
        scaleMode_ = new QPushButton;
        scaleMode_->setObjectName("scale mode");
        // The scale mode is switched in the bench's input directly, not in the entry. Refresh then
        // brings the caption and the enabling of the scale field into line with it.
        connect(scaleMode_, &QPushButton::clicked, this, [this] {
            bench_.input.autoScale = !bench_.input.autoScale;
            Refresh();
        });
        Body().Row().Widget(scaleMode_, false,
                            [this] { scaleMode_->setText(bench_.input.autoScale ? "Auto-scale" : "Input scale"); });
        Body().Text(entry_.scaleText, 11).Named("scale").EnabledWhen([this] { return !bench_.input.autoScale; });
        Body().Row("Step time interval").Text(entry_.stepTimeText, 3).Named("step time");
        Refresh();
    }

private:
    void ChooseFile() {
        ui::FileChoice choice;
        choice.title = "Open test input data file";
        choice.filters = {{"Test input data file *.*", "*.*"}, {"All file *.*", "*.*"}};
        choice.folder = "C:\\KOVRA\\EQ";
        // An empty result means that no file was chosen, and the name already entered stays.
        if (const std::optional<std::string> file = prompter_.ChooseFile(choice)) {
            entry_.fileName = *file;
            Refresh();
        }
    }

    // The check may put questions to the user through the callback, where any answer but Yes
    // counts as no. A refusal can come without a message; the form then stays open silently.
    ui::CommitResult Finish() override {
        const TestInputVerdict verdict = CheckTestInput(
            entry_, bench_.ShownRange(),
            [this](const std::string& question) {
                return prompter_.Ask({question, ui::Buttons::YesNo, ui::Icon::Warning}) == ui::Answer::Yes;
            },
            bench_.input);
        if (verdict.accepted) return ui::CommitResult::Written;
        if (!verdict.message.empty()) ShowDialogMessage(verdict.message);
        return ui::CommitResult::Stay;
    }

    HdTestBench& bench_;
    ui::Prompter& prompter_;
    HdTestInputEntry entry_;
    QPushButton* scaleMode_ = nullptr;
};

}  // namespace

// The dialog keeps references to the bench and the prompter, which is enough because Run finishes
// before this function returns.
bool RunTestInputDialog(HdTestBench& bench, ui::Prompter& prompter, QWidget* parent) {
    TestInputDialog dialog(bench, prompter, parent);
    return dialog.Run();
}

}  // namespace kovra::app
