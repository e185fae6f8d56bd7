#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>

#include "formats/kv2_options.h"
#include "kv1_support/test_project.h"
#include "verification_support/result_tables.h"

namespace kovra::verification {

/// A project that goes the whole way from its source text to the result files. A module that fails throws what it
/// said, and a message of KV1 fails the test, for it means that the model is not the one that was meant.
///
///     WholeRun run;
///     run.Run(source);
///     EXPECT_THAT(run.Results("Ndf").Last("N2", "D(TX)"), Within(0.1, P * L * L * L / (3 * EI)));
class WholeRun {
public:
    /// KV1, then KV2.
    void Run(std::string_view source, Kv2Options options = {});
    void Prepare(std::string_view source);
    /// Here and below, `event` is 0 unless the project has several.
    void Analyse(Kv2Options options = {}, int event = 0);

    /// What KV3 writes for the kind and option letters of an output line, such as "Ndf". `settings` are the
    /// instruction lines before it.
    std::string TextFile(std::string_view letters, std::string_view settings = "", int event = 0) const;
    std::string ExtractionFile(std::string_view letters, std::string_view settings = "") const;
    StepResults Results(std::string_view letters, int event = 0) const {
        return StepResults(TextFile(letters, "", event));
    }

    std::string Report(int event = 0) const;
    /// The first table of that title behind the text `section`.
    ReportTable Table(std::string_view title, std::string_view section = "") const {
        return ReportTable(From(Report(), section), title);
    }

    /// Writes a ground motion in m/sec2, sampled from time 0 to `duration`.
    void WriteRecord(std::string_view name, double interval, double duration,
                     const std::function<double(double)>& acceleration) const;

    kv1::test::TestProject project;

private:
    std::string Output(std::string_view letters, std::string_view settings, bool binary, int event) const;
};

/// Matches a value that misses `expected` by at most `percent` of it, or of `scale` if that is larger.
testing::Matcher<double> Within(double percent, double expected, double scale = 0);

}  // namespace kovra::verification
