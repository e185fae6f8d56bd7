/*
 * Pins the stored form of small records without any file: bit positions in flag words, indices
 * derived from them, the header's rule for a damping matrix, and the lengths of load blocks. The
 * load tests encode a LoadData and decode the bytes, either untouched or with a single word
 * changed. The expected words and offsets are those of stored data, so a change that breaks them
 * also breaks the reading of existing files.
 */
#include <gmock/gmock.h>

#include "formats/load_blocks.h"
#include "formats/model_header.h"
#include "formats/structure_records.h"

namespace kovra {
namespace {

TEST(NodeDofWord, EachKindHasItsStoredBits) {
    NodeDofWord word;
    // The first kind has eight bits, TX in bit 0 to SY in bit 7; the other four have six each,
    // with TX in bits 8, 14, 20 and 26. They have no place for SY, so only the first kind keeps
    // it.
    for (DofKind kind : kDofKinds) word.Add(kind, {Dof::TX, Dof::SY});
    EXPECT_EQ(word.ToWord(), 0x4104181U);

    // SetKind moves a DOF: TX leaves every other kind, while SY, not named here, stays in bit 7.
    // TX is now in bit 26 and RZ in bit 31.
    word.SetKind(DofKind::SuperCoupled, {Dof::TX, Dof::RZ});
    EXPECT_EQ(word.ToWord(), 0x84000080U);
    EXPECT_EQ(word.Present(), DofSet({Dof::TX, Dof::RZ, Dof::SY}));
    EXPECT_EQ(word.KindOf(Dof::RZ), DofKind::SuperCoupled);
    EXPECT_EQ(word.KindOf(Dof::TY), std::nullopt);
}

// A [K0] term of a dynamic analysis puts a·[K0] into [C], which is then stored; beside Rayleigh's damping, whose bit is
// the coefficients' too, the term is only kept.
TEST(ModelHeader, TheDampingMatrixIsStoredForAK0TermInForce) {
    using enum DampingFlag;
    // Rayleigh puts Coefficients out of force but not Constants: with all three flags the terms
    // still damp.
    const struct {
        Flags<DampingFlag> word;
        bool termsDamp;
    } cases[] = {{Coefficients, true},
                 {Constants, true},
                 {{Constants, Coefficients, Rayleigh}, true},
                 {{Coefficients, Rayleigh}, false},
                 {{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.ToWord());
        ModelHeader header{};
        header.analysisWord = AnalysisFlag::Dynamic;
        header.dampingWord = c.word;
        header.dynamicControl.initialStiffness = 0.01F;
        EXPECT_EQ(header.DampsByTerms(), c.termsDamp);
        EXPECT_EQ(header.HasDampingMatrix(), c.termsDamp);
        header.dynamicControl.initialStiffness = 0;
        EXPECT_FALSE(header.HasDampingMatrix());
    }
}

TEST(NodeRecord, LimitedSupportsFollowInComponentOrder) {
    const NodeRecord node{.flags = {{Dof::TY, Dof::RZ}, NodeFlag::Output}, .firstLimitedSupport = 4};
    EXPECT_EQ(node.flags.ToWord(), 0x10000022U);
    EXPECT_EQ(node.LimitedSupportIndex(Dof::TY), 4);
    // The index counts limited DOFs, not components: RZ comes right after TY, though three
    // components lie between them.
    EXPECT_EQ(node.LimitedSupportIndex(Dof::RZ), 5);
}

TEST(LoadBlocks, EntriesHaveTheirStoredLengths) {
    using enum LoadTarget;
    struct Case {
        LoadTarget kind;
        char type;
        int bytes;
        char variant = 0;
    };
    // The bytes are those of one entry, without the 8 of its item. They depend on target, type and
    // variant together: a beam's 'L' takes 28, with variant '1' only 20.
    const Case cases[] = {
        {Node, 'I', 8},       {Node, 'D', 28},     {Node, 'A', 28},         {Node, 'L', 28},   {Supernode, 'P', 40},
        {Supernode, 'F', 28}, {Beam, 'I', 28},     {Beam, 'F', 44},         {Column, 'I', 36}, {Column, 'D', 68},
        {Wall, 'I', 20},      {Wall, 'F', 28},     {ShearElement, 'I', 12}, {Link, 'D', 12},   {Cable, 'F', 8},
        {Spring, 'I', 8},     {Isolator, 'D', 16}, {Beam, 'C', 12},         {Column, 'J', 12}, {Link, 'T', 20},
        {Beam, 'A', 20, '2'}, {Beam, 'L', 28},     {Beam, 'L', 20, '1'},
    };
    LoadData loads;
    LoadBlock& block = loads.blocks[*SlotOfLoadCase('b')].emplace(LoadBlock::Empty(28, kNewtonMillimetre));
    for (const Case& c : cases) {
        const LoadEntry entry{static_cast<LoadType>(c.type), 'z', c.variant, {2.5F}};
        EXPECT_EQ((LoadItem{c.kind, 3, {entry}}.Length()), 8 + c.bytes) << static_cast<char>(c.kind) << c.type;
        block.ItemFor(c.kind, 3).entries.push_back(entry);
    }
    // An item without entries is not stored: the ten kinds at index 3 make up the itemCount of 10
    // below.
    block.ItemFor(Beam, 9);

    const auto read = DecodeLoadData(EncodeLoadData(loads));
    ASSERT_TRUE(read && read->blocks[28]);
    const LoadBlock& readBlock = *read->blocks[28];
    EXPECT_EQ(readBlock.head.title, "Load case b");
    EXPECT_EQ(readBlock.head.units, kNewtonMillimetre);
    EXPECT_EQ(readBlock.head.itemCount, 10);
    for (const LoadItem& item : readBlock.items) EXPECT_EQ(item.entries, block.FindItem(item.kind, 3)->entries);
}

TEST(LoadBlocks, ALengthThatWouldLoopOrOverrunIsRefused) {
    LoadData loads;
    loads.blocks[0].emplace().ItemFor(LoadTarget::Node, 0).entries.push_back({LoadType::Initial});
    constexpr int kBlockLengthAt = 224 + 20;
    constexpr int kItemLengthAt = 224 + 44 + 4;
    // The block has 44 + 8 + 8 = 60 bytes, its item 16. Offset 100 leads into the table, a second
    // slot at 224 shares the first one's block, a length of 0 would never advance, and 64 or 20
    // runs past the end.
    for (auto [offset, word] : {std::pair{0, 100},
                                {4, 224},
                                {kBlockLengthAt, 0},
                                {kBlockLengthAt, 64},
                                {kItemLengthAt, 0},
                                {kItemLengthAt, 12},
                                {kItemLengthAt, 20}}) {
        Bytes bytes = EncodeLoadData(loads);
        MutableRecordAt<std::int32_t>(bytes, offset) = word;
        EXPECT_FALSE(DecodeLoadData(bytes)) << offset << ' ' << word;
    }
    EXPECT_TRUE(DecodeLoadData(Bytes(224))->IsEmpty());
}

}  // namespace
}  // namespace kovra
