#include <gmock/gmock.h>

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <functional>

#include "main/source_writer/source_sections.h"
#include "main/structure/node_draft.h"
#include "main_support/every_form_source.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "shared/names/node_names.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Numbered nodes of a 3-D analysis without frames, floors or supernodes, each free in the given set.
Model NodesFreeIn(const std::vector<DofSet>& sets) {
    Model model;
    model.header.analysisWord.Set(AnalysisFlag::Deform3D);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        NodeRecord& node = model.nodes.emplace_back(NodeRecord{.position = {static_cast<float>(k), 0, 0}});
        node.SetName(fmt::format("N{}", k + 1));
        node.flags.Set(NodeFlag::OwnName);
        node.dofWord.Add(DofKind::Free, sets[k]);
    }
    UpdateCounts(model);
    return model;
}

// The default is the first set that at least half of the nodes share, and else the last node's. A node writes what
// it has beyond the default and what it lacks of it, each only when there is some.
TEST(StructureSections, TheDefaultDofsAreThoseOfHalfTheNodesAndTheOthersAreExceptions) {
    const std::vector<DofSet> five{kSixDofSet, kSixDofSet, kSixDofSet, kSixDofSet, kSixDofSet};
    const std::vector<DofSet> others{kFiveDofSet, kTranslationSet, kRotationSet, kHorizontalSet, DofSet(Dof::TZ)};

    std::vector<DofSet> half = five;
    half.insert(half.end(), others.begin(), others.end());
    const std::string text = WriteStructureSections(NodesFreeIn(half));
    EXPECT_THAT(text, HasSubstr("\n//node DOF, unit(kN m)\ndefault node DOFs: 6DOF\nnode N6 eliminate RZ\n"));
    EXPECT_THAT(text, Not(HasSubstr("node N6 add")));
    EXPECT_THAT(text, Not(HasSubstr("node N1 ")));
    // The sections that a model always has, and only those.
    EXPECT_THAT(text, HasSubstr("\n//node location, unit(kN m)\nN1 0 0 0\n"));
    EXPECT_THAT(text, HasSubstr("\n//node weight, unit(kN m)\n//"));
    EXPECT_THAT(text, Not(HasSubstr("//floor")));
    EXPECT_THAT(text, Not(HasSubstr("//supernode")));

    std::vector<DofSet> fewer(five.begin(), five.end() - 1);
    fewer.insert(fewer.end(), others.begin(), others.end());
    fewer.push_back(kHorizontalSet | Dof::RZ);
    EXPECT_THAT(WriteStructureSections(NodesFreeIn(fewer)),
                HasSubstr("\ndefault node DOFs: TXTYRZ\nnode N1 add TZRXRY\n"));
}

// KV1 keeps of the default set only what the analysis deforms: a component beyond that, which a node was given, is
// written as the node's own.
TEST(StructureSections, AComponentThatThePlaneAnalysisDoesNotDeformIsNoDefault) {
    Model model = NodesFreeIn({kHorizontalSet});
    model.header.analysisWord.Clear(AnalysisFlag::DeformY);
    EXPECT_THAT(WriteStructureSections(model), HasSubstr("\ndefault node DOFs: TX\nnode N1 add TY\n"));
}

/// The float written behind `lead` in `text`.
float ValueBehind(const std::string& text, std::string_view lead) {
    const std::size_t at = text.find(lead);
    if (at == std::string::npos) return -1;
    const char* begin = text.data() + at + lead.size();
    float value = 0;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// A floor's factors and offsets are typed values: each reads back as the same float, which five digits would not do.
TEST(StructureSections, AFloorKeepsEveryDigitOfItsFactorsAndOffsets) {
    Model model = NodesFreeIn({kSixDofSet});
    FloorRecord& floor = model.floors.emplace_back(FloorRecord{.level = 3});
    floor.name.Assign("2F");
    floor.loadFactor = 0.104166f;
    floor.dispFactor = 0.8333333f;
    floor.upOffset = 0.123456f;
    floor.downOffset = 0.5f;
    UpdateCounts(model);
    const std::string text = WriteStructureSections(model);
    EXPECT_EQ(ValueBehind(text, " Lf="), floor.loadFactor) << text;
    EXPECT_EQ(ValueBehind(text, " Df="), floor.dispFactor) << text;
    EXPECT_EQ(ValueBehind(text, " UZ="), floor.upOffset) << text;
    // A short value stays short.
    EXPECT_THAT(text, HasSubstr("\n2F Z=3.0 Lf=0.104166 Df=0.8333333 UZ=0.123456 DZ=0.5\n"));
}

// SX and SY come from the joint panels, which give them again: neither the default nor an exception names them.
TEST(StructureSections, TheShearDofsOfJointPanelsAreNotWritten) {
    const DofSet plane{Dof::TX, Dof::TZ, Dof::RY};
    const std::string text = WriteStructureSections(NodesFreeIn({plane | Dof::SX, plane | kShearDofSet, plane}));
    EXPECT_THAT(text, HasSubstr("\ndefault node DOFs: TXTZRY\n"));
    EXPECT_THAT(text, Not(HasSubstr(" add ")));
}

}  // namespace
}  // namespace kovra::app

namespace kovra::test {
namespace {

// The default line is the file's: a node whose DOFs leave it takes an exception line of its own, though no node has
// the default any more.
TEST(KeptSource, ANodeDofEditKeepsTheTypedDefaultLine) {
    const std::string source = SourceFileText("tests/verification/models/isolated_mass/isolated_mass.DAT");
    TestApp app;
    app.folder.Write("ground_x.txt", SourceFileText("tests/verification/models/isolated_mass/ground_x.txt"));
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    Model& model = app->store.model;
    ASSERT_EQ(model.header.structuralNodeCount, 1);
    ASSERT_GE(model.nodes.size(), 1U);
    ASSERT_EQ(model.nodes[0].dofWord.Present(), DofSet(Dof::TX));
    model.nodes[0].dofWord = NodeDofWord{};
    app->store.MarkChanged(app::Change::ModelData);
    const LineHunk diff = LineChanges(source, WrittenSource(*app));
    EXPECT_THAT(diff.removed, testing::IsEmpty());
    EXPECT_THAT(diff.added, testing::ElementsAre("node N2 eliminate TX"));
}

// A limit typed in the node dialog is the one edit of its OK: it is written, the node's limit line alone changes, and
// KV1 reads the record back as typed (a gap's forces being K0 times its gaps). The value typed is written in the
// number form of the writer; the others of the line stay as the file has them.
TEST(KeptSource, ALimitTypedAloneReachesTheFileAsTyped) {
    using Row = app::NodeDraft::LimitRow;
    const struct {
        const char* node;
        Dof dof;
        std::string Row::*field;
        const char* typed;
        const char* removed;
        const char* added;
        LimitedSupportRecord read;
    } cases[] = {
        {"N2",
         Dof::TZ,
         &Row::lower,
         "-400",
         "node N2 TZ limited support -500, 1000",
         "node N2 TZ limited support -400.0, 1000",
         {.lowerForce = -400, .upperForce = 1000}},
        {"N5",
         Dof::TX,
         &Row::upper,
         "0.03",
         "node N5 TX limited gap, -0.01, 0.02, K0= 1000",
         "node N5 TX limited gap, -0.01, 0.03, K0= 1000",
         {.lowerForce = -10, .upperForce = 30, .lowerGap = -0.01F, .upperGap = 0.03F, .stiffness = 1000}},
        {"N5",
         Dof::TX,
         &Row::stiffness,
         "2000",
         "node N5 TX limited gap, -0.01, 0.02, K0= 1000",
         "node N5 TX limited gap, -0.01, 0.02, K0= 2000.0",
         {.lowerForce = -20, .upperForce = 40, .lowerGap = -0.01F, .upperGap = 0.02F, .stiffness = 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        TestApp app;
        ASSERT_FALSE(app.Open("P", kEveryFormFrame).empty()) << app.Log();
        const auto nodeIndex = [&] {
            const Model& model = app->store.model;
            std::int32_t k = 0;
            while (k < model.header.structuralNodeCount && model.nodes[k].Name() != c.node) ++k;
            return k;
        };
        {
            app::NodeDraft draft(*app, app::RecordOpening::Edit(nodeIndex()));
            draft.limitRows[c.dof].*c.field = c.typed;
            draft.limitsEdited = true;
            ASSERT_EQ(draft.Commit(), ui::CommitResult::Written) << draft.message;
        }
        const LineHunk diff = LineChanges(kEveryFormFrame, WrittenSource(*app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(c.removed));
        EXPECT_THAT(diff.added, testing::ElementsAre(c.added));

        ASSERT_TRUE(SaveAndReopen(app));
        const Model& model = app->store.model;
        const NodeRecord& node = model.nodes[nodeIndex()];
        ASSERT_TRUE(node.LimitedDofs().Has(c.dof));
        const LimitedSupportRecord& read = model.limitedSupports.at(node.LimitedSupportIndex(c.dof));
        EXPECT_FLOAT_EQ(read.lowerForce, c.read.lowerForce);
        EXPECT_FLOAT_EQ(read.upperForce, c.read.upperForce);
        EXPECT_FLOAT_EQ(read.lowerGap, c.read.lowerGap);
        EXPECT_FLOAT_EQ(read.upperGap, c.read.upperGap);
        EXPECT_FLOAT_EQ(read.stiffness, c.read.stiffness);
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

/// A plane portal whose node DOF lines overlap: the default, an add line that names every node and a support line.
std::string OverlappingDofPortal(std::string_view addLine) {
    std::string source = SourceFileText("tests/verification/models/portal_frame/portal_frame.DAT");
    const std::string typed = "default node DOFs: TXTZRY\nnode N1 prescribed TXTZRY\nnode N2 prescribed TXTZRY\n";
    const std::size_t at = source.find(typed);
    EXPECT_NE(at, std::string::npos);
    return source.replace(at, typed.size(),
                          fmt::format("default node DOFs: TX\n{}\nnode N1 N2 prescribed TXTZRY\n", addLine));
}

/// The frame of five by four bays over twelve stories, whose second floor takes RX and RY off by a range line and
/// two of its nodes by a line that names them by their grid points in parentheses.
std::string OverlappingDofFrame() {
    std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    const std::string typed = "node X1:X5 Y1:Y4 GF prescribed 5DOF\n";
    const std::size_t at = source.find(typed);
    EXPECT_NE(at, std::string::npos);
    return source.insert(at + typed.size(),
                         "node X1:X5 Y1:Y4 2F eliminate RXRY\nnode (X2 Y2 3F)(X3 Y2 3F) eliminate RY\n");
}

int NodeNamed(const Model& model, std::string_view name) {
    for (int k = 0; k < model.header.structuralNodeCount; ++k) {
        if (NodeName(model, k) == name) return k;
    }
    ADD_FAILURE() << "no node " << name;
    return 0;
}

/// The data lines of the node DOF section of a source file.
std::vector<std::string> NodeDofLines(std::string_view source) {
    std::vector<std::string> lines;
    const std::size_t title = source.find("//node DOF");
    std::size_t at = source.find('\n', title) + 1;
    while (at < source.size() && !source.substr(at).starts_with("//")) {
        const std::size_t end = std::min(source.find('\n', at), source.size());
        if (const std::string_view line = source.substr(at, end - at); !line.starts_with("/*") && !line.empty())
            lines.emplace_back(line);
        at = end + 1;
    }
    return lines;
}

// KV1 reads the add and eliminate lines in order, so an edited node's lines must hold against every kept line that
// names it, by its name, in a range or by its grid point in parentheses: each edit, saved and read back, gives every
// node the DOFs that the model held. Where the edit can be placed so, the lines nobody edited stay as typed; a kept
// prescription that the edit takes back cannot be undone by a later line, and the section is then written whole.
/// The file written after an edit, prepared again by KV1, with as many structural nodes as the edited model.
void ReadBack(const std::string& written, const Model& model, TestApp& reread) {
    reread.Open("Q", written);
    ASSERT_TRUE(reread->Header().Has(StatusFlag::Kv1Completed)) << reread.Log() << written;
    ASSERT_EQ(reread->store.model.header.structuralNodeCount, model.header.structuralNodeCount);
}

TEST(KeptSource, ANodeDofEditHoldsAgainstTheLinesThatAlsoNameTheNode) {
    const DofSet plane{Dof::TX, Dof::TZ, Dof::RY};
    const DofSet floor2 = kFiveDofSet.Without(kRotationSet);
    const auto free = [](DofSet added, DofSet removed) {
        return [=](NodeDofWord& word) {
            word.Add(DofKind::Free, added);
            word.Remove(DofKind::Free, removed);
        };
    };
    const auto prescribed = [](DofSet dofs) {
        return [=](NodeDofWord& word) {
            word.SetKind(DofKind::Free, word.Prescribed());
            word.SetKind(DofKind::Prescribed, dofs);
        };
    };
    struct Edit {
        std::string_view name;
        std::string source;
        std::string_view node;
        DofSet before;  ///< the node's components as read
        std::function<void(NodeDofWord&)> change;
        bool keepsTypedLines;
    };
    const Edit edits[] = {
        {"RY removed", OverlappingDofPortal("node N1 N2 N3 N4 add TZRY"), "N4", plane, free({}, Dof::RY), true},
        {"RY removed, range", OverlappingDofPortal("node N1~N4 add TZRY"), "N4", plane, free({}, Dof::RY), true},
        {"TY added", OverlappingDofPortal("node N1 N2 N3 N4 add TZRY"), "N3", plane, free(Dof::TY, {}), true},
        {"TZ prescribed", OverlappingDofPortal("node N1~N4 add TZRY"), "N4", plane, prescribed(Dof::TZ), true},
        {"prescription taken back", OverlappingDofPortal("node N1 N2 N3 N4 add TZRY"), "N1", plane,
         prescribed({Dof::TX, Dof::TZ}), false},
        {"RX back on a floor range", OverlappingDofFrame(), "X2 Y2 2F", floor2, free(Dof::RX, {}), true},
        {"RY back by a grid point", OverlappingDofFrame(), "X3 Y2 3F", kFiveDofSet.Without(Dof::RY), free(Dof::RY, {}),
         true},
        {"TZ removed by a grid point", OverlappingDofFrame(), "X2 Y2 3F", kFiveDofSet.Without(Dof::RY),
         free({}, Dof::TZ), true},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        TestApp app;
        app.Open("P", edit.source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        Model& model = app->store.model;
        const int node = NodeNamed(model, edit.node);
        ASSERT_EQ(model.nodes[node].dofWord.Present(), edit.before);
        edit.change(model.nodes[node].dofWord);
        app->store.MarkChanged(app::Change::ModelData);
        const std::string written = WrittenSource(*app);

        TestApp reread;
        ASSERT_NO_FATAL_FAILURE(ReadBack(written, model, reread));
        const Model& back = reread->store.model;
        for (int k = 0; k < model.header.structuralNodeCount; ++k) {
            EXPECT_EQ(back.nodes[k].dofWord.Free(), model.nodes[k].dofWord.Free()) << NodeName(model, k);
            EXPECT_EQ(back.nodes[k].dofWord.Prescribed(), model.nodes[k].dofWord.Prescribed()) << NodeName(model, k);
        }
        if (edit.keepsTypedLines) {
            const std::vector<std::string> now = NodeDofLines(written);
            for (const std::string& typed : NodeDofLines(edit.source))
                EXPECT_THAT(now, testing::Contains(typed)) << written.substr(written.find("//node DOF"), 400);
        }
    }
}

// The fault as it was met: the node's one new line, written above the add line that names it, gave back the RY
// that the dialog took away.
TEST(KeptSource, AnEliminateLineOfAnEditedNodeStandsBehindTheAddLineThatNamesIt) {
    const std::string source = OverlappingDofPortal("node N1 N2 N3 N4 add TZRY");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    app->store.model.nodes[3].dofWord.Remove(DofKind::Free, DofSet(Dof::RY));
    app->store.MarkChanged(app::Change::ModelData);
    const LineHunk diff = LineChanges(source, WrittenSource(*app));
    EXPECT_THAT(diff.removed, testing::IsEmpty());
    EXPECT_THAT(diff.added, testing::ElementsAre("node N4 eliminate RY"));
    EXPECT_THAT(NodeDofLines(WrittenSource(*app)),
                testing::ElementsAre("default node DOFs: TX", "node N1 N2 N3 N4 add TZRY", "node N4 eliminate RY",
                                     "node N1 N2 prescribed TXTZRY"));
}

// The node DOF pages also make a component identical, give a node's translations a local system and limit a
// component. A typed line of these that the file keeps must not give an edited node back what the edit took away,
// nor lose or change what it says of a node that nobody edited: each edit, saved and read back, is the model.
TEST(KeptSource, AnEditOnTheNodeDofPagesHoldsAgainstTheTypedRelationLines) {
    using app::DofGroup;
    struct Case {
        std::string_view name;
        std::string lines;
        std::function<void(app::NodeDraft&)> change;  ///< of node N4
    };
    const auto offLimitedTx = [](app::NodeDraft& draft) { draft.SetMark(DofGroup::Limited, Dof::TX, false); };
    const Case cases[] = {
        {"identical taken off, a range line kept", "node N3 N4 identical TX\nnode N3~N4 identical TX",
         [](app::NodeDraft& draft) { draft.SetMark(DofGroup::Identical, Dof::TX, false); }},
        {"local system taken off, a line of two kept", "node N4 TDOF local LC1\nnode N3 N4 TDOF local LC1",
         [](app::NodeDraft& draft) { draft.translationSystem = 0; }},
        {"limit taken off a line of two", "node N3 N4 TX limited support 10, 20", offLimitedTx},
        {"limit taken off, a range line kept",
         "node N4 TX limited support 10, 20\nnode N3~N4 TX limited support 10, 20", offLimitedTx},
        {"limit changed on a line of two", "node N3 N4 TX limited support 10, 20",
         [](app::NodeDraft& draft) {
             draft.limitRows[Dof::TX].upper = "30";
             draft.limitsEdited = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = OverlappingDofPortal("node N1~N4 add TZRY\n" + c.lines);
        source.insert(source.find("//node DOF"), "//local coordinate\nLC1 origin (0 0 0) angle (30 0)\n");
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const Model& model = app->store.model;
        app::NodeDraft draft(*app, app::RecordOpening::Edit(NodeNamed(model, "N4")));
        c.change(draft);
        draft.dofPageChanged = true;
        ASSERT_EQ(draft.Commit(), ui::CommitResult::Written) << draft.message;
        const std::string written = WrittenSource(*app);

        TestApp reread;
        ASSERT_NO_FATAL_FAILURE(ReadBack(written, model, reread));
        const Model& back = reread->store.model;
        for (int k = 0; k < model.header.structuralNodeCount; ++k) {
            const NodeRecord& was = model.nodes[k];
            const NodeRecord& is = back.nodes[k];
            SCOPED_TRACE(NodeName(model, k));
            EXPECT_EQ(is.dofWord.ToWord(), was.dofWord.ToWord());
            EXPECT_EQ(is.translationSystem, was.translationSystem);
            EXPECT_EQ(is.LimitedDofs(), was.LimitedDofs()) << written;
            for (Dof dof : kSixDofs) {
                if (!was.LimitedDofs().Has(dof) || !is.LimitedDofs().Has(dof)) continue;
                const LimitedSupportRecord& typed = model.limitedSupports.at(was.LimitedSupportIndex(dof));
                const LimitedSupportRecord& read = back.limitedSupports.at(is.LimitedSupportIndex(dof));
                EXPECT_FLOAT_EQ(read.lowerForce, typed.lowerForce);
                EXPECT_FLOAT_EQ(read.upperForce, typed.upperForce);
            }
        }
    }
}

}  // namespace
}  // namespace kovra::test
