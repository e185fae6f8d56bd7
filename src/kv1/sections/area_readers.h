#pragma once

#include <optional>
#include <string_view>

#include "formats/basic_area.h"
#include "formats/material_table.h"
#include "kv1/report/findings.h"

// The lines of a section's areas. Each reader gives the area, in the units of the line, unless it is not accepted,
// and notes what is wrong with the line.

namespace kovra::kv1 {

struct AreaLine {
    std::string_view text;
    const MT_table& table;
    Findings findings{};
};

/// "rectangle(400 600, x y, angle) SM345(4 3 CD25 50) SM295(CD10@100) C24 /c". Bars that are refused leave the
/// concrete without any. A hollow area has no concrete yet.
std::optional<BasicArea> ReadConcreteArea(AreaLine& line, AreaShape shape);

/// "H-steel(400, 200, 13, 8, x y angle) SM490", perhaps with a second steel for the webs, or a tube's concrete.
std::optional<BasicArea> ReadSteelShapeArea(AreaLine& line, AreaShape shape);

/// "JH400(x y angle) SM490". The dimensions are left to `SetSteelShapeArea`.
std::optional<BasicArea> ReadSteelTableArea(AreaLine& line);

/// "rebar SM345(CD25, x, y) X4@100 A2 /s".
std::optional<BasicArea> ReadRebarArea(AreaLine& line);

}  // namespace kovra::kv1
