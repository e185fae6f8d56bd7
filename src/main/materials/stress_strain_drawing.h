#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/material_table.h"

// The schematic stress-strain curve of a material of the table, as pixels of its panel: compression to the right
// and up, tension to the left and down. A point of strain e and stress s lies at x0 + trunc(e kx), y0 − trunc(s ky).
// The drawing is scaled to the panel, so the record's values are used in the units it holds them in.

namespace kovra::app {

inline constexpr std::string_view kNoGraphData = "Data not available for graph!";

struct PanelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(PanelPoint, PanelPoint) = default;
};

struct PanelSegment {
    PanelPoint from;
    PanelPoint to;
};

struct PanelLabel {
    PanelPoint at;  ///< the left top of the text
    std::string text;
};

/// What the panel's layout gives the painters.
struct CurveBox {
    int left = 32;
    int top = 16;
    int right = 352;
    int bottom = 272;
    int fontHeight = 20;
};

struct CurveDrawing {
    PanelPoint origin;
    std::vector<PanelSegment> arrows;    ///< axes and arrows, each with a head at its end
    std::vector<PanelSegment> lines;     ///< thin black lines
    std::vector<PanelSegment> guides;    ///< dotted
    std::vector<PanelSegment> confined;  ///< the confined branch of a concrete
    /// The curve, in pieces where it moves without drawing; points that would not be finite are left out.
    std::vector<std::vector<PanelPoint>> curve;
    std::vector<PanelLabel> labels;
    /// The elastic arc about the origin, from the strain axis counter-clockwise to the radial through `arcTo`.
    int arcRadius = 0;
    std::optional<PanelPoint> arcTo;
    bool thinArc = false;  ///< with a pen of one pixel, not with the black pen of the axes
    /// The characteristic points by their names: C, U, U', V, T, E; Y, Y', K, K', Hp, Hp', U, U', V, V'.
    std::map<std::string, PanelPoint> points;
    bool failed = false;  ///< the record failed the data test: only the axes and `kNoGraphData`
};

/// Whether a concrete's curve can be drawn: Ec and Sc not 0, and for the models with a curve up to the peak
/// (CE3, CS3, CE4, CS4) 1.1 Sc < Ec e0 ≤ 5 Sc.
bool CanDrawConcrete(const MaterialRecord& record);
bool CanDrawSteel(const MaterialRecord& record);

/// None for a panel without a record: the axes only.
CurveDrawing DrawConcreteCurve(const MaterialRecord* record, const CurveBox& box);
CurveDrawing DrawSteelCurve(const MaterialRecord* record, const CurveBox& box);

/// The exponent n = Ec e0 / (Ec e0 − Sc) and the stress A (n ε/e0 − (ε/e0)^n), A = Sc / (n − 1), of CE4 and CS4.
double PowerCurveStress(double Ec, double Sc, double e0, double strain);

/// The text panel's thirteen values and the point text, in the order of its labels, for the table's units; empty
/// cells for a model that does not use them and for a record that is not of the kind.
std::vector<std::string> MaterialTextCells(const MaterialRecord* record, char kindLetter, UnitPair modelUnits,
                                           UnitPair tableUnits);
/// The thirteen labels of the kind.
const std::vector<std::string>& MaterialTextLabels(char kindLetter);

}  // namespace kovra::app
