#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "kv1/source/stage_context.h"
#include "shared/geometry/node_dof_lines.h"

namespace kovra::kv1 {

/// Reads the section, and warns of each line that lacks what its kind needs.
std::vector<DofLine> ReadDofLines(const StageContext& context);

/// Writes the message of each problem that arose and then, if any did, the line.
void ReportProblems(MessageLog& log, const DofLine& line, std::initializer_list<std::pair<bool, Kv1Message>> problems);

}  // namespace kovra::kv1
