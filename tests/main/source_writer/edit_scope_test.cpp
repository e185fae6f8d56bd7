#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "main_support/edit_scope.h"

namespace kovra::test {
namespace {

// A small file of every form of item: control settings, grid lines, records that name many by ranges, members with
// lines that continue them, and sections whose records run over several lines.
constexpr std::string_view kFile = R"(/* a frame
Title=Frame
Unit system: kN m sec
//analysis control data
dynamic analysis
2D deformation in X-direction
required modes to extract = 3
/*overall iteration limit = 2
relative tolerance = 0.001 (to structural weight)
//
//floor, unit(kN m)
RF Z=6.0
2F Z=3
GF Z=0
//
//frame, unit(kN m)
X1 0
X2 6
X3 12
Y1 0
Y2 6
//
//node weight, unit(kN m)
X1&X3 Y1:Y2 2F W=108
X2 Y1 RF W=50
X2 Y2 RF W=50
//
//beam, unit(kN m)
X1:X3 Y1 RF B1
/damping 0.02
X1 Y2 RF B2
//
//member section, unit(N mm)
/* the beams
B1 +y
rectangle(400 700) S-345(4 4 2 2 JD25 60 60) C-30
slab(800, 150, 600 275) C-30
B2 +y
rectangle(300 600) C-30
//
)";

std::string With(std::string_view from, std::string_view to) {
    std::string text(kFile);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(EditScope, AnEditPassesWhereItsLinesAreOfOneItemAndSpreadsWhereTheyTouchAnother) {
    struct Case {
        std::string_view what;
        std::string_view from;
        std::string_view to;
        bool spreads;
        std::optional<Rename> rename = std::nullopt;
    };
    const Case cases[] = {
        {"one record's line", "X2 Y1 RF W=50", "X2 Y1 RF W=60", false},
        {"a neighbouring record in the same place", "X2 Y1 RF W=50\nX2 Y2 RF W=50", "X2 Y1 RF W=60\nX2 Y2 RF W=55",
         true},
        {"a record added", "X2 Y2 RF W=50\n", "X2 Y2 RF W=50\nX1 Y2 RF W=5\n", false},
        // Two places of one member section: its head and the last of the lines that continue it.
        {"two places of one record", "B1 +y\nrectangle(400 700) S-345(4 4 2 2 JD25 60 60) C-30\nslab(800, 150, 600",
         "B1 -y\nrectangle(400 700) S-345(4 4 2 2 JD25 60 60) C-30\nslab(900, 150, 600", false},
        {"a line that continues a member and the member", "X1:X3 Y1 RF B1\n/damping 0.02",
         "X1:X3 Y1 RF B2\n/damping 0.03", false},
        {"the next record's head", "slab(800, 150, 600 275) C-30\nB2 +y", "slab(800, 150, 600 275) C-20\nB2 -y", true},
        {"a comment lost beside the record", "/* the beams\nB1 +y", "B1 -y", true},
        {"a control setting switched on from its comment", "/*overall iteration limit = 2",
         "overall iteration limit = 3", false},
        {"two control settings", "required modes to extract = 3\n/*overall iteration limit = 2",
         "required modes to extract = 4\noverall iteration limit = 3", true},
        {"a setting in another form", "2D deformation in X-direction", "loading direction =0", false},
        {"a setting in another form and a setting", "2D deformation in X-direction\nrequired modes to extract = 3",
         "loading direction =0\nrequired modes to extract = 4", true},
        {"a blank line beside a setting", "relative tolerance = 0.001", "\nrelative tolerance = 0.002", false},
        {"the title", "Title=Frame\nUnit", "Title=Frame 2\nUnit", false},
        {"the title and the unit system", "Title=Frame\nUnit system: kN m", "Title=Frame 2\nUnit system: kN mm", true},
        // "X1&X3 Y1:Y2 2F" names four nodes; one of them edited, the others keep their weight by lines of the range.
        {"a range line that gives way to its records", "X1&X3 Y1:Y2 2F W=108",
         "X1 Y1:Y2 2F W=108\nX3 Y1 2F W=108\nX3 Y2 2F W=120", false},
        {"a range line that gives way to a record it did not name", "X1&X3 Y1:Y2 2F W=108",
         "X1 Y1:Y2 2F W=108\nX2 Y1 2F W=108\nX3 Y2 2F W=120", true},
        {"a range line that gives way, and a neighbour", "X1&X3 Y1:Y2 2F W=108\nX2 Y1 RF W=50",
         "X1 Y1:Y2 2F W=108\nX3 Y1 2F W=108\nX3 Y2 2F W=120\nX2 Y1 RF W=51", true},
        // A renamed section is renamed where the members name it, in lines of other items.
        {"a member and a section",
         "RF B1\n/damping 0.02\nX1 Y2 RF B2\n//\n//member section, unit(N mm)\n/* the "
         "beams\nB1",
         "RF B9\n/damping 0.02\nX1 Y2 RF B2\n//\n//member section, unit(N mm)\n/* the beams\nB9", true},
        {"a rename where it is named",
         "RF B1\n/damping 0.02\nX1 Y2 RF B2\n//\n//member section, unit(N mm)\n/* the "
         "beams\nB1",
         "RF B9\n/damping 0.02\nX1 Y2 RF B2\n//\n//member section, unit(N mm)\n/* the beams\nB9", false,
         Rename{"B1", "B9"}},
        {"a rename that changes more than the name", "X1:X3 Y1 RF B1\n/damping 0.02\nX1 Y2 RF B2",
         "X1:X3 Y1 RF B9\n/damping 0.02\nX1 Y2 RF B3", true, Rename{"B1", "B9"}},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> spread = SpreadOf(kFile, With(c.from, c.to), c.rename);
        EXPECT_EQ(spread.has_value(), c.spreads) << c.what << '\n' << spread.value_or("");
    }
    EXPECT_FALSE(SpreadOf(kFile, kFile));
}

// Nodes of their own names, whose lines of DOFs, supports and loads all begin with the keyword "node", a
// supernode whose name carries its DOFs, and settings that take another form.
constexpr std::string_view kNamedNodes = R"(Title=Portal
Unit system: kN m sec
//supernode, unit(kN m)
R6(TXTYRZ) G(3 0 3.5) W=5
//
//node DOF, unit(kN m)
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
node N2 prescribed TXTZRY
node N3 TX limited support -10, 10
node N4 TX upper limited support 30
multi-coupled TZ(N3)=+TZ(N1)
multi-coupled TZ(N4)=+TZ(N2)
//
//node location, unit(kN m)
N1 0 0 0
N2 6 0 0
N3 0 0 3.5
N4 6 0 3.5
//
//node weight, unit(kN m)
N3 W=200
N4 W=200
Na W=10
NA W=10
//
//member section, unit(N mm)
option(Chinese code)
SC1 +y
rectangle(400 700) C-30
//
//load A, unit(kN m)
load factor 1, 0
Floor(X1-X3 Y1-Y3 1F) 5
node N3 Px=10
node N4 Px=5
//
)";

// Lines of two records that begin with the same keyword, or one record's line written in the place of another's,
// are two items; one record's lines, or a record moved or renamed in its words, are one.
TEST(EditScope, RecordsNamedBehindTheirKeywordAreItemsOfTheirOwn) {
    const struct {
        std::string_view what;
        std::string_view from;
        std::string_view to;
        bool spreads;
    } cases[] = {
        {"one node's prescribed DOFs", "node N1 prescribed TXTZRY", "node N1 prescribed TXTZ", false},
        {"two nodes' prescribed DOFs", "node N1 prescribed TXTZRY\nnode N2 prescribed TXTZRY",
         "node N1 prescribed TXTZ\nnode N2 prescribed TX", true},
        {"two nodes' limited supports", "N3 TX limited support -10, 10\nnode N4 TX upper limited support 30",
         "N3 TX limited support -20, 10\nnode N4 TX upper limited support 40", true},
        {"two equations", "TZ(N3)=+TZ(N1)\nmulti-coupled TZ(N4)=+TZ(N2)",
         "TZ(N3)=-TZ(N1)\nmulti-coupled TZ(N4)=-TZ(N2)", true},
        {"one node's support in another form", "TX limited support -10, 10\nnode N4", "TX gap\nnode N4", false},
        {"two nodes' loads", "node N3 Px=10\nnode N4 Px=5", "node N3 Px=12\nnode N4 Px=6", true},
        {"one node's load", "node N3 Px=10", "node N3 Px=12", false},
        {"a load moved to another node", "node N3 Px=10", "node N2 Px=10", false},
        {"a load moved and changed", "node N3 Px=10", "node N2 Px=12", true},
        {"a floor load's area in another form", "Floor(X1-X3 Y1-Y3 1F) 5", "Floor(1F X1 Y1, X3 Y1, X1 Y3, X3 Y3) 5",
         false},
        {"a floor load's area and its load", "Floor(X1-X3 Y1-Y3 1F) 5", "Floor(1F X1 Y1, X3 Y1, X1 Y3, X3 Y3) 6", true},
        // One record's line in place of another's: the keeper writing the edit in the wrong record.
        {"a weight written as another node's", "N3 W=200", "N2 W=300", true},
        {"a node renamed in its line", "N3 0 0 3.5", "N5 0 0 3.5", false},
        {"two nodes whose names differ in case", "Na W=10\nNA W=10", "Na W=11\nNA W=12", true},
        {"a supernode's DOFs", "R6(TXTYRZ)", "R6(TXTY)", false},
        {"a supernode's DOFs and its weight", "R6(TXTYRZ) G(3 0 3.5) W=5", "R6(TXTY) G(3 0 3.5) W=6", false},
        {"a comment in place of a record", "N4 W=200", "/* N4 W=200", true},
        {"a setting in another form", "option(Chinese code)", "option(JBDPA 0.0679)", false},
    };
    const auto with = [](std::string_view from, std::string_view to) {
        std::string text(kNamedNodes);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    for (const auto& c : cases) {
        const std::optional<std::string> spread = SpreadOf(kNamedNodes, with(c.from, c.to));
        EXPECT_EQ(spread.has_value(), c.spreads) << c.what << '\n' << spread.value_or("");
    }
    // In the frame: a beam moved to another place is one item; one weight line in place of another's is not.
    EXPECT_FALSE(SpreadOf(kFile, With("X1 Y2 RF B2", "X2 Y2 RF B2")));
    EXPECT_TRUE(SpreadOf(kFile, With("X2 Y1 RF W=50", "X1 Y1 RF W=60")));
}

TEST(EditScope, AChangeOfUnitsKeepsTheWordsOfEachLineButItsNumbersAndUnits) {
    const std::string inMillimetres = [] {
        std::string text = With("Unit system: kN m sec", "Unit system: kN mm sec");
        for (const auto& [from, to] :
             {std::pair{"//floor, unit(kN m)\nRF Z=6.0\n2F Z=3\n", "//floor, unit(kN mm)\nRF Z=6000\n2F Z=3000\n"},
              std::pair{"X2 6\nX3 12", "X2 6000\nX3 12000"}}) {
            text.replace(text.find(from), std::string_view(from).size(), to);
        }
        return text;
    }();
    EXPECT_FALSE(UnitChangeSpreadOf(kFile, inMillimetres)) << *UnitChangeSpreadOf(kFile, inMillimetres);
    const auto spreads = [&](std::string_view from, std::string_view to) {
        std::string text = inMillimetres;
        text.replace(text.find(from), from.size(), to);
        return UnitChangeSpreadOf(kFile, text).has_value();
    };
    EXPECT_FALSE(spreads("//beam, unit(kN m)", "//beam")) << "a title that names the units of its values";
    EXPECT_TRUE(spreads("//beam, unit(kN m)", "//beams, unit(kN m)")) << "a title of other words";
    EXPECT_TRUE(spreads("/* the beams\n", "")) << "a comment lost";
    EXPECT_TRUE(spreads("RF Z=6000", "RF Z = 6000")) << "a line written anew";
    EXPECT_TRUE(spreads("B1 +y", "B1 -y")) << "a word other than a number";
    EXPECT_TRUE(spreads("X2 Y2 RF W=50\n", "")) << "a record dropped";
    // A range line that gives way to a line of each node it names, in the new units.
    EXPECT_FALSE(spreads("X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108000\nX3 Y1 2F W=108000\nX3 Y2 2F W=108000"));
    EXPECT_TRUE(spreads("X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108000\nX2 Y1 2F W=108000"));
}

}  // namespace
}  // namespace kovra::test
