/*
 * Measures loads along a member and compares them with the length available. SpanLoadFits brings
 * the extent and the member's length to the same units but does not look at signs. A negative
 * length would shorten the extent, so SpanLoadLengthsValid has to be asked as well.
 */
#include "shared/geometry/member_loads.h"

namespace kovra {

double LoadSpanOf(const Model& model, LoadTarget kind, int member) {
    if (kind == LoadTarget::Beam) return model.beams[member].length;
    // Any kind other than beam and column is looked up among the links.
    return kind == LoadTarget::Column ? model.columns[member].length : model.links[member].clearLength;
}

double SpanLoadExtent(const LoadEntry& load) {
    switch (load.type) {
        case LoadType::Triangles: return double{load.As<TriangleLoad>().start} + load.As<TriangleLoad>().end;
        case LoadType::Trapezoid: {
            const auto& trapezoid = load.As<TrapezoidLoad>();
            // Start 1, ramp 0.5 and end 2 need 1 + 2 · 0.5 + 2 = 4.
            return trapezoid.start + 2.0 * trapezoid.ramp + trapezoid.end;
        }
        case LoadType::Linear: {
            const auto& linear = load.As<LinearLoad>();
            return double{linear.start} + linear.ramp1 + linear.ramp2 + linear.end;
        }
        default: return load.As<PointLoad>().start;
    }
}

bool SpanLoadLengthsValid(const LoadEntry& load) {
    switch (load.type) {
        case LoadType::Triangles: return load.As<TriangleLoad>().start >= 0 && load.As<TriangleLoad>().end >= 0;
        case LoadType::Trapezoid: {
            const auto& trapezoid = load.As<TrapezoidLoad>();
            return trapezoid.start >= 0 && trapezoid.ramp >= 0 && trapezoid.end >= 0;
        }
        case LoadType::Linear: {
            const auto& linear = load.As<LinearLoad>();
            return linear.start >= 0 && linear.ramp1 >= 0 && linear.ramp2 >= 0 && linear.end >= 0;
        }
        default: return load.As<PointLoad>().start >= 0;
    }
}

bool SpanLoadFits(const Model& model, LoadTarget kind, int member, const LoadEntry& load, double toBlock) {
    // The tolerance is in model units, so it is added before scaling: length 6, tolerance 0.001
    // and factor 1000 admit an extent below 6001.
    return SpanLoadExtent(load) < toBlock * (LoadSpanOf(model, kind, member) + model.header.LengthTolerance());
}

char EndLoadDirection(const Model& model, LoadTarget kind, int member) {
    if (kind != LoadTarget::Spring) return 0;
    return model.springs[member].flags.HasAny(SpringFlag::Translations) ? 'T' : 'R';
}

}  // namespace kovra
