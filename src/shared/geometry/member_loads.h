#pragma once

#include "formats/load_entries.h"
#include "formats/model.h"

// What the data preparation and the member load dialog must agree on about the loads of one member.
namespace kovra {

/// The length that a load along a beam, column or link is measured on, in model units: a beam's or column's whole
/// length, a link's clear length.
double LoadSpanOf(const Model& model, LoadTarget kind, int member);

/// The length along the member that the load needs: L1 for a point load or moment, L1 + L2 for triangles,
/// L1 + 2d + L2 for a trapezoid, L1 + d1 + d2 + L2 for a linear load. In the load's own units.
double SpanLoadExtent(const LoadEntry& load);

/// Whether no length of the load is negative: its start, its end and its ramps d, d1 and d2. The preparation
/// refuses a load with a negative one.
bool SpanLoadLengthsValid(const LoadEntry& load);

/// Whether the load, in a block whose lengths are `toBlock` times the model's, fits on the member: its extent
/// stays below the member's length and the length tolerance.
bool SpanLoadFits(const Model& model, LoadTarget kind, int member, const LoadEntry& load, double toBlock);

/// The direction letter of the end loads of a member: a spring's 'T' when it is translational, else 'R'; 0 for
/// every other kind.
char EndLoadDirection(const Model& model, LoadTarget kind, int member);

}  // namespace kovra
