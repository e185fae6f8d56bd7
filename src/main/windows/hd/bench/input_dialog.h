#pragma once

#include "main/hd/bench/bench.h"

class QWidget;

namespace kovra::ui {
class Prompter;
}

namespace kovra::app {

/// The input dialog of the test bench: the file, its head values, channels and rows, the step time and the scale.
/// On OK the bench's input settings hold the data offset and the scale of the run. The switch between auto-scale and
/// an input scale reaches the bench at once, also when the dialog is cancelled afterwards.
bool RunTestInputDialog(HdTestBench& bench, ui::Prompter& prompter, QWidget* parent);

}  // namespace kovra::app
