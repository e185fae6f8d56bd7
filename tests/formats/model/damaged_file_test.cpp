/*
 * Feeds the data file reader damaged copies of one prepared file and checks that it refuses them
 * or yields a model that can be used throughout. The fixture first reads the intact file into a
 * reference model, whose header and blocks tell the tests where each part lies. The tests then cut
 * the bytes short, overwrite chosen words for which a certain reason is expected, or write extreme
 * values across the whole file. A refusal must give a reason, and in the tests that read into a
 * copy of the reference model, its node count must stay as it was.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <functional>

#include "formats/data_block_layout.h"
#include "formats/data_file.h"
#include "formats/hd/hd_state_memory.h"
#include "formats/member_kinds.h"
#include "formats/model_check.h"
#include "support/files.h"

// "data/Building.BDF" is the binary data file that KV1 prepared from "data/Building.DAT": three storeys with members
// of every kind, a multi-spring column, two sections, materials, a load case, load factors and load vectors.

namespace kovra {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Event part and data block follow the header, so positions behind it are counted from here. It
// also separates the counts and lengths from the data they describe.
constexpr std::int64_t kHeaderLength = sizeof(ModelHeader);

// A file that cannot be opened gives an empty string, which SetUp reports as a failure. Binary
// mode matters because the bytes are compared and addressed by position, and a text mode may
// translate line ends.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

/// The position in the file of one block of the data block.
template <typename Block>
std::int64_t PositionOf(const Model& model, const Block& block) {
    // Walks the blocks in their stored order and adds up their sizes until it meets the wanted
    // one. The block must belong to the very model passed in, since it is recognised by its
    // address; the same block of a copy gives -1.
    std::int64_t position = kHeaderLength + EventPartLength(model.header);
    std::int64_t found = -1;
    ForEachModelBlock(model.header, model, [&](const auto& records, std::int64_t count) {
        if (static_cast<const void*>(&records) == static_cast<const void*>(&block)) found = position;
        // The operand of sizeof is not evaluated, so taking element 0 is valid even for a block
        // without records.
        position += count * std::int64_t{sizeof(StoredRecords(records)[0])};
    });
    return found;
}

/// Follows every offset and index of an accepted model, as the code that trusts the checks does.
void UseEverything(const Model& model) {
    // Lookups such as nodes.at throw on an index out of range, so a bad reference that got past
    // the reader surfaces as an exception instead of a stray read. The caller turns that into a
    // test failure.
    ForEachMember(model, [&](const auto& member) {
        (void)model.elementData.Read(member);
        ForEachNodeRef(member, model.elementData, [&](std::int32_t node) { (void)model.nodes.at(node); });
        ForEachHdRef(member, [&](std::int32_t hd) { (void)model.hdTable.At(hd); });
        ForEachSectionRef(member, [&](std::int32_t section) {
            // A reference of 0 is passed over; any other must lead to a section, or value()
            // throws.
            if (section != 0) (void)model.sectionData.IndexAt(section).value();
        });
    });
    for (const NodeRecord& node : model.nodes) {
        for (Dof dof : kSixDofs) {
            // The index of a limited support is looked up just for the degrees of freedom that are
            // marked as limited.
            if (node.LimitedDofs().Has(dof)) (void)model.limitedSupports.at(node.LimitedSupportIndex(dof));
        }
    }
    for (const StoryRecord& story : model.stories) (void)model.floors.at(story.upperFloor);
    (void)ListStates(model.hdTable, model.hdStates);
    (void)FindAnalysisFault(model.header, model);
}

class PreparedFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // complete reference model.
        ASSERT_FALSE(bytes.empty());
        const DataFileResult result = ReadDataFile(folder.Write(kName, bytes), model);
        ASSERT_TRUE(result) << result.detail;
    }

    // Each call writes the bytes under the same name in the temporary folder, replacing the file
    // of the call before. The name matters, as one of the expected reasons contains it.
    DataFileResult ReadBytes(std::string_view stored, Model& read) const {
        return ReadDataFile(folder.Write(kName, stored), read);
    }

    /// A refusal says why, and leaves the model that was to be replaced as it was.
    void ExpectRefused(std::string_view stored, std::string_view where) const {
        // Starts from a full copy and not from an empty model, so that a reader which changed its
        // target before refusing would be noticed.
        Model read = model;
        const DataFileResult result = ReadBytes(stored, read);
        EXPECT_THAT(result.status, Not(DataFileStatus::Ok)) << where;
        EXPECT_FALSE(result.detail.empty()) << where;
        EXPECT_EQ(read.nodes.size(), model.nodes.size()) << where;
        EXPECT_EQ(read.header.dataLength, model.header.dataLength) << where;
    }

    static constexpr std::string_view kName = "Building.BDF";
    const std::string bytes = ReadWhole(test::SourcePath("tests/formats/model/data/Building.BDF"));
    test::TempFolder folder;
    Model model;
};

TEST_F(PreparedFile, IsTakenWholeAndWrittenAgainByteForByte) {
    const MemberCounts& counts = model.header.memberCounts;
    EXPECT_EQ(model.nodes.size(), 3 * 2 * 4 + 3);
    EXPECT_EQ(model.Supernodes().size(), 3);
    EXPECT_EQ(counts.columns, 2 * 2 * 3 + 3 + 2 + 1);
    EXPECT_EQ(counts.dampers, 4);
    // Dampers and their records are counted apart: the four dampers take 1 + 1 + 3 + 2 = 7
    // records.
    EXPECT_EQ(counts.damperRecords, 1 + 1 + 3 + 2) << "a composite head with two parts, two directions";
    for (std::int32_t count : {counts.walls, counts.shearElements, counts.links, counts.cables, counts.springs,
                               counts.isolators, counts.toggles, counts.panels}) {
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(model.sectionData.sections.size(), 2);
    EXPECT_EQ(model.materialPart.materials.size(), 2);
    EXPECT_EQ(model.materialPart.rebars.size(), 1);
    EXPECT_TRUE(model.loads.blocks[*SlotOfLoadCase('A')] && model.loads.blocks[kLoadFactorSlot]);
    EXPECT_EQ(FindAnalysisFault(model.header, model), std::nullopt);

    const std::string path = folder.Path("Again.BDF");
    ASSERT_TRUE(WriteDataFile(path, model));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files.
    EXPECT_TRUE(ReadWhole(path) == bytes);
}

TEST_F(PreparedFile, EveryCutIsRefused) {
    const ModelHeader& h = model.header;
    const std::int64_t sections = kHeaderLength + h.dataLength;
    const std::int64_t loads = sections + h.sectionDataLength + h.materialDataLength;
    // Cuts at the borders between the parts, and one byte before some of them, where a missing
    // part is easiest to mistake for an empty one.
    std::vector<std::int64_t> cuts{0, 16, kHeaderLength - 1, kHeaderLength, sections - 1, sections, loads - 1, loads};
    // The step of 97 is odd, so the cuts fall at every remainder of a four-byte word: 1, 98, 195
    // and 292 leave 1, 2, 3 and 0.
    for (std::int64_t length = 1; length < std::ssize(bytes); length += 97) cuts.push_back(length);
    cuts.push_back(std::ssize(bytes) - 1);
    for (std::int64_t length : cuts) {
        ExpectRefused(std::string_view(bytes).substr(0, length), "cut at " + std::to_string(length));
    }
}

TEST_F(PreparedFile, EachDamageIsRefusedForWhatItBreaks) {
    const ModelHeader& h = model.header;
    const std::int64_t sections = kHeaderLength + h.dataLength;
    const std::int64_t materials = sections + h.sectionDataLength;
    const std::int64_t loads = materials + h.materialDataLength;
    const std::int64_t hdTable = PositionOf(model, model.hdTable);
    const std::int64_t cable = PositionOf(model, model.cables);
    const std::int64_t walls = PositionOf(model, model.walls);
    const std::int64_t columns = PositionOf(model, model.columns);
    const std::int64_t firstBlock = loads + 224;
    // Confirms that the computed position is right before the cases below build on it. The length
    // is given because the mark contains a zero byte, at which a plain literal would end. The
    // first record follows these 8 bytes, and its length word lies 20 bytes into it.
    ASSERT_EQ(bytes.compare(hdTable, 8, std::string("P_HEAD>\0", 8)), 0);
    ASSERT_EQ(bytes.compare(firstBlock, 11, "Load case A"), 0) << "the first block is that of case A";

    struct Damage {
        std::int64_t offset;
        std::int64_t value;  ///< stored as a word, or as a u16 at an offset marked `half`
        DataFileStatus status;
        // Text that the detail must contain, which ties the refusal to the check that is meant to
        // catch this damage.
        const char* reason;
        bool half = false;
    };
    using enum DataFileStatus;
    // Many values sit just beyond what is allowed. For a wall's node, h.nodeCount is one past the
    // last index, as nodes count from 0: with 27 nodes the last is 26, and 27 is refused.
    const Damage cases[] = {
        {15, 'X', ForeignMagic, "Building.BDF", true},
        {460, h.nodeCount + 1000, Corrupt, "the counts do not fit the data block"},
        {452, h.dataLength + 4, Corrupt, "section data"},
        {596, h.hdTableLength - 4, Corrupt, "HD table"},
        {hdTable + 8 + 20, 0, Corrupt, "HD table"},  // a length of 0 would walk the table for ever
        {hdTable + 8 + 20, 4, Corrupt, "HD table"},
        {cable + 10, 0xFFFF, Corrupt, "element data of a member", true},
        {walls + 20 + 4, h.nodeCount, Corrupt, "node of a member"},
        {columns + 72, 12, Corrupt, "HD of a member"},
        {columns + 100, 64, Corrupt, "section of a member"},
        {sections, 3, Corrupt, "section data"},
        {sections + 60 + 10, 0xFFFF, Corrupt, "section data", true},
        {materials, INT32_MAX, AccessError, "materials"},
        {materials, 1, Corrupt, "length of the material part"},
        {580, h.materialDataLength + 76, Corrupt, "length of the material part"},
        {588, h.loadVectorLength + 2, Corrupt, "length of the load vectors"},
        {loads + 4, 4, Corrupt, "load data"},
        {firstBlock + 20, 0, Corrupt, "load data"},
        {firstBlock + 44 + 4, 0, Corrupt, "load data"},
        {firstBlock + 44 + 4, -8, Corrupt, "load data"},
    };
    for (const Damage& damage : cases) {
        std::string damaged = bytes;
        // Writes two bytes and leaves those behind them alone; a whole word would also damage the
        // neighbouring field and could trigger a different check.
        if (damage.half) {
            const auto half = static_cast<std::uint16_t>(damage.value);
            std::memcpy(damaged.data() + damage.offset, &half, sizeof half);
        } else {
            const auto word = static_cast<std::int32_t>(damage.value);
            std::memcpy(damaged.data() + damage.offset, &word, sizeof word);
        }
        Model read = model;
        const DataFileResult result = ReadBytes(damaged, read);
        EXPECT_EQ(result.status, damage.status) << damage.reason << " at " << damage.offset;
        EXPECT_THAT(result.detail, HasSubstr(damage.reason)) << damage.offset;
        EXPECT_EQ(read.nodes.size(), model.nodes.size());
    }
}

/// Not every damage can be seen: a changed coordinate is another model. What is accepted must be fit to use; what is
/// accepted of a damaged header, where the counts and lengths lie, must also be fit to store and read again.
TEST_F(PreparedFile, DamageAnywhereIsRefusedOrHarmless) {
    // Counts the refusals, so that the test cannot pass with a reader that accepts everything.
    int refused = 0;
    // Tries every word of the header from byte 16 on, and behind the header one word in every 44
    // bytes, which keeps the number of files written within bounds.
    for (std::int64_t offset = 16; offset + 4 <= std::ssize(bytes); offset += offset < kHeaderLength ? 4 : 44) {
        // Zero, a negative value, a small number that is not a multiple of four, and the largest
        // value, which overflows easily when something is added to it.
        for (std::int32_t word : {0, -1, 3, INT32_MAX}) {
            std::string damaged = bytes;
            std::memcpy(damaged.data() + offset, &word, sizeof word);
            const std::string where = std::to_string(word) + " at " + std::to_string(offset);
            Model read;
            const DataFileResult result = ReadBytes(damaged, read);
            if (!result) {
                ++refused;
                EXPECT_FALSE(result.detail.empty()) << where;
                continue;
            }
            EXPECT_NO_THROW(UseEverything(read)) << where;
            // Storing and reading again is asked of header damage alone; for the data behind it,
            // being fit to use is enough.
            if (offset >= kHeaderLength) continue;
            const std::string again = folder.Path("Again.BDF");
            Model reread;
            // The second read runs only if the write succeeded, so it cannot pick up the file left
            // by an earlier pass.
            EXPECT_TRUE(WriteDataFile(again, read) && ReadDataFile(again, reread)) << where;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kovra
