#pragma once

#include <optional>
#include <vector>

#include "shared/geometry/location_selector.h"

namespace kovra {

/// Turns a location into the nodes of the members that it stands for. "Earlier" and "later" mean table order;
/// X1, X2, Y1, Y2, F1 and F2 are the lines named first and second. Both arguments must outlive the expander.
class LocationExpander {
public:
    LocationExpander(const StructureIndex& index, const LocationSelector& location)
        : index_(index), location_(location) {}

    /// The nodes at all selected crossings, in node order.
    std::vector<int> Nodes() const;

    // Chains of consecutive nodes, which pass over crossings that have no node.
    /// (earlier X, later X), by Y frame and then by floor.
    std::vector<NodePair> PairsAcrossXFrames() const;
    /// (earlier Y, later Y), by X frame and then by floor.
    std::vector<NodePair> PairsAcrossYFrames() const;
    /// (later floor, earlier floor), by X frame and then by Y frame.
    std::vector<NodePair> PairsAcrossFloors() const;

    // Pairs from the lines named first to those named second, wherever both nodes exist.
    /// (X1 Y1, X2 Y2) on each floor.
    std::vector<NodePair> PairsOnEachFloor() const;
    /// (X1, X2), by Y frame and then by floor.
    std::vector<NodePair> PairsBetweenXFrames() const;
    /// (Y1, Y2), by X frame and then by floor.
    std::vector<NodePair> PairsBetweenYFrames() const;
    /// (F1, F2), by X frame and then by Y frame.
    std::vector<NodePair> PairsBetweenFloors() const;
    /// (F1 X1, F2 X2) in each Y frame.
    std::vector<NodePair> DiagonalPairsInYFrames() const;
    /// (F1 Y1, F2 Y2) in each X frame.
    std::vector<NodePair> DiagonalPairsInXFrames() const;
    /// (F1 X1 Y1, F2 X2 Y2).
    std::vector<NodePair> SingleGridPair() const;

    // Vertical cells (g a, g b, f a, f b), from each floor f to the first later floor g that yields any.
    /// a is X1 Y1 and b is X2 Y2.
    std::vector<NodeQuad> QuadsBetweenGridPoints() const;
    /// a and b are consecutive X frames, in each Y frame.
    std::vector<NodeQuad> QuadsInYFrames() const;
    /// a and b are consecutive Y frames, in each X frame.
    std::vector<NodeQuad> QuadsInXFrames() const;

    // Floor cells (a c, b c, a d, b d) between consecutive X frames a, b and Y frames c, d.
    /// On each floor.
    std::vector<NodeQuad> QuadsOnFloors() const;
    /// Each corner is the first node that lies on one of the first two selected floors.
    std::vector<NodeQuad> QuadsBetweenFloors() const;

private:
    GridPoint FirstNamed() const;
    GridPoint SecondNamed() const;
    std::vector<NodePair> Chains(GridAxis outer, GridAxis inner, GridAxis along) const;
    std::vector<NodePair> PairsInEach(GridAxis axis) const;
    std::vector<NodePair> PairsInEach(GridAxis outer, GridAxis inner) const;
    void AddPair(std::vector<NodePair>& pairs, GridPoint from, GridPoint to) const;
    std::vector<NodeQuad> QuadsInFrames(GridAxis plane, GridAxis along) const;
    void AddVerticalCells(std::vector<NodeQuad>& quads, const std::vector<GridPoint>& verticals) const;
    void AddFloorCells(std::vector<NodeQuad>& quads, int floor, int otherFloor) const;

    const StructureIndex& index_;
    const LocationSelector& location_;
};

}  // namespace kovra
