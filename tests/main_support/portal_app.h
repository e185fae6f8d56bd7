#pragma once

#include <string>

#include "formats/model.h"
#include "kv1/run/sample_sources.h"
#include "main_support/test_app.h"

// The sample portal frame, opened as the user would, for the tests of the beam and column drafts.

namespace kovra::test {

struct PortalApp : TestApp {
    explicit PortalApp(const std::string& source = kv1::test::kPortal);
    const BeamRecord& Beam(int k) { return (**this).store.model.beams.at(k); }
    const ColumnRecord& Column(int k) { return (**this).store.model.columns.at(k); }
};

}  // namespace kovra::test
