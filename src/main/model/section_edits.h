#pragma once

#include "formats/model.h"

namespace kovra::app {

/// The head of the section data of a model in these units that has no sections yet.
SectionDataHead DefaultSectionHead(UnitPair units);

}  // namespace kovra::app
