#pragma once

#include <array>
#include <string_view>

#include "formats/section_data.h"

// The words of the member sections, for the source data file's writer, its reader and the report.

namespace kovra {

struct ShearCodeKeyword {
    ShearCode code;
    std::string_view written;  ///< JBDPA is followed by its coefficient
};

/// In the order of precedence.
inline constexpr std::array<ShearCodeKeyword, 5> kShearCodeKeywords{{
    {ShearCode::Jbdpa, "JBDPA "},
    {ShearCode::Chinese, "Chinese code"},
    {ShearCode::Canadian, "Canadian code"},
    {ShearCode::Aij, "AIJ standard"},
    {ShearCode::Aci, "ACI standard"},
}};

/// An option that the option line sets by its word, and a section's line by "+" or "-" and its letter.
struct SectionOptionKeyword {
    SectionOption option;
    std::string_view word;
    char letter;
};

inline constexpr std::array<SectionOptionKeyword, 4> kSectionOptionKeywords{{
    {SectionOption::CountRebar, "rebar", 'b'},
    {SectionOption::CountSteel, "steel", 's'},
    {SectionOption::ReduceConcrete, "reduce", 'r'},
    {SectionOption::AboutCentroid, "center", 'c'},
}};

struct SectionAxesKeyword {
    SectionOption option;
    std::string_view word;
};

inline constexpr std::array<SectionAxesKeyword, 4> kSectionAxesKeywords{{
    {SectionOption::SymmetricAboutX, "+x"},
    {SectionOption::SymmetricAboutY, "+y"},
    {SectionOption::SameBothAxes, "=xy"},
    {SectionOption::AxesExchanged, ">c"},
}};

/// In the order of `SectionRecord::HdReferences`.
inline constexpr std::array<std::string_view, 4> kSectionHdKeywords{"flexural", "shear", "axial", "torsion"};

struct AreaShapeKeyword {
    AreaShape shape;
    std::string_view word;
};

/// In the order in which they are sought. The last stands for every layout of additional bars.
inline constexpr std::array<AreaShapeKeyword, 15> kAreaShapeKeywords{{
    {AreaShape::Square, "square"},
    {AreaShape::Rectangle, "rectangle"},
    {AreaShape::Slab, "slab"},
    {AreaShape::Wall, "wall"},
    {AreaShape::Triangle, "triangle"},
    {AreaShape::Circle, "circle"},
    {AreaShape::Oval, "oval"},
    {AreaShape::HSteel, "H-steel"},
    {AreaShape::ISteel, "I-steel"},
    {AreaShape::LSteel, "L-steel"},
    {AreaShape::Channel, "channel"},
    {AreaShape::Plate, "plate"},
    {AreaShape::Box, "box"},
    {AreaShape::Pipe, "pipe"},
    {AreaShape::SingleBar, "rebar"},
}};

}  // namespace kovra
