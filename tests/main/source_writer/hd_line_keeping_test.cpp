#include <gtest/gtest.h>

#include <string>

#include "formats/units.h"
#include "main/source_writer/source_keeping.h"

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

// The bearing as typed, and as the reader completed it: the elastic limit 0.05, Ku 13 and the factors of P.
constexpr std::string_view kTypedBearing = "S2 LRB 4 0.5 0.25 C(1000,50)  /* lead plug";
constexpr std::string_view kReadBearing = "S2 LRB 4 0.5 0.25 0.05 C(1000.0 50.0 13.0) P(1.0 1.0)";
constexpr std::string_view kTypedRing = "U1 BL2 36200 Y(300,-300)";
constexpr std::string_view kReadRing = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";
// KV1 reads a ring's yield pairs from groups of their own too.
constexpr std::string_view kTypedShear = "S3 BL2 2 400 XY(100 -100) YY(100,-100) B(0.1 0.1)";
constexpr std::string_view kReadShear = "S3 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1) P(0)";

TEST(KeptHdLine, AnEditOfOneValueChangesItAloneInTheWordsTyped) {
    const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\n" + std::string(kTypedBearing) + "\n" +
                             std::string(kTypedRing) + "\n" + std::string(kTypedShear) + "\n//\n";
    const std::string read =
        Section("kN m", std::string(kReadBearing) + "\n" + std::string(kReadRing) + "\n" + std::string(kReadShear));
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
                                       : c.saved.starts_with("S3") ? kTypedShear
                                                                   : kTypedRing;
        EXPECT_EQ(kept, Replaced(file, typed, c.saved));
    }
}

// Through a change of units the typed values take their new numbers in their places and forms, and the values that
// the reader completed, which it completes again, stay out.
TEST(KeptHdLine, AChangeOfUnitsConvertsTheValuesTypedAlone) {
    const std::string file = "Unit system: kN m sec\n//HD, unit(kN m)\n" + std::string(kTypedBearing) + "\n//\n";
    const std::string read = Section("kN m", kReadBearing);
    const std::string composed =
        "Unit system: kN mm sec\n\n//HD, unit(kN mm)\nS2 LRB 4 500000.0 250.0 0.05 C(0.001 50.0 13.0) P(1.0 1.0)\n//";
    EXPECT_EQ(app::KeepSourceText({.file = file,
                                   .baseline = read,
                                   .baselineInKind = read,
                                   .composed = composed,
                                   .unitsOnly = true,
                                   .headUnits = kKilonewtonMetre,
                                   .newHeadUnits = {kKilonewton, kMillimetre}}),
              "Unit system: kN mm sec\n//HD, unit(kN mm)\nS2 LRB 4 500000 250 C(0.001,50)  /* lead plug\n//\n");
}

// KV1 takes an isolator's thickness from its bearing: the number that the line types is the one converted, not the
// one read in its place.
TEST(KeptHdLine, AChangeOfUnitsConvertsAValueAsTypedWhereTheReaderTookAnother) {
    const std::string file = "Unit system: kN m sec\n//isolator, unit(kN m)\nI1 N2 AU1 SS2 thickness 0.2\n//\n";
    const std::string read = "Unit system: kN m sec\n\n//isolator, unit(kN m)\nI1 N2 AU1 SS2 thickness 0.25\n//";
    const std::string composed = "Unit system: kN mm sec\n\n//isolator, unit(kN mm)\nI1 N2 AU1 SS2 thickness 250.0\n//";
    EXPECT_EQ(app::KeepSourceText({.file = file,
                                   .baseline = read,
                                   .baselineInKind = read,
                                   .composed = composed,
                                   .unitsOnly = true,
                                   .headUnits = kKilonewtonMetre,
                                   .newHeadUnits = {kKilonewton, kMillimetre}}),
              "Unit system: kN mm sec\n//isolator, unit(kN mm)\nI1 N2 AU1 SS2 thickness 200\n//\n");
}

}  // namespace
}  // namespace kovra::test
