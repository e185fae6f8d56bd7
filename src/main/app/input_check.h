#pragma once

#include "main/app/kovra_app.h"

namespace kovra::app {

/// Checks the input record files, the loading points and the master displacement after an edit of the control data,
/// and gives the last two their DOF numbers. False, after messages, when the analysis cannot run. A model whose
/// structure was edited passes: KV1 checks it when it has numbered the DOFs anew.
bool CheckLoadInputFiles(CKovraApp& app);

}  // namespace kovra::app
