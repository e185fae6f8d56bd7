/*
 * Runs KV1 on a source text in a temporary folder and reads back the model and messages it wrote.
 */
#include "kv1_support/test_project.h"

#include <gtest/gtest.h>

#include <utility>

#include "formats/data_file.h"
#include "formats/model_check.h"
#include "kv1/run_kv1.h"
#include "shared/text/number_scan.h"

namespace kovra::kv1::test {

int TestProject::Prepare(std::string_view source) {
    folder.Write("P.DAT", source);
    told.clear();
    const int result = RunKv1(BasePath(), [this](std::string_view text) { told += text; });
    // Without a binary file `model` keeps its former content, so check the result first.
    if (!folder.Has("P.BDF")) return result;
    const DataFileResult read = ReadDataFile(DataFilePath(BasePath()), model);
    EXPECT_TRUE(read) << read.detail;
    EXPECT_EQ(FindAnalysisFault(model.header, model), std::nullopt);
    return result;
}

std::vector<int> TestProject::Messages() const {
    std::vector<int> numbers;
    const std::string text = MessageFile();
    // The number opens the line that holds the "!!", as in "114 Warning!! Story". On the first
    // line rfind finds nothing, and npos + 1 wraps to 0.
    for (std::size_t end = text.find("!!"); end != text.npos; end = text.find("!!", end + 2)) {
        const auto number = ReadNumber<int>(std::string_view(text).substr(text.rfind('\n', end) + 1));
        if (number) numbers.push_back(*number);
    }
    return numbers;
}

Model PrepareModel(std::string_view source) {
    TestProject project;
    EXPECT_EQ(project.Prepare(source), 0) << project.told;
    return std::move(project.model);
}

}  // namespace kovra::kv1::test
