// Where beams and columns are the only members with restoring forces, an iteration updates each of them and adds its
// forces and pending corrections at once; where another kind of member is there too, it updates them all first and
// then adds the forces. A switched-off link gives a model its own group without changing the structure, so the
// two ways must write the same step results, bit for bit.

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "support/files.h"
#include "verification_support/box_column_source.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// `source` with `lines` inserted before the title `before`.
std::string Inserted(std::string source, std::string_view before, std::string_view lines) {
    const std::size_t at = source.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    if (at != std::string::npos) source.insert(at, lines);
    return source;
}

/// The binary step results of a whole run of `source`; `shaken` runs give it the column's ground motion.
std::string StepResults(const std::string& source, bool shaken) {
    WholeRun run;
    if (shaken) {
        run.WriteRecord("ground.txt", 0.01, 1.5, [](double t) { return 4 * std::sin(2 * std::numbers::pi * t / 1.4); });
    }
    run.Run(source);
    return run.project.folder.Read("P.BRF");
}

TEST(MemberPasses, BeamsAndColumnsAloneWriteTheStepResultsOfTheSeparatePasses) {
    const struct {
        std::string_view name;
        std::string source;
        std::string_view before;  ///< where a switched-off link between N1 and N2 goes
        std::string_view link;
        bool shaken;
    } cases[] = {
        // Pushed well beyond the yield of the hinges at the ends of the beam and the columns.
        {"hinged portal",
         test::SourceFileText("tests/verification/models/hinged_portal_pushover/hinged_portal_pushover.DAT"), "//HD",
         "//link, unit(kN m)\nL9 N1 N2 U2 /e0\n", false},
        // Shaken beyond yield with Newton's iterations, on multi-spring sections.
        {"shaken section column", ShakenBoxColumnSource("Shaken multi-spring column", "output all elements\n", 100),
         "//material property", "//link, unit(kN m)\nL9 N1 N2 U9 /e0\n//HD, unit(kN m)\nU9 EL1 1000\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string alone = StepResults(c.source, c.shaken);
        ASSERT_GT(alone.size(), 1000U) << "the run writes its steps";
        EXPECT_TRUE(alone == StepResults(Inserted(c.source, c.before, c.link), c.shaken));
    }
}

}  // namespace
}  // namespace kovra::verification
