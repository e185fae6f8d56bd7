#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "formats/event_data.h"
#include "formats/material_table_file.h"
#include "formats/source_keywords.h"
#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/runs.h"
#include "main/control/general_control.h"
#include "main/control/pushover_control.h"
#include "main/model/node_geometry.h"
#include "main/model/node_texts.h"
#include "main/model/unit_change.h"
#include "main/section/section_editor.h"
#include "main/section/section_param_draft.h"
#include "platform/file.h"
#include "shared/geometry/line_members.h"
#include "shared/names/material_names.h"
#include "shared/section/section_lookup.h"

#include "kv1/run/sample_sources.h"
#include "main/app/source_files.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/source_writer/source_writer.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

namespace kovra::test {
namespace {

/// A kept text from four whole files.
std::string Kept(std::string_view file, std::string_view baseline, std::string_view composed,
                 std::optional<std::string_view> baselineInKind = std::nullopt) {
    return app::KeepSourceText({file, baseline, baselineInKind.value_or(baseline), composed});
}

// The file names many beams in one line and completes none of the floors; the reader's model names each beam and
// floor alone, with the floor's load factor that it derived.
constexpr std::string_view kRangedFile = R"(/* a frame
Title=Frame
Unit system: kN m sec
//analysis control data
dynamic analysis
/* the roof
master displacement TX at node N3
//
//floor, unit(kN m)
RF Z=6.0  /* the roof
2F Z=3
//
//beam, unit(kN m)
/* all beams of the roof
X1:X3 Y1 RF B1
X1 Y2 RF B2
//
)";

constexpr std::string_view kRangedBaseline = R"(Title=Frame
Unit system: kN m sec

//analysis control data
dynamic analysis
output step interval 1
master displacement TX at node N3

//floor, unit(kN m)
RF Z=6 Lf=1
2F Z=3 Lf=0.5
//
//beam, unit(kN m)
X1 Y1 RF B1
X2 Y1 RF B1
X3 Y1 RF B1
X1 Y2 RF B2
//)";

using kv1::test::With;

TEST(KeepSourceText, WhatTheModelStillHoldsStaysAsTyped) {
    EXPECT_EQ(Kept(kRangedFile, kRangedBaseline, kRangedBaseline), kRangedFile);
}

// Only the word that changed is replaced: the comment behind the level stays, and the load factor that the reader
// derived is not written as if typed.
TEST(KeepSourceText, AnEditedLineChangesInTheWordsOfTheEdit) {
    const std::string kept = Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "RF Z=6 Lf=1", "RF Z=6.5 Lf=1"));
    EXPECT_EQ(kept, With(kRangedFile, "RF Z=6.0  /* the roof", "RF Z=6.5  /* the roof"));

    const std::string master = Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "node N3", "node N4"));
    EXPECT_EQ(master, With(kRangedFile, "node N3", "node N4"));
}

// A beam of the line that names three is edited: that line gives way to a line for each of its beams, where it
// stood and behind its comment; the beam that has a line of its own keeps it.
TEST(KeepSourceText, AnEditedItemOfALineOfManyIsWrittenWithItsNeighboursAlone) {
    const std::string kept = Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "X2 Y1 RF B1", "X2 Y1 RF B3"));
    EXPECT_EQ(kept, With(kRangedFile, "X1:X3 Y1 RF B1\n", "X1 Y1 RF B1\nX2 Y1 RF B3\nX3 Y1 RF B1\n"));
}

// Beams of one line that all change alike, in a word that the line holds, take the change in its words: the line
// names them all as they are now. Where one of them changes otherwise, or not at all, the line gives way.
TEST(KeepSourceText, ALineOfManyWhoseItemsAllChangeAlikeTakesTheChangeInItsWords) {
    const std::string_view beams = "X1 Y1 RF B1\nX2 Y1 RF B1\nX3 Y1 RF B1";
    const struct {
        std::string_view composed, fileTo;
    } cases[] = {
        {"X1 Y1 RF B3\nX2 Y1 RF B3\nX3 Y1 RF B3", "X1:X3 Y1 RF B3\n"},
        {"X1 Y1 2F B1\nX2 Y1 2F B1\nX3 Y1 2F B1", "X1:X3 Y1 2F B1\n"},
        {"X1 Y1 RF B3\nX2 Y1 RF B3\nX3 Y1 RF B4", "X1 Y1 RF B3\nX2 Y1 RF B3\nX3 Y1 RF B4\n"},
        {"X1 Y1 RF B3\nX2 Y1 RF B1\nX3 Y1 RF B3", "X1 Y1 RF B3\nX2 Y1 RF B1\nX3 Y1 RF B3\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, beams, c.composed)),
                  With(kRangedFile, "X1:X3 Y1 RF B1\n", c.fileTo))
            << c.composed;
    }
}

// KV1 reads the words of a member line in any order: a line that holds them in another order than the composition
// is its member's, and takes an edit in its words, a new word beside the one it follows in the composition. Where
// that would put the section references in another order, which KV1 reads by their place, the line gives way.
TEST(KeepSourceText, AMemberLineTypedInAnotherOrderTakesAnEditInItsWords) {
    const std::string file = "//beam, unit(kN m)\nX1 Y1 RF /v0 /a0 r(0.2 0) SG1  /* typed so\nSG1 /v0 X2 Y1 RF\n//\n";
    const std::string baseline = "\n//beam, unit(kN m)\nX1 Y1 RF SG1 r(0.2 0) /v0 /a0\nX2 Y1 RF SG1 /v0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        {"RF SG1 r(0.2 0)", "RF SG2 r(0.2 0)", "r(0.2 0) SG1", "r(0.2 0) SG2"},
        {"/v0 /a0", "/v0 /a0 /j0", "/a0 r(", "/a0 /j0 r("},
        {"r(0.2 0) /v0", "r(0.3 0) /v0", "r(0.2 0)", "r(0.3 0)"},
        {"X2 Y1 RF SG1 /v0", "X2 Y1 RF SG2 /v0", "SG1 /v0 X2", "SG2 /v0 X2"},
        {"X2 Y1 RF SG1 /v0", "X2 Y1 RF SG3 SG1 /v0", "SG1 /v0 X2 Y1 RF", "X2 Y1 RF SG3 SG1 /v0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
}

// An edit of a beam's name or place is an edit of that beam: its line stands where the beam stood among those of
// its range, so that the reader gives the beams in the order they had.
TEST(KeepSourceText, ARenamedOrMovedItemOfALineOfManyKeepsItsPlace) {
    const std::string renamed =
        Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "X1 Y1 RF B1", "G9 X1 Y1 RF B1"));
    EXPECT_EQ(renamed, With(kRangedFile, "X1:X3 Y1 RF B1\n", "G9 X1 Y1 RF B1\nX2 Y1 RF B1\nX3 Y1 RF B1\n"));

    const std::string moved = Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "X2 Y1 RF B1", "X2 Y1 2F B1"));
    EXPECT_EQ(moved, With(kRangedFile, "X1:X3 Y1 RF B1\n", "X1 Y1 RF B1\nX2 Y1 2F B1\nX3 Y1 RF B1\n"));
}

// Of two lines that name two beams each, the one that names the edited beam gives way to a line for each of its
// beams; the other stays. Where the lines cannot be told apart, both give way.
TEST(KeepSourceText, OnlyTheLineThatNamesTheEditedItemGivesWay) {
    const std::string file = "//beam\nX1:X2 Y1 RF B1\n/* the other side\nX1&X2 Y2 RF B1\n//\n";
    const std::string baseline = "\n//beam\nX1 Y1 RF B1\nX2 Y1 RF B1\nX1 Y2 RF B1\nX2 Y2 RF B1\n//";
    EXPECT_EQ(Kept(file, baseline, With(baseline, "X2 Y2 RF B1", "X2 Y2 RF B2")),
              "//beam\nX1:X2 Y1 RF B1\n/* the other side\nX1 Y2 RF B1\nX2 Y2 RF B2\n//\n");

    const std::string overlapping = "//beam\nX1:X2 Y1:Y2 RF B1\nX1&X2 Y2 RF B1\n//\n";
    EXPECT_EQ(Kept(overlapping, baseline, With(baseline, "X2 Y2 RF B1", "X2 Y2 RF B2")),
              "//beam\nX1 Y1 RF B1\nX2 Y1 RF B1\nX1 Y2 RF B1\nX2 Y2 RF B2\n//\n");
}

// A line that begins with "/" takes the properties of the member read last. Where an edit changes that member, cuts
// the line that made it or puts a member between, the line goes on to name its members with their own properties.
TEST(KeepSourceText, AContinuationLineKeepsThePropertiesItWasReadWith) {
    constexpr std::string_view kGrid =
        "//floor, unit(kN m)\nRF Z=6\n//\n//frame, unit(kN m)\nX1 0\nX2 6\nX3 12\nY1 0\nY2 6\nY3 12\nY4 18\n//\n";
    const std::string file = std::string(kGrid) +
                             "//beam, unit(kN m)\nX1:X3 Y1 RF SB1 /v0\n/* the other side\n/X1:X3 Y2 RF  /* slab\n"
                             "X1 Y3 RF SB2\n\\X2 Y3 RF\n\\X3 Y3 RF\n//\n";
    const std::string baseline =
        "\n//floor, unit(kN m)\nRF Z=6.0\n//\n//frame, unit(kN m)\nX1 0.0\nX2 6.0\nX3 12.0\nY1 0.0\nY2 6.0\n"
        "Y3 12.0\nY4 18.0\n//\n//beam, unit(kN m)\nX1 Y1 RF SB1 /v0\nX2 Y1 RF SB1 /v0\nX3 Y1 RF SB1 /v0\n"
        "X1 Y2 RF SB1 /v0\nX2 Y2 RF SB1 /v0\nX3 Y2 RF SB1 /v0\nX1 Y3 RF SB2\nX2 Y3 RF SB2\nX3 Y3 RF SB2\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        // The last beam of the range is cut out: the line below names its beams with the properties they have.
        {"X3 Y1 RF SB1", "X3 Y1 RF SB3", "X1:X3 Y1 RF SB1 /v0\n/* the other side\n/X1:X3 Y2 RF  /* slab\n",
         "X1:X2 Y1 RF SB1 /v0\nX3 Y1 RF SB3 /v0\n/* the other side\nX1:X3 Y2 RF SB1 /v0  /* slab\n"},
        // The first is cut out: the beams read last are still those of the range.
        {"X1 Y1 RF SB1", "X1 Y1 RF SB3", "X1:X3 Y1 RF SB1 /v0\n", "X1 Y1 RF SB3 /v0\nX2:X3 Y1 RF SB1 /v0\n"},
        // A line of one beam takes the edit, and the beam it went on with gets a line of its own, which the next
        // line can go on with.
        {"X1 Y3 RF SB2", "X1 Y3 RF SB4", "X1 Y3 RF SB2\n\\X2 Y3 RF\n", "X1 Y3 RF SB4\nX2 Y3 RF SB2\n"},
        // A beam of a line that goes on is edited, and the line below it goes on from another beam.
        {"X2 Y3 RF SB2", "X2 Y3 RF SB4", "\\X2 Y3 RF\n\\X3 Y3 RF\n", "X2 Y3 RF SB4\nX3 Y3 RF SB2\n"},
        // A beam more between two.
        {"X1 Y3 RF SB2\n", "X1 Y3 RF SB2\nX1 Y4 RF SB5\n", "X1 Y3 RF SB2\n\\X2 Y3 RF\n",
         "X1 Y3 RF SB2\nX1 Y4 RF SB5\nX2 Y3 RF SB2\n"},
        // The beam it went on with is gone; a line going on that is gone leaves the beam above it.
        {"X1 Y3 RF SB2\n", "", "X1 Y3 RF SB2\n\\X2 Y3 RF\n", "X2 Y3 RF SB2\n"},
        {"X2 Y3 RF SB2\n", "", "\\X2 Y3 RF\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
}

TEST(KeepSourceText, AddedAndDeletedItemsTakeAndLeaveTheirPlaces) {
    const std::string added =
        Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "X1 Y2 RF B2\n", "X1 Y2 RF B2\nX2 Y2 RF B2\n"));
    EXPECT_EQ(added, With(kRangedFile, "X1 Y2 RF B2\n", "X1 Y2 RF B2\nX2 Y2 RF B2\n"));

    const std::string deleted = Kept(kRangedFile, kRangedBaseline, With(kRangedBaseline, "X1 Y2 RF B2\n", ""));
    EXPECT_EQ(deleted, With(kRangedFile, "X1 Y2 RF B2\n", ""));

    const std::string gravity =
        Kept(kRangedFile, kRangedBaseline,
             With(kRangedBaseline, "dynamic analysis\n", "dynamic analysis\ngravity acceleration = 9.8\n"));
    EXPECT_EQ(gravity, With(kRangedFile, "dynamic analysis\n", "dynamic analysis\ngravity acceleration = 9.8\n"));
}

// A line that names an input file is that file's item, however its factor and name are spelled: an edit of the factor
// changes that line alone, and the other files' lines stay as typed.
TEST(KeepSourceText, AnInputFileLineSpelledOtherwiseIsTheComposedOne) {
    const std::string baseline =
        "\n//analysis control data\ndynamic analysis\n//\n//Dynamic event\nstart time at 0\nend time at 30\n"
        "factor 1.0 TX file = EQ/A.NS\nfactor 0.5 TY file = EQ/A.EW\n//";
    const std::string edited = With(baseline, "factor 0.5 TY", "factor 0.6 TY");
    const struct {
        std::string_view typed;
        std::string_view saved;
    } cases[] = {
        {"factor=0.5 TY file=EQ\\A.EW", "factor 0.6 TY file = EQ/A.EW"},
        {"TY file = EQ/A.EW factor 0.5", "factor 0.6 TY file = EQ/A.EW"},
        // Word for word the composed line: the value changes in place, and the comment stays.
        {"Factor 0.50 TY file: EQ/A.EW /* 50 %", "Factor 0.6 TY file: EQ/A.EW /* 50 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string file =
            "//analysis control data\ndynamic analysis\n//\n//Dynamic event\nstart time at 0\n"
            "end time at 30\nfactor=1 TX file=EQ\\A.NS\n" +
            std::string(c.typed) + "\n//\n";
        EXPECT_EQ(Kept(file, baseline, baseline), file);
        EXPECT_EQ(Kept(file, baseline, edited), With(file, c.typed, c.saved));
    }
}

// KV1 reads both files of a line that names two, each with the factor of its own piece: the line is the item of each
// file. An edit of one gives way to the composed lines of both, so that the file names each once and each with its own
// factor; an edit elsewhere leaves the line as typed.
TEST(KeepSourceText, ALineOfTwoInputFilesIsTheItemOfEach) {
    const std::string baseline =
        "\n//analysis control data\ndynamic analysis\n//\n//Dynamic event\nstart time at 0\nend time at 30\n"
        "factor 1.0 TX file = EQ/A.NS\nfactor 0.5 TY file = EQ/A.EW\n//";
    const std::string typed = "factor 1.0 TX file = EQ/A.NS, factor 0.5 TY file = EQ/A.EW";
    const std::string file =
        "//analysis control data\ndynamic analysis\n//\n//Dynamic event\nstart time at 0\n"
        "end time at 30\n" +
        typed + "\n//\n";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    EXPECT_EQ(Kept(file, baseline, With(baseline, "end time at 30", "end time at 20")),
              With(file, "end time at 30", "end time at 20"));
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view saved;
    } cases[] = {
        {"factor 0.5 TY", "factor 0.7 TY", "factor 1.0 TX file = EQ/A.NS\nfactor 0.7 TY file = EQ/A.EW"},
        {"EQ/A.EW", "EQ/B.EW", "factor 1.0 TX file = EQ/A.NS\nfactor 0.5 TY file = EQ/B.EW"},
        {"factor 1.0 TX", "factor 2 TX", "factor 2 TX file = EQ/A.NS\nfactor 0.5 TY file = EQ/A.EW"},
        {"\nfactor 0.5 TY file = EQ/A.EW", "", "factor 1.0 TX file = EQ/A.NS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.from, c.to)), With(file, typed, c.saved));
    }
}

// A section line owns the shape lines under it: an edit writes the lines of the sections that it changed, added or
// removed, and the others stay as typed, with the comments between them and without the options that nobody typed.
TEST(KeepSourceText, AMemberSectionEditChangesTheLinesOfItsSectionsAlone) {
    const std::string file =
        "//member section, unit(N mm)\n/* beams\nSB1 +y\nrectangle(400 700) C24\n"
        "/* columns\nSC1 (40 30)\nsquare(500) C24\n//\n";
    const std::string baseline =
        "\n//member section, unit(N mm)\noption(MC 0.5 0.85)\nSB1 (40 30 4) +y\n"
        "rectangle(400.0 700.0) C24\nSC1 (40 30 4)\nsquare(500.0) C24\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    EXPECT_EQ(Kept(file, baseline, With(baseline, "square(500.0)", "square(600.0)")),
              With(file, "square(500)", "square(600.0)"));
    // An area more: the section's lines as composed.
    EXPECT_EQ(Kept(file, baseline, With(baseline, "square(500.0) C24", "square(500.0) C24\ncircle(100.0) C24")),
              With(file, "SC1 (40 30)\nsquare(500) C24", "SC1 (40 30 4)\nsquare(500.0) C24\ncircle(100.0) C24"));
    // A section removed, and one added behind the section that comes before it.
    EXPECT_EQ(Kept(file, baseline, With(baseline, "SB1 (40 30 4) +y\nrectangle(400.0 700.0) C24\n", "")),
              With(file, "SB1 +y\nrectangle(400 700) C24\n", ""));
    EXPECT_EQ(Kept(file, baseline, With(baseline, "700.0) C24\n", "700.0) C24\nSB2\nsquare(300.0) C24\n")),
              With(file, "700) C24\n", "700) C24\nSB2\nsquare(300.0) C24\n"));
}

// A load record owns the lines that go on with it. KV1 adds the loads of every line that names a record, so a record
// takes an edit in its own lines only where one line alone gives it its loads; else the section is written whole.
TEST(KeepSourceText, ALoadEditChangesTheLinesOfItsRecordAlone) {
    const std::string file =
        "//load A, unit(kN m)\nload factor 1, 0\n/* girders\nbeam B1 N1=5\n\tD1=2\nbeam B2&B3 N1=3\n"
        "/* top\nnode N2 Pz=-80 /* crane\n//\n";
    const std::string baseline =
        "\n//load A, unit(kN m)\nload factor 1.0, 0.0\nbeam B1 N1=5.0\n\tD1=2.0\nbeam B2 N1=3.0\nbeam B3 N1=3.0\n"
        "node N2 Pz=-80.0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        {"\tD1=2.0", "\tD1=4.0", "\tD1=2", "\tD1=4.0"},
        {"Pz=-80.0", "Pz=-90.0", "Pz=-80", "Pz=-90.0"},
        {"load factor 1.0, 0.0", "load factor 2.0, 0.0", "load factor 1, 0", "load factor 2.0, 0"},
        // One more line for the record: the record as composed.
        {"\tD1=2.0\n", "\tD1=2.0\n\tR1=0.5\n", "beam B1 N1=5\n\tD1=2\n", "beam B1 N1=5.0\n\tD1=2.0\n\tR1=0.5\n"},
        // A record of a range: the range gives way to its records, since a later line would add to it.
        {"B3 N1=3.0", "B3 N1=6.0", "beam B2&B3 N1=3\n", "beam B2 N1=3.0\nbeam B3 N1=6.0\n"},
        {"node N2 Pz=-80.0\n", "", "node N2 Pz=-80 /* crane\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
    // Two lines load N2: an edit of another record leaves them, and an edit of N2 gives way to one line of the sum.
    const std::string summed = With(file, "node N2 Pz=-80 /* crane", "node N2 Pz=-50\nnode N2 Pz=-30");
    EXPECT_EQ(Kept(summed, baseline, With(baseline, "\tD1=2.0", "\tD1=4.0")), With(summed, "\tD1=2", "\tD1=4.0"));
    EXPECT_EQ(Kept(summed, baseline, With(baseline, "Pz=-80.0", "Pz=-90.0")),
              With(summed, "node N2 Pz=-50\nnode N2 Pz=-30", "node N2 Pz=-90.0"));
}

// On a grid, a node that takes its load from a range line and a line of its own is cut out of the range when
// edited, and so is a node of the range that the other line does not load; the other nodes keep the lines as typed.
TEST(KeepSourceText, AnEditOfALoadOfManyLinesCutsItOutOfThem) {
    constexpr std::string_view kGrid =
        "//floor, unit(kN m)\n2F Z=3\n1F Z=0\n//\n//frame, unit(kN m)\nX1 0\nX2 6\nX3 12\nY1 0\n//\n";
    const std::string file = std::string(kGrid) +
                             "//load A, unit(kN m)\nload factor 1, 0\nnode X1:X3 Y1 2F Pz=-10\n"
                             "node X2 Y1 2F Pz=-5 /* crane\nbeam B1 N1=5\n//\n";
    const std::string baseline =
        "\n//floor, unit(kN m)\n2F Z=3.0\n1F Z=0.0\n//\n//frame, unit(kN m)\nX1 0.0\nX2 6.0\nX3 12.0\nY1 0.0\n//"
        "\n//load A, unit(kN m)\nload factor 1.0, 0.0\nnode X1 Y1 2F Pz=-10.0\nnode X2 Y1 2F Pz=-15.0\n"
        "node X3 Y1 2F Pz=-10.0\nbeam B1 N1=5.0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        {"N1=5.0", "N1=7.0", "N1=5", "N1=7.0"},
        {"X2 Y1 2F Pz=-15.0", "X2 Y1 2F Pz=-20.0", "node X1:X3 Y1 2F Pz=-10\nnode X2 Y1 2F Pz=-5 /* crane\n",
         "node X1 Y1 2F Pz=-10\nnode X3 Y1 2F Pz=-10\nnode X2 Y1 2F Pz=-20.0\n"},
        {"X3 Y1 2F Pz=-10.0", "X3 Y1 2F Pz=-12.0", "node X1:X3 Y1 2F Pz=-10\n",
         "node X1:X2 Y1 2F Pz=-10\nnode X3 Y1 2F Pz=-12.0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
}

// "W=864" gives a supernode both of its weights, which the composition writes apart: the lines still hold their
// supernodes, so an edit of one changes its line alone, in its words where it can.
TEST(KeepSourceText, ARecordSpelledInOtherWordsThanTheCompositionIsStillTheRecordOfItsName) {
    constexpr std::string_view kFile =
        "//supernode, unit(kN m)\nR3(TXTYRZ) 3F W=864.0 Jz=12960.0\nR2(TXTYRZ) 2F W=864.0 Jz=12960.0\n"
        "R1(TXTYRZ) GF W=864.0 Jz=12960.0\n//\n";
    const std::string baseline =
        "\n//supernode, unit(kN m)\nR3(TXTYRZ) 3F Wx=864.0 Wy=864.0 Jz=12960.0\nR2(TXTYRZ) 2F Wx=864.0 Wy=864.0 "
        "Jz=12960.0\nR1(TXTYRZ) GF Wx=864.0 Wy=864.0 Jz=12960.0\n//";
    const auto edited = [&](std::string_view from, std::string_view to) {
        std::string composed = baseline;
        composed.replace(composed.find(from), from.size(), to);
        return Kept(kFile, baseline, composed);
    };
    const auto withLine = [&](std::string_view from, std::string_view to) {
        std::string text(kFile);
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    EXPECT_EQ(edited("R2(TXTYRZ)", "R2(TYRZ)"), withLine("R2(TXTYRZ)", "R2(TYRZ)"));
    EXPECT_EQ(edited("2F Wx=864.0", "2F Wx=865.0"),
              withLine("R2(TXTYRZ) 2F W=864.0 Jz=12960.0", "R2(TXTYRZ) 2F Wx=865.0 Wy=864.0 Jz=12960.0"));
    EXPECT_EQ(edited("R1(TXTYRZ) GF Wx=864.0 Wy=864.0 Jz=12960.0\n", ""),
              withLine("R1(TXTYRZ) GF W=864.0 Jz=12960.0\n", ""));
}

// Through a change of units a line keeps its words: "W=" takes the value that the composition gives both weights, and
// a line that names no weight, which the reader sums, is left without one. The numbers keep the forms of the file.
TEST(KeepSourceText, AChangeOfUnitsConvertsAWeightTypedForBothDirectionsInItsWord) {
    constexpr std::string_view kFile =
        "Unit system: kN m sec\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F W=864.0 Jz=12960.0\nR1(TXTYRZ) GF\n//\n";
    constexpr std::string_view kBaseline =
        "Unit system: kN m sec\n\n//supernode, unit(kN m)\nR2(TXTYRZ) 2F Wx=864.0 Wy=864.0 Jz=12960.0\n"
        "R1(TXTYRZ) GF Wx=500.0 Wy=500.0\n//";
    constexpr std::string_view kComposed =
        "Unit system: N m sec\n\n//supernode, unit(N m)\nR2(TXTYRZ) 2F Wx=864000.0 Wy=864000.0 Jz=1.296e+7\n"
        "R1(TXTYRZ) GF Wx=500000.0 Wy=500000.0\n//";
    EXPECT_EQ(
        app::KeepSourceText({.file = kFile,
                             .baseline = kBaseline,
                             .baselineInKind = kBaseline,
                             .composed = kComposed,
                             .unitsOnly = true,
                             .headUnits = {kKilonewton, kMetre},
                             .newHeadUnits = {kNewton, kMetre}}),
        "Unit system: N m sec\n//supernode, unit(N m)\nR2(TXTYRZ) 2F W=864000.0 Jz=12960000.0\nR1(TXTYRZ) GF\n//\n");
}

// The reader takes "X(400 -400)" of an S-type record as the composition's "XY(400 -400)": through a change of units
// the record keeps the file's words with the converted numbers in their forms, and the default that the reader
// completed stays out.
TEST(KeepSourceText, AChangeOfUnitsConvertsAValueInTheWordThatTheFileSpellsIt) {
    constexpr std::string_view kFile =
        "Unit system: kN m sec\n//HD, unit(kN m)\nS2 BL2 2 200 X(400 -400) B(0.1 0.1)\n//\n";
    constexpr std::string_view kBaseline =
        "Unit system: kN m sec\n\n//HD, unit(kN m)\nS2 BL2 2 200 XY(400 -400) B(0.1 0.1) P(0)\n//";
    constexpr std::string_view kComposed =
        "Unit system: N m sec\n\n//HD, unit(N m)\nS2 BL2 2 200000.0 XY(400000.0 -400000.0) B(0.1 0.1) P(0)\n//";
    EXPECT_EQ(app::KeepSourceText({.file = kFile,
                                   .baseline = kBaseline,
                                   .baselineInKind = kBaseline,
                                   .composed = kComposed,
                                   .unitsOnly = true,
                                   .headUnits = {kKilonewton, kMetre},
                                   .newHeadUnits = {kNewton, kMetre}}),
              "Unit system: N m sec\n//HD, unit(N m)\nS2 BL2 2 200000 X(400000 -400000) B(0.1 0.1)\n//\n");
}

// KV1 takes an isolator's thickness from its bearing: the number that the line types is the one converted, not the
// one read in its place; a number that the reader read with the other sign keeps the sign typed.
TEST(KeepSourceText, AChangeOfUnitsConvertsAValueAsTypedWhereTheReaderTookAnother) {
    const struct {
        std::string_view typed;
        std::string_view read;
        std::string_view saved;
    } cases[] = {{"0.2", "0.25", "200"}, {"-0.25", "0.25", "-250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto section = [](std::string_view units, std::string_view thickness, std::string_view gap) {
            return fmt::format("Unit system: {0} sec\n{2}//isolator, unit({0})\nI1 N2 AU1 SS2 thickness {1}\n//", units,
                               thickness, gap);
        };
        const std::string read = section("kN m", c.read, "\n");
        EXPECT_EQ(app::KeepSourceText({.file = section("kN m", c.typed, "") + "\n",
                                       .baseline = read,
                                       .baselineInKind = read,
                                       .composed = section("kN mm", "250.0", "\n"),
                                       .unitsOnly = true,
                                       .headUnits = kKilonewtonMetre,
                                       .newHeadUnits = {kKilonewton, kMillimetre}}),
                  section("kN mm", c.saved, "") + "\n");
    }
}

// KV1 makes a floor load of each line, however many name the same area, and reads a line that goes on with the one
// above across the comments between them: an edit there changes the lines of its record alone, comments kept.
TEST(KeepSourceText, FloorLoadsOfOneAreaAndLinesGoingOnAcrossACommentAreRecordsOfTheirOwn) {
    constexpr std::string_view kGrid =
        "//floor, unit(kN m)\n2F Z=3\n1F Z=0\n//\n//frame, unit(kN m)\nX1 0\nX2 6\nY1 0\nY2 6\n//\n";
    const std::string file = std::string(kGrid) +
                             "//load A, unit(kN m)\nload factor 1, 0\nFloor(X1-X2 Y1-Y2 2F) 5 /* office\n"
                             "Floor(X1-X2 Y1-Y2 2F) 2 /* partitions\nbeam B1 N1=5\n/* the end moment\n\tMj1=3\n\n"
                             "\tM1=1\nnode N2 Pz=-80\n//\n";
    const std::string baseline =
        "\n//floor, unit(kN m)\n2F Z=3.0\n1F Z=0.0\n//\n//frame, unit(kN m)\nX1 0.0\nX2 6.0\nY1 0.0\nY2 6.0\n//"
        "\n//load A, unit(kN m)\nload factor 1.0, 0.0\nFloor(X1-X2 Y1-Y2 2F) 5.0\nFloor(X1-X2 Y1-Y2 2F) 2.0\n"
        "beam B1 N1=5.0\n\tMj1=3.0\n\tM1=1.0\nnode N2 Pz=-80.0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        {"2F) 2.0", "2F) 2.5", "2F) 2 /*", "2F) 2.5 /*"},
        {"2F) 5.0", "2F) 4.0", "2F) 5 /*", "2F) 4.0 /*"},
        {"Floor(X1-X2 Y1-Y2 2F) 5.0\n", "", "Floor(X1-X2 Y1-Y2 2F) 5 /* office\n", ""},
        {"Pz=-80.0", "Pz=-90.0", "Pz=-80", "Pz=-90.0"},
        {"Mj1=3.0", "Mj1=4.0", "Mj1=3", "Mj1=4.0"},
        {"N1=5.0", "N1=6.0", "N1=5", "N1=6.0"},
        // One line more for the record: the record as composed.
        {"\tM1=1.0\n", "\tM1=1.0\n\tM2=2.0\n", "beam B1 N1=5\n/* the end moment\n\tMj1=3\n\n\tM1=1\n",
         "beam B1 N1=5.0\n\tMj1=3.0\n\tM1=1.0\n\tM2=2.0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
}

// A node's own weight line takes an edit in its words; a node that had no weight gets a line at the end, and one
// whose weight is gone loses its line. Two lines that add up to a node's weight give way to one line of the sum.
TEST(KeepSourceText, ANodeWeightEditChangesTheLinesOfItsNodeAlone) {
    const std::string file = "//node weight, unit(kN m)\nN1 W=10 /* crane\nN2 W=5\nN3 J=1\nN3 J=2\n//\n";
    const std::string baseline = "\n//node weight, unit(kN m)\nN1 W=10.0\nN2 W=5.0\nN3 J=3.0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    const struct {
        std::string_view composedFrom, composedTo, fileFrom, fileTo;
    } cases[] = {
        {"N1 W=10.0", "N1 W=12.0", "N1 W=10 /* crane", "N1 W=12.0 /* crane"},
        {"N2 W=5.0\n", "N2 W=5.0\nN4 Wz=1.0\n", "N3 J=2\n", "N3 J=2\nN4 Wz=1.0\n"},
        {"N2 W=5.0\n", "", "N2 W=5\n", ""},
        {"N3 J=3.0", "N3 J=4.0", "N3 J=1\nN3 J=2\n", "N3 J=4.0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kept(file, baseline, With(baseline, c.composedFrom, c.composedTo)), With(file, c.fileFrom, c.fileTo))
            << c.composedTo;
    }
}

// Typed in millimetres, a floor section that the model holds in metres takes no value of the model's: edited, it is
// written whole in the model's units, under their title.
TEST(KeepSourceText, ASectionInUnitsOfItsOwnIsWrittenWholeWhenEdited) {
    const std::string file = "//floor, unit(N mm)\n/* levels\nRF Z=6000\n2F Z=3000\n//\n";
    const std::string baseline = "\n//floor, unit(kN m)\nRF Z=6.0\n2F Z=3.0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    EXPECT_EQ(Kept(file, baseline, With(baseline, "RF Z=6.0", "RF Z=6.5")),
              "//floor, unit(kN m)\n/* levels\nRF Z=6.5\n2F Z=3.0\n//\n");
}

// A title that names no units, or some of them, holds its values in the model's units for those it does not name:
// an edit of one floor changes its line alone, and the level that the reader derived the load factor from is not
// written with it. A title that names a unit other than the model's is in other values.
TEST(KeepSourceText, ASectionWithoutUnitsInItsTitleIsInTheUnitsOfTheModel) {
    const std::string baseline = "\n//floor, unit(kN m)\nRF Z=6 Lf=1\n2F Z=3 Lf=0.5\n//";
    const std::string edited = With(baseline, "RF Z=6 Lf=1", "RF Z=6.5 Lf=1");
    for (const std::string title : {"//floor", "//Floor, unit(m)", "//floor, unit(kN)", "//floor, unit(KN M)"}) {
        SCOPED_TRACE(title);
        const std::string file = title + "\n/* levels\nRF Z=6.0  /* the roof\n2F Z=3\n//\n";
        EXPECT_EQ(Kept(file, baseline, edited), With(file, "RF Z=6.0", "RF Z=6.5"));
    }
    for (const std::string title : {"//floor, unit(mm)", "//floor, unit(N)"}) {
        SCOPED_TRACE(title);
        const std::string file = title + "\n/* levels\nRF Z=6000\n2F Z=3000\n//\n";
        EXPECT_EQ(Kept(file, baseline, edited), "//floor, unit(kN m)\n/* levels\nRF Z=6.5 Lf=1\n2F Z=3 Lf=0.5\n//\n");
    }
}

// KV1 completes the factors of every floor while no floor line gives one; a factor typed on one floor stops that, so
// the others are written as it completed them. Where a floor line gives one, or no factor is edited, the edit
// changes its own line alone.
TEST(KeepSourceText, AFactorTypedOnOneFloorWritesTheFactorsThatWereCompleted) {
    const std::string file = "//floor, unit(kN m)\nRF Z=6.0  /* the roof\n2F Z=3\n1F Z=0\n//\n";
    const std::string baseline = "\n//floor, unit(kN m)\nRF Z=6 Lf=1 Df=1\n2F Z=3 Lf=0.5 Df=0.5\n1F Z=0\n//";
    const std::string typed = With(baseline, "Df=0.5", "Df=0.25");
    EXPECT_EQ(Kept(file, baseline, typed),
              "//floor, unit(kN m)\nRF Z=6.0 Df=1  /* the roof\n2F Z=3 Df=0.25\n1F Z=0\n//\n");
    EXPECT_EQ(Kept(file, baseline, With(baseline, "1F Z=0", "1F Z=0 Lf=0.1")),
              "//floor, unit(kN m)\nRF Z=6.0 Lf=1  /* the roof\n2F Z=3 Lf=0.5\n1F Z=0 Lf=0.1\n//\n");

    const std::string given = With(file, "RF Z=6.0", "RF Z=6.0 Df=1");
    EXPECT_EQ(Kept(given, baseline, typed), With(given, "2F Z=3", "2F Z=3 Df=0.25"));
    EXPECT_EQ(Kept(file, baseline, With(baseline, "2F Z=3", "2F Z=3.5")), With(file, "2F Z=3", "2F Z=3.5"));
}

// KV1 normalises the factors of the floors by the largest: a floor line whose typed factor it read otherwise is its
// floor's, and an edit of its level, or a change of units, keeps the typed factor. An edit of a factor changes the
// scale of all of them: every floor is then written with its factor as composed.
TEST(KeepSourceText, AFloorFactorThatKv1NormalisedStaysAsTyped) {
    const std::string file = "//floor, unit(kN m)\nRF Z=6 Lf=3  /* typed\n2F Z=3 Lf=1.5\n1F Z=0\n//\n";
    const std::string baseline = "\n//floor, unit(kN m)\nRF Z=6 Lf=1\n2F Z=3 Lf=0.5\n1F Z=0\n//";
    EXPECT_EQ(Kept(file, baseline, baseline), file);
    EXPECT_EQ(Kept(file, baseline, With(baseline, "RF Z=6", "RF Z=6.5")), With(file, "RF Z=6", "RF Z=6.5"));
    EXPECT_EQ(Kept(file, baseline, With(baseline, "2F Z=3 Lf=0.5", "2F Z=3 Lf=0.25")),
              "//floor, unit(kN m)\nRF Z=6 Lf=1  /* typed\n2F Z=3 Lf=0.25\n1F Z=0\n//\n");

    const std::string converted = "\n//floor, unit(N mm)\nRF Z=6000 Lf=1\n2F Z=3000 Lf=0.5\n1F Z=0\n//";
    EXPECT_EQ(
        app::KeepSourceText({file, baseline, baseline, converted, false, true, kKilonewtonMetre, kNewtonMillimetre}),
        "//floor, unit(N mm)\nRF Z=6000 Lf=3  /* typed\n2F Z=3000 Lf=1.5\n1F Z=0\n//\n");
}

constexpr std::string_view kEventFile = R"(//analysis control data
dynamic analysis
//
//Dynamic event
/* three per cent
damping constant 0.03[K]+0[M]+0[K0]
computation step = 4
factor 1.0 TX file = EQ\NS.txt
//
)";

constexpr std::string_view kEventBaseline = R"(
//analysis control data
dynamic analysis

//Dynamic event
time scale 1
damping constant 0.03[K]+0[M]+0[K0]
damping mode 1 2
computation step = 4
factor 1 TX file = EQ/NS.txt
//
)";

constexpr std::string_view kAutomaticBaseline = R"(
//analysis control data
static analysis automatic loading

//Static event
loading direction =0
//
)";

// Chosen automatic loading, the event keeps its damping, and its motion out of KV1's sight; chosen dynamic analysis
// again, it is as it was.
TEST(KeepSourceText, DataOfAnotherAnalysisKindStay) {
    const std::string automatic = Kept(kEventFile, kEventBaseline, kAutomaticBaseline, kAutomaticBaseline);
    EXPECT_EQ(automatic, R"(//analysis control data
static analysis automatic loading
//
//Static event
/* three per cent
/*dynamic only: damping constant 0.03[K]+0[M]+0[K0]
/*dynamic only: computation step = 4
/*dynamic only: factor 1.0 TX file = EQ\NS.txt
//
)");
    EXPECT_EQ(Kept(automatic, kAutomaticBaseline, kEventBaseline, kEventBaseline), kEventFile);
    // A factor that is edited keeps the file's own name of the record.
    const std::string factor = Kept(kEventFile, kEventBaseline, With(kEventBaseline, "factor 1 TX", "factor 0.5 TX"));
    EXPECT_EQ(factor, With(kEventFile, "factor 1.0 TX", "factor 0.5 TX"));
}

/// A project to open: its source data file and the files beside it that it reads.
struct Project {
    std::string name;
    std::string source;
    std::vector<std::pair<std::string, std::string>> inputs;
};

/// The installed samples, the verification models, the models of what those lack, and the frame that File New
/// generates, saved once.
std::vector<Project> Projects() {
    std::vector<Project> projects;
    for (const char* sample : {"Sample_SDOF", "Sample_S12"}) {
        projects.push_back({sample, SourceFileText(fmt::format("data/Sample/{}.DAT", sample)), {}});
    }
    std::vector<std::filesystem::path> folders;
    for (const char* models : {"tests/verification/models", "tests/main_support/models"}) {
        for (const auto& entry : std::filesystem::directory_iterator(SourcePath(models))) {
            if (entry.is_directory()) folders.push_back(entry.path());
        }
    }
    std::ranges::sort(folders);
    for (const std::filesystem::path& folder : folders) {
        Project project{folder.filename().string(), {}, {}};
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() == ".DAT") {
                project.source = ReadWholeFile(entry.path().string()).value_or("");
            } else if (entry.path().extension() != ".json") {
                project.inputs.emplace_back(file, ReadWholeFile(entry.path().string()).value_or(""));
            }
        }
        if (!project.source.empty()) projects.push_back(std::move(project));
    }
    TestApp app;
    app->settings.generatorParams.floors = 4;
    app->settings.generatorParams.xFrames = 3;
    app->settings.generatorParams.yFrames = 2;
    if (app::GenerateFrameModel(*app)) {
        app.user.files = {app.folder.Path("Frame.DAT")};
        if (app::SaveSourceDataAs(*app)) projects.push_back({"Frame", app.folder.Read("Frame.DAT"), {}});
    }
    EXPECT_EQ(projects.size(), 35U);
    return projects;
}

/// Opens the project as the user would; false, after a failure, when KV1 does not prepare it.
bool OpenProject(TestApp& app, const Project& project) {
    for (const auto& [file, text] : project.inputs) app.folder.Write(file, text);
    app.Open("P", project.source);
    EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << project.name << app.Log();
    return app->Header().Has(StatusFlag::Kv1Completed);
}

std::string Saved(TestApp& app, app::Change change = app::Change::ModelData) {
    app->store.MarkChanged(change);
    return WrittenSource(*app);
}

// A rename in a file whose lines name the renamed item by a range that the new name would alter writes those lines
// anew; the control line that names the item, spelled otherwise than it is composed, takes the new name in place
// and stands once.
TEST(KeptSource, ARenameWhoseLinesAreWrittenAnewRenamesTheControlLineInPlace) {
    const struct {
        std::string_view model;
        std::string_view from;  // in the file
        std::string_view to;
        std::function<void(Model&)> rename;
        std::string_view line;  // the control line, renamed
    } cases[] = {
        {"floor_load", "X1~X3 Y1&Y3 1F\n", "X1|X3 Y1&Y3 1F\n",
         [](Model& model) { model.frames.at(1).name.Assign("X9"); }, "master displacement TZ at X9 Y1 1F"},
        {"portal_frame", "N3 W=200\nN4 W=200\n", "N3~N4 W=200\n",
         [](Model& model) {
             for (NodeRecord& node : model.nodes) {
                 if (node.Name() == "N3") node.SetName("N9");
             }
         },
         "master displacement TX at N9  /* the top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        std::string source = SourceFileText(fmt::format("tests/verification/models/{0}/{0}.DAT", c.model));
        source.replace(source.find(c.from), c.from.size(), c.to);
        if (c.model == "portal_frame") source = With(source, "at node N3", "at N3  /* the top");
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        c.rename(app->store.model);
        const std::string saved = Saved(app);
        std::vector<std::string> control;
        for (std::istringstream lines(saved); std::getline(lines, control.emplace_back());) {
            if (!control.back().starts_with("master")) control.pop_back();
        }
        if (!control.empty() && control.back().empty()) control.pop_back();
        EXPECT_THAT(control, testing::ElementsAre(c.line));
        app.Open("Q", saved);
        EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    }
}

// A stiffness line typed before fewer sections than the program gives one holds for them all the same: a section
// whose HD is taken away names the component alone, or the line would give it the HD again.
TEST(KeptSource, AnHdTakenFromASectionUnderAStiffnessLineOfTheFileStaysAway) {
    std::string source = With(SourceFileText("data/Sample/Sample_S12.DAT"), "stiffness (flexural U1-Ref)\n", "");
    source = With(source, "SC2 (100 50)", "stiffness (flexural U1-Ref)\nSC2 (100 50)");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const auto flexuralOf = [&app](std::string_view name) {
        const Section* section = FindSection(app->store.model.sectionData, name);
        return section == nullptr ? std::string("?") : app::StiffnessHdNames(app->store.model.hdTable, *section)[0];
    };
    ASSERT_EQ(flexuralOf("SC2"), "U1-Ref");
    ASSERT_EQ(flexuralOf("SC1"), "");
    const Section& column = *FindSection(app->store.model.sectionData, "SC2");
    app::SectionParamDraft draft(app->store.model, column);
    draft.hdNames[0] = "";
    SectionRecord head = column;
    ASSERT_EQ(draft.Commit(head).kind, app::SectionParamDraft::Result::Kind::Written);
    app::SectionEditor(app->store, "SC2").ReplaceHead(head, true);
    const std::string saved = Saved(app);
    const LineHunk diff = LineChanges(source, saved);
    EXPECT_EQ(diff.removed, std::vector<std::string>{"SC2 (100 50) +x +y =xy pz=350"});
    app.Open("Q", saved);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_EQ(flexuralOf("SC2"), "");
    EXPECT_EQ(flexuralOf("SW1"), "U1-Ref");
}

// A bar renamed in the table takes its new name in its own line and wherever a section's bar text names it, behind a
// count ("16JD25") too, and in that name alone, however the line is spelled; KV1 finds the bar by its new name.
TEST(KeptSource, ARenamedBarIsRenamedWhereTheSectionsNameIt) {
    const std::string source =
        With(SourceFileText("data/Sample/Sample_S12.DAT"), "S-345M(16JD25, 60)", "S-345M( 16JD25,60 )");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const auto bars = app->store.Table().Rebars();
    const auto bar =
        std::ranges::find(bars, std::string_view("JD25"), [](const RebarRecord& r) { return r.name.View(); });
    ASSERT_NE(bar, bars.end());
    bar->name.Assign("JD26", kRebarIdLength);
    const std::string saved = Saved(app);
    std::vector<std::string> named;
    for (std::istringstream lines(source); std::getline(lines, named.emplace_back());) {
        if (named.back().find("JD25") == std::string::npos || named.back().starts_with("/*")) named.pop_back();
    }
    if (!named.empty() && named.back().find("JD25") == std::string::npos) named.pop_back();
    std::vector<std::string> renamed = named;
    for (std::string& line : renamed) line = With(line, "JD25", "JD26");
    ASSERT_EQ(named.size(), 5U);
    const LineHunk diff = LineChanges(source, saved);
    EXPECT_EQ(diff.removed, named);
    EXPECT_EQ(diff.added, renamed);
    app.Open("Q", saved);
    EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_THAT(app.Log(), testing::Not(testing::HasSubstr("invalid reinforcing bar ID")));

    // The first bar renamed to an ID above the others keeps its place in the list.
    app.Open("R", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_EQ(app->store.Table().Rebars()[0].name.View(), "JD10");
    app->store.Table().Rebars()[0].name.Assign("JD99", kRebarIdLength);
    EXPECT_THAT(Saved(app), testing::HasSubstr("\nJD99 71.33\nJD13 126.7\nJD25 506.7\n//\n"));
}

// A list that the file's material part does not give holds the table's records, which KV1 keeps whole: a bar or a
// material renamed in the table is written with the whole list, the file's own lines stay, and KV1 reads the record
// by its new name.
TEST(KeptSource, ARenameInAListThatTheFileDoesNotGiveIsWritten) {
    const std::string spring = SourceFileText("tests/verification/models/multi_spring_column/multi_spring_column.DAT");
    // The same column of a steel of the table, in a file that gives one bar and no material.
    const MT_table defaults = DefaultMaterialTable();
    const auto steel = std::ranges::find_if(defaults.Materials(), &MaterialRecord::IsSteel);
    ASSERT_NE(steel, defaults.Materials().end());
    const std::string barsOnly = With(With(spring, "SM325 SS3 205000 T(325 0 1 0)", "JD99 100"), ") SM325",
                                      fmt::format(") {}", steel->name.View()));
    const auto barNames = [](const MT_table& table) {
        std::vector<std::string> names;
        for (const RebarRecord& bar : table.Rebars()) names.emplace_back(bar.name.View());
        return names;
    };
    const auto materialNames = [](const MT_table& table) {
        std::vector<std::string> names;
        for (const MaterialRecord& material : table.Materials()) names.emplace_back(material.name.View());
        return names;
    };
    const struct {
        std::string_view model;
        const std::string& source;
        std::function<std::vector<std::string>(const MT_table&)> names;
        std::function<void(MT_table&, const std::string&)> rename;  // the second record
    } cases[] = {
        {"bars of the table", spring, barNames,
         [](MT_table& table, const std::string& to) { table.Rebars()[1].name.Assign(to, kRebarIdLength); }},
        {"materials of the table", barsOnly, materialNames,
         [](MT_table& table, const std::string& to) { table.Materials()[1].name.Assign(to, kMaterialIdLength); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        TestApp app;
        app.Open("P", c.source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        std::vector<std::string> names = c.names(app->store.Table());
        ASSERT_GE(names.size(), 2U);
        const std::string from = names[1];
        names[1] = c.model == "bars of the table" ? "WD999" : from.substr(0, 1) + "-999";
        c.rename(app->store.Table(), names[1]);
        const std::string saved = Saved(app);
        const LineHunk diff = LineChanges(c.source, saved);
        EXPECT_THAT(diff.removed, testing::IsEmpty());
        EXPECT_THAT(diff.added, testing::Contains(testing::StartsWith(names[1] + " ")));
        EXPECT_THAT(diff.added, testing::Not(testing::Contains(testing::StartsWith(from + " "))));
        app.Open("Q", saved);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(c.names(app->store.Table()), names);
    }
}

// On the pseudo-dynamic model, whose file gives no displacement factor, the factor of the base floor is typed: the
// upper floor keeps the factor that KV1 had completed, so the preparation still finds a displacement mode, and the
// base floor's factor is then cleared by KV1 as that of any floor at the base.
TEST(KeptSource, AFactorTypedOnOneFloorKeepsTheCompletedFactorsOfTheOthers) {
    const std::string source = SourceFileText("tests/verification/models/pseudo_dynamic/pseudo_dynamic.DAT");
    TestApp app;
    app.folder.Write("ground_x.txt", SourceFileText("tests/verification/models/pseudo_dynamic/ground_x.txt"));
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    Model& model = app->store.model;
    ASSERT_EQ(model.floors.size(), 2U);
    ASSERT_FLOAT_EQ(model.floors[0].dispFactor, 1.0F);  // 2F at Z=3, completed from its level
    model.floors[1].dispFactor = 1.0F;                  // 1F at Z=0
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("2F Z=3", "1F Z=0"));
    EXPECT_THAT(diff.added, testing::ElementsAre("2F Z=3 Df=1.0", "1F Z=0 Df=1.0"));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    ASSERT_GE(app->store.model.floors.size(), 2U);
    EXPECT_FLOAT_EQ(app->store.model.floors[0].dispFactor, 1.0F);
    EXPECT_FLOAT_EQ(app->store.model.floors[1].dispFactor, 0.0F);
}

// The grid building's sections name no units: an edit of one supernode's weight changes its line alone, and the
// weights that KV1 summed for the other supernodes from their nodes are not written as if typed.
TEST(KeptSource, AnEditInASectionWithoutUnitsChangesTheLineOfItsItemAlone) {
    TestApp app;
    app.Open("P", kv1::test::kGridBuilding);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_GE(app->store.model.Supernodes().size(), 2U);
    NodeRecord& r3 = app->store.model.Supernodes()[1];
    ASSERT_EQ(r3.Name(), "R3");
    r3.weight[0] = 700;
    const LineHunk diff = LineChanges(kv1::test::kGridBuilding, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("R3(TXTYRZ) 3F"));
    EXPECT_THAT(diff.added, testing::ElementsAre(
                                testing::AllOf(testing::StartsWith("R3(TXTYRZ) 3F"), testing::HasSubstr("Wx=700"))));
}

// "Y1|Y2" holds a beam's ends on one frame: the line of the beams along X names none of the beams from Y1 to Y2 that
// the next line gives. An edit of all of those, whose line cannot take it in its words, writes each beam once.
TEST(KeptSource, ALineOfBeamsOnOneFrameNamesNoneThatRunFromOneFrameToAnother) {
    const std::string source =
        kv1::test::With(kv1::test::kGridBuilding, "X1|X3 Y1~Y2 2F|4F LU1 RU1", "X1|X3 Y1~Y2 2F|4F he=0.02 LU1 RU1");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    std::vector<BeamRecord>& beams = app->store.model.beams;
    ASSERT_EQ(beams.size(), 21u);
    for (std::size_t i = 12; i < beams.size(); ++i) beams[i].dampingRatio = 0.05F;
    const std::string saved = Saved(app);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    ASSERT_EQ(app->store.model.beams.size(), 21u) << saved;
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_FLOAT_EQ(app->store.model.beams[i].dampingRatio, i < 12 ? 0.0F : 0.05F) << i;
    }
}

/// Chooses the analysis function of the kind in the general control and presses OK; what it refused, or nothing.
std::string ChooseKind(app::CKovraApp& app, AnalysisFlag kind) {
    app::GeneralControl draft(app.store, app.prompter);
    const auto row = std::ranges::find(app::kAnalysisFunctions, kind) - app::kAnalysisFunctions.begin();
    if (std::string refusal = draft.ChooseFunction(static_cast<int>(row)); !refusal.empty()) return refusal;
    return draft.Commit();
}

/// Saves the source data file and opens it again, as the user does: KV1 prepares the model from the file alone. The
/// saved text; nothing when KV1 does not prepare it in `kind`.
std::optional<std::string> SavedAndReopened(TestApp& app, AnalysisFlag kind) {
    const std::string saved = WrittenSource(*app);
    app->Header().statusWord.Clear(StatusFlag::Kv1Completed);
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    if (!app->Header().Has(StatusFlag::Kv1Completed) || app->Header().Kind() != kind) return std::nullopt;
    return saved;
}

// Every kind that the general control offers, chosen on every project, saved and prepared from the file alone, and
// the first kind chosen again: the file is the one that was read, and KV1 reads it as it was first read. What one
// kind does not use stays in the file through the other, since nothing else keeps it across the opening.
TEST(KeptSource, EveryAnalysisKindAndBackLeavesTheFileAsItWas) {
    int cases = 0;
    int held = 0;
    for (const Project& project : Projects()) {
        TestApp probe;
        if (!OpenProject(probe, project)) continue;
        const AnalysisFlag first = probe->Header().Kind();
        const std::string asRead = probe.folder.Read("P.DAT");
        EXPECT_EQ(Saved(probe), asRead) << project.name;
        const ModelHeader readHeader = probe->Header();
        for (const AnalysisFlag kind : app::kAnalysisFunctions) {
            if (kind == first) continue;
            SCOPED_TRACE(fmt::format("{}: function {}", project.name, static_cast<unsigned>(kind)));
            TestApp app;
            if (!OpenProject(app, project)) continue;
            // A kind that the model cannot be chosen or prepared in (an external loading without a load record is
            // an automatic one) makes no round trip.
            if (!ChooseKind(*app, kind).empty()) continue;
            const std::optional<std::string> other = SavedAndReopened(app, kind);
            if (!other) continue;
            EXPECT_NE(*other, asRead);
            ASSERT_EQ(ChooseKind(*app, first), "");
            const std::optional<std::string> back = SavedAndReopened(app, first);
            ASSERT_TRUE(back) << app.Log();
            ++cases;
            const ModelHeader& header = app->Header();
            const bool same = *back == asRead && header.pushoverMode == readHeader.pushoverMode &&
                              header.pushoverBe == readHeader.pushoverBe &&
                              header.pushoverDBe == readHeader.pushoverDBe &&
                              header.pushoverDB == readHeader.pushoverDB;
            EXPECT_EQ(*back, asRead);
            EXPECT_EQ(header.pushoverMode, readHeader.pushoverMode);
            EXPECT_EQ(header.pushoverBe, readHeader.pushoverBe);
            EXPECT_EQ(header.pushoverDBe, readHeader.pushoverDBe);
            EXPECT_EQ(header.pushoverDB, readHeader.pushoverDB);
            held += same;
        }
    }
    RecordProperty("cases", cases);
    std::printf("kind round trips through the file: %d, of which hold: %d\n", cases, held);
}

// A mode-based pushover whose factors are edited and then left for another kind keeps the factors as edited behind
// the comment of its line, and comes back with them from the file alone; the other kind's preparation reads none.
TEST(KeptSource, AModePushoverLeftAfterAnEditKeepsTheEditedFactors) {
    TestApp app;
    const std::string source = SourceFileText("tests/verification/models/mode_pushover/mode_pushover.DAT");
    app.Open("P", source);
    ASSERT_TRUE(app->Header().IsModePushover()) << app.Log();
    app::ModePushoverDraft factors(*app);
    factors.be = 0.2F;
    ASSERT_EQ(factors.Commit(), ui::CommitResult::Written);
    ASSERT_EQ(ChooseKind(*app, AnalysisFlag::Pushover), "");
    const std::optional<std::string> pushover = SavedAndReopened(app, AnalysisFlag::Pushover);
    ASSERT_TRUE(pushover) << app.Log();
    EXPECT_EQ(LineChanges(source, *pushover).added,
              (std::vector<std::string>{"pushover static analysis",
                                        "/*mode pushover only: mode-based load pushover analysis (0.2, 0.01, 0.05)"}));
    EXPECT_EQ(app->Header().pushoverBe, ModelHeader().pushoverBe);
    ASSERT_EQ(ChooseKind(*app, AnalysisFlag::ModePushover), "");
    EXPECT_FLOAT_EQ(app->Header().pushoverBe, 0.2F);
    const std::optional<std::string> back = SavedAndReopened(app, AnalysisFlag::ModePushover);
    ASSERT_TRUE(back) << app.Log();
    EXPECT_EQ(*back, With(source, "(0.3, 0.01, 0.05)", "(0.2, 0.01, 0.05)"));
    EXPECT_EQ(app->Header().pushoverMode, ControlLetter::Mode);
    EXPECT_FLOAT_EQ(app->Header().pushoverBe, 0.2F);
}

/// One edit of one field, as a window makes it, and how the preparation must read it back.
struct FieldEdit {
    std::string name;
    std::function<void(app::CKovraApp&)> apply;
    std::function<void(const Model& edited, const Model& read)> expectReadBack;
    /// The lines of other items that the edit changes by a rule: none but its own.
    std::function<bool(std::string_view line)> follows = [](std::string_view) { return false; };
};

template <typename Value>
FieldEdit HeaderEdit(std::string name, Value ModelHeader::*field, Value value) {
    return {std::move(name), [=](app::CKovraApp& app) { app.Header().*field = value; },
            [=](const Model& edited, const Model& read) { EXPECT_EQ(read.header.*field, edited.header.*field); }};
}

FieldEdit FloorEdit(const Model& opened, int floor, float change) {
    return {fmt::format("level of floor {}", floor),
            [=](app::CKovraApp& app) {
                Model& model = app.store.model;
                const float previous = model.floors[floor].level;
                model.floors[floor].level += change;
                app::ApplyFloorToNodes(model, floor, previous, app.prompter);
                app::CheckElementLocations(model, app.prompter);
            },
            [=](const Model& edited, const Model& read) {
                EXPECT_FLOAT_EQ(read.floors[floor].level, edited.floors[floor].level);
            },
            // The supernodes of the floor rise with it.
            [name = std::string(opened.floors[floor].name.View())](std::string_view line) {
                return testing::Value(std::string(line), testing::ContainsRegex(" " + name + "( |$)"));
            }};
}

FieldEdit FrameEdit(int frame, float change) {
    return {fmt::format("position of frame {}", frame),
            [=](app::CKovraApp& app) {
                Model& model = app.store.model;
                FrameRecord& record = model.frames[frame];
                const float previous = record.position;
                record.position += change;
                app::MoveFrameNodes(model, frame, previous, record.coordSystem, app.prompter);
                app::CheckElementLocations(model, app.prompter);
            },
            [=](const Model& edited, const Model& read) {
                EXPECT_FLOAT_EQ(read.frames[frame].position, edited.frames[frame].position);
            }};
}

/// The fields of the general control that every model has, and the first and last floor and frame of those that
/// have them, moved outwards.
std::vector<FieldEdit> EditsOf(const Model& model) {
    std::vector<FieldEdit> edits{
        {"title", [](app::CKovraApp& app) { app.Header().title.Assign("Edited title"); },
         [](const Model&, const Model& read) { EXPECT_EQ(read.header.title.View(), "Edited title"); }},
        {"subtitle", [](app::CKovraApp& app) { app.Header().subtitle.Assign("Edited subtitle"); },
         [](const Model&, const Model& read) { EXPECT_EQ(read.header.subtitle.View(), "Edited subtitle"); }},
        HeaderEdit("gravity acceleration", &ModelHeader::gravity, 9.5F),
        HeaderEdit("overall iteration limit", &ModelHeader::iterationLimit, std::uint16_t{7}),
        HeaderEdit("relative tolerance", &ModelHeader::relTol, 0.002F),
        HeaderEdit("force tolerance", &ModelHeader::forceTol, 0.02F),
        HeaderEdit("moment tolerance", &ModelHeader::momentTol, 0.03F),
        HeaderEdit("absolute displacement limit", &ModelHeader::absDispLimit, 1.5F),
        HeaderEdit("interstory displacement limit", &ModelHeader::driftLimit, 0.05F),
    };
    if (!model.floors.empty()) {
        edits.push_back(FloorEdit(model, 0, 0.5F));
        edits.push_back(FloorEdit(model, static_cast<int>(model.floors.size()) - 1, -0.5F));
    }
    if (!model.frames.empty()) {
        edits.push_back(FrameEdit(0, -0.5F));
        edits.push_back(FrameEdit(static_cast<int>(model.frames.size()) - 1, 0.5F));
    }
    return edits;
}

// Each edit on each project, saved: the file differs from the one read in the line of the edited item alone (one
// line replaced, added or removed), and the preparation reads the edited value back.
TEST(KeptSource, OneEditOfAFieldChangesTheLineOfItsItemAlone) {
    int cases = 0;
    for (const Project& project : Projects()) {
        TestApp probe;
        if (!OpenProject(probe, project)) continue;
        for (const FieldEdit& edit : EditsOf(probe->store.model)) {
            SCOPED_TRACE(fmt::format("{}: {}", project.name, edit.name));
            TestApp app;
            if (!OpenProject(app, project)) continue;
            const std::string before = app.folder.Read("P.DAT");
            edit.apply(*app);
            const Model edited = app->store.model;
            LineHunk diff = LineChanges(before, Saved(app));
            EXPECT_FALSE(diff.removed.empty() && diff.added.empty());
            std::erase_if(diff.removed, edit.follows);
            std::erase_if(diff.added, edit.follows);
            EXPECT_LE(diff.removed.size(), 1U) << testing::PrintToString(diff.removed);
            EXPECT_LE(diff.added.size(), 1U) << testing::PrintToString(diff.added);
            ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
            edit.expectReadBack(edited, app->store.model);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
    std::printf("field edits: %d\n", cases);
}

// The sample's comments, its ranges of frames and floors and its spelling survive a save that changed nothing, and
// a save after an edit of the subtitle changes that line alone.
TEST(KeptSource, ASaveWritesWhatWasTypedAndTheEditAlone) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    EXPECT_EQ(Saved(app), source);
    app->Header().subtitle.Assign("New");
    const LineHunk diff = LineChanges(source, Saved(app, app::Change::ControlData));
    EXPECT_THAT(diff.removed, testing::ElementsAre("Title=Dynamic analysis under two synthetic ground motions"));
    EXPECT_THAT(diff.added, testing::ElementsAre("Title=New"));
}

// What the preparation normalises is not written back: an identical DOF stays as typed through saves and
// preparations, and so does the frame that File New made, saved under another name.
TEST(KeptSource, SavesAndPreparationsInTurnLeaveTheFileAsItWas) {
    TestApp app;
    const std::string source = kv1::test::PortalWithDofs("node N3 N4 identical RY");
    app.Open("P", source);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Saved(app), source);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    }

    const Project frame = Projects().back();
    ASSERT_EQ(frame.name, "Frame");
    TestApp generated;
    ASSERT_TRUE(OpenProject(generated, frame));
    generated.user.files = {generated.folder.Path("Copy.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*generated));
    EXPECT_EQ(generated.folder.Read("Copy.DAT"), frame.source);
}

// A record file beside the project is named from the folder of the file that names it: saved under another name in
// the same folder the line stays as typed; saved into another folder it names the record there, and the copy,
// opened, finds it.
TEST(KeptSource, ACopyInAnotherFolderStillNamesItsRecords) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    const std::string source = kv1::test::DynamicPortal("factor 2 TX file = ground.txt\n");
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    app.user.files = {app.folder.Path("Copy.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*app));
    EXPECT_EQ(app.folder.Read("Copy.DAT"), source);

    std::filesystem::create_directories(app.folder.Path("elsewhere"));
    app.user.files = {app.folder.Path("elsewhere/P.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*app));
    const LineHunk diff = LineChanges(source, app.folder.Read("elsewhere/P.DAT"));
    EXPECT_THAT(diff.removed, testing::ElementsAre("factor 2 TX file = ground.txt"));
    EXPECT_THAT(diff.added, testing::ElementsAre("factor 2 TX file = " + app.folder.Path("ground.txt")));

    // Another program opens the project only once this one has left it.
    ASSERT_TRUE(app::GenerateFrameModel(*app));
    TestApp copy;
    copy.user.files = {app.folder.Path("elsewhere/P.DAT")};
    app::OnFileOpen(*copy);
    EXPECT_TRUE(copy->Header().Has(StatusFlag::Kv1Completed)) << copy.Log();
    EXPECT_EQ(copy->store.model.inputFileNames[InputFile::TX], app.folder.Path("ground.txt"));
}

// A pushover chosen for the sample, saved and prepared, then the dynamic analysis chosen again: the file kept the
// motions, the damping and the integration steps, and the preparation before the next run takes them back.
TEST(KeptSource, TheDataOfAnotherKindStayThroughItsPreparation) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_SDOF.DAT");
    app.Open("P", source);
    const AnalysisFlag dynamic = app->Header().Kind();
    app->Header().SetKind(AnalysisFlag::Pushover);
    app->Header().subtitle.Assign("Pushed");
    Saved(app, app::Change::ControlData);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_TRUE(app->store.model.inputFileNames[InputFile::TX].empty());
    const std::string pushed = app.folder.Read("P.DAT");
    for (const char* line : {"\ndamping constant 0[K]+0.05[M]+0[K0]\n", "\ncomputation step = 5\n",
                             "\nfactor 1.0 TX file = ElCentro1940\\ElCentro.NS\n"}) {
        EXPECT_THAT(pushed, testing::HasSubstr(line));
    }

    app->Header().SetKind(dynamic);
    app->store.MarkChanged(app::Change::ControlData);
    ASSERT_TRUE(app::CheckDataBeforeRun(*app, app::Needs::PreparedData)) << app.Log();
    EXPECT_FALSE(app->store.model.inputFileNames[InputFile::TX].empty());
    EXPECT_EQ(app->Header().stepCount, 5);
    EXPECT_FLOAT_EQ(app->Header().dynamicControl.mass, 0.05F);
    EXPECT_THAT(LineChanges(source, app.folder.Read("P.DAT")).added, testing::ElementsAre("Title=Pushed"));
}

// An automatic loading keeps the motion out of the preparation, which would take the event for a dynamic one; chosen
// again, the dynamic analysis has it back as it was.
TEST(KeptSource, AStaticEventKeepsTheMotionOfADynamicOneAsAComment) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_SDOF.DAT");
    app.Open("P", source);
    const AnalysisFlag dynamic = app->Header().Kind();
    app->Header().SetKind(AnalysisFlag::AutomaticLoading);
    const std::string automatic = Saved(app, app::Change::ControlData);
    EXPECT_THAT(automatic, testing::HasSubstr("\n//Static event\n"));
    EXPECT_THAT(automatic, testing::HasSubstr("\n/*dynamic only: factor 1.0 TX file = ElCentro1940\\ElCentro.NS\n"));

    app->Header().SetKind(dynamic);
    EXPECT_EQ(Saved(app, app::Change::ControlData), source);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_FALSE(app->store.model.inputFileNames[InputFile::TX].empty());
}

// An edit of one column section of the sample writes its line alone, and the preparation reads the new hinge length.
TEST(KeptSource, AnEditOfOneMemberSectionChangesItsLineAlone) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    auto& sections = app->store.model.sectionData.sections;
    const auto sc1 = std::ranges::find_if(sections, [](const Section& s) { return s.name.View() == "SC1"; });
    ASSERT_NE(sc1, sections.end());
    const float pz = sc1->pz * 2;
    sc1->pz = pz;
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("SC1 (100 50) +x +y =xy pz=350"));
    EXPECT_THAT(diff.added, testing::ElementsAre(testing::StartsWith("SC1 (100 50) +x +y =xy pz=700")));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    const auto& read = app->store.model.sectionData.sections;
    const auto readSc1 = std::ranges::find_if(read, [](const Section& s) { return s.name.View() == "SC1"; });
    ASSERT_NE(readSc1, read.end());
    EXPECT_FLOAT_EQ(readSc1->pz, pz);
}

// An edit of one column's initial force opens its range line into the line of each column it names, behind the
// comments that stand as typed; an edit of a load case and of a load factor changes their lines alone; the
// preparation reads back the new loads and the old ones.
TEST(KeptSource, AnEditOfOneLoadChangesTheLinesOfItsRecordAlone) {
    {
        TestApp app;
        const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
        app.Open("P", source);
        std::vector<LoadItem>& items = app->store.model.loads.blocks[kInitialForceSlot]->items;
        const LoadItem edited = items.at(0);
        items[0].entries.at(0).values[0] = 150;
        items[0].entries[0].values[1] = 150;
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAre("column X1&X5 Y1&Y4 12F-RF N=108"));
        // The other three columns of the line keep its spelling, in two lines that name them in its order.
        EXPECT_THAT(diff.added, testing::ElementsAre("column X1 Y1 12F-RF N=150.0", "column X1 Y4 12F-RF N=108",
                                                     "column X5 Y1&Y4 12F-RF N=108"));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        const LoadBlock& read = *app->store.model.loads.blocks[kInitialForceSlot];
        ASSERT_EQ(read.items.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(read.items[i].index, items[i].index) << i;
            EXPECT_EQ(read.items[i].entries.at(0).values[0], i == 0 ? 150 : items[i].entries.at(0).values[0]) << i;
        }
        EXPECT_EQ(read.items[0].index, edited.index);
    }
    TestApp app;
    const std::string source = SourceFileText("tests/verification/models/fixed_beam/fixed_beam.DAT");
    app.Open("P", source);
    LoadBlock& loadCase = *app->store.model.loads.blocks[kFirstLoadCaseSlot];
    ASSERT_EQ(loadCase.items.size(), 2U);
    loadCase.items[1].entries.at(0).values[1] = -30;
    app->store.model.loads.blocks[kLoadFactorSlot]->items.at(0).entries.at(0).values[2] = -90;
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("beam B2 LZ(0 -25 0)", "node N2 Pz=-80"));
    EXPECT_THAT(diff.added,
                testing::ElementsAre(testing::StartsWith("beam B2 LZ(0 -30"), testing::StartsWith("node N2 Pz=-90")));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    const auto& blocks = app->store.model.loads.blocks;
    EXPECT_EQ(blocks[kFirstLoadCaseSlot]->items.at(0).entries.at(0).values[1], -25);
    EXPECT_EQ(blocks[kFirstLoadCaseSlot]->items.at(1).entries.at(0).values[1], -30);
    EXPECT_EQ(blocks[kLoadFactorSlot]->items.at(0).entries.at(0).values[2], -90);
}

// A second initial force line for the corner column X1 Y1 adds to the first. An edit of another column cuts its own
// line alone; an edit of the corner column cuts it out of both lines and gives it one line of the sum. The
// preparation reads every column's force back.
TEST(KeptSource, AnEditOfALoadOfTwoLinesChangesTheLinesOfItsRecordAlone) {
    const struct {
        std::string_view record;  // as composed: the column edited
        std::vector<std::string_view> removed;
        std::vector<std::string_view> added;
    } cases[] = {
        {"column X2 Y1 12F-RF N=216.0",
         {"column X2:X4 Y1&Y4 12F-RF N=216"},
         {"column X2 Y1 12F-RF N=150.0", "column X2 Y4 12F-RF N=216", "column X3:X4 Y1&Y4 12F-RF N=216"}},
        {"column X1 Y1 12F-RF N=118.0",
         {"column X1&X5 Y1&Y4 12F-RF N=108", "column X1 Y1 12F-RF N=10"},
         {"column X1 Y4 12F-RF N=108", "column X5 Y1&Y4 12F-RF N=108", "column X1 Y1 12F-RF N=150.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TestApp app;
        const std::string source = With(SourceFileText("data/Sample/Sample_S12.DAT"), "12F-RF N=108\n",
                                        "12F-RF N=108\ncolumn X1 Y1 12F-RF N=10\n");
        app.Open("P", source);
        std::vector<LoadItem>& items = app->store.model.loads.blocks[kInitialForceSlot]->items;
        LoadItem& item = items.at(RecordIndex(app->store.source->composed, "//initial force", c.record) - 1);
        item.entries.at(0).values[0] = item.entries[0].values[1] = 150;
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAreArray(c.removed));
        EXPECT_THAT(diff.added, testing::ElementsAreArray(c.added));
        std::map<int, float> edited;
        for (const LoadItem& each : items) edited[each.index] = each.entries.at(0).values[0];
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        std::map<int, float> read;
        for (const LoadItem& each : app->store.model.loads.blocks[kInitialForceSlot]->items) {
            read[each.index] = each.entries.at(0).values[0];
        }
        EXPECT_EQ(read, edited);
    }
}

/// An edit of one member's damping, and the check that the preparation reads every member of the kind back.
struct DampedKind {
    std::function<std::size_t(const Model&)> count;
    std::function<float&(Model&, std::size_t)> damping;
    std::function<void(const Model& edited, const Model& read)> expectReadBack;
};

template <typename Record>
DampedKind DampingOf(std::vector<Record> DataBlock::*members) {
    return {[members](const Model& model) { return (model.*members).size(); },
            [members](Model& model, std::size_t i) -> float& { return (model.*members).at(i).dampingRatio; },
            [members](const Model& edited, const Model& read) {
                ASSERT_EQ((read.*members).size(), (edited.*members).size());
                for (std::size_t i = 0; i < (read.*members).size(); ++i) {
                    EXPECT_EQ((read.*members)[i].nodes, (edited.*members)[i].nodes) << i;
                    EXPECT_FLOAT_EQ((read.*members)[i].dampingRatio, (edited.*members)[i].dampingRatio) << i;
                }
            }};
}

// A second line for a member makes a second member, so an edit of one member of a range line gives that member a
// line of its own and names the others of the range in the fewest lines of the file's spelling, boxes of the grid
// around the edited one in the order in which KV1 reads them; the preparation reads every member back in its place,
// the edited one with its new value. The floors run from RF (first in the table) down to GF.
TEST(KeptSource, AnEditOfOneMemberOfARangeCutsItsLineAroundIt) {
    const struct {
        std::string_view title;
        DampedKind kind;
        std::string_view record;  // as composed: the member edited
        std::string_view line;    // the line of the file that names it
        std::vector<std::string_view> added;
    } cases[] = {
        // The first beam of the line: the other floors of X2, then X3 and X4.
        {"//beam",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        // A beam in the middle of both ranges: four boxes around it.
        {"//beam",
         DampingOf(&Model::beams),
         "X3 Y1-Y2 6F SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", "X3 Y1-Y2 7F:RF SG1 /v0 /a0 /j0", "X3 Y1-Y2 6F SG1 he=0.05 /v0 /a0 /j0",
          "X3 Y1-Y2 2F:5F SG1 /v0 /a0 /j0", "X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        // Columns run from floor to floor: the chain of floors is cut below and above the edited story.
        {"//column",
         DampingOf(&Model::columns),
         "X3 Y2 5F-6F SC1 /v0 /j0 /ms",
         "X2:X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms",
         {"X2 Y2:Y3 GF:RF SC1 /v0 /j0 /ms", "X3 Y2 6F:RF SC1 /v0 /j0 /ms", "X3 Y2 5F-6F SC1 he=0.05 /v0 /j0 /ms",
          "X3 Y2 GF:5F SC1 /v0 /j0 /ms", "X3 Y3 GF:RF SC1 /v0 /j0 /ms", "X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms"}},
        // The last wall of the line: X1 whole, and X5 above the first story.
        {"//wall",
         DampingOf(&Model::walls),
         "X5 Y2-Y3 GF-2F SW1",
         "X1&X5 Y2-Y3 GF:RF SW1",
         {"X1 Y2-Y3 GF:RF SW1", "X5 Y2-Y3 2F:RF SW1", "X5 Y2-Y3 GF-2F SW1 he=0.05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TestApp app;
        const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
        app.Open("P", source);
        c.kind.damping(app->store.model, RecordIndex(app->store.source->composed, c.title, c.record)) = 0.05F;
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(c.line));
        EXPECT_THAT(diff.added, testing::ElementsAreArray(c.added));
        const Model edited = app->store.model;
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        c.kind.expectReadBack(edited, app->store.model);
    }
}

// A member given a name, or moved to another node, is a record of another line: cut out of its range line, its line
// stands in its place among the boxes around it, so that the preparation reads every member in its order still and
// the edited one, at its own index, as it was given.
TEST(KeptSource, AMemberRenamedOrMovedOutOfARangeKeepsItsPlaceInIt) {
    const struct {
        std::string_view title;
        std::string_view record;  // as composed: the member edited
        std::function<void(Model&, std::size_t)> edit;
        std::vector<std::string_view> added;
    } cases[] = {
        {"beam named",
         "X3 Y1-Y2 6F SG1 /v0 /a0 /j0",
         [](Model& model, std::size_t i) { model.beams.at(i).name.Assign("B901"); },
         {"X2 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", "X3 Y1-Y2 7F:RF SG1 /v0 /a0 /j0", "B901 X3 Y1-Y2 6F SG1 /v0 /a0 /j0",
          "X3 Y1-Y2 2F:5F SG1 /v0 /a0 /j0", "X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"beam moved",
         "X3 Y1-Y2 6F SG1 /v0 /a0 /j0",
         [](Model& model, std::size_t i) { model.beams.at(i).nodes[1] = *app::ParseNodeName(model, "X3 Y3 6F"); },
         {"X2 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", "X3 Y1-Y2 7F:RF SG1 /v0 /a0 /j0", "X3 Y1-Y3 6F SG1 /v0 /a0 /j0",
          "X3 Y1-Y2 2F:5F SG1 /v0 /a0 /j0", "X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp app;
        const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
        app.Open("P", source);
        c.edit(app->store.model, RecordIndex(app->store.source->composed, "//beam", c.record));
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAre("X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"));
        EXPECT_THAT(diff.added, testing::ElementsAreArray(c.added));
        const Model edited = app->store.model;
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        const std::vector<BeamRecord>& read = app->store.model.beams;
        ASSERT_EQ(read.size(), edited.beams.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].nodes, edited.beams[i].nodes) << i;
            EXPECT_EQ(read[i].name.Text(), edited.beams[i].name.Text()) << i;
        }
    }
}

// The beams' damping default spelled as the reader takes it, by the value behind the word ("damping 0.02"), is the
// composed "damping he=0.02": an edit of one beam of a range still cuts that range alone, and the line stays as typed.
TEST(KeptSource, ADampingDefaultSpelledByItsValueAloneIsTheComposedOne) {
    const std::string source = With(SourceFileText("data/Sample/Sample_S12.DAT"), "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
                                    "damping 0.02\nX2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const std::string& composed = app->store.source->composed;
    ASSERT_THAT(composed, testing::HasSubstr("//beam, unit(kN m)\ndamping he=0.02\n"));
    // The composition's first line of the section is the default, not a beam.
    const DampedKind beams = DampingOf(&Model::beams);
    beams.damping(app->store.model, RecordIndex(composed, "//beam", "X2 Y1-Y2 10F SG1 /v0 /a0 /j0") - 1) = 0.05F;
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"));
    EXPECT_THAT(diff.added,
                testing::ElementsAre("X2 Y1-Y2 11F:RF SG1 /v0 /a0 /j0", "X2 Y1-Y2 10F SG1 he=0.05 /v0 /a0 /j0",
                                     "X2 Y1-Y2 2F:9F SG1 /v0 /a0 /j0", "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"));
    const Model edited = app->store.model;
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    beams.expectReadBack(edited, app->store.model);
}

// A member section's setting lines (options, the uneven-zone allowance, the damping default) are read by their words
// wherever they stand in the line, so a line spelled otherwise than composed is still the composed setting: an edit of
// one member cuts that member's range alone, and the setting line stays as typed.
TEST(KeptSource, AMemberSectionSettingSpelledOtherwiseIsTheComposedOne) {
    const struct {
        std::string_view title;
        std::string_view setting;   // as typed above the section's first member line
        std::string_view composed;  // as the writer spells it
        DampedKind kind;
        std::string_view record;
        std::string_view line;
        std::vector<std::string_view> added;
    } cases[] = {
        {"//beam",
         "option(full span)",
         "Option (full span)",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"//beam",
         "Option (clear-span selfweight,  full span)",
         "Option (full span, clear-span selfweight)",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"//beam",
         "damping=0.02",
         "damping he=0.02",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"//column",
         "allow uneven rigid zone",
         "Allow for uneven rigid zone",
         DampingOf(&Model::columns),
         "X3 Y2 5F-6F SC1 /v0 /j0 /ms",
         "X2:X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms",
         {"X2 Y2:Y3 GF:RF SC1 /v0 /j0 /ms", "X3 Y2 6F:RF SC1 /v0 /j0 /ms", "X3 Y2 5F-6F SC1 he=0.05 /v0 /j0 /ms",
          "X3 Y2 GF:5F SC1 /v0 /j0 /ms", "X3 Y3 GF:RF SC1 /v0 /j0 /ms", "X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms"}},
        // The readers find the word anywhere in the line.
        {"//beam",
         "beam option(full span)",
         "Option (full span)",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"//beam",
         "default damping 0.02",
         "damping he=0.02",
         DampingOf(&Model::beams),
         "X2 Y1-Y2 RF SG1 /v0 /a0 /j0",
         "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
         {"X2 Y1-Y2 RF SG1 he=0.05 /v0 /a0 /j0", "X2 Y1-Y2 2F:12F SG1 /v0 /a0 /j0",
          "X3:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"}},
        {"//column",
         "we allow uneven rigid zone",
         "Allow for uneven rigid zone",
         DampingOf(&Model::columns),
         "X3 Y2 5F-6F SC1 /v0 /j0 /ms",
         "X2:X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms",
         {"X2 Y2:Y3 GF:RF SC1 /v0 /j0 /ms", "X3 Y2 6F:RF SC1 /v0 /j0 /ms", "X3 Y2 5F-6F SC1 he=0.05 /v0 /j0 /ms",
          "X3 Y2 GF:5F SC1 /v0 /j0 /ms", "X3 Y3 GF:RF SC1 /v0 /j0 /ms", "X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms"}},
        {"//wall",
         "Damping 0.03 (he)",
         "damping he=0.03",
         DampingOf(&Model::walls),
         "X5 Y2-Y3 GF-2F SW1",
         "X1&X5 Y2-Y3 GF:RF SW1",
         {"X1 Y2-Y3 GF:RF SW1", "X5 Y2-Y3 2F:RF SW1", "X5 Y2-Y3 GF-2F SW1 he=0.05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const std::string_view first = c.title == "//beam"     ? "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"
                                       : c.title == "//column" ? "X2:X4 Y2:Y3 GF:RF SC1 /v0 /j0 /ms"
                                                               : "X1&X5 Y2-Y3 GF:RF SW1";
        const std::string source = With(SourceFileText("data/Sample/Sample_S12.DAT"), first,
                                        std::string(c.setting) + "\n" + std::string(first));
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const std::string& composed = app->store.source->composed;
        ASSERT_THAT(composed, testing::HasSubstr(std::string(c.composed) + "\n"));
        // The composition's first line of the section is the setting, not a member.
        c.kind.damping(app->store.model, RecordIndex(composed, c.title, c.record) - 1) = 0.05F;
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(c.line));
        EXPECT_THAT(diff.added, testing::ElementsAreArray(c.added));
        const Model edited = app->store.model;
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        c.kind.expectReadBack(edited, app->store.model);
    }
}

// A beam line that goes on with the range above it ("/") keeps the properties it was read with when the last beam of
// that range is edited and cut out: the preparation reads every beam back with its own damping.
TEST(KeptSource, ALineGoingOnWithAnEditedRangeKeepsItsMembersProperties) {
    const std::string source =
        With(SourceFileText("data/Sample/Sample_S12.DAT"), "X2:X4 Y2-Y3 2F:RF SG1 /v0 /a0 /j0", "/X2:X4 Y2-Y3 2F:RF");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const DampedKind beams = DampingOf(&Model::beams);
    beams.damping(app->store.model, RecordIndex(app->store.source->composed, "//beam", "X4 Y1-Y2 2F SG1 /v0 /a0 /j0")) =
        0.05F;
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", "/X2:X4 Y2-Y3 2F:RF"));
    EXPECT_THAT(diff.added,
                testing::ElementsAre("X2:X3 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", "X4 Y1-Y2 3F:RF SG1 /v0 /a0 /j0",
                                     "X4 Y1-Y2 2F SG1 he=0.05 /v0 /a0 /j0", "X2:X4 Y2-Y3 2F:RF SG1 /v0 /a0 /j0"));
    const Model edited = app->store.model;
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    beams.expectReadBack(edited, app->store.model);
}

/// The title of the load section of a slot, as far as it names the section.
std::string SectionTitleOf(int slot) {
    if (slot == kInitialForceSlot) return "//initial force";
    if (slot == kLoadFactorSlot) return "//load factor";
    return fmt::format("//load {}", LoadCaseLetter(static_cast<LoadCaseSlot>(slot)));
}

/// The text without the section that opens with the title, up to its closing line.
std::string WithoutSection(std::string_view text, std::string_view title) {
    const std::size_t begin = text.find(std::string("\n") + std::string(title));
    if (begin == std::string_view::npos) return std::string(text);
    const std::size_t end = text.find("\n//\n", begin + 1);
    return std::string(text.substr(0, begin)) + std::string(text.substr(end == text.npos ? text.size() : end));
}

/// A line that names a grid of records is cut around one of them into at most two boxes along each of its three
/// ranges, and the record gets one line of its own.
void ExpectFewLinesInPlaceOfEach(std::string_view before, std::string_view after) {
    const LineHunk diff = LineChanges(before, after);
    EXPECT_LE(diff.added.size(), 6 * diff.removed.size() + 1) << testing::PrintToString(diff.added);
}

// On every project, one edit of the middle member of each kind, of the middle node's weight and of the middle item of
// each load section, saved: the file differs from the one read in that section alone, a member in the one place of
// its line, and the preparation reads back every record of the kind, the edited one changed.
TEST(KeptSource, OneEditOfAMemberWeightOrLoadChangesTheLinesOfItsRecordAlone) {
    const std::pair<std::string_view, DampedKind> kinds[] = {
        {"//beam", DampingOf(&Model::beams)}, {"//column", DampingOf(&Model::columns)},
        {"//wall", DampingOf(&Model::walls)}, {"//shear element", DampingOf(&Model::shearElements)},
        {"//link", DampingOf(&Model::links)},
    };
    int cases = 0;
    for (const Project& project : Projects()) {
        TestApp probe;
        if (!OpenProject(probe, project)) continue;
        const Model& asOpened = probe->store.model;
        const auto opened = [&](TestApp& app) {
            if (!OpenProject(app, project)) return false;
            app->store.changes = {};
            return true;
        };
        for (const auto& [title, kind] : kinds) {
            const std::size_t members = kind.count(asOpened);
            TestApp app;
            if (members == 0 || !opened(app)) continue;
            SCOPED_TRACE(fmt::format("{}: {}", project.name, title));
            const std::string before = app.folder.Read("P.DAT");
            kind.damping(app->store.model, members / 2) = 0.0517F;
            const std::string after = Saved(app);
            EXPECT_EQ(LineHunks(before, after).size(), 1U);
            EXPECT_THAT(LineChanges(before, after).removed, testing::SizeIs(1));
            ExpectFewLinesInPlaceOfEach(before, after);
            EXPECT_EQ(WithoutSection(after, title), WithoutSection(before, title));
            const Model edited = app->store.model;
            ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
            kind.expectReadBack(edited, app->store.model);
            ++cases;
        }
        const bool weighs = std::ranges::any_of(asOpened.nodes, [](const NodeRecord& n) { return n.weight[2] != 0; });
        if (weighs && project.source.find("\n//node weight") != std::string::npos) {
            TestApp app;
            if (!opened(app)) continue;
            const std::string before = app.folder.Read("P.DAT");
            std::vector<NodeRecord>& nodes = app->store.model.nodes;
            const auto structural = static_cast<std::size_t>(app->Header().structuralNodeCount);
            std::vector<std::size_t> weighted;
            for (std::size_t i = 0; i < structural; ++i) {
                if (nodes[i].weight != decltype(nodes[i].weight){}) weighted.push_back(i);
            }
            if (!weighted.empty()) {
                SCOPED_TRACE(project.name + ": node weight");
                nodes[weighted[weighted.size() / 2]].weight = {123.5F, 123.5F, 123.5F};
                const std::string after = Saved(app);
                EXPECT_EQ(WithoutSection(after, "//node weight"), WithoutSection(before, "//node weight"));
                ExpectFewLinesInPlaceOfEach(before, after);
                const std::vector<NodeRecord> edited = nodes;
                ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
                for (std::size_t i = 0; i < structural; ++i) {
                    for (int d = 0; d < 3; ++d) {
                        EXPECT_NEAR(app->store.model.nodes[i].weight[d], edited[i].weight[d], 1e-3) << i;
                    }
                }
                ++cases;
            }
        }
        for (std::size_t slot = 0; slot < kLoadSlotCount; ++slot) {
            TestApp app;
            if (!asOpened.loads.blocks[slot] || !opened(app)) continue;
            auto& block = app->store.model.loads.blocks[slot];
            if (!block || block->items.empty()) continue;
            LoadItem& item = block->items[block->items.size() / 2];
            if (item.entries.empty()) continue;
            auto& values = item.entries[0].values;
            const auto value = std::ranges::find_if(values, [](float v) { return v != 0; });
            if (value == values.end()) continue;
            const std::string before = app.folder.Read("P.DAT");
            const std::string title = SectionTitleOf(static_cast<int>(slot));
            SCOPED_TRACE(fmt::format("{}: {}", project.name, title));
            *value *= 2;
            const std::string after = Saved(app);
            EXPECT_EQ(WithoutSection(after, title), WithoutSection(before, title));
            ExpectFewLinesInPlaceOfEach(before, after);
            const auto valuesOf = [slot](const Model& model) {
                std::map<std::pair<int, int>, std::vector<float>> byItem;
                for (const LoadItem& each : model.loads.blocks[slot]->items) {
                    auto& read = byItem[{static_cast<int>(each.kind), each.index}];
                    for (const LoadEntry& entry : each.entries)
                        read.insert(read.end(), entry.values.begin(), entry.values.end());
                }
                return byItem;
            };
            const auto edited = valuesOf(app->store.model);
            ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
            EXPECT_EQ(valuesOf(app->store.model), edited);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
    std::printf("member, weight and load edits: %d\n", cases);
}

// KV1 adds the weights of every line that names a node: an edit of one node's weight cuts the node out of the
// ranges of the lines that name it, whose other nodes keep their weights as typed, and gives the node one line of its
// own behind the last of them. The preparation reads back every node's weight as the model held it.
TEST(KeptSource, AnEditOfOneNodeWeightCutsItOutOfTheLinesThatNameIt) {
    const struct {
        float weight;  // of the node edited, the first of the floors from the roof down that the lines give it
        std::vector<std::string> removed;
        std::vector<std::string> added;
    } cases[] = {
        {108,
         {"X1&X5 Y1&Y4 2F:RF W=108"},
         {"X1 Y1 2F:12F W=108", "X1 Y4 2F:RF W=108", "X5 Y1&Y4 2F:RF W=108", "X1 Y1 RF W=150.0"}},
        // A node under a wall takes its weight from two lines: both are cut around it.
        {216 + 55.65F,
         {"X1&X5 Y2:Y3 2F:RF W=216", "X1&X5 Y2:Y3 2F:RF W=55.65"},
         {"X1 Y2 2F:12F W=216", "X1 Y3 2F:RF W=216", "X5 Y2:Y3 2F:RF W=216", "X1 Y2 2F:12F W=55.65",
          "X1 Y3 2F:RF W=55.65", "X5 Y2:Y3 2F:RF W=55.65", "X1 Y2 RF W=150.0"}},
    };
    for (const auto& c : cases) {
        TestApp app;
        const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
        app.Open("P", source);
        std::vector<NodeRecord>& nodes = app->store.model.nodes;
        const auto node = std::ranges::find_if(nodes, [&c](const NodeRecord& n) { return n.weight[2] == c.weight; });
        ASSERT_NE(node, nodes.end()) << c.weight;
        node->weight = {150, 150, 150};
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAreArray(c.removed));
        EXPECT_THAT(diff.added, testing::ElementsAreArray(c.added));
        const std::vector<NodeRecord> edited = nodes;
        const auto structural = static_cast<std::size_t>(app->Header().structuralNodeCount);
        double supernodes = 0;
        for (std::size_t i = structural; i < edited.size(); ++i) supernodes += edited[i].weight[0];
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        const std::vector<NodeRecord>& read = app->store.model.nodes;
        ASSERT_EQ(read.size(), edited.size());
        for (std::size_t i = 0; i < structural; ++i) {
            for (int d = 0; d < 3; ++d) EXPECT_NEAR(read[i].weight[d], edited[i].weight[d], 1e-3) << i;
        }
        // The floors' supernodes, which sum their nodes' horizontal weights, carry the change once.
        double readSupernodes = 0;
        for (std::size_t i = structural; i < read.size(); ++i) readSupernodes += read[i].weight[0];
        EXPECT_NEAR(readSupernodes - supernodes, 150 - c.weight, 0.01);
    }
}

// A node of the grid given a name of its own is named by that name alone, which no line of floors and frames does:
// the weight lines that did not name it keep their text, and the preparation reads every weight back.
TEST(KeptSource, AGridNodeGivenItsOwnNameLeavesTheWeightLinesOfOtherNodesAsTheyStand) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    std::vector<NodeRecord>& nodes = app->store.model.nodes;
    const std::optional<std::int32_t> edited = app::ParseNodeName(app->store.model, "X3 Y3 7F");
    ASSERT_TRUE(edited.has_value());
    NodeRecord& node = nodes[*edited];
    ASSERT_FLOAT_EQ(node.weight[2], 432);
    node.SetName("N261");
    node.flags.Set(NodeFlag::OwnName);
    const std::string saved = Saved(app);
    for (const char* line :
         {"\nX1&X5 Y1&Y4 2F:RF W=108\n", "\nX2:X4 Y1&Y4 2F:RF W=216\n", "\nX1&X5 Y2:Y3 2F:RF W=216\n",
          "\nX1&X5 Y2:Y3 2F:RF W=55.65\n", "\nX2:X3 Y1 2F:RF W=55.65\n", "\nX3:X4 Y4 2F:RF W=55.65\n"}) {
        EXPECT_THAT(saved, testing::HasSubstr(line));
    }
    EXPECT_THAT(saved, testing::Not(testing::HasSubstr("\nX2:X4 Y2:Y3 2F:RF W=432\n")));
    double total = 0;
    for (std::int32_t k = 0; k < app->Header().structuralNodeCount; ++k) total += nodes[k].weight[2];
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    const Model& read = app->store.model;
    double readTotal = 0;
    for (std::int32_t k = 0; k < read.header.structuralNodeCount; ++k) readTotal += read.nodes[k].weight[2];
    EXPECT_NEAR(readTotal, total, 0.01);
    const std::optional<std::int32_t> named = app::ParseNodeName(read, "N261");
    ASSERT_TRUE(named.has_value());
    EXPECT_FLOAT_EQ(read.nodes[*named].weight[2], 432);
}

// A weight line may name a node of the grid in parentheses, alone or in a list; KV1 adds its weight to that of the
// other lines. An edit of the node's weight must not leave the line to add its weight to the edited one.
TEST(KeptSource, AnEditedWeightIsNotAddedToByALineThatNamesTheNodeInParentheses) {
    for (const char* line : {"(X2 Y2 4F) W=50", "(X3 Y1 4F)(X2 Y2 4F) W=50"}) {
        SCOPED_TRACE(line);
        TestApp app;
        app.Open("P", With(kv1::test::kGridBuilding, "X1~X3 Y1~Y2 2F~4F W=100\n",
                           fmt::format("X1~X3 Y1~Y2 2F~4F W=100\n{}\n", line)));
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const std::optional<std::int32_t> edited = app::ParseNodeName(app->store.model, "X2 Y2 4F");
        ASSERT_TRUE(edited.has_value());
        ASSERT_FLOAT_EQ(app->store.model.nodes[*edited].weight[0], 150);
        app->store.model.nodes[*edited].weight = {300, 300, 300};
        const std::vector<NodeRecord> nodes = app->store.model.nodes;
        Saved(app);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        const Model& read = app->store.model;
        for (std::int32_t k = 0; k < read.header.structuralNodeCount; ++k) {
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_FLOAT_EQ(read.nodes[k].weight[axis], nodes[k].weight[axis]) << k;
        }
    }
}

// A change of units changes each value in its own words: the comments, the spelling and the lines that name many
// items stay, and KV1 reads the converted levels.
TEST(KeptSource, AChangeOfUnitsChangesEachValueInItsOwnWords) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
        app::ConvertModelUnits(model, app->store.Table(), to);
    });
    draft.general.units = UnitPair{kNewton, kMillimetre};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(), "");
    const std::string saved = Saved(app, app::Change::ControlData);
    EXPECT_THAT(saved, testing::StartsWith(source.substr(0, source.find("\nTitle="))));
    EXPECT_THAT(saved, testing::HasSubstr("\nUnit system: N mm sec\n"));
    EXPECT_THAT(saved, testing::HasSubstr("\nRF Z=43000"));
    EXPECT_THAT(saved, testing::HasSubstr("/* Floor levels from the roof down"));
    EXPECT_THAT(saved, testing::HasSubstr("\nX2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0\n"));
    for (const std::string& line : LinesOf(source)) {
        if (line.starts_with("/*")) {
            EXPECT_THAT(saved, testing::HasSubstr(line));
        }
    }
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_FLOAT_EQ(app->store.model.floors.at(0).level, 43000);
}

/// The titles of the sections of a source data file, without their unit lists, in order.
std::vector<std::string> SectionTitles(const std::string& text) {
    std::vector<std::string> titles;
    for (const std::string& line : LinesOf(text)) {
        if (line.starts_with("//") && line.size() > 2) titles.push_back(line.substr(0, line.find(',')));
    }
    return titles;
}

// A section that the reader completed and nobody typed (the node DOFs of a file that gives none, for one) stays
// unwritten through a change of units, which changes its values but not who wrote them: on every project, the
// converted file has the sections that the user wrote, and no more.
TEST(KeptSource, AChangeOfUnitsWritesNoSectionThatTheFileLacks) {
    int lacking = 0;
    for (const Project& project : Projects()) {
        SCOPED_TRACE(project.name);
        TestApp app;
        if (!OpenProject(app, project)) continue;
        const std::string asRead = app.folder.Read("P.DAT");
        const std::optional<std::string> whole =
            app::ComposeSourceData({app->store.model, app->store.Table(), "", "", app->Messages()});
        ASSERT_TRUE(whole);
        lacking += SectionTitles(*whole) != SectionTitles(asRead);
        ASSERT_TRUE(ChangeUnits(app, UnitPair{kNewton, kMillimetre}));
        EXPECT_EQ(SectionTitles(Saved(app, app::Change::ControlData)), SectionTitles(asRead));
    }
    // The property is tried on files that lack a section that the model composes.
    EXPECT_GT(lacking, 0);
}

// A change of units changes every node of a weight line alike: the line takes it in its words where no other line
// gives those nodes weights, and as its values times the factor where several lines add up to their weights, each
// number in the form the file types it. KV1 reads every weight back in the new units.
TEST(KeptSource, AChangeOfUnitsChangesTheWeightLinesInTheirWords) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    std::vector<std::array<float, 3>> asRead;
    for (const NodeRecord& node : app->store.model.nodes) asRead.push_back(node.weight);
    app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
        app::ConvertModelUnits(model, app->store.Table(), to);
    });
    draft.general.units = UnitPair{kNewton, kMillimetre};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(), "");
    const std::string saved = Saved(app, app::Change::ControlData);
    for (const char* line :
         {"\nX1&X5 Y1&Y4 2F:RF W=108000\n", "\nX2:X4 Y2:Y3 2F:RF W=432000\n", "\nX2:X4 Y1&Y4 2F:RF W=216000\n",
          "\nX1&X5 Y2:Y3 2F:RF W=55650\n", "\nX3:X4 Y4 2F:RF W=55650\n"}) {
        EXPECT_THAT(saved, testing::HasSubstr(line));
    }
    const std::string_view weights = std::string_view(saved).substr(saved.find("//node weight"));
    EXPECT_EQ(std::ranges::count(weights.substr(0, weights.find("\n//\n")), '\n'), 10) << weights.substr(0, 2000);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    const std::vector<NodeRecord>& read = app->store.model.nodes;
    ASSERT_EQ(read.size(), asRead.size());
    // The supernodes too, which sum the weights of their floors.
    for (std::size_t i = 0; i < read.size(); ++i) {
        for (std::size_t d = 0; d < 3; ++d) EXPECT_NEAR(read[i].weight[d], asRead[i][d] * 1000, 0.5) << i;
    }
}

// The supernodes of Sample_S12 name no weights: the preparation sums them from the nodes of their floors, and sums
// them again in the new units, so a change of units leaves their lines as typed.
TEST(KeptSource, AChangeOfUnitsWritesNoWeightThatThePreparationSummed) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    // The supernodes stand behind the structural nodes.
    const auto weights = [&app] {
        std::vector<float> supernodes;
        const std::vector<NodeRecord>& nodes = app->store.model.nodes;
        for (auto i = static_cast<std::size_t>(app->Header().structuralNodeCount); i < nodes.size(); ++i)
            supernodes.push_back(nodes[i].weight[0]);
        return supernodes;
    };
    const std::vector<float> summed = weights();
    ASSERT_EQ(summed.size(), 12U);
    ASSERT_GT(summed.front(), 0);
    app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
        app::ConvertModelUnits(model, app->store.Table(), to);
    });
    draft.general.units = UnitPair{kNewton, kMetre};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(), "");
    const std::string saved = Saved(app, app::Change::ControlData);
    for (const std::string& line : LinesOf(source)) {
        if (line.starts_with("R") && line.find("(TXTYRZ)") != std::string::npos) {
            EXPECT_THAT(saved, testing::HasSubstr('\n' + line + '\n'));
        }
    }
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    // 1 kN = 1000 N.
    const std::vector<float> inNewtons = weights();
    ASSERT_EQ(inNewtons.size(), summed.size());
    for (std::size_t i = 0; i < summed.size(); ++i) EXPECT_NEAR(inNewtons[i], summed[i] * 1000, summed[i] * 1e-3) << i;
}

// The lines of another analysis kind that give values in the file's units take a change of units from that kind's
// composition of the model, in their words; where they do not say what the model holds, by the rule that KV1 reads
// them by; where that cannot tell their kind either, they stay as comments that name their units, so that KV1 takes
// none of their values in the new units.
TEST(KeptSource, TheLinesOfAnotherKindTakeAChangeOfUnits) {
    const std::string pushover =
        kv1::test::With(kv1::test::kPortal, "static analysis automatic loading", "pushover static analysis");
    const struct {
        std::string destinations;
        std::vector<std::string> written;
        std::vector<Destination> read;
    } cases[] = {
        {"destination displacement 0.1 increment 0.01\ndestination displacement -0.05 increment 0.01",
         {"destination displacement 100 increment 10", "destination displacement -50 increment -10"},
         {{100, 10}, {-50, -10}}},
        {"/*static only: destination displacement 0.1 increment 0.01",
         {"/*static only: destination displacement 100 increment 10"},
         {}},
        {"/*static only: destination load 1 increment 0.25\n/*static only: destination load displacement 2",
         {"/*static only: destination load 1 increment 0.25",
          "/*in kN m: /*static only: destination load displacement 2"},
         {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.destinations);
        TestApp app;
        app.Open("P", kv1::test::With(pushover, "destination load 1 increment 0.25", entry.destinations));
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
            app::ConvertModelUnits(model, app->store.Table(), to);
        });
        draft.general.units = UnitPair{kKilonewton, kMillimetre};
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(draft.Commit(), "");
        const std::string saved = Saved(app, app::Change::ControlData);
        for (const std::string& line : entry.written) EXPECT_THAT(saved, testing::HasSubstr("\n" + line + "\n"));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        EXPECT_EQ(app->store.model.destinations, entry.read) << saved;
    }
}

// Factors typed while mode damping is off are read back by the preparation, which leaves it off; switched on, the
// same line loses its mark and the preparation takes mode damping on.
TEST(KeptSource, ModeDampingFactorsTypedWhileItIsOffSurviveThePreparation) {
    TestApp app;
    app.Open("P", SourceFileText("data/Sample/Sample_SDOF.DAT"));
    ASSERT_FALSE(app->Header().Has(DampingFlag::ModeDamping));
    app->store.model.modeDampingRatios = {0.05F, 0.04F};
    UpdateEventCounts(app->Header(), app->store.model);
    EXPECT_THAT(Saved(app, app::Change::ControlData), testing::HasSubstr("\nmode damping 0.05,0.04 /off\n"));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_THAT(app->store.model.modeDampingRatios, testing::ElementsAre(0.05F, 0.04F));
    EXPECT_FALSE(app->Header().Has(DampingFlag::ModeDamping));

    app->Header().dampingWord.Set(DampingFlag::ModeDamping);
    const std::string on = Saved(app, app::Change::ControlData);
    EXPECT_THAT(on, testing::HasSubstr("\nmode damping 0.05,0.04\n"));
    EXPECT_THAT(on, testing::Not(testing::HasSubstr("/off"))) << on;
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_TRUE(app->Header().Has(DampingFlag::ModeDamping));
    EXPECT_THAT(app->store.model.modeDampingRatios, testing::ElementsAre(0.05F, 0.04F));
}

// The factors of a load case whose floor load names a range of frames: the factor line takes the edit, and the
// preparation reads both factors back.
TEST(KeptSource, AnEditOfTheFactorsOfALoadCaseWithAFloorLoadIsReadBack) {
    TestApp app;
    app.Open("P", SourceFileText("tests/verification/models/floor_load/floor_load.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    app->store.changes = {};
    const std::string before = app.folder.Read("P.DAT");
    LoadBlockHeader& head = app->store.model.loads.blocks[1]->head;
    head.loadFactor = 2;
    head.weightFactor = 1;
    const std::string after = Saved(app);
    EXPECT_EQ(LineChanges(before, after).removed, std::vector<std::string>{"load factor 1, 0"}) << after;
    EXPECT_EQ(LineChanges(before, after).added, std::vector<std::string>{"load factor 2.0, 1.0"}) << after;
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(app->store.model.loads.blocks[1]->head.loadFactor, 2.0F);
    EXPECT_EQ(app->store.model.loads.blocks[1]->head.weightFactor, 1.0F);
}

/// Every beam that the preparation reads back is the one in memory: its place, name, sections, rigid zones and
/// damping.
void ExpectBeamsReadBack(const std::vector<BeamRecord>& edited, const std::vector<BeamRecord>& read) {
    ASSERT_EQ(read.size(), edited.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].nodes, edited[i].nodes) << i;
        EXPECT_EQ(read[i].name.Text(), edited[i].name.Text()) << i;
        EXPECT_EQ(read[i].sections, edited[i].sections) << i;
        for (int end = 0; end < 2; ++end) EXPECT_NEAR(read[i].rigidZones[end], edited[i].rigidZones[end], 1e-5) << i;
        EXPECT_FLOAT_EQ(read[i].dampingRatio, edited[i].dampingRatio) << i;
    }
}

// The beams of one range line all take a new damping, and one of them its end sections from another beam too: the
// line takes the change of all in its words only where it still names what each of them is, and the preparation
// reads every beam back as it is in memory.
TEST(KeptSource, ARangeEditedAlikeWithOneThatAlsoDiffersIsReadBackAsInMemory) {
    TestApp app;
    const std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    app.Open("P", source);
    Model& model = app->store.model;
    const std::size_t outer = RecordIndex(app->store.source->composed, "//beam", "X1 Y1-Y2 RF SG2 /v0 /a0 /j0");
    const std::size_t differs = RecordIndex(app->store.source->composed, "//beam", "X3 Y1-Y2 6F SG1 /v0 /a0 /j0");
    for (const std::string_view floor : {"2F", "3F", "4F", "5F", "6F", "7F", "8F", "9F", "10F", "11F", "12F", "RF"}) {
        for (const std::string_view frame : {"X2", "X3", "X4"}) {
            const std::string record = fmt::format("{} Y1-Y2 {} SG1 /v0 /a0 /j0", frame, floor);
            model.beams.at(RecordIndex(app->store.source->composed, "//beam", record)).dampingRatio = 0.05F;
        }
    }
    model.beams.at(differs).sections = model.beams.at(outer).sections;
    const std::vector<BeamRecord> edited = model.beams;
    const LineHunk diff = LineChanges(source, Saved(app));
    EXPECT_THAT(diff.removed, testing::ElementsAre("X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0"));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    ExpectBeamsReadBack(edited, app->store.model.beams);
}

// Two weight lines add up to the weights of the nodes under the walls. All of those nodes edited alike, saved as
// they are and through a change of units, one of them also otherwise: KV1 reads every node's weight, and the
// supernodes' sums, as in memory.
TEST(KeptSource, WeightsOfTwoLinesEditedAlikeAreReadBackOnceThroughAChangeOfUnits) {
    for (const auto& [convert, differs] : {std::pair{false, false}, {true, false}, {true, true}}) {
        SCOPED_TRACE(convert ? "to N mm" : "as read");
        SCOPED_TRACE(differs ? "one node otherwise" : "all alike");
        TestApp app;
        app.Open("P", SourceFileText("data/Sample/Sample_S12.DAT"));
        std::vector<NodeRecord>& nodes = app->store.model.nodes;
        const auto structural = static_cast<std::size_t>(app->Header().structuralNodeCount);
        int under = 0;
        for (std::size_t i = 0; i < structural; ++i) {
            if (std::abs(nodes[i].weight[2] - (216 + 55.65F)) < 1e-3) {
                nodes[i].weight = {300, 300, 300};
                ++under;
            }
        }
        ASSERT_GE(under, 2 * 2 * 11);  // the nodes under the walls, and those of two lines of each outer frame
        double otherwise = 0;
        if (differs) {
            const std::optional<std::int32_t> node = app::ParseNodeName(app->store.model, "X5 Y3 7F");
            ASSERT_TRUE(node.has_value());
            ASSERT_FLOAT_EQ(nodes[*node].weight[0], 300);
            nodes[*node].weight = {350, 350, 320};
            otherwise = 50;
        }
        const std::vector<NodeRecord> asRead = nodes;
        if (convert) {
            app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
                app::ConvertModelUnits(model, app->store.Table(), to);
            });
            draft.general.units = UnitPair{kNewton, kMillimetre};
            app.user.answers = {ui::Answer::Yes};
            ASSERT_EQ(draft.Commit(), "");
        }
        const std::vector<NodeRecord> edited = nodes;
        const std::string saved = Saved(app, convert ? app::Change::ControlData : app::Change::ModelData);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        const std::vector<NodeRecord>& read = app->store.model.nodes;
        ASSERT_EQ(read.size(), edited.size());
        // In the new units, 1 kN = 1000 N; the supernodes sum the horizontal weights of their floors' nodes again.
        const float scale = convert ? 1000 : 1;
        double supernodes = (300 - (216 + 55.65)) * under + otherwise;
        double readSupernodes = 0;
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (i >= structural) {
                supernodes += asRead[i].weight[0];
                readSupernodes += read[i].weight[0] / scale;
                continue;
            }
            for (std::size_t d = 0; d < 3; ++d) {
                EXPECT_NEAR(read[i].weight[d], edited[i].weight[d], 1e-3 * scale) << i << ' ' << d;
            }
        }
        EXPECT_NEAR(readSupernodes, supernodes, 0.01);
    }
}

// A range line typed in another order than the composition, with rigid zones at both ends and its end and middle
// sections by their place: an edit of one beam's rigid zones, of all beams' sections, or of their order, reads back
// as in memory.
TEST(KeptSource, AMemberLineTypedInAnotherOrderWithZonesAndEndSectionsIsReadBackAsInMemory) {
    const std::string typed = "/v0 r(0.2 0.3) /a0 /j0 SG2 SG1 X2:X4 Y1-Y2 2F:RF  /* typed so";
    const struct {
        std::string_view title;
        std::function<void(Model&, std::size_t)> edit;  // the model, the beam X3 Y1-Y2 6F
    } cases[] = {
        {"as read", [](Model&, std::size_t) {}},
        {"one beam's zones",
         [](Model& model, std::size_t i) {
             BeamRecord& beam = model.beams.at(i);
             RigidZonesToLengths(beam);
             beam.rigidZones = {0.5F, 0.75F};
             beam.clearLength = beam.length - 0.5F - 0.75F;
             beam.innerLength = beam.clearLength;
             RigidZonesToRatios(beam);
         }},
        {"one beam's end sections as its middle",
         [](Model& model, std::size_t i) {
             std::array<std::int32_t, 3>& sections = model.beams.at(i).sections;
             sections = {sections[1], sections[1], sections[1]};
         }},
        {"one beam's sections turned",
         [](Model& model, std::size_t i) {
             std::array<std::int32_t, 3>& sections = model.beams.at(i).sections;
             sections = {sections[1], sections[0], sections[1]};
         }},
        {"all beams' sections turned",
         [](Model& model, std::size_t) {
             for (BeamRecord& beam : model.beams) {
                 if (beam.sections[0] != beam.sections[1])
                     beam.sections = {beam.sections[1], beam.sections[0], beam.sections[1]};
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp app;
        const std::string source =
            With(SourceFileText("data/Sample/Sample_S12.DAT"), "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0", typed);
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        Model& model = app->store.model;
        std::size_t beam = model.beams.size();
        const std::optional<std::int32_t> a = app::ParseNodeName(model, "X3 Y1 6F");
        const std::optional<std::int32_t> b = app::ParseNodeName(model, "X3 Y2 6F");
        ASSERT_TRUE(a && b);
        for (std::size_t i = 0; i < model.beams.size(); ++i) {
            if (model.beams[i].nodes == std::array<std::int32_t, 2>{*a, *b}) beam = i;
        }
        ASSERT_LT(beam, model.beams.size());
        ASSERT_NE(model.beams[beam].sections[0], model.beams[beam].sections[1]);
        c.edit(model, beam);
        const std::vector<BeamRecord> edited = model.beams;
        const std::string saved = Saved(app);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        ExpectBeamsReadBack(edited, app->store.model.beams);
    }
}

// Floors whose typed factors KV1 normalised, and a floor added between them: the factors KV1 reads are those in
// memory, in the scale of the composition.
TEST(KeepSourceText, AFloorAddedAmongTypedFactorsKeepsTheirScale) {
    const std::string file = "//floor, unit(kN m)\nRF Z=6 Lf=3  /* typed\n2F Z=3 Lf=1.5\n1F Z=0\n//\n";
    const std::string baseline = "\n//floor, unit(kN m)\nRF Z=6 Lf=1\n2F Z=3 Lf=0.5\n1F Z=0\n//";
    const std::string added = "\n//floor, unit(kN m)\nRF Z=6 Lf=1\n3F Z=4.5 Lf=0.75\n2F Z=3 Lf=0.5\n1F Z=0\n//";
    const std::string kept = Kept(file, baseline, added);
    EXPECT_EQ(kept, "//floor, unit(kN m)\nRF Z=6 Lf=1  /* typed\n3F Z=4.5 Lf=0.75\n2F Z=3 Lf=0.5\n1F Z=0\n//\n");
    const std::string unfactored = "\n//floor, unit(kN m)\nRF Z=6 Lf=1\n3F Z=4.5\n2F Z=3 Lf=0.5\n1F Z=0\n//";
    EXPECT_THAT(Kept(file, baseline, unfactored), testing::Not(testing::HasSubstr("Lf=3")));
}

// The section references of a member line are read by their place (end, middle, end) and its rigid zones by theirs:
// a line typed in another order keeps, through an edit, the references and zones of the composition in their order.
TEST(KeepSourceText, AMemberLineTypedInAnotherOrderKeepsItsSectionsInTheirPlaces) {
    const std::string file = "//beam, unit(kN m)\nX1 Y1 RF /v0 r(0.2 0.3) SG2 SG1  /* typed so\n//\n";
    const std::string baseline = "\n//beam, unit(kN m)\nX1 Y1 RF SG2 SG1 r(0.2 0.3) /v0\n//";
    const std::string_view composedLine = "X1 Y1 RF SG2 SG1 r(0.2 0.3) /v0";
    for (const std::string_view edited :
         {"X1 Y1 RF SG1 r(0.2 0.3) /v0", "X1 Y1 RF SG1 SG2 r(0.2 0.3) /v0", "X1 Y1 RF SG2 SG1 SG3 r(0.2 0.3) /v0",
          "X1 Y1 RF SG2 SG1 r(0.3 0.2) /v0", "X1 Y1 RF SG2 SG1 /v0", "X1 Y1 RF SG2 SG2 r(0.2 0.3) /v0",
          "X1 Y1 RF SG3 r(0.2 0.3) /v0 /a0"}) {
        const std::string kept = Kept(file, baseline, With(baseline, composedLine, edited));
        const std::string line = kept.substr(kept.find('\n') + 1, kept.find("\n//\n") - kept.find('\n') - 1);
        // What the reader takes: the section tokens in their order, the zones and the switches.
        const auto readAs = [](std::string_view text) {
            std::vector<std::string> words;
            std::istringstream in{std::string(text.substr(0, text.find("/*")))};
            for (std::string word; in >> word;) {
                if (word.starts_with("SG") || word.starts_with("r(") || word.starts_with('/')) words.push_back(word);
            }
            std::ranges::stable_sort(words, {}, [](const std::string& w) { return w.starts_with("SG") ? 0 : 1; });
            std::sort(std::ranges::find_if(words, [](const std::string& w) { return !w.starts_with("SG"); }),
                      words.end());
            return words;
        };
        EXPECT_EQ(readAs(line), readAs(edited)) << edited << "\n" << kept;
    }
}

// The same line, in a section in the model's units, through a change of units: KV1 reads every beam's sections and
// rigid zones as in memory.
TEST(KeptSource, AMemberLineTypedInAnotherOrderTakesAChangeOfUnitsAsInMemory) {
    std::string source = With(SourceFileText("data/Sample/Sample_S12.DAT"), "X2:X4 Y1-Y2 2F:RF SG1 /v0 /a0 /j0",
                              "/v0 r(0.2 0.3) /a0 /j0 SG2 SG1 X2:X4 Y1-Y2 2F:RF  /* typed so");
    // In the model's units, which change.
    source = With(source, "//beam, unit(kN m)", "//beam");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    app::GeneralControl draft(app->store, app.user, [&](Model& model, UnitPair to) {
        app::ConvertModelUnits(model, app->store.Table(), to);
    });
    draft.general.units = UnitPair{kKilonewton, kMillimetre};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(), "");
    const std::vector<BeamRecord> converted = app->store.model.beams;
    Saved(app, app::Change::ControlData);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    ExpectBeamsReadBack(converted, app->store.model.beams);
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

/// The node or supernode of that name.
NodeRecord* NodeNamed(Model& model, std::string_view name) {
    const auto found =
        std::ranges::find_if(model.nodes, [name](const NodeRecord& node) { return node.Name() == name; });
    return found == model.nodes.end() ? nullptr : &*found;
}

// A record of the file is paired with the composed one of its own name alone: not with a line of another record that
// begins with the same keyword ("node N2 add TX", which composes nothing, beside "N1 prescribed 6DOF" typed without
// the keyword), and not with one whose name differs in case alone; a record renamed stays the record of its line
// beside a neighbour edited in the same save. Each edit, saved, is prepared as it is in memory, and the lines of the
// records left alone stay as typed.
TEST(KeptSource, ARecordIsPairedByItsOwnNameAlone) {
    const struct {
        std::string_view what;
        std::string model;
        std::vector<std::pair<std::string_view, std::string_view>> typed;  // the file's lines as the user typed them
        std::function<void(Model&)> edit;
        std::function<void(const Model& edited, const Model& read)> expect;
        std::vector<std::string_view> removed;  // the lines of the file that the save changes
    } cases[] = {
        {"a line of another node that begins with the keyword",
         SourceFileText("tests/verification/models/cantilever/cantilever.DAT"),
         {{"node N1 prescribed 6DOF", "node N2 add TX\nN1 prescribed 6DOF"}},
         [](Model& model) { NodeNamed(model, "N1")->dofWord.SetKind(DofKind::Free, DofSet{Dof::RZ}); },
         [](const Model& edited, const Model& read) {
             EXPECT_EQ(read.nodes.at(0).dofWord.Prescribed(), edited.nodes.at(0).dofWord.Prescribed());
             EXPECT_EQ(read.nodes.at(0).dofWord.Free(), edited.nodes.at(0).dofWord.Free());
         },
         {"N1 prescribed 6DOF"}},
        {"supernodes whose names differ in case, their DOFs spelled otherwise",
         kv1::test::kGridBuilding,
         {{"R4(TXTYRZ) 4F\nR3(TXTYRZ) 3F", "RA(PDOF) 4F\nRa(PDOF) 3F"}},
         [](Model& model) { NodeNamed(model, "Ra")->weight[0] = 700; },
         [](const Model& edited, const Model& read) {
             for (const std::string_view name : {"RA", "Ra"}) {
                 const auto of = [name](const Model& model) {
                     return *std::ranges::find_if(model.nodes,
                                                  [name](const NodeRecord& n) { return n.Name() == name; });
                 };
                 EXPECT_EQ(of(read).weight, of(edited).weight) << name;
                 EXPECT_EQ(of(read).dofWord, of(edited).dofWord) << name;
             }
         },
         {"Ra(PDOF) 3F"}},
        {"a supernode renamed and its neighbour edited in one save",
         kv1::test::kGridBuilding,
         {},
         [](Model& model) {
             NodeNamed(model, "R3")->SetName("R9");
             NodeNamed(model, "R2")->weight[1] = 300;
         },
         [](const Model& edited, const Model& read) {
             ASSERT_EQ(read.Supernodes().size(), edited.Supernodes().size());
             for (std::size_t k = 0; k < read.Supernodes().size(); ++k) {
                 EXPECT_EQ(read.Supernodes()[k].Name(), edited.Supernodes()[k].Name()) << k;
                 EXPECT_EQ(read.Supernodes()[k].weight, edited.Supernodes()[k].weight) << k;
             }
         },
         {"R3(TXTYRZ) 3F", "R2(TXTYRZ) 2F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = c.model;
        for (const auto& [from, to] : c.typed) source = With(source, from, to);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        c.edit(app->store.model);
        const Model edited = app->store.model;
        const LineHunk diff = LineChanges(source, Saved(app));
        EXPECT_THAT(diff.removed, testing::ElementsAreArray(c.removed));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        c.expect(edited, app->store.model);
    }
}

}  // namespace
}  // namespace kovra::test
