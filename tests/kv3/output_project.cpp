/*
 * Builds a small project in a temporary folder, runs the output step on it and takes the written
 * files apart for the tests. PrepareBuilding makes the model with KV1, Save stores it as that of a
 * finished run, and AddRecord appends numbered records laid out by the same header, so header
 * changes must precede both. Text and Extract then run one instruction through RunFile or Request
 * and read back what it wrote.
 */
#include "output_project.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "formats/byte_stream.h"
#include "formats/data_file.h"
#include "kv1/run_kv1.h"
#include "kv1_support/story_sources.h"
#include "platform/file.h"

namespace kovra::kv3 {

// An empty text gives one empty part, and a separator at the end gives an empty last part: "a,b,"
// becomes "a", "b" and "".
Lines Split(std::string_view text, char separator) {
    Lines parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

Floats Cells(std::string_view row) {
    const Lines cells = Split(row, ',');
    Floats values;
    // std::stof throws on an empty cell, so rows with blank cells have to go through Split
    // instead.
    for (std::size_t i = 1; i < cells.size(); ++i) values.push_back(std::stof(cells[i]));
    return values;
}

Floats Extraction::Values(int record) const {
    const auto first = records.begin() + record * head.valuesPerRecord;
    EXPECT_EQ(std::ssize(records), head.recordCount * head.valuesPerRecord);
    // The first word of a record is its step number and is skipped: with 4 values per record,
    // record 1 gives the words 5 to 7. A record that is not there whole gives an empty list.
    return records.end() - first < head.valuesPerRecord ? Floats() : Floats(first + 1, first + head.valuesPerRecord);
}

void OutputProject::Save(std::int32_t lastStep) {
    model.header.magic = kDataFileMagic;
    model.header.currentStep = lastStep;
    model.header.statusWord.Set(StatusFlag::Calculated);
    ASSERT_TRUE(WriteDataFile(DataFilePath(basePath), model));
    // Opening for append creates the results file if there is none and keeps its records
    // otherwise, so a test may save again after adding records.
    ASSERT_TRUE(File(basePath + ".BRF", File::Mode::Append).Close());
}

void OutputProject::AddRecord(ResultRecordHead head, float offset, const std::function<void(ResultRecord&)>& change) {
    ResultRecord record(model.header, head);
    for (std::size_t block = 0; block < kResultBlockCount; ++block) {
        const std::span<float> values = record.Block(static_cast<ResultBlock>(block));
        // The count restarts in each block, so equal values in different blocks are told apart
        // only by the block that a test asks for.
        std::iota(values.begin(), values.end(), offset + 1);
    }
    if (change) change(record);
    File file(basePath + ".BRF", File::Mode::Append);
    ASSERT_TRUE(file.WriteRecord(head) && file.WriteBytes(record.Payload()) && file.Close());
}

int OutputProject::RunFile(std::string_view instructions, Flags<Kv3Mode> mode) {
    // An empty text writes nothing, so the run finds whatever instruction file the folder already
    // holds.
    if (!instructions.empty()) folder.Write("P.OIF", instructions);
    told.clear();
    return RunOutput({.basePath = basePath, .callback = [this](std::string_view text) { told += text; }, .mode = mode});
}

int OutputProject::Request(const Lines& instructions) {
    std::string list;
    // Each line ends with a null and c_str() adds one more, so an empty string closes the list:
    // "A/Nd" is passed as "A/Nd\0\0".
    for (const std::string& line : instructions) list += line + '\0';
    const auto silent = [](std::string_view text) { ADD_FAILURE() << text; };
    return RunOutput({basePath, silent, &model.header, &model, list.c_str(), Kv3Mode::Binary});
}

Lines OutputProject::Text(std::string_view line, std::string_view settings) {
    EXPECT_EQ(RunFile(fmt::format("{}\nT/{}", settings, line)), 0) << told;
    return Split(folder.Read("P/T"), '\n');
}

Extraction OutputProject::Extract(std::string_view line, std::string_view setting) {
    EXPECT_EQ(Request({std::string(setting), fmt::format("B/{}", line)}), 0);
    return ReadExtraction("B");
}

Extraction OutputProject::ReadExtraction(std::string_view name) const {
    const std::string content = folder.Read(fmt::format("P/{}", name));
    ByteReader reader(std::as_bytes(std::span(content)));
    const auto head = reader.Read<ExtractionHead>();
    const std::int64_t words = (FirstRecordOffset(head, model.header.floorCount).value() - sizeof(head)) / 4;
    const int extremes = OutputKindWord::FromWord(head.kindWord)->AddsExtremes() ? 2 * (head.valuesPerRecord - 1) : 0;
    // The reads in braces run from left to right, which the layout needs: item words, extremes,
    // records. The extremes are two per value without the step number, so 5 values per record give
    // 8 of them.
    return {head, reader.ReadVector<std::uint32_t>(words - extremes), reader.ReadVector<float>(extremes),
            reader.ReadVector<float>(reader.Remaining() / 4)};
}

void PrepareBuilding(OutputProject& project, std::string_view control) {
    project.folder.Write("ground.txt", "time interval = 0.02 sec\n0\n1\n2\n1\n0\n-1\n-2\n-1\n0\n0\n0\n");
    project.folder.Write("P.DAT", fmt::format(R"(Title=Building
Unit system: kN m sec
//analysis control data
dynamic analysis
required modes to extract = 3
output support reactions
output all node displacement acceleration velocity
{}
//Dynamic event
start time at 0
end time at 0.2
damping constant 0[K]+0.03[M]+0[K0]
computation step = 1
factor 1 TX file = ground.txt
{}//node DOF, unit(kN m)
default node DOFs: TXTYRZ
node N1 prescribed TXTYRZ
node N2 prescribed TXTYRZ
node N3 prescribed TXTYRZ
node N4 prescribed TXTYRZ
{}//column, unit(kN m)
C1 N1 N5 BxU1 TxU1 ByU1 TyU1
C2 N2 N6 BxU1 TxU1 ByU1 TyU1
C3 N3 N7 BxU1 TxU1 ByU1 TyU1
C4 N4 N8 BxU1 TxU1 ByU1 TyU1
//HD, unit(kN m)
U1 EL1 45000
//
)",
                                              control, kv1::test::kStoryFloors, kv1::test::kStoryNodes));
    std::string told;
    const auto note = [&](std::string_view text) { told += text; };
    ASSERT_EQ(kv1::RunKv1(project.basePath, note, nullptr, nullptr, nullptr), 0) << told;
    ASSERT_TRUE(ReadDataFile(DataFilePath(project.basePath), project.model));
}

}  // namespace kovra::kv3
