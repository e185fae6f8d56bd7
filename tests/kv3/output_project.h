#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/results/extraction_file.h"
#include "formats/results/result_record.h"
#include "kv3/kv3_object.h"
#include "support/files.h"
#include "support/recorded.h"

namespace kovra::kv3 {

using Lines = test::Recorded<std::string>;
using Floats = test::Recorded<float>;

Lines Split(std::string_view text, char separator);
/// The cells of a row behind its first.
Floats Cells(std::string_view row);

/// An extraction file, taken apart by the layout that its head announces.
struct Extraction {
    ExtractionHead head;
    std::vector<std::uint32_t> itemWords;
    Floats extremes;
    Floats records;  ///< with the bits of the step numbers

    /// The values of a record of a file of steps.
    Floats Values(int record) const;
};

/// The project "P" with results. Its files are written by the test.
struct OutputProject {
    /// Writes the binary data file as that of a run that has ended at this step.
    void Save(std::int32_t lastStep);
    /// Appends a record to the results. Each of its floats is its position in its block, from 1, plus `offset`.
    void AddRecord(ResultRecordHead head, float offset = 0, const std::function<void(ResultRecord&)>& change = {});

    /// Runs with an output-instruction file of this text.
    int RunFile(std::string_view instructions, Flags<Kv3Mode> mode = {Kv3Mode::Text, Kv3Mode::NoProgress});
    /// Runs as a graph does, with the model lent.
    int Request(const Lines& instructions);
    /// The file "T" after these lines, of which the last lacks its file name.
    Lines Text(std::string_view line, std::string_view settings = {});
    Extraction Extract(std::string_view line, std::string_view setting = "Output step 0");
    Extraction ReadExtraction(std::string_view name) const;

    test::TempFolder folder;
    std::string basePath = folder.Path("P");
    Model model;
    std::string told;
};

/// One story of 3 m on four columns, under a rigid floor whose weight is off its centre. `control` holds further lines
/// of control data. The analysis is dynamic, and has not been run.
void PrepareBuilding(OutputProject& project, std::string_view control = {});

}  // namespace kovra::kv3
