#pragma once

#include "formats/material_table.h"
#include "formats/section_data.h"

namespace kovra {

/// Stores in the `hoopConfinement` of every confined area the lateral stress q = ps·Swy that its hoops or its
/// tube exert: ps is the volume of the confining steel over that of the core, at most the head's limit, and Swy
/// the tensile strength of that steel.
void ComputeConfinement(const SectionDataHead& head, const MT_table& table, Section& section);

}  // namespace kovra
