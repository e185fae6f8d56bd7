#pragma once

#include <string>
#include <string_view>

#include "formats/hd/multi_spring_record.h"
#include "formats/results/extraction_file.h"
#include "main/app/kovra_app.h"

// The graphic windows read no results file: KV3 extracts what each of them shows into a file of the run's folder.

namespace kovra::app {

/// Has the file of this kind made, unless it is current. `item` is an index among all nodes, or among the members of
/// the kind that the element graph shows. The file is `app.GetRunBaseName(its name)`.
bool RequestResultExtraction(CKovraApp& app, Extraction kind, int item = 0);
/// Takes as current the files that were extracted after the results were written.
void MarkExistingExtractions(CKovraApp& app);
/// "Step 12", or in a time history "Step 12(0.060sec) ".
std::string FormatStepLabel(const ModelHeader& header, std::uint32_t step);

/// Writes the positions of a section's springs to a file that the user chooses. True also when the user cancels.
bool OutputSpringLocations(ui::Prompter& prompter, const MultiSpringView& record);

}  // namespace kovra::app
