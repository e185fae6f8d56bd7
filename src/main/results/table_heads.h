#pragma once

#include <string>
#include <vector>

#include "formats/model_header.h"
#include "formats/results/report_titles.h"
#include "main/results/result_text.h"

// The result text window's names of the heads that the report's head lines give, and the order in which it shows
// them: each ductility behind its value, the groups of a plane together.

namespace kovra::app {

/// Renames and reorders the heads of a table that has been read; the cells of its rows follow their heads.
void ArrangeHeads(const ModelHeader& header, ResultTextKind kind, TableView view, std::vector<ColumnHead>& heads,
                  std::vector<TableRow>& rows);

/// What a head of a floor, story or element table stands for, for its tooltip; empty where its name says it.
std::string HeadMeaning(const std::vector<ColumnHead>& heads, std::size_t head);

}  // namespace kovra::app
