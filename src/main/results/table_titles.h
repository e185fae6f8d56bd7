#pragma once

#include <string>

#include "formats/app_settings.h"
#include "formats/results/report_titles.h"
#include "formats/units.h"

// How the result text window names a table of the text results report: the title it finds the table by, and the
// title and units of the window's label.

namespace kovra::app {

/// The beginning of the title line of the kind's table in a section of the view.
std::string TableKey(ResultTextKind kind, TableView view);
/// The title that the label shows, and that the list file's dialog names.
std::string LabelTitle(ResultTextKind kind, TableView view);
/// The units behind the title in the label, as " (kN,m)"; empty for a table of story angles outside max~min sections.
std::string LabelUnits(ResultTextKind kind, TableView view, UnitPair units);

}  // namespace kovra::app
