#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/model.h"

namespace kovra {

/// The layout of a name. The examples are node 5 and beam 1 of a model with frames; in a model without frames,
/// and for a node with a name of its own, the name takes the place of the location. Any other character may be
/// cast to a style, and then leads the node's text as `Equals` does. In `BlankFields` and `SourceLine` a beam,
/// column, link or spring that joins a node of the grid to one of its own name has its name even when it is
/// automatic ("\nB7 X1 Y1 2F-N5", "\nbeam B7"): the reader of a source data file takes such a member only by a name.
enum class NameStyle : std::uint8_t {
    Plain = 0,            ///< "X1 Y1 2F"              "beam B1 (X1-X2 Y1 2F)"
    Described = 7,        ///< "node N5 (X1 Y1 2F)"
    Located = 8,          ///< "N5 (X1 Y1 2F)"; without frames "N5 (1.5,0,3.25)"
    Listing = 9,          ///< "\nN5 (X1 Y1 2F)"       "\nB1 (X1-X2 Y1 2F)"
    BlankFields = 10,     ///< "\nX1 Y1 2F"            "\nX1-X2 Y1 2F"
    CommaFields = 11,     ///< "\nN5, X1 Y1 2F"        "\nB1,X1-X2 Y1 2F"
    SourceLine = 13,      ///< "\nnode X1 Y1 2F"       "\nbeam X1-X2 Y1 2F"
    Parenthesised = '(',  ///< "(X1 Y1 2F)"
    Equals = '=',         ///< "=(X1 Y1 2F)"
};

/// The name of a structural node or a supernode.
std::string NodeName(const Model& model, std::int32_t node, NameStyle style = NameStyle::Plain);

/// What lies between two nodes of a model with frames: "X1-X2 Y1 2F", "N7-X2 Y1 2F".
std::string FormatFrameLocation(const Model& model, std::int32_t nodeA, std::int32_t nodeB, bool parenthesised);

/// The right side of the equation that begins at a record of `coupledDofs`: "=+0.5TX(N3)-TY(N4)". With DOF numbers
/// each component is followed by its number, and the factors have five digits in place of seven.
std::string FormatCoupledDofs(const Model& model, std::int32_t firstRecord, bool withDofNumbers);

}  // namespace kovra
