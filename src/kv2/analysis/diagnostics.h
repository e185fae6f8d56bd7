#pragma once

#include <optional>

#include "kv2/run_context.h"
#include "kv2/state/report_file.h"

// Listings in the text results report for finding out why an analysis misbehaves.

namespace kovra::kv2 {

/// The force that is out of balance at an independent equation.
double UnbalancedForce(const RunContext& run, int equation);

/// The same for a component of a node, along its local axis if it has one; nothing unless the component is free.
std::optional<double> UnbalancedForce(const RunContext& run, const NodeRecord& node, Dof component);

enum class UnbalanceListing {
    Summary,  ///< by node, what exceeds the header's report thresholds
    Full,     ///< by equation, with the forces that it is made of
};

void CheckUnbalancedForces(const RunContext& run, ReportFile& report,
                           UnbalanceListing listing = UnbalanceListing::Summary);

enum class PrintedMatrix { Stiffness, Damping };

void PrintSkylineMatrix(const RunContext& run, ReportFile& report, PrintedMatrix which);

}  // namespace kovra::kv2
