#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main_support/line_diff.h"

// Where the lines that an edit changed stand in a source data file: in one item of one section, or spread over its
// neighbours too.
namespace kovra::test {

/// A name that an edit changed: the lines that name the item change with it.
struct Rename {
    std::string from;
    std::string to;
};

/// Nothing where every line that `after` removes from `before` or adds to it belongs to one item of one section: the
/// lines of one record (by its name, case counting, or the name behind the keyword of its kind, and the grid lines
/// that it names, with the lines that continue it), of one setting of the control data or an event (a setting's
/// default shown as a comment included), of one title or of a section that only one of the texts has; a blank line
/// belongs to any. A line that takes the place of another of no item that it shares is that item in another form: a
/// setting in any words, a record only where the words that name it alone changed. A line that names many records
/// may give way to lines that each name records that it named. With `rename`, an item given another name may instead
/// change the lines that name it, by its name alone. Else the changed lines, each with the items that it belongs to.
std::optional<std::string> SpreadOf(std::string_view before, std::string_view after,
                                    const std::optional<Rename>& rename = std::nullopt);

/// Nothing where every changed line is of one section, its title included; else the changed lines, each with its
/// section: for an edit of what a whole section holds, as the units that its title names.
std::optional<std::string> SectionSpreadOf(std::string_view before, std::string_view after);

/// For a change of the model's units, which each line takes in its own words: nothing where each removed line has an
/// added line, one for one, with the same words but for numbers and unit names (a comment too, so that none is
/// lost), or is a line of many records that gives way to lines of its records; else the lines without a partner.
std::optional<std::string> UnitChangeSpreadOf(std::string_view before, std::string_view after);

/// Whether the hunks only rename `from` to `to`, each line changed where the name stands in it as a name; a range
/// by name of its kind may become one by position.
bool OnlyRenamed(const std::vector<LineHunk>& hunks, const std::string& from, const std::string& to);

}  // namespace kovra::test
