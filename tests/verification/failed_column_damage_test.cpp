// A column whose multi-spring section has lost its stiffness is taken out of [K] and carries its last end forces from
// then on. Wherever damage is read it is a failed column: its rows in the report's tables, the report's damage lists
// and the damage words of the binary results, which the damage output and the 3D view read.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "verification_support/box_column_source.h"
#include "verification_support/whole_run.h"

namespace kovra::verification {
namespace {

/// The box cantilever under 200 kN: its base section reaches the full plastic moment of the box and fails.
const std::string kFailingColumn =
    ShakenBoxColumnSource("Failing multi-spring column",
                          "output damage info support reactions\noutput all node displacement\noutput all elements\n"
                          "output step interval 1\n",
                          200);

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

/// The first line of C1's row in a table of the section.
std::string ColumnLine(const std::string& section) {
    const std::size_t table = section.find("Column element");
    const std::size_t row = section.find("\nC1,", table);
    if (table == std::string::npos || row == std::string::npos) return {};
    return section.substr(row + 1, section.find('\n', row + 1) - row - 1);
}

TEST(FailedColumnDamage, TheFailedColumnReadsAsFailedFromItsFailureOn) {
    WholeRun run;
    run.WriteRecord("ground.txt", 0.01, 1.5, [](double t) { return 4 * std::sin(2 * std::numbers::pi * t / 1.4); });
    run.Run(kFailingColumn, Kv2Options{Kv2Option::ResultsAtEveryStep, Kv2Option::DamageReport});
    const std::string report = run.Report();

    // The step tables: the row is marked from the step of the failure to the end, and the extremes are marked too.
    const auto steps = Sections(report, "RESULTS AT STEP");
    ASSERT_GT(steps.size(), 20U);
    const auto failed = [](const std::string& line) {
        return line.ends_with(", state=failed,") || line.ends_with(", state=failed");
    };
    const auto first = std::ranges::find_if(steps, [&](const auto& step) { return failed(ColumnLine(step.second)); });
    ASSERT_NE(first, steps.end()) << ColumnLine(steps.back().second);
    EXPECT_GT(first - steps.begin(), 10) << "the column stands well into the shaking";
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        EXPECT_EQ(failed(ColumnLine(step->second)), step >= first) << "step " << step->first;
    }
    EXPECT_TRUE(failed(ColumnLine(report.substr(report.find("EXTREME RESULTS")))));

    // The damage lists of the report: both sections are destroyed once the column has failed.
    const int failedAt = first->first;
    int listsAfter = 0;
    for (const auto& [step, list] : Sections(report, "DAMAGE AT STEP")) {
        if (step < failedAt) continue;
        ++listsAfter;
        EXPECT_THAT(list, testing::ContainsRegex(" bMS\\([^)]*damage\\) tMS\\([^)]*damage\\)")) << list;
    }

    // The damage words: the damage output names both sections destroyed at every step from the failure on.
    const std::string damage = run.TextFile("X");
    int wordsAfter = 0;
    for (const auto& [step, list] : Sections(damage, "MEMBER DAMAGE INFORMATION at STEP")) {
        const bool destroyed = std::regex_search(list, std::regex(" 1\\([^)]*\\bD\\b[^)]*\\) 2\\([^)]*\\bD\\b"));
        EXPECT_EQ(destroyed, step >= failedAt) << list;
        wordsAfter += step >= failedAt;
    }
    EXPECT_GT(listsAfter, 0);
    EXPECT_GT(wordsAfter, 10);
}

}  // namespace
}  // namespace kovra::verification
