#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/flags.h"
#include "shared/geometry/grid_lines.h"
#include "shared/geometry/structure_index.h"
#include "shared/names/structure_names.h"
#include "shared/text/scanner.h"

namespace kovra {

using NodePair = std::array<int, 2>;
using NodeQuad = std::array<int, 4>;

/// The floors, the X frames or the Y frames of a location. A part that the text leaves out selects nothing.
struct SelectorPart {
    static constexpr int kNoLine = -1;

    std::vector<int> selected;  ///< indices into the model's floors or frames, ascending
    int first = kNoLine;        ///< the line named first
    int second = kNoLine;       ///< the line named second; `first` again for a single name
    Join join = Join::None;
    /// Members lie within one line of this part and never run from one to another: after "&" and "|", and for
    /// a range that a `LocationRule` has turned so.
    bool separate = false;

    bool IsGiven() const { return !selected.empty(); }
    bool IsSingle() const { return selected.size() == 1; }
    bool JoinsEnds() const { return join == Join::Ends; }
    bool Contains(int line) const;
};

/// A location on the frame grid, such as "X1-X3 Y2 3F~5F".
using LocationSelector = PerGridAxis<SelectorPart>;

/// What a caller demands of a location. A text that breaks a rule is an error, unless the rule says otherwise.
enum class LocationRule : unsigned {
    FloorsOnly = 1U << 0,      ///< frame names are passed over; without a floor there is no location
    SeveralFloors = 1U << 1,   ///< not a single floor
    NoEnds = 1U << 2,          ///< no "-"
    SpanBothFrames = 1U << 3,  ///< neither frame part is single or separate
    /// The floors are not separate and some frame part spans. Beside a "-" of frames, a frame range is separate.
    SpanVerticalPlane = 1U << 4,
    /// Some part spans. Beside any "-", a range is separate.
    SpanLine = 1U << 5,
    SingleFloor = 1U << 6,
    SingleFrames = 1U << 7,
    FramesOnly = 1U << 8,  ///< floor names are passed over; both frame parts or none (no location)
    AllParts = 1U << 9,    ///< without a floor, or without any frame, there is no location

    OneFloor = FloorsOnly | SingleFloor,
    GridPoints = NoEnds,
    OneGridPoint = NoEnds | SingleFloor | SingleFrames,
};

/// Reads the first location of a text: up to three parts in any order, each a name or two joined names. Other words
/// are passed over. The rest begins behind the last name when no part can follow, and is empty otherwise.
Parsed<LocationSelector> ParseLocation(const StructureIndex& index, std::string_view text,
                                       Flags<LocationRule> rules = {});

/// Whether a member between two grid nodes lies in the location.
bool PairInLocation(const StructureIndex& index, const LocationSelector& location, NodePair nodes);
/// Whether a four-node member does; the first two nodes form one horizontal side, the third begins the other.
bool QuadInLocation(const StructureIndex& index, const LocationSelector& location, NodeQuad nodes);

/// The local coordinate system "LC..." that a text names, counted from 1; 0, the global system, when it names none
/// or the model has none. Nothing when the named system does not exist.
std::optional<int> FindLocalCoord(const Model& model, std::string_view text);

}  // namespace kovra
