#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/recorded.h"

// Readers of the result texts, made as a user's script would be: they share nothing with the writers. Asking for
// something that is not there throws, which fails the test.

namespace kovra::verification {

/// A text result file of KV3 that has a row for each step. An item is a node, member, floor or story name, and empty
/// in the energy file. A column is a label such as "D(TX)", behind its group if there is one: "My1 f".
class StepResults {
public:
    explicit StepResults(std::string_view text);

    /// The first cell of each row: a step number, "Max" or "Min".
    const test::Recorded<std::string>& Rows() const { return rows_; }
    /// Item and column of each channel, from left to right.
    const std::vector<std::pair<std::string, std::string>>& Channels() const { return channels_; }
    /// A value for each row.
    const std::vector<double>& History(std::string_view item, std::string_view column) const;
    /// Of the channel at that place in `Channels`, whose name may be shared.
    const std::vector<double>& History(std::size_t channel) const { return values_.at(channel); }

    double At(std::string_view item, std::string_view column, int step) const;
    double Last(std::string_view item, std::string_view column) const { return History(item, column).back(); }
    /// The largest magnitude.
    double Peak(std::string_view item, std::string_view column) const;

private:
    test::Recorded<std::string> rows_;
    std::vector<std::pair<std::string, std::string>> channels_;
    std::vector<std::vector<double>> values_;  ///< by channel
};

/// A table of the text results report. It begins behind the first line that holds `title`, with its head lines, and
/// has as many lines for each item.
class ReportTable {
public:
    ReportTable(std::string_view report, std::string_view title);

    double At(std::string_view item, std::string_view column) const;
    /// The cells of an item's first line, or of a later one; the name is cell 0.
    const std::vector<std::string>& Line(std::string_view item, std::size_t below = 0) const;
    /// The cells of all lines of an item's row: its first line and those behind it that begin with an empty cell.
    /// Unlike `Line` it also finds the rows of a table without heads.
    std::vector<std::string> Row(std::string_view item) const;

private:
    std::vector<std::vector<std::string>> lines_;
};

/// The text from the first `mark` on.
std::string_view From(std::string_view text, std::string_view mark);

}  // namespace kovra::verification
