/*
 * Checks the model's data file through real files in a temporary folder: the position of its
 * blocks, a byte-exact round trip, refusal of truncated or inconsistent input, and the run state
 * kept behind the blocks. Tests store a model through the fixture, change bytes or fields, and
 * read the result back. There are two gates: ReadDataFile refuses references that lead nowhere,
 * and FindAnalysisFault then tells whether a model that was read may be analysed. The expected
 * sizes and fault texts rest on the exact contents of SampleModel, so a record added there shifts
 * numbers here.
 */
#include "formats/data_file.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "formats/load_vectors.h"
#include "formats/member_kinds.h"
#include "formats/model/sample_model.h"
#include "formats/model_check.h"
#include "support/files.h"

namespace kovra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view kName = "Tower.BDF";

class DataFileTest : public ::testing::Test {
protected:
    // Writes through path and reads back through kName, so both must name one file. A failed write
    // is recorded without ending the test, because ASSERT_TRUE cannot stand in a function that
    // returns a value.
    std::string Stored(const Model& stored, const DataFileOptions& options = {}) {
        EXPECT_TRUE(WriteDataFile(path, stored, options));
        return folder.Read(kName);
    }
    DataFileResult ReadBytes(std::string_view bytes, Model& read) {
        return ReadDataFile(folder.Write(kName, bytes), read);
    }

    // Declared before path, whose initialiser calls it; members are initialised in order of
    // declaration.
    test::TempFolder folder;
    std::string path = DataFilePath(folder.Path("Tower"));
    Model model = test::SampleModel();
};

// Copies with memcpy, so the offset need not be aligned. Nothing is checked: offset + count * 4
// must lie within bytes.
std::vector<std::int32_t> WordsAt(const std::string& bytes, std::size_t offset, std::size_t count) {
    std::vector<std::int32_t> words(count);
    std::memcpy(words.data(), bytes.data() + offset, count * 4);
    return words;
}

TEST_F(DataFileTest, BlocksLieWhereTheirCountsPutThem) {
    const std::string bytes = Stored(model);
    // Names: 13 + 10 zeros, an option byte + 11 + a line feed, one zero; rounded up.
    constexpr int kNames = 40;
    // Names, three single floats (two of the destination, one damping ratio) and three points of
    // 12 bytes: 40 + 12 + 36 = 88.
    constexpr int kEventPart = kNames + 3 * 4 + 3 * 12;
    constexpr int kStructure = 2 * 84 + 3 * 144 + 2 * 76 + 2 * 16 + 92;
    constexpr int kMembers = 360 + 2 * 64 + 24;
    // The ten words are 4 DOF flags, 3 DOF nodes and 3 column pointers. In all 88 + 876 + 512 +
    // 200 = 1676 bytes.
    constexpr int kData = kEventPart + kStructure + kMembers + (4 + 3 + 3) * 4 + 16 + 48 + (8 + 28) + 52 + 2 * 4;
    // Section and material data stand between the data and the loads, behind a header of 1296
    // bytes: 1296 + 1676 + 196 + 124 = 3292.
    constexpr int kLoadsAt = 1296 + kData + (60 + 136) + (28 + 76 + 20);
    // A table of 56 words, the block's head, then the items of the column, the supernode and the
    // floor: 380 bytes.
    constexpr int kLoads = 224 + 44 + (8 + 12) + (8 + 28) + 56;

    EXPECT_EQ(bytes.substr(0, 16), std::string("KOVRA.DATA.V072\0", 16));
    EXPECT_THAT(WordsAt(bytes, 444, 5), ElementsAre(kNames, 2, kData, 2, 3));
    EXPECT_THAT(WordsAt(bytes, 540, 2), ElementsAre(1, 2));
    EXPECT_THAT(WordsAt(bytes, 576, 4), ElementsAre(196, 124, kLoads, 4));
    EXPECT_EQ(bytes.substr(1296 + 23, 13),
              "\x88"
              "C1=1.2LA-Lb\n");
    // Points are stored field by field, not record by record: the first fields of both ldPoints
    // (2, 0), their flags, their last fields (0, 2). The single multi-point then gives 1, 1, 1.
    EXPECT_THAT(WordsAt(bytes, 1296 + kNames + 12, 9), ElementsAre(2, 0, 0x20001, 0x40001, 0, 2, 1, 1, 1));
    EXPECT_THAT(WordsAt(bytes, 1296 + kEventPart + kStructure + kMembers, 4), ElementsAre(0x101, 0x8001, 0x2001, 0));
    EXPECT_THAT(WordsAt(bytes, kLoadsAt, 3), ElementsAre(0, 224, 0));
    // The last two words of the table hold the length of the load data and its position in the
    // file.
    EXPECT_THAT(WordsAt(bytes, kLoadsAt + 54 * 4, 2), ElementsAre(kLoads, kLoadsAt));
    EXPECT_EQ(bytes.size(), kLoadsAt + kLoads + 4);
}

TEST_F(DataFileTest, WhatIsReadIsWrittenAgainByteForByte) {
    for (const Model& original : {Model{}, model}) {
        const std::string bytes = Stored(original);
        Model read;
        const DataFileResult result = ReadDataFile(path, read);
        ASSERT_TRUE(result) << result.detail;
        EXPECT_EQ(read.combinations, original.combinations);
        // A name without a folder is of a record beside the file.
        InputFileArray<std::string> names = original.inputFileNames;
        for (std::string& name : names) {
            if (!name.empty()) name = folder.Path(name);
        }
        EXPECT_EQ(read.inputFileNames, names);
        // Writing must turn the full paths back into short names, or the bytes would differ.
        EXPECT_EQ(Stored(read), bytes);
    }
    // Without any name there are still ten terminators and the closing zero, 11 bytes rounded up
    // to 12.
    EXPECT_EQ(Stored({}).size(), 1296 + 12 + 4 + 4);
    // The sample itself has no fault, so one found in an altered copy comes from the alteration.
    EXPECT_EQ(FindAnalysisFault(model.header, model), std::nullopt);
}

// A record in the project's folder is stored by its name there, so that a copy of the folder, read elsewhere, runs on
// the records beside it; one elsewhere keeps its full path, and so does one in a file of an earlier version.
TEST_F(DataFileTest, ARecordBesideTheFileIsStoredByItsNameAndFoundBesideTheCopy) {
    const test::TempFolder other;
    const std::string inFolder = folder.Path("EQ/ground_x.txt");
    const std::string elsewhere = other.Path("ground_y.txt");
    model.inputFileNames[InputFile::TX] = inFolder;
    model.inputFileNames[InputFile::TY] = elsewhere;
    model.header.statusWord.Set(StatusFlag::MultiEvent);
    const test::TempFolder copy;
    for (const DataFileKind kind : {DataFileKind::Project, DataFileKind::Event}) {
        SCOPED_TRACE(kind == DataFileKind::Project ? "project" : "event");
        const std::string bytes = Stored(model, {.kind = kind});
        // The explicit length keeps the zeros at which a C string would end: 15 characters + 2 =
        // 17. The leading zero shows that no folder stands before the name.
        EXPECT_THAT(bytes, HasSubstr(std::string("\0EQ/ground_x.txt\0", 17)));
        EXPECT_THAT(bytes, HasSubstr(elsewhere));

        const std::string copied = copy.Write(kName, bytes);
        Model read;
        ASSERT_TRUE(ReadDataFile(copied, read, kind));
        EXPECT_EQ(read.inputFileNames[InputFile::TX], copy.Path("EQ/ground_x.txt"));
        EXPECT_EQ(read.inputFileNames[InputFile::TY], elsewhere);
        ModelHeader header;
        EventData part;
        ASSERT_TRUE(ReadEventPartFile(copied, header, part));
        EXPECT_EQ(part.inputFileNames, read.inputFileNames);
        // What is read is consistent: written again where it was read, it is the same file.
        EXPECT_EQ(header.namesLength, read.header.namesLength);
        ASSERT_TRUE(WriteDataFile(copied, read, {.kind = kind}));
        EXPECT_EQ(copy.Read(kName), bytes);
        // The header in memory must still count the short names as stored. Had namesLength grown
        // with the full paths, a rewritten header would no longer match the names behind it.
        ASSERT_TRUE(RewriteDataFileHeader(copied, read.header));
        EXPECT_EQ(copy.Read(kName), bytes);
    }
}

TEST_F(DataFileTest, ATruncatedOrForeignFileLeavesTheModelAlone) {
    std::string bytes = Stored(model);
    Model read;
    // Steps of 3 reach every remainder modulo 4, so cuts fall inside words as well as between
    // them. The last prefix has 3675 of the 3676 bytes.
    for (std::size_t length = 0; length < bytes.size(); length += 3) {
        ASSERT_EQ(ReadBytes(bytes.substr(0, length), read).status, DataFileStatus::AccessError) << length;
    }
    // Turns V072 into V071; the blocks behind it are unchanged, so the magic alone decides.
    bytes[14] = '1';
    EXPECT_EQ(ReadBytes(bytes, read).status, DataFileStatus::ForeignMagic);
    EXPECT_EQ(ReadDataFile(folder.Path("none.BDF"), read).status, DataFileStatus::CannotOpen);
    // The same object went through all these calls, so nodes taken over by a failed read would
    // show here.
    EXPECT_TRUE(read.nodes.empty());
}

// Only survival is tested: a changed word may be refused or accepted, and what is accepted goes on
// to FindAnalysisFault, which must cope with the same values. The words behind the magic give
// (3676 - 16) / 4 = 915 positions, each tried with five values.
TEST_F(DataFileTest, NoDamagedWordCrashesTheReader) {
    const std::string bytes = Stored(model);
    for (std::size_t offset = 16; offset < bytes.size(); offset += 4) {
        for (std::int32_t word : {0, 5, -1, INT32_MAX, INT32_MIN}) {
            std::string damaged = bytes;
            std::memcpy(damaged.data() + offset, &word, 4);
            Model read;
            if (ReadBytes(damaged, read)) FindAnalysisFault(read.header, read);
        }
    }
}

// Each case alters a field of the sample, often to the first value outside its table, such as
// floor 2 where only 0 and 1 exist. The string beside it must occur in the reader's detail, so it
// is tied to the wording there. The writer stores these values without complaint, which leaves the
// refusal to the reader.
TEST_F(DataFileTest, EveryKindOfWildReferenceIsRefused) {
    const std::vector<std::pair<const char*, std::function<void(Model&)>>> cases{
        {"unit", [](Model& m) { m.header.lengthUnit = 7; }},
        {"floor of a node", [](Model& m) { m.nodes[0].floor = 2; }},
        {"grid location", [](Model& m) { m.nodes[0].yFrame = 2; }},
        {"coordinate system of a node", [](Model& m) { m.nodes[0].rotationSystem = 2; }},
        {"supernode of a node", [](Model& m) { m.nodes[0].dofWord.Add(DofKind::SuperCoupled, Dof::TY); }},
        {"limited supports",
         [](Model& m) {
             // Limited supports lie in consecutive rows, one for each limited DOF; two DOFs need
             // two rows, but the sample has one.
             m.nodes[2].flags.SetDofs({Dof::TX, Dof::RZ});
         }},
        {"has no end", [](Model& m) { m.coupledDofs[0].flags.Set(CoupledFlag::MoreFollow); }},
        {"floors of a story", [](Model& m) { m.stories[0].lowerFloor = -1; }},
        {"loading point", [](Model& m) { m.multiPoints[0].node = 3; }},
        {"node of a member", [](Model& m) { m.columns[0].nodes[1] = 3; }},
        {"element data", [](Model& m) { m.columns[0].elementDataOffset = 4; }},
        {"HD of a member", [](Model& m) { m.columns[0].axial.hd = 12; }},
        {"HD table", [](Model& m) { m.hdTable.At(kFirstHdOffset).length = 0; }},
        {"section of a member", [](Model& m) { m.columns[0].sections[1] = 64; }},
        {"HD of a section", [](Model& m) { m.sectionData.sections[0].hdShear = 36; }},
        {"sub-elements", [](Model& m) { m.dampers[0].SubCount() = 2; }},
        {"DOF number", [](Model& m) { m.nodes[1].dofNumbers[Dof::RZ] = 4; }},
        {"skyline column",
         [](Model& m) {
             // Column j of a skyline, counted from 0, holds at most j + 1 entries. Here the first
             // would hold 2, while the total of 3 still agrees with skylineLength.
             m.columnPointers = {0, 2, 3};
         }},
        {"member of a load", [](Model& m) { m.loads.blocks[1]->items[0].index = 1; }},
        {"direction", [](Model& m) { m.loads.blocks[1]->items[0].entries[0].direction = 'W'; }},
        {"area of a floor load", [](Model& m) { m.loads.blocks[1]->items[2].floorLoad.lastYFrame = 2; }},
    };
    for (const auto& [fault, damage] : cases) {
        Model damaged = model;
        damage(damaged);
        const DataFileResult result = ReadBytes(Stored(damaged), damaged);
        EXPECT_EQ(result.status, DataFileStatus::Corrupt) << fault;
        EXPECT_THAT(result.detail, HasSubstr(fault));
    }
}

TEST_F(DataFileTest, AnEditedModelIsReadButNotFitForAnalysis) {
    // Out of range for three nodes. With PreparedData cleared the reader lets it pass, and the
    // check before an analysis finds it.
    model.dofNodes[0] = 7;
    model.header.statusWord.Clear(StatusFlag::PreparedData);
    EXPECT_TRUE(ReadBytes(Stored(model), model));
    EXPECT_EQ(FindAnalysisFault(model.header, model), "node of a DOF");

    model = test::SampleModel();
    model.columns[0].axial.state = 4;
    EXPECT_EQ(FindAnalysisFault(model.header, model), "state of a member");

    // A state that names another HD would be advanced by that HD's rule, over that HD's length.
    model = test::SampleModel();
    MutableRecordAt<std::int32_t>(model.hdStates, model.columns[0].axial.state) = 0;
    EXPECT_EQ(FindAnalysisFault(model.header, model), "HD that a member's state names");

    // A damaged count that KV2 would have taken for gigabytes of work memory.
    model = test::SampleModel();
    std::int32_t members = 0;
    // The sum over all member arrays is the limit, and a count equal to it still passes.
    ForEachMemberArray(model, [&](const auto& records) { members += static_cast<std::int32_t>(records.size()); });
    model.header.pDeltaMemberCount = members;
    EXPECT_EQ(FindAnalysisFault(model.header, model), std::nullopt);
    model.header.pDeltaMemberCount = 1'331'057'216;
    EXPECT_EQ(FindAnalysisFault(model.header, model), "count of the members that span a story");
}

TEST_F(DataFileTest, AFailedWriteKeepsTheOldFile) {
    const std::string bytes = Stored({});
    {
        const test::FullDisk full(2000);
        EXPECT_EQ(WriteDataFile(path, model).status, DataFileStatus::AccessError);
    }
    // 65536 is one more than 16 bits can count. FullDisk has ended with its scope, so this write
    // fails for a reason of its own.
    model.floors.resize(65536);
    EXPECT_FALSE(WriteDataFile(path, model));
    EXPECT_EQ(folder.Read(kName), bytes);
}

TEST_F(DataFileTest, AnEventTakesItsOwnPartAndLeavesTheProjectsBlocks) {
    const std::string eventPath = DataFilePath(folder.Path("Tower"), 12);
    ASSERT_TRUE(WriteEventPartFile(eventPath, model.header, EventData{.modeDampingRatios = {0.02F, 0.03F}}));
    // Header and event part only: 12 bytes of empty names and two floats. That is too short to be
    // read as a whole event file.
    EXPECT_EQ(folder.Read("Tower_E12.BDF").size(), 1296 + 12 + 8);
    EXPECT_EQ(ReadDataFile(eventPath, model, DataFileKind::Event).status, DataFileStatus::AccessError);

    Model event = model;
    // Puts the stored header and event part into a copy of the project's model, which keeps its
    // other tables and can then be written as a whole event file.
    ASSERT_TRUE(ReadEventPartFile(eventPath, event.header, event));
    EXPECT_FALSE(event.header.Has(StatusFlag::Kv1Completed));
    ASSERT_TRUE(WriteDataFile(eventPath, event, {.kind = DataFileKind::Event}));
    // An event's file ends with the data; sections, materials and loads are not in it.
    EXPECT_EQ(folder.Read("Tower_E12.BDF").size(), 1296 + event.header.dataLength);

    ASSERT_TRUE(ReadDataFile(eventPath, model, DataFileKind::Event));
    // The event's values replace the project's, even where its table is empty. The sections and
    // their length, which the event's file does not hold, stay as they were.
    EXPECT_THAT(model.modeDampingRatios, ElementsAre(0.02F, 0.03F));
    EXPECT_TRUE(model.ldPoints.empty());
    EXPECT_EQ(model.sectionData.sections.size(), 1);
    EXPECT_EQ(model.header.sectionDataLength, 196);
}

TEST_F(DataFileTest, RunStatesFollowTheBlocks) {
    ModelHeader& header = model.header;
    header.singleWords = 2;
    header.doubleWords = 5;
    header.ldChannels = 2;
    header.statusWord.Set({StatusFlag::LdFile, StatusFlag::TxFile});
    header.dampingWord = DampingFlag::ModeDamping;
    RunState read;

    // The header gives the sizes of a state, so these 36 floats and 5 doubles must fit the values
    // set above; the 5 is doubleWords.
    const RunState restart{std::vector<float>(2 + 2 * 2 + 30, 1.5F), {1, 2, 3, 4, 5}};
    for (DataFileKind kind : {DataFileKind::Project, DataFileKind::Event}) {
        Stored(model, {.kind = kind, .tail = &restart});
        ASSERT_TRUE(ReadRestartState(path, kind, read));
        EXPECT_EQ(read.floats, restart.floats);
        EXPECT_EQ(read.doubles, restart.doubles);
    }

    const RunState end{{1, 2}, std::vector<double>(1 + 2 + 4 + 4 + 3, 2.5)};
    Stored(model, {.kind = DataFileKind::Event, .tail = &end});
    ASSERT_TRUE(ReadEventEndState(path, read));
    EXPECT_EQ(read.doubles, end.doubles);

    // With this flag the reader of end states refuses the tail, although the same file kind was
    // accepted above.
    header.statusWord.Set(StatusFlag::Restartable);
    Stored(model, {.kind = DataFileKind::Event, .tail = &restart});
    EXPECT_FALSE(ReadEventEndState(path, read));
    Stored(model);
    EXPECT_FALSE(ReadRestartState(path, DataFileKind::Project, read));

    // A state of other sizes than the header gives is not taken in part.
    const std::string withState = Stored(model, {.tail = &restart});
    // First 4 bytes too many, the size of a float, then 8 too few, the size of a double.
    for (const std::string& wrong : {withState + std::string(4, '\0'), withState.substr(0, withState.size() - 8)}) {
        folder.Write(kName, wrong);
        EXPECT_NE(ReadRestartState(path, DataFileKind::Project, read).status, DataFileStatus::Ok);
    }
}

// The vectors lie end to end, so each position follows from the header. With StaticLoads the
// initial load takes 2 + 1 + 1 + 1 = 5 floats and the unit load begins at index 5; without it the
// unit load begins at 0.
TEST(LoadVectors, TheUnitLoadFollowsTheInitialLoad) {
    ModelHeader header = test::SampleModel().header;
    header.loadVectorPart = 1;
    const std::vector<float> vectors{1, 2, 3, 4, 5, 6};
    EXPECT_THAT(UnitLoadVector(header, vectors), ElementsAre(1));

    header.analysisWord.Set(AnalysisFlag::StaticLoads);
    const auto load = LoadVectorAt(header, vectors);
    EXPECT_THAT(load.externalForce, ElementsAre(1, 2));
    EXPECT_THAT(load.rightHandSide, ElementsAre(3));
    EXPECT_THAT(load.prescribed, ElementsAre(4));
    EXPECT_THAT(load.memberForces, ElementsAre(5));
    EXPECT_THAT(UnitLoadVector(header, vectors), ElementsAre(6));
    // Only one float is left behind the first load, so a second comes back empty.
    EXPECT_TRUE(LoadVectorAt(header, vectors, 1).externalForce.empty());
}

TEST(MaterialPart, ReplacesOnlyTheListsItHasAndNoMoreThanFits) {
    const auto table = std::make_unique<MT_table>();
    table->head = {.materialCount = 3, .rebarCount = 2, .steelShapeCount = 1};
    // 600 materials are cut to 500, and the steel count with them. The part has no rebars or steel
    // shapes, so those counts stay at 2 and 1.
    MaterialPart{.head = {.steelCount = 600}, .materials = std::vector<MaterialRecord>(600)}.CopyInto(*table);
    EXPECT_EQ(table->head.materialCount, 500);
    EXPECT_EQ(table->head.steelCount, 500);
    EXPECT_EQ(table->head.rebarCount, 2);
    EXPECT_EQ(table->head.steelShapeCount, 1);
}

}  // namespace
}  // namespace kovra
