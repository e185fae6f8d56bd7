#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "support/files.h"

namespace kovra::kv1::test {

/// The project "P" in a folder of its own, for whole runs of KV1.
///
///     TestProject project;
///     project.folder.Write("ground.txt", record);
///     ASSERT_EQ(project.Prepare(source), 0) << project.told;
///     EXPECT_EQ(project.model.header.equationCount, 12);
struct TestProject {
    /// Writes the source data file, runs KV1, and reads the binary data file into `model` if there is one. A file that
    /// cannot be read or analysed fails the test.
    int Prepare(std::string_view source);

    std::string BasePath() const { return folder.Path("P"); }
    std::string Report() const { return folder.Read("P.TOF"); }
    std::string MessageFile() const { return folder.Read("P.TMF"); }
    /// The numbers of the messages in the message file, in order.
    std::vector<int> Messages() const;

    kovra::test::TempFolder folder;
    Model model;
    std::string told;  ///< everything that the caller was shown in the last run
};

/// The model that KV1 makes of a source text that names no files. A run that does not complete fails the test.
Model PrepareModel(std::string_view source);

}  // namespace kovra::kv1::test
