#include "main/model/section_edits.h"

#include "shared/units/material_constants.h"

namespace kovra::app {

SectionDataHead DefaultSectionHead(UnitPair units) {
    return {.units = units, .stressFactor = StressFactor(units)};
}

}  // namespace kovra::app
