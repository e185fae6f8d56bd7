#pragma once

#include <memory>

#include "main/hd/bench/bench.h"

namespace kovra::app {

/// The bench's tracer: the loop tracer on the rules of the analysis.
std::unique_ptr<HdTracer> MakeLoopTracer();

}  // namespace kovra::app
