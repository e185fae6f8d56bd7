/*
 * Checks the rules that decide whether an edit of a source text stayed within the lines it may
 * change. Each test replaces pieces of a fixed sample and hands the texts before and after to a
 * rule, which returns nothing when the edit is within bounds and otherwise a text about the
 * spread. SpreadOf is the general rule, which wants the changed lines to be of one item. The other
 * rules each fit one kind of edit, such as a change of units or of a floor's level, that has to
 * change further lines. The samples are constants and the edits are made in copies, so cases do
 * not affect each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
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

// Edits a fresh copy of kFile. A piece that is not in the file fails the test and the text comes
// back unedited, so the cases after it still run.
std::string With(std::string_view from, std::string_view to) {
    std::string text(kFile);
    // find takes the first match, so a piece that occurs more than once has to be made longer: "RF
    // B1" is in the beam section, while "B1 +y" reaches the member section.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // replace throws std::out_of_range when the position is npos, so it is left out then.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The replaced piece often spans neighbouring lines, so that one case can edit two records at
// once. Lines that continue a record count with it: /damping 0.02 belongs to the beam above it,
// and the slab line to section B1, even with an unchanged rectangle line between it and the head.
// A comment line is no part of the record below it.
TEST(EditScope, AnEditPassesWhereItsLinesAreOfOneItemAndSpreadsWhereTheyTouchAnother) {
    // The flag is the expected verdict. A case that ends before the rename gets nullopt from the
    // default, which means that the rule is told of no rename.
    struct Case {
        std::string_view what;
        std::string_view from;
        std::string_view to;
        bool spreads;
        std::optional<Rename> rename = std::nullopt;
    };
    // Range lines are judged by the nodes they name. X1&X3 Y1:Y2 2F is X1 Y1, X1 Y2, X3 Y1 and X3
    // Y2; three lines that name the same four, with W=120 for X3 Y2 alone, are one edited record.
    // With X2 Y1 in place of X3 Y1, a node outside the range has got a weight. Two of the cases at
    // the end share one edit, B1 to B9 in the beam and the section: it spreads without a Rename
    // and passes with one.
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
        // No record of the range was edited: its line written anew in the records' lines is a line nobody changed.
        {"a range line that gives way beside an edit of another record", "X1&X3 Y1:Y2 2F W=108\nX2 Y1 RF W=50",
         "X1 Y1:Y2 2F W=108\nX3 Y1:Y2 2F W=108\nX2 Y1 RF W=51", true},
        {"a range line that gives way alone", "X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108\nX3 Y1:Y2 2F W=108", true},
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
        // A spread that was not expected is printed in the rule's own words; when an expected one
        // is missing, the name of the case is all there is to print.
        EXPECT_EQ(spread.has_value(), c.spreads) << c.what << '\n' << spread.value_or("");
    }
    // A text compared with itself has no changed line and so must give no spread.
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
    // What tells two items apart here is the name behind the keyword. With a single changed part
    // the record stays the same: N3 Px=10 may become N2 Px=10 or N3 Px=12. When both change, to N2
    // Px=12, the line is another record in the old one's place, and so is N2 W=300 for N3 W=200.
    // The supernode's name is R6 without the bracket, so its DOFs and its weight may change
    // together.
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
    // Does for kNamedNodes what With does for kFile, with the same first match and the same
    // unedited text when the piece is missing.
    const auto with = [](std::string_view from, std::string_view to) {
        std::string text(kNamedNodes);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    for (const auto& c : cases) {
        // No Rename is given, so a node renamed in its own line, N3 to N5, has to pass on the
        // words that stayed.
        const std::optional<std::string> spread = SpreadOf(kNamedNodes, with(c.from, c.to));
        EXPECT_EQ(spread.has_value(), c.spreads) << c.what << '\n' << spread.value_or("");
    }
    // In the frame: a beam moved to another place is one item; one weight line in place of another's is not.
    EXPECT_FALSE(SpreadOf(kFile, With("X1 Y2 RF B2", "X2 Y2 RF B2")));
    // Place and value both differ, X2 to X1 and 50 to 60, so this is taken for another node's
    // weight.
    EXPECT_TRUE(SpreadOf(kFile, With("X2 Y1 RF W=50", "X1 Y1 RF W=60")));
}

// A change of units touches lines in many sections, which the rule for one item would refuse. The
// rule tested here lets numbers and the names of units differ, while other words, the spacing, the
// comments and the records themselves have to stay.
TEST(EditScope, AChangeOfUnitsKeepsTheWordsOfEachLineButItsNumbersAndUnits) {
    const std::string inMillimetres = [] {
        std::string text = With("Unit system: kN m sec", "Unit system: kN mm sec");
        // Metres become millimetres, 6.0 to 6000 and 12 to 12000, in the floor section and two
        // frame lines. Other numbers stay, Y2 6 among them: what is tested is that words are kept,
        // not that each number is scaled.
        for (const auto& [from, to] :
             {std::pair{"//floor, unit(kN m)\nRF Z=6.0\n2F Z=3\n", "//floor, unit(kN mm)\nRF Z=6000\n2F Z=3000\n"},
              std::pair{"X2 6\nX3 12", "X2 6000\nX3 12000"}}) {
            // The pair holds plain char pointers, so the length is taken through a string_view.
            // The result of find is not checked: for a missing piece it is npos, and replace then
            // throws and ends the test.
            text.replace(text.find(from), std::string_view(from).size(), to);
        }
        return text;
    }();
    // The streamed text is evaluated only when the check fails, and then the optional holds a
    // value; on success the dereference does not run.
    EXPECT_FALSE(UnitChangeSpreadOf(kFile, inMillimetres)) << *UnitChangeSpreadOf(kFile, inMillimetres);
    // Makes one further edit in the text already changed to millimetres and compares the result
    // with the file in metres. False means that the further edit, too, is within a change of
    // units.
    const auto spreads = [&](std::string_view from, std::string_view to) {
        std::string text = inMillimetres;
        text.replace(text.find(from), from.size(), to);
        return UnitChangeSpreadOf(kFile, text).has_value();
    };
    EXPECT_FALSE(spreads("//beam, unit(kN m)", "//beam")) << "a title that names the units of its values";
    EXPECT_TRUE(spreads("//beam, unit(kN m)", "//beams, unit(kN m)")) << "a title of other words";
    EXPECT_TRUE(spreads("/* the beams\n", "")) << "a comment lost";
    // Two spaces are enough to refuse the line, although its name and its number are the same.
    EXPECT_TRUE(spreads("RF Z=6000", "RF Z = 6000")) << "a line written anew";
    EXPECT_TRUE(spreads("B1 +y", "B1 -y")) << "a word other than a number";
    EXPECT_TRUE(spreads("X2 Y2 RF W=50\n", "")) << "a record dropped";
    // A range line that gives way to a line of each node it names, in the new units.
    EXPECT_FALSE(spreads("X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108000\nX3 Y1 2F W=108000\nX3 Y2 2F W=108000"));
    // X2 Y1 is not among the four nodes of X1&X3 Y1:Y2, and the two nodes on X3 have lost their
    // line.
    EXPECT_TRUE(spreads("X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108000\nX2 Y1 2F W=108000"));
}

/// A case of a rule of the file: a text and its edit, and whether the rule allows the lines that changed.
struct RuleCase {
    std::string_view what;
    std::string_view from;
    std::string_view to;
    // The opposite sense to the flag in the cases above: true when the rule must return nothing.
    bool allowed;
};

// Runs one rule over cases that each edit their own copy of the file. The rule gets an empty third
// argument, so rules that need a name are called outside this helper. ASSERT_NE returns from this
// function when a piece is missing: the cases after it are left out, but the test that called goes
// on.
void ExpectRule(SpreadRule rule, std::string_view file, std::span<const RuleCase> cases) {
    for (const RuleCase& c : cases) {
        std::string edited(file);
        const std::size_t at = edited.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        edited.replace(at, c.from.size(), c.to);
        const std::optional<std::string> spread = rule(file, edited, {});
        EXPECT_EQ(!spread.has_value(), c.allowed) << c.what << '\n' << spread.value_or("");
    }
}

// A static analysis with a further setting before the event and a floor after it, so that a case
// can add a change outside what the rules for kind and dimension allow.
constexpr std::string_view kKindFile = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
required modes to extract = 3
//Static event
loading direction =0
destination load 1 increment 0.25
//
//floor, unit(kN m)
2F Z=3
//
)";

// Takes the text by value and returns it, so calls can be nested to make several edits, the
// innermost first. Like With, it reports a missing piece and hands the text back unedited.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(EditScope, AChangeOfKindChangesTheKindLineAndWhatTheEventKeepsForTheKindItLeaves) {
    const RuleCase cases[] = {
        {"to a pseudo-dynamic analysis in its plane",
         "static analysis automatic loading\nrequired modes to extract = 3\n//Static event\nloading direction =0\n"
         "destination load 1 increment 0.25",
         "pseudo danymic analysis\n2D deformation in Y-direction\nrequired modes to extract = 3\n//Dynamic event\n"
         "/*static only: loading direction =0\n/*static only: destination load 1 increment 0.25",
         true},
        {"a plane for a kind that runs in 3-D", "static analysis automatic loading\nrequired",
         "dynamic analysis\n2D deformation in Y-direction\nrequired", false},
        {"another setting with the kind", "static analysis automatic loading\nrequired modes to extract = 3",
         "dynamic analysis\nrequired modes to extract = 10", false},
        {"a line of the kind left dropped", "//Static event\nloading direction =0\ndestination load 1 increment 0.25",
         "//Dynamic event\n/*static only: loading direction =0", false},
        {"a line of the kind left written otherwise", "//Static event\nloading direction =0",
         "//Dynamic event\n/*static only: loading direction =30", false},
        {"the kind and a floor",
         "automatic loading\nrequired modes to extract = 3\n//Static event\nloading "
         "direction =0\ndestination load 1 increment 0.25\n//\n//floor, unit(kN m)\n2F Z=3",
         "external loading\nrequired modes to extract = 3\n//Static event\nloading direction =0\ndestination load 1 "
         "increment 0.25\n//\n//floor, unit(kN m)\n2F Z=4",
         false},
    };
    ExpectRule(KindChangeSpreadOf, kKindFile, cases);
    // A kind that needs an event, chosen in a file that has none, writes it whole.
    const std::string noEvent = Replaced(
        std::string(kKindFile), "//Static event\nloading direction =0\ndestination load 1 increment 0.25\n//\n", "");
    // The kind goes from automatic to external loading, and a new event section is put in before
    // the floor title: changes in two separate places that the rule has to take as one.
    const std::string withEvent = Replaced(Replaced(noEvent, "automatic loading", "external loading"), "//floor",
                                           "//Static event\ncomputation step = 0\n//\n//floor");
    EXPECT_FALSE(KindChangeSpreadOf(noEvent, withEvent, {})) << *KindChangeSpreadOf(noEvent, withEvent, {});
}

TEST(EditScope, AChangeOfDimensionChangesTheDimensionLineWhereverItStands) {
    // Both cases add the same plane line; the second also raises 2F from 3 to 3.5, and that makes
    // the difference.
    const RuleCase cases[] = {
        {"a plane", "static analysis automatic loading\n",
         "static analysis automatic loading\n2D deformation in X-direction\n", true},
        {"a plane and a floor",
         "static analysis automatic loading\nrequired modes to extract = 3\n//Static event\n"
         "loading direction =0\ndestination load 1 increment 0.25\n//\n//floor, unit(kN m)\n2F Z=3",
         "static analysis automatic loading\n2D deformation in X-direction\nrequired modes to extract = 3\n//Static "
         "event\nloading direction =0\ndestination load 1 increment 0.25\n//\n//floor, unit(kN m)\n2F Z=3.5",
         false},
    };
    ExpectRule(DimensionChangeSpreadOf, kKindFile, cases);
    // The other plane, written in another place among the settings.
    const std::string plane = Replaced(std::string(kKindFile), "required", "2D deformation in X-direction\nrequired");
    // The line of the X plane is taken from above "required" and that of the Y plane put in above
    // the event's title, so the texts differ in two places.
    const std::string other = Replaced(Replaced(plane, "2D deformation in X-direction\n", ""), "//Static",
                                       "2D deformation in Y-direction\n//Static");
    // The general rule refuses this edit and the rule for dimensions allows it, so the pair shows
    // what the special rule adds.
    EXPECT_TRUE(SpreadOf(plane, other));
    EXPECT_FALSE(DimensionChangeSpreadOf(plane, other, {})) << *DimensionChangeSpreadOf(plane, other, {});
}

// The stiffness line at the top holds for the sections below it. In the cases its run reaches all
// five, SA1 to SA4 and SB1, the last of which also names U2 for shear.
constexpr std::string_view kSectionsFile = R"(Unit system: kN m sec
//analysis control data
pushover static analysis
//member section, unit(kN m)
stiffness (flexural U1)
SA1 +y
rectangle(0.4 0.6) C-30
SA2 +y
SA3 +y
SA4 +y pz=0.5
SB1 shear U2
//
)";

TEST(EditScope, AStiffnessLineChangesWithTheRunOfSectionsThatItNames) {
    // Giving SA1 a flexural HD of its own ends the run, so the stiffness line goes and the other
    // sections have to write out what they had from it. SA1 gets U3, while SA2, SA3, SA4 and SB1
    // get U1, and SB1 keeps shear U2. In the second case SB1 is left as it was and so would lose
    // U1. Later cases bring in changes that the end of the run does not explain, such as U4 for
    // SA3, +x for +y or 0.7 for 0.6 in the rectangle.
    const RuleCase cases[] = {
        {"a run ended: each section names its own",
         "stiffness (flexural U1)\nSA1 +y\nrectangle(0.4 0.6) C-30\nSA2 +y\nSA3 +y\nSA4 +y pz=0.5\nSB1 shear U2",
         "SA1 +y flexural U3\nrectangle(0.4 0.6) C-30\nSA2 +y flexural U1\nSA3 +y flexural U1\nSA4 +y pz=0.5 "
         "flexural U1\nSB1 flexural U1 shear U2",
         true},
        {"a run ended, and a section that named its own other HD left without the run's",
         "stiffness (flexural U1)\nSA1 +y\nrectangle(0.4 0.6) C-30\nSA2 +y\nSA3 +y\nSA4 +y pz=0.5",
         "SA1 +y flexural U3\nrectangle(0.4 0.6) C-30\nSA2 +y flexural U1\nSA3 +y flexural U1\nSA4 +y pz=0.5 "
         "flexural U1",
         false},
        {"a section made elastic within the run", "SA1 +y\nrectangle(0.4 0.6) C-30\nSA2 +y",
         "SA1 +y flexural\nrectangle(0.4 0.6) C-30\nSA2 +y flexural", false},
        {"a run ended, and another section's HD changed",
         "stiffness (flexural U1)\nSA1 +y\nrectangle(0.4 0.6) C-30\nSA2 +y\nSA3 +y",
         "SA1 +y flexural U3\nrectangle(0.4 0.6) C-30\nSA2 +y flexural U1\nSA3 +y flexural U4", false},
        {"a run ended, and another word of another section",
         "stiffness (flexural U1)\nSA1 +y\nrectangle(0.4 0.6) C-30\nSA2 +y",
         "SA1 +y flexural U3\nrectangle(0.4 0.6) C-30\nSA2 +x flexural U1", false},
        {"a run ended, and an area", "stiffness (flexural U1)\nSA1 +y\nrectangle(0.4 0.6) C-30",
         "SA1 +y flexural U3\nrectangle(0.4 0.7) C-30", false},
        {"a run ended, and the control data",
         "pushover static analysis\n//member section, unit(kN m)\nstiffness "
         "(flexural U1)\nSA1 +y",
         "dynamic analysis\n//member section, unit(kN m)\nSA1 +y flexural U3", false},
    };
    ExpectRule(StiffnessRunSpreadOf, kSectionsFile, cases);
}

TEST(EditScope, AFactorLineOfTheHingeZoneHoldsForTheSectionsAfterIt) {
    // A Factor line holds for the sections after it until the next one. Factor(pz=0.2) before SA2
    // therefore needs Factor(pz=0.1) behind it; without that, SA3 and the sections below would
    // take 0.2 too. SA4's own pz=0.5 may turn into such a frame. The Factor lines may give pz
    // alone, so kf=0.5 beside it is refused, and so is +x for +y in the framed section.
    const RuleCase cases[] = {
        {"a section's own factor, framed", "SA2 +y\nSA3", "Factor(pz=0.2)\nSA2 +y\nFactor(pz=0.1)\nSA3", true},
        {"a length made a factor", "SA4 +y pz=0.5\n", "Factor(pz=0.2)\nSA4 +y\nFactor(pz=0.1)\n", true},
        {"a factor that holds for the next sections too", "SA2 +y\nSA3", "Factor(pz=0.2)\nSA2 +y\nSA3", false},
        {"a factor line of more than the hinge zone", "SA2 +y\nSA3",
         "Factor(pz=0.2, kf=0.5)\nSA2 +y\nFactor(pz=0.1)\nSA3", false},
        {"a factor, and another word of the section", "SA2 +y\nSA3", "Factor(pz=0.2)\nSA2 +x\nFactor(pz=0.1)\nSA3",
         false},
        {"two sections' lengths", "SA3 +y\nSA4 +y pz=0.5", "SA3 +y pz=0.4\nSA4 +y pz=0.4", false},
    };
    ExpectRule(FactorLineSpreadOf, kSectionsFile, cases);
}

TEST(EditScope, ANodeThatLeavesTheRangesIsNamedAnewWhereTheyGaveWay) {
    // Before the edit the node is written by its grid place, such as X3 Y2 2F; after it by the
    // name N7.
    const Rename named{"", "N7"};
    // When X3 Y2 takes a name, X1&X3 Y1:Y2 2F can no longer cover it. The other three nodes keep
    // W=108 through X1 Y1:Y2 and X3 Y1, and N7 has the same 108 in a line of its own. N7 Z=1 among
    // the floors takes the place of no line that was there before. In the last case two lines go,
    // X2 Y1 and X2 Y2, and one comes back as N7, so one node has lost its weight.
    const struct {
        std::string_view what;
        std::string_view from;
        std::string_view to;
        bool allowed;
    } cases[] = {
        {"a range that gives way", "X1&X3 Y1:Y2 2F W=108", "X1 Y1:Y2 2F W=108\nX3 Y1 2F W=108\nN7 W=108", true},
        {"a line of the node alone", "X2 Y1 RF W=50", "N7 W=50", true},
        {"a range that gives way, and a neighbour", "X1&X3 Y1:Y2 2F W=108\nX2 Y1 RF W=50",
         "X1 Y1:Y2 2F W=108\nX3 Y1 2F W=108\nN7 W=108\nX2 Y1 RF W=51", false},
        {"the node named where nothing named it", "RF Z=6.0", "RF Z=6.0\nN7 Z=1", false},
        {"a line of another node dropped", "X2 Y1 RF W=50\nX2 Y2 RF W=50", "N7 W=50", false},
    };
    for (const auto& c : cases) {
        // The rule has to be told the new name, so the cases run here and not through ExpectRule.
        const std::optional<std::string> spread = NodeLeavesRangesSpreadOf(kFile, With(c.from, c.to), named);
        EXPECT_EQ(!spread.has_value(), c.allowed) << c.what << '\n' << spread.value_or("");
    }
}

// A range of node names holds the nodes of names between its ends: a node renamed out of them takes a line of its own
// beside the range, which stays for the others.
TEST(EditScope, ANodeRenamedOutOfARangeOfNodeNamesTakesALineOfItsOwn) {
    // The DOF section does not mention N3 by itself: it is covered by N1~N5. Its location line
    // names it directly and is renamed in the loop below.
    constexpr std::string_view kDofs =
        "Unit system: kN m sec\n//node DOF, unit(kN m)\ndefault node DOFs: TX\n"
        "node N1~N5 add TZRY\n//node location, unit(kN m)\nN3 0 0 3.5\n//\n";
    // NZ falls outside N1~N5, so its DOFs need a line beside the range. N4 lies inside and is
    // named by the range already, so a line of its own is refused. Turning the range into N1~N6
    // would change which other nodes it holds.
    const struct {
        std::string_view what;
        Rename rename;
        std::string_view after;
        bool allowed;
    } cases[] = {
        {"out of the range", {"N3", "NZ"}, "node N1~N5 add TZRY\nnode NZ add TZRY", true},
        {"within the range", {"N3", "N4"}, "node N1~N5 add TZRY\nnode N4 add TZRY", false},
        {"the range changed too", {"N3", "NZ"}, "node N1~N6 add TZRY\nnode NZ add TZRY", false},
    };
    for (const auto& c : cases) {
        std::string after(kDofs);
        // 19 is the length of "node N1~N5 add TZRY", and the 2 below is that of "N3"; the numbers
        // have to follow if the texts change.
        after.replace(after.find("node N1~N5 add TZRY"), 19, c.after);
        after.replace(after.find("N3 0 0"), 2, c.rename.to);
        const std::optional<std::string> spread = NodeLeavesRangesSpreadOf(kDofs, after, c.rename);
        EXPECT_EQ(!spread.has_value(), c.allowed) << c.what << '\n' << spread.value_or("");
    }
}

// Two columns, each with an initial force line. The force lines are tied to their columns by the
// words of the place alone, X1 Y1 1F-2F and X2 Y1 1F-2F.
constexpr std::string_view kMembersFile = R"(Unit system: kN m sec
//analysis control data
pushover static analysis
//floor, unit(kN m)
2F Z=6
1F Z=3
GF Z=0
//
//frame, unit(kN m)
X1 0
X2 6
Y1 0
//
//column, unit(kN m)
X1 Y1 1F-2F SC1
X2 Y1 1F-2F SC1
//
//initial force, unit(kN m)
column X1 Y1 1F-2F N=10
column X2 Y1 1F-2F N=20
//
)";

TEST(EditScope, TheLinesThatNameAMemberByItsPlaceFollowIt) {
    // A member's force line has to follow its new name or place: X1 Y1 1F-2F becomes C9, or X1 Y1
    // GF-2F, and N=10 stays. Turning it into 11 is an edit of its own. In the fourth case C9 is
    // written in the line with N=20, which was that of X2 Y1, so the force would pass to another
    // member.
    const RuleCase cases[] = {
        {"named", "X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 1F-2F N=10",
         "C9 X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn C9 N=10", true},
        {"moved", "X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 1F-2F N=10",
         "X1 Y1 GF-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 GF-2F N=10", true},
        {"moved, and its force changed",
         "X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 1F-2F N=10",
         "X1 Y1 GF-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 GF-2F N=11", false},
        {"named, and another member's force follows it",
         "X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, "
         "unit(kN m)\ncolumn X1 Y1 1F-2F N=10\ncolumn X2 Y1 1F-2F N=20",
         "C9 X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 Y1 1F-2F N=10\ncolumn C9 "
         "N=20",
         false},
        {"named, and another member",
         "X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC1\n//\n//initial force, unit(kN m)\ncolumn X1 "
         "Y1 1F-2F N=10",
         "C9 X1 Y1 1F-2F SC1\nX2 Y1 1F-2F SC2\n//\n//initial force, unit(kN m)\ncolumn C9 N=10", false},
    };
    ExpectRule(MemberLinesFollowSpreadOf, kMembersFile, cases);
    // The item rule alone takes the member and the line that follows it for two items.
    EXPECT_TRUE(
        SpreadOf(kMembersFile, Replaced(Replaced(std::string(kMembersFile), "X1 Y1 1F-2F SC1", "C9 X1 Y1 1F-2F SC1"),
                                        "column X1 Y1 1F-2F N=10", "column C9 N=10")));
}

// In the member's line the HD is part of a longer word: BU1 and TxU1 both hold U1 and become BU2
// and TxU2, together with the head of the HD's own line.
TEST(EditScope, ARenamedHdIsRenamedWhereMembersNameItBehindTheLettersOfTheirComponents) {
    constexpr std::string_view file = "//column\nC1 N1 N2 BU1 TxU1 AU3\n//\n//HD\nU1 EL1 50000\nU3 EL1 10\n//\n";
    const Rename renamed{"U1", "U2"};
    EXPECT_FALSE(RenameSpreadOf(file, Replaced(Replaced(std::string(file), "BU1 TxU1", "BU2 TxU2"), "U1 EL1", "U2 EL1"),
                                renamed));
    // U3 is not the renamed HD, so AU3 turning into AU2 is a second edit, even though it ends in
    // the new name.
    EXPECT_TRUE(RenameSpreadOf(
        file, Replaced(Replaced(std::string(file), "BU1 TxU1 AU3", "BU2 TxU2 AU2"), "U1 EL1", "U2 EL1"), renamed))
        << "another HD of the member renamed";
    // A rename may change the head of the HD's line but not the value behind it, and 50000 became
    // 5.
    EXPECT_TRUE(
        RenameSpreadOf(file, Replaced(Replaced(std::string(file), "BU1", "BU2"), "U1 EL1 50000", "U2 EL1 5"), renamed))
        << "the record's value changed with its name, and a member";
}

TEST(EditScope, AFactorTypedOnOneFloorWritesTheOthersAsCompleted) {
    // None of the three floors has a factor at first, so Lf=1.0, 0.7 and 0 may be written
    // together. A changed level beside them, 3 to 3.5, or a changed frame line, X1 from 0 to 1, is
    // outside that.
    const RuleCase cases[] = {
        {"the others completed", "RF Z=6.0\n2F Z=3\nGF Z=0", "RF Z=6.0 Lf=1.0\n2F Z=3 Lf=0.7\nGF Z=0 Lf=0", true},
        {"another floor's level changed with them", "RF Z=6.0\n2F Z=3", "RF Z=6.0 Lf=1.0\n2F Z=3.5 Lf=0.5", false},
        {"a frame with them", "2F Z=3\nGF Z=0\n//\n//frame, unit(kN m)\nX1 0",
         "2F Z=3 Lf=1\nGF Z=0 Lf=0\n//\n//frame, unit(kN m)\nX1 1", false},
    };
    ExpectRule(CompletedFactorsSpreadOf, kFile, cases);
    // A factor that a floor was given stays: only the edited floor's changes.
    const std::string given = With("RF Z=6.0\n2F Z=3", "RF Z=6.0 Lf=1.0\n2F Z=3 Lf=0.5");
    // Both floors have factors here, so editing that of 2F, 0.5 to 0.6, changes one line and
    // passes.
    EXPECT_FALSE(CompletedFactorsSpreadOf(given, Replaced(given, "2F Z=3 Lf=0.5", "2F Z=3 Lf=0.6"), {}));
    // RF already had 1.0; writing 0.9 over it does not complete a missing factor.
    EXPECT_TRUE(CompletedFactorsSpreadOf(
        given, Replaced(Replaced(given, "2F Z=3 Lf=0.5", "2F Z=3 Lf=0.6"), "RF Z=6.0 Lf=1.0", "RF Z=6.0 Lf=0.9"), {}));
}

// The event runs from 0 to 10, and its damping is given by a [K] and an [M] term, without [K0].
constexpr std::string_view kDynamicFile = R"(Unit system: kN m sec
//analysis control data
dynamic analysis
//Dynamic event
start time at 0
end time at 10
damping coefficient 0.004[K]+0.625[M]
computation step = 100
//
)";

TEST(EditScope, AStartTimeMovesTheEndTimeAndRayleighDampingKeepsTheTermsMarkedOff) {
    // The end has to move by as much as the start: 0 and 10 become 1 and 11, which keeps the
    // duration of 10. Leaving the end at 10 would cut it to 9. The computation step may not change
    // along with them, so 110 for 100 is refused.
    const RuleCase starts[] = {
        {"the end moved with the start", "start time at 0\nend time at 10", "start time at 1.0\nend time at 11.0",
         true},
        {"the duration changed", "start time at 0\nend time at 10", "start time at 1.0\nend time at 10", false},
        {"the steps changed with them",
         "start time at 0\nend time at 10\ndamping coefficient 0.004[K]+0.625[M]\n"
         "computation step = 100",
         "start time at 1.0\nend time at 11.0\ndamping coefficient 0.004[K]+0.625[M]\ncomputation step = 110", false},
    };
    ExpectRule(StartTimeSpreadOf, kDynamicFile, starts);
    // When Rayleigh's damping takes over, the old terms have to stay in a line marked /off with
    // the same numbers. +0[K0] may be written with them, since a zero term adds nothing; 0.6 for
    // 0.625 is refused, and so is leaving the terms out.
    const RuleCase rayleigh[] = {
        {"the terms kept marked off", "damping coefficient 0.004[K]+0.625[M]",
         "damping coefficient 0.004[K]+0.625[M]+0[K0] /off\ndamping constant 0.02, 0.02", true},
        // A comment would lose what the engineer typed at the next save.
        {"the terms kept as a comment", "damping coefficient 0.004[K]+0.625[M]",
         "damping constant 0.02, 0.02\n/*damping constant 0.004[K]+0.625[M]+0[K0]", false},
        {"the terms kept otherwise, marked off", "damping coefficient 0.004[K]+0.625[M]",
         "damping coefficient 0.004[K]+0.6[M]+0[K0] /off\ndamping constant 0.02, 0.02", false},
        {"the terms dropped", "damping coefficient 0.004[K]+0.625[M]", "damping constant 0.02, 0.02", false},
        {"the terms kept otherwise", "damping coefficient 0.004[K]+0.625[M]",
         "damping constant 0.02, 0.02\n/*damping constant 0.004[K]+0.6[M]+0[K0]", false},
        {"the steps changed with them", "damping coefficient 0.004[K]+0.625[M]\ncomputation step = 100",
         "damping coefficient 0.004[K]+0.625[M]+0[K0] /off\ndamping constant 0.02, 0.02\ncomputation step = 10", false},
    };
    ExpectRule(RayleighDampingSpreadOf, kDynamicFile, rayleigh);
}

// R2 and N7 are on 2F at the level 3.5, R1 and N1 on 1F at 0, so a change of one floor can be told
// from a change of the other. The material section at the end, with one bar, serves the test of
// bars.
constexpr std::string_view kFloorsFile = R"(Unit system: kN m sec
//analysis control data
dynamic analysis
//floor, unit(kN m)
2F Z=3.5
1F Z=0
//
//supernode, unit(kN m)
R2(TXTYRZ) 2F G(3.36 2.9 3.5) Wx=900
R1(TXTYRZ) 1F G(3.36 2.9 0) Wx=900
//
//node DOF, unit(kN m)
default node DOFs: 6DOF
node N1 prescribed 6DOF
//
//node location, unit(kN m)
N1 0 0 0 1F
N7 0 5 3.5 2F
//
//material property, unit(kN m)
Cd0010 78.5 10.0 0.00617
//
)";

TEST(EditScope, AFloorLevelAndAFloorOfASupernodeOrANodeChangeTheLinesThatFollowThem) {
    // The third number in G is the supernode's level and follows its floor: 2F goes from 3.5 to
    // 4.375, and so does R2. The first two numbers are its place in plan, so 3.36 turned into 3.4
    // is an edit beyond that. R1 is on 1F, whose level did not change, and so has to stay at 0.
    // The passing case leaves N7's line as it is, though N7 also lies at 3.5.
    const RuleCase levels[] = {
        {"the supernode at the level moved",
         "2F Z=3.5\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.36 2.9 3.5)",
         "2F Z=4.375\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.36 2.9 4.375)", true},
        {"the supernode moved in plan too",
         "2F Z=3.5\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.36 2.9 3.5)",
         "2F Z=4.375\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.4 2.9 4.375)", false},
        {"another floor's supernode moved",
         "2F Z=3.5\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.36 2.9 "
         "3.5) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0)",
         "2F Z=4.375\n1F Z=0\n//\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F G(3.36 2.9 4.375) Wx=900\nR1(TXTYRZ) 1F "
         "G(3.36 "
         "2.9 4.375)",
         false},
        {"two floors' levels", "2F Z=3.5\n1F Z=0", "2F Z=4\n1F Z=1", false},
    };
    ExpectRule(FloorLevelSpreadOf, kFloorsFile, levels);
    // N7 goes from 2F to 1F while its coordinates stay. R2 is the supernode of 2F, so the line
    // "node N7 super-coupled R2" may be added to keep N7 tied to it. The same line for N1, which
    // was not edited, or other DOFs for N1 are refused.
    const RuleCase floors[] = {
        {"the node coupled by a line of its own",
         "node N1 prescribed 6DOF\n//\n//node location, unit(kN m)\nN1 0 0 0 "
         "1F\nN7 0 5 3.5 2F",
         "node N1 prescribed 6DOF\nnode N7 super-coupled R2\n//\n//node location, unit(kN m)\nN1 0 0 0 1F\nN7 0 5 3.5 "
         "1F",
         true},
        {"another node coupled", "node N1 prescribed 6DOF\n//\n//node location, unit(kN m)\nN1 0 0 0 1F\nN7 0 5 3.5 2F",
         "node N1 prescribed 6DOF\nnode N1 super-coupled R2\n//\n//node location, unit(kN m)\nN1 0 0 0 1F\nN7 0 5 3.5 "
         "1F",
         false},
        {"another node's DOFs", "node N1 prescribed 6DOF\n//\n//node location, unit(kN m)\nN1 0 0 0 1F\nN7 0 5 3.5 2F",
         "node N1 prescribed TZ\nnode N7 super-coupled R2\n//\n//node location, unit(kN m)\nN1 0 0 0 1F\nN7 0 5 3.5 1F",
         false},
    };
    ExpectRule(NodeLeavesFloorSpreadOf, kFloorsFile, floors);
    // R2 goes from 2F to 1F and its level from 3.5 to 0. N1 is a node of 1F, and R2 carries TX, TY
    // and RZ, so N1's prescribed 6DOF may shrink to the rest: TZ, RX and RY. The default line
    // speaks for more nodes than those of the new floor, so it has to stay, and so does N1's
    // location.
    const RuleCase governed[] = {
        {"the nodes of the new floor follow it",
         "R2(TXTYRZ) 2F G(3.36 2.9 3.5) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) "
         "Wx=900\n//\n//node DOF, unit(kN m)\ndefault node DOFs: 6DOF\nnode N1 prescribed 6DOF",
         "R2(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\n//\n//node DOF, unit(kN "
         "m)\ndefault node DOFs: 6DOF\nnode N1 prescribed TZRXRY",
         true},
        {"the default of all nodes",
         "R2(TXTYRZ) 2F G(3.36 2.9 3.5) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) "
         "Wx=900\n//\n//node DOF, unit(kN m)\ndefault node DOFs: 6DOF",
         "R2(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\n//\n//node DOF, unit(kN "
         "m)\ndefault node DOFs: 5DOF",
         false},
        {"a node's location",
         "R2(TXTYRZ) 2F G(3.36 2.9 3.5) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\n//\n//node "
         "DOF, unit(kN m)\ndefault node DOFs: 6DOF\nnode N1 prescribed 6DOF\n//\n//node location, unit(kN m)\nN1 0 0 0",
         "R2(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\nR1(TXTYRZ) 1F G(3.36 2.9 0) Wx=900\n//\n//node DOF, unit(kN "
         "m)\ndefault node DOFs: 6DOF\nnode N1 prescribed 6DOF\n//\n//node location, unit(kN m)\nN1 0 0 1",
         false},
    };
    ExpectRule(SupernodeFloorSpreadOf, kFloorsFile, governed);
}

TEST(EditScope, ABarWrittenIntoAFileThatGivesNoneBringsTheTablesOthers) {
    // New bars may come in behind the one the file gives, as long as that one keeps its numbers,
    // 10.0 not becoming 11.0, and no bar comes twice. They belong in the material section: a new
    // node line behind N7 is refused.
    const RuleCase cases[] = {
        {"the table's bars", "Cd0010 78.5 10.0 0.00617\n",
         "Cd0010 78.5 10.0 0.00617\nCd0025 490.9 25.0 0.0385\nJd8 "
         "50.0 8.0 0.00395\n",
         true},
        {"a bar of the file changed", "Cd0010 78.5 10.0 0.00617\n", "Cd0010 78.5 11.0 0.00617\nJd8 50.0 8.0 0.00395\n",
         false},
        {"a bar twice", "Cd0010 78.5 10.0 0.00617\n",
         "Cd0010 78.5 10.0 0.00617\nJd8 50.0 8.0 0.00395\nJd8 50.0 8.0 "
         "0.00395\n",
         false},
        {"a line of another section", "N7 0 5 3.5 2F\n", "N7 0 5 3.5 2F\nN8 0 6 3.5 2F\n", false},
    };
    ExpectRule(TableBarsSpreadOf, kFloorsFile, cases);
}

// W1 ends in /mc and W2 has no such word, which lets a case tell an added /g0 from a lost word.
constexpr std::string_view kWallsFile = R"(Unit system: kN m sec
//wall, unit(kN m)
W1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc
W2 N5 N6 N7 N8 BU1 TU1 SU2 AU3
//HD, unit(kN m)
U1 EL1 1000000
//
)";

// A new wall W3 grouped among walls that are not: the option line and "/g0" on every other wall, beside W3's own line.
TEST(EditScope, AWallGroupedAmongOthersWritesTheOptionAndTheirExceptions) {
    constexpr std::string_view walls = "W1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc\nW2 N5 N6 N7 N8 BU1 TU1 SU2 AU3\n";
    // Once the option line groups walls, those that are to stay apart need /g0. W1 therefore goes
    // from /mc to /mc /g0 and W2 gains /g0, while the new W3 is written without it. In the second
    // case W1 has /g0 in place of /mc and so has lost a word of its own.
    const RuleCase cases[] = {
        {"the option and /g0", walls,
         "Option (group)\nW1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc /g0\nW2 N5 N6 N7 N8 BU1 TU1 SU2 AU3 /g0\nW3 N9 N10 N11 "
         "N12 "
         "BU1 TU1 SU2 AU3\n",
         true},
        {"another word of another wall", walls,
         "Option (group)\nW1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /g0\nW2 N5 N6 N7 N8 BU1 TU1 SU2 AU3 /g0\n", false},
        {"another section", "U1 EL1 1000000\n", "U1 EL1 2000000\n", false},
    };
    // ExpectRule passes an empty third argument, but this rule has to be told that W3 is the
    // edited wall, so the loop is written out here.
    for (const RuleCase& c : cases) {
        std::string edited(kWallsFile);
        const std::size_t at = edited.find(c.from);
        // This stands in the test body itself, so a missing piece ends the whole test and not just
        // this case.
        ASSERT_NE(at, std::string::npos) << c.what;
        edited.replace(at, c.from.size(), c.to);
        const std::optional<std::string> spread = WallGroupSpreadOf(kWallsFile, edited, {{}, "W3"});
        EXPECT_EQ(!spread.has_value(), c.allowed) << c.what << '\n' << spread.value_or("");
    }
}

}  // namespace
}  // namespace kovra::test
