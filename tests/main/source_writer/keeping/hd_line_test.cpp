#include <gtest/gtest.h>

#include <string>

#include "formats/units.h"
#include "main/source_writer/keeping/keeping.h"
#include "main_support/units_round_trip.h"

// An HD line that parts its values by commas, or gives fewer than the program composes since KV1 completes the
// others, takes an edit and a change of units in its own words: the edited value alone joins what was typed.

namespace kovra::test {
namespace {

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced(text);
    replaced.replace(replaced.find(from), from.size(), to);
    return replaced;
}

std::string Section(std::string_view units, std::string_view lines) {
    return "Unit system: kN m sec\n\n//HD, unit(" + std::string(units) + ")\n" + std::string(lines) + "\n//";
}

/// What a change of units from kN m to `units` keeps of `file`, read as `read` and composed anew as `composed`.
std::string KeptThroughUnits(const std::string& file, const std::string& read, const std::string& composed,
                             UnitPair units) {
    return app::KeepSourceText({.file = file,
                                .baseline = read,
                                .baselineInKind = read,
                                .composed = composed,
                                .unitsOnly = true,
                                .headUnits = kKilonewtonMetre,
                                .newHeadUnits = units});
}

// The bearing as typed, and as the reader completed it: the elastic limit 0.05, Ku 13 and the factors of P.
constexpr std::string_view kTypedBearing = "S2 LRB 4 0.5 0.25 C(1000,50)  /* lead plug";
constexpr std::string_view kReadBearing = "S2 LRB 4 0.5 0.25 0.05 C(1000.0 50.0 13.0) P(1.0 1.0)";
constexpr std::string_view kTypedUniaxial = "U1 BL2 36200 Y(300,-300)";
constexpr std::string_view kReadUniaxial = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";
// KV1 reads a ring's yield pairs from groups of their own too.
constexpr std::string_view kTypedRing = "S3 BL2 2 400 XY(100 -100) YY(100,-100) B(0.1 0.1)";
constexpr std::string_view kReadRing = "S3 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1) P(0)";

TEST(KeptHdLine, AnEditOfOneValueChangesItAloneInTheWordsTyped) {
    const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\n" + std::string(kTypedBearing) + "\n" +
                             std::string(kTypedUniaxial) + "\n" + std::string(kTypedRing) + "\n//\n";
    const std::string read =
        Section("kN m", std::string(kReadBearing) + "\n" + std::string(kReadUniaxial) + "\n" + std::string(kReadRing));
    const struct {
        std::string_view what;
        std::string_view from;  // of the composition as read
        std::string_view to;
        std::string_view saved;  // the line of the file as saved
    } cases[] = {
        {"a value typed", "C(1000.0 50.0", "C(1200.0 50.0", "S2 LRB 4 0.5 0.25 C(1200.0,50)  /* lead plug"},
        {"the second of a pair typed", "Y(300 -300)", "Y(300 -320)", "U1 BL2 36200 Y(300,-320)"},
        // A value that the reader completed joins the line in its place, behind the comma of its group.
        {"a completion at the end of a group", "50.0 13.0)", "50.0 15.0)",
         "S2 LRB 4 0.5 0.25 C(1000,50,15.0)  /* lead plug"},
        {"a completion behind the values of the model", "0.25 0.05", "0.25 0.08",
         "S2 LRB 4 0.5 0.25 0.08 C(1000,50)  /* lead plug"},
        {"a group that the reader completed", "P(1.0 1.0)", "P(1.2 1.0)",
         "S2 LRB 4 0.5 0.25 C(1000,50) P(1.2 1.0)  /* lead plug"},
        {"an option", "P(1.0 1.0)", "P(1.0 1.0) /b", "S2 LRB 4 0.5 0.25 C(1000,50) /b  /* lead plug"},
        {"the spring count, which the two stiffness values follow", "S2 LRB 4 0.5 0.25 0.05 C(1000.0 50.0",
         "S2 LRB 6 0.5 0.25 0.05 C(1000.0 33.333", "S2 LRB 6 0.5 0.25 C(1000,33.333)  /* lead plug"},
        {"the name", "U1 BL2", "U7 BL2", "U7 BL2 36200 Y(300,-300)"},
        {"a yield pair typed in a group of its own", "S3 BL2 2 400 X(100 -100) Y(100 -100)",
         "S3 BL2 2 400 X(100 -100) Y(100 -120)", "S3 BL2 2 400 XY(100 -100) YY(100,-120) B(0.1 0.1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string composed = Replaced(read, c.from, c.to);
        const std::string kept = app::KeepSourceText({file, read, read, composed});
        const std::string_view typed = c.saved.starts_with("S2")   ? kTypedBearing
                                       : c.saved.starts_with("S3") ? kTypedRing
                                                                   : kTypedUniaxial;
        EXPECT_EQ(kept, Replaced(file, typed, c.saved));
    }
}

// KV1 copies one value of a pair into the other ("Y(300)" is "Y(300 -300)", "B(0.01)" "B(0.01 0.01)"), settles
// the sign of a negative strength, and forms a ring's stiffnesses from what is typed ("2 200 300" of two springs is
// "2 200 500"). An edit keeps what it does not change of such a line, writes a copy as it stands once the value it
// copies changes, keeps the sign typed, and gives way to the composition where the typed number is not the one read.
// KV1 tells "/B" from its option "/b".
TEST(KeptHdLine, AnEditKeepsWhatTheReaderCopiedOrTookOtherwiseAsItIs) {
    const struct {
        std::string_view what;
        std::string_view typed;
        std::string_view read;
        std::string_view now;
        std::string_view saved;
    } cases[] = {
        {"the value that a pair copies", "U2 BL2 1000 Y(300) B(0.01)", "U2 BL2 1000.0 Y(300 -300) B(0.01 0.01) P(0)",
         "U2 BL2 1000.0 Y(320 -300) B(0.01 0.01) P(0)", "U2 BL2 1000 Y(320 -300) B(0.01)"},
        {"the copy", "U2 BL2 1000 Y(300) B(0.01)", "U2 BL2 1000.0 Y(300 -300) B(0.01 0.01) P(0)",
         "U2 BL2 1000.0 Y(300 -300) B(0.01 0.02) P(0)", "U2 BL2 1000 Y(300) B(0.01 0.02)"},
        {"a ratio that a pair copies, of one sign", "U2 BL2 1000 Y(300) B(0.01)",
         "U2 BL2 1000.0 Y(300 -300) B(0.01 0.01) P(0)", "U2 BL2 1000.0 Y(300 -300) B(0.03 0.01) P(0)",
         "U2 BL2 1000 Y(300) B(0.03 0.01)"},
        // The 0 of P, which the reader completes by itself, stays out.
        {"a zero that a pair copies", "U6 BL2 1000 Y(300 -300) B(0)", "U6 BL2 1000.0 Y(300 -300) B(0 0) P(0)",
         "U6 BL2 1000.0 Y(300 -300) B(0.05 0) P(0)", "U6 BL2 1000 Y(300 -300) B(0.05 0)"},
        {"a sign settled", "U3 BL2 1000 Y(300,300)", "U3 BL2 1000.0 Y(300 -300) P(0)", "U3 BL2 1000.0 Y(300 -320) P(0)",
         "U3 BL2 1000 Y(300,320)"},
        {"a stiffness formed", "S4 BL2 2 200 300 X(400,-400) B(0.1 0.1)",
         "S4 BL2 2 200 500 X(400 -400) B(0.1 0.1) P(0)", "S4 BL2 2 250 550 X(400 -400) B(0.1 0.1) P(0)",
         "S4 BL2 2 250 550 X(400 -400) B(0.1 0.1) P(0)"},
        {"another value of a line with a stiffness formed", "S4 BL2 2 200 300 X(400,-400) B(0.1 0.1)",
         "S4 BL2 2 200 500 X(400 -400) B(0.1 0.1) P(0)", "S4 BL2 2 200 500 X(400 -420) B(0.1 0.1) P(0)",
         "S4 BL2 2 200 300 X(400,-420) B(0.1 0.1)"},
        {"an option typed in capitals", "S2 LRB 4 0.5 0.25 C(1000,50) /B",
         "S2 LRB 4 0.5 0.25 0.05 C(1000.0 50.0 13.0) P(1.0 1.0)",
         "S2 LRB 4 0.5 0.25 0.05 C(1000.0 50.0 13.0) P(1.0 1.0) /b", "S2 LRB 4 0.5 0.25 C(1000,50) /B /b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\n" + std::string(c.typed) + "\n//\n";
        const std::string read = Section("kN m", c.read);
        const std::string kept = app::KeepSourceText({file, read, read, Section("kN m", c.now)});
        EXPECT_EQ(kept, Replaced(file, c.typed, c.saved));
    }
}

// Through a change of units the typed values take their new numbers in their places and forms, and the values that
// the reader completed, which it completes again, stay out. Kp is a stiffness: 1000 kN/m is 1 kN/mm. A ring's
// stiffnesses and strengths are forces; its second stiffness, typed 300 and read as 500, is 300 converted. A force
// unit is in every factor of a uniaxial record, and a sign that the reader settled stays as typed.
TEST(KeptHdLine, AChangeOfUnitsConvertsTheValuesTypedAlone) {
    constexpr std::string_view kTypedRingStiffness = "S4 BL2 2 200 300 X(400,-400) B(0.1 0.1)";
    const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\n" + std::string(kTypedBearing) + "\n" +
                             std::string(kTypedRingStiffness) +
                             "\nU3 BL2 1000 Y(300,300)\nU5 BL2 1000.0 Y(300 300) P(0)\n//\n";
    const std::string read = Section("kN m", std::string(kReadBearing) +
                                                 "\nS4 BL2 2 200 500 X(400 -400) B(0.1 0.1) P(0)\n"
                                                 "U3 BL2 1000.0 Y(300 -300) P(0)\nU5 BL2 1000.0 Y(300 -300) P(0)");
    const struct {
        UnitPair units;
        std::string_view composed;  // the section's lines
        std::string_view saved;
    } cases[] = {
        {{kKilonewton, kMillimetre},
         "S2 LRB 4 500000.0 250.0 0.05 C(1.0 50.0 13.0) P(1.0 1.0)\nS4 BL2 2 200 500 X(400 -400) B(0.1 0.1) P(0)\n"
         "U3 BL2 1000.0 Y(300 -300) P(0)\nU5 BL2 1000.0 Y(300 -300) P(0)",
         "S2 LRB 4 500000 250 C(1,50)  /* lead plug\nS4 BL2 2 200 300 X(400,-400) B(0.1 0.1)\nU3 BL2 1000 Y(300,300)\n"
         "U5 BL2 1000.0 Y(300 300) P(0)"},
        {{kNewton, kMetre},
         "S2 LRB 4 0.5 0.25 0.05 C(1000000.0 50000.0 13.0) P(1.0 1.0)\n"
         "S4 BL2 2 200000.0 500000.0 X(400000.0 -400000.0) B(0.1 0.1) P(0)\n"
         "U3 BL2 1000000.0 Y(300000.0 -300000.0) P(0)\nU5 BL2 1000000.0 Y(300000.0 -300000.0) P(0)",
         "S2 LRB 4 0.5 0.25 C(1000000,50000)  /* lead plug\nS4 BL2 2 200000 300000 X(400000,-400000) B(0.1 0.1)\n"
         "U3 BL2 1000000 Y(300000,300000)\nU5 BL2 1000000.0 Y(300000 300000) P(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::UnitSystemName(c.units));
        const std::string units = test::UnitSystemName(c.units);
        const std::string composed =
            "Unit system: " + units + " sec\n\n//HD, unit(" + units + ")\n" + std::string(c.composed) + "\n//";
        EXPECT_EQ(KeptThroughUnits(file, read, composed, c.units),
                  "Unit system: " + units + " sec\n//HD, unit(" + units + ")\n" + std::string(c.saved) + "\n//\n");
    }
}

// A secant factor is a ratio of forces: a change of units converts the strengths and leaves the factor as typed, from
// which KV1 forms the same ratio again.
TEST(KeptHdLine, AChangeOfUnitsLeavesWhatTheReaderFormsFromRatiosAsTyped) {
    const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\nU1 DT3 1000 C(100) Y(300) a(0.3) B(0.05)\n//\n";
    const std::string read = Section("kN m",
                                     "U1 DT3 1000.0 C(100.0 -100.0) Y(300.0 -300.0) A(0.22222224 0.22222224) "
                                     "B(0.05 0.05) P(0.5)");
    const std::string composed =
        "Unit system: N m sec\n\n//HD, unit(N m)\nU1 DT3 1000000.0 C(100000.0 -100000.0) Y(300000.0 -300000.0) "
        "A(0.22222224 0.22222224) B(0.05 0.05) P(0.5)\n//";
    EXPECT_EQ(KeptThroughUnits(file, read, composed, {kNewton, kMetre}),
              "Unit system: N m sec\n//HD, unit(N m)\nU1 DT3 1000000 C(100000) Y(300000) a(0.3) B(0.05)\n//\n");
}

}  // namespace
}  // namespace kovra::test
