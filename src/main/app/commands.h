#pragma once

#include "main/app/kovra_app.h"

// The commands of the menus "File" and "Kovra". Each reports its own failures.

namespace kovra::app {

/// True when a new model was generated, which the caller then shows.
bool OnFileNew(CKovraApp& app);
void OnFileOpen(CKovraApp& app);
/// Calculates several projects, one after the other.
void OnFileMultiOpen(CKovraApp& app);
void OnFileSave(CKovraApp& app);
void OnFileSaveAs(CKovraApp& app);
void OnImport(CKovraApp& app);

void OnMultiEvent(CKovraApp& app);
void OnPreprocessing(CKovraApp& app);
void OnCalculation(CKovraApp& app);
void OnResultsOutput(CKovraApp& app);
void OnListDatFile(CKovraApp& app);
void OnListTmfFile(CKovraApp& app);

}  // namespace kovra::app
