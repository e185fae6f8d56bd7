/*
 * Works out how many floats an entry holds, from the item's kind, the entry's type and, for linear
 * loads, its variant. `LoadEntry::ValueCount` picks one of three helpers or answers itself. The
 * count decides how entries are sized, written and read, so a change to a value struct changes the
 * stored layout.
 */
#include "formats/load_entries.h"

namespace kovra {
namespace {

// Holds for structs made of floats alone. `ColumnEndLoad` has 4 + 6 + 6 = 16 and just fills
// `LoadEntry::values`, so a longer struct needs a larger array.
template <typename Values>
constexpr int kFloatsOf = sizeof(Values) / sizeof(float);

int InitialValueCount(LoadTarget kind) {
    switch (kind) {
        case LoadTarget::Node:
        case LoadTarget::Cable:
        case LoadTarget::Spring: return kFloatsOf<SingleLoad>;
        case LoadTarget::Beam: return kFloatsOf<BeamInitialForce>;
        case LoadTarget::Column: return kFloatsOf<ColumnInitialForce>;
        case LoadTarget::Wall: return kFloatsOf<WallInitialForce>;
        case LoadTarget::ShearElement: return kFloatsOf<ShearInitialForce>;
        case LoadTarget::Link: return kFloatsOf<LinkEndLoad>;
        case LoadTarget::Isolator: return kFloatsOf<IsolatorLoad>;
        default: return 0;
    }
}

int EndValueCount(LoadTarget kind) {
    switch (kind) {
        case LoadTarget::Node:
        case LoadTarget::Supernode: return kFloatsOf<NodalLoad>;
        case LoadTarget::Beam: return kFloatsOf<BeamEndLoad>;
        case LoadTarget::Column: return kFloatsOf<ColumnEndLoad>;
        case LoadTarget::Wall: return kFloatsOf<WallEndLoad>;
        case LoadTarget::Link: return kFloatsOf<LinkEndLoad>;
        case LoadTarget::Cable:
        case LoadTarget::Spring: return kFloatsOf<SingleLoad>;
        case LoadTarget::Isolator: return kFloatsOf<IsolatorLoad>;
        default: return 0;
    }
}

int SpanValueCount(const LoadEntry& entry) {
    constexpr int kRampValues = 2;
    switch (entry.type) {
        case LoadType::Point:
        case LoadType::Moment: return kFloatsOf<PointLoad>;
        case LoadType::Triangles: return kFloatsOf<TriangleLoad>;
        case LoadType::Trapezoid: return kFloatsOf<TrapezoidLoad>;
        // The ramps come last in the struct, so the short form is simply its first 6 - 2 = 4
        // values.
        case LoadType::Linear: return kFloatsOf<LinearLoad> - (entry.HasRamps() ? 0 : kRampValues);
        default: return 0;
    }
}

}  // namespace

int LoadEntry::ValueCount(LoadTarget kind) const {
    if (type == LoadType::Initial) return InitialValueCount(kind);
    if (type == LoadType::Force || type == LoadType::Displacement) return EndValueCount(kind);
    // The kind has to be looked at before the type, because letters are shared: 'A' on a node is a
    // spread load of 6 floats, on a beam a triangle load of 4.
    switch (kind) {
        case LoadTarget::Node: return type == LoadType::Area || type == LoadType::Line ? kFloatsOf<NodeSpreadLoad> : 0;
        case LoadTarget::Supernode: return type == LoadType::Eccentric ? kFloatsOf<EccentricLoad> : 0;
        case LoadTarget::Beam:
        case LoadTarget::Column:
        case LoadTarget::Link: return SpanValueCount(*this);
        default: return 0;
    }
}

}  // namespace kovra
