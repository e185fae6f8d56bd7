#pragma once

#include <cstdint>
#include <vector>

#include "formats/material_table.h"
#include "shared/section/area_geometry.h"

namespace kovra {

enum class PieceKind { Concrete, Steel, Bar };

/// A part of a basic area that is of one material and whose properties have a closed form.
/// The area and second moments of a hollow are negative.
struct SectionPiece {
    PieceKind kind = PieceKind::Concrete;
    std::uint16_t materialId = 0;
    double area = 0;
    SectionPoint centre;  ///< its centroid
    double Ix = 0;        ///< the integral of y² about that centroid
    double Iy = 0;        ///< the integral of x²
    double Ixy = 0;       ///< the integral of x·y
};

/// The pieces of an area, in section axes.
std::vector<SectionPiece> PiecesOf(const BasicArea& area, const MT_table& table);

}  // namespace kovra
