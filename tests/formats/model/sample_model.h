#pragma once

#include "formats/model.h"

namespace kovra::test {

/// A prepared model with something in every block: a column on a fixed base under a rigid floor.
Model SampleModel();

}  // namespace kovra::test
