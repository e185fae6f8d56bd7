#pragma once

#include "main/hd/graphs/sketch.h"

// The drawings of the U-type HD graph by model family, after its frame. Each reads the record and the sketch's
// layout and draws through the sketch.

namespace kovra::app {

/// The most samples of a curve that is stepped until it leaves the graph: painting ends even where the step of a
/// record's values does not carry the curve anywhere.
inline constexpr int kMaxSamples = 4000;

/// SBC to VH3 but VED: the graph with the caption under it and the origin low on the left.
bool IsCaptionFrame(HdModel model);

/// EL0, EM0, EL1, ET1 and EC1.
void DrawElasticModel(const HdRecord& record, HdSketch& sketch);
/// AM1 to SRO: the interaction, hardening, bounded, one-sided, brace, slip, concrete, multi-linear and soil models.
void DrawSpecialModel(const HdRecord& record, HdSketch& sketch);
/// SBC to VH3.
void DrawDamperModel(const HdRecord& record, HdSketch& sketch);

}  // namespace kovra::app
