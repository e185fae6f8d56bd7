// A member that the analysis takes out of [K] carries its last end forces from then on: a column whose multi-spring
// section or whose ring of shear springs has lost its stiffness, and a multi-spring wall whose section has. Wherever
// damage is read it is a failed member: its rows in the report's tables, the report's damage lists and the damage
// words of the binary results, which the damage output and the 3D view read.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "verification_support/box_column_source.h"
#include "verification_support/failing_member_sources.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

constexpr std::string_view kOutputs =
    "output damage info support reactions\noutput all node displacement\noutput all elements\n"
    "output step interval 1\n";
const std::string kFailingWall = FailingWallSource(kOutputs);
const std::string kFailingShearSprings = FailingShearSpringsSource(kOutputs);

/// The box column with a ring of shear springs that yields at 20 kN along X and does not harden: 4 m/s² of ground on
/// its 20.4 t asks 82 kN, and the ring fails long before the 53 kN at which the box's 160 kN·m would be reached.
const std::string kBoxColumnFailingInShear = ShakenSource("Box column failing in shear", kOutputs, "TXTZRY",
                                                          R"(node N1 prescribed TXTZRY
//node location, unit(kN m)
N1 0 0 0
N2 0 0 3
//node weight, unit(kN m)
N2 W=200
//column, unit(kN m)
C1 N1 N2 SC1 /ms SS2
//HD, unit(kN m)
S2 BL2 8 10000 XY(20) YY(20) B(0)
//material property, unit(N mm)
SM325 SS3 205000 T(325 0 1 0)
//member section, unit(N mm)
SC1
box[200 200 9 9) SM325
)");

/// The text of each section of the report that `head` begins, up to the next one, by its step.
std::vector<std::pair<int, std::string>> Sections(const std::string& report, const std::string& head) {
    std::vector<std::pair<int, std::string>> sections;
    const std::regex start(head + " (\\d+)");
    for (auto match = std::sregex_iterator(report.begin(), report.end(), start); match != std::sregex_iterator();
         ++match) {
        const std::size_t end = report.find(head, match->position() + match->length());
        sections.emplace_back(std::stoi((*match)[1]), report.substr(match->position(), end - match->position()));
    }
    return sections;
}

/// The first line of the member's row in the table of that title in the section.
std::string RowLine(const std::string& section, const std::string& table, const std::string& member) {
    const std::size_t at = section.find(table);
    const std::size_t row = section.find('\n' + member + ',', at);
    if (at == std::string::npos || row == std::string::npos) return {};
    return section.substr(row + 1, section.find('\n', row + 1) - row - 1);
}

struct FailingMember {
    const char* what;
    std::string source;
    double groundAcceleration;  ///< m/s², the amplitude of a sine of 1.4 s
    const char* message;
    const char* table;
    const char* name;
    const char* damageList;           ///< of the report's damage lists, from the failure on
    const char* damageOutput;         ///< of the damage output, from the failure on and only then
    const char* notFailed = nullptr;  ///< of the damage lists and the damage output: a part that did not fail
};

TEST(FailedMemberDamage, TheFailedMemberReadsAsFailedFromItsFailureOn) {
    const FailingMember members[] = {
        {"box column of multi-spring sections", ShakenBoxColumnSource("Failing multi-spring column", kOutputs, 200), 4,
         "\n22 Error!! MS element damaged or negative stiffness: column C1", "Column element", "C1",
         " bMS\\([^)]*damage\\) tMS\\([^)]*damage\\)", " 1\\([^)]*\\bD\\b[^)]*\\) 2\\([^)]*\\bD\\b"},
        {"multi-spring wall", kFailingWall, 8, "\n22 Error!! MS element damaged or negative stiffness: wall W1",
         "Wall element", "W1", " bMS\\([^)]*damage\\) tMS\\([^)]*damage\\)",
         " B\\([^)]*\\bD\\b[^)]*\\) T\\([^)]*\\bD\\b"},
        {"column of shear springs", kFailingShearSprings, 8,
         "\n23 Error!! MSS element stiffness not positive determined: column C1", "Column element", "C1",
         " MSS8\\([^)]*damage\\)", " S\\(over\\)"},
        {"box column whose shear springs fail", kBoxColumnFailingInShear, 4,
         "\n23 Error!! MSS element stiffness not positive determined: column C1", "Column element", "C1",
         " MSS8\\([^)]*damage\\)", " S\\(over\\)", "MS\\([^)]*damage|\\bD\\b"},
    };
    for (const FailingMember& member : members) {
        SCOPED_TRACE(member.what);
        WholeRun run;
        const double amplitude = member.groundAcceleration;
        run.WriteRecord("ground.txt", 0.01, 1.5,
                        [amplitude](double t) { return amplitude * std::sin(2 * std::numbers::pi * t / 1.4); });
        run.Run(member.source, Kv2Options{Kv2Option::ResultsAtEveryStep, Kv2Option::DamageReport});
        EXPECT_THAT(run.project.MessageFile(), testing::HasSubstr(member.message));
        const std::string report = run.Report();

        // The step tables: the row is marked from the step of the failure to the end, and the extremes are marked.
        const auto steps = Sections(report, "RESULTS AT STEP");
        ASSERT_GT(steps.size(), 20U);
        const auto line = [&](const std::string& section) { return RowLine(section, member.table, member.name); };
        const auto failed = [](const std::string& row) {
            return row.ends_with(", state=failed,") || row.ends_with(", state=failed");
        };
        const auto first = std::ranges::find_if(steps, [&](const auto& step) { return failed(line(step.second)); });
        ASSERT_NE(first, steps.end()) << line(steps.back().second);
        EXPECT_GT(first - steps.begin(), 10) << "the member stands well into the shaking";
        for (auto step = steps.begin(); step != steps.end(); ++step) {
            EXPECT_EQ(failed(line(step->second)), step >= first) << "step " << step->first;
        }
        EXPECT_TRUE(failed(line(report.substr(report.find("EXTREME RESULTS")))));

        // The damage lists of the report, at every step from the failure on.
        const int failedAt = first->first;
        int listsAfter = 0;
        for (const auto& [step, list] : Sections(report, "DAMAGE AT STEP")) {
            if (step < failedAt) continue;
            ++listsAfter;
            EXPECT_THAT(list, testing::ContainsRegex(member.damageList)) << list;
            if (member.notFailed) {
                EXPECT_THAT(list, testing::Not(testing::ContainsRegex(member.notFailed))) << list;
            }
        }

        // The damage words, which the damage output names, from the failure on and not before.
        const std::string damage = run.TextFile("X");
        int wordsAfter = 0;
        for (const auto& [step, list] : Sections(damage, "MEMBER DAMAGE INFORMATION at STEP")) {
            EXPECT_EQ(std::regex_search(list, std::regex(member.damageOutput)), step >= failedAt) << list;
            if (member.notFailed) {
                EXPECT_FALSE(std::regex_search(list, std::regex(member.notFailed))) << list;
            }
            wordsAfter += step >= failedAt;
        }
        EXPECT_GT(listsAfter, 0);
        EXPECT_GT(wordsAfter, 10);
    }
}

}  // namespace
}  // namespace kovra::verification
