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
/// may give way to lines that each name records that it named, where one of its records is the edited item. With
/// `rename`, an item given another name may instead change the lines that name it, by its name alone. Else the
/// changed lines, each with the items that it belongs to.
std::optional<std::string> SpreadOf(std::string_view before, std::string_view after,
                                    const std::optional<Rename>& rename = std::nullopt);

/// Nothing where every changed line is of one section, its title included; else the changed lines, each with its
/// section: for an edit of what a whole section holds, as the units that its title names.
std::optional<std::string> SectionSpreadOf(std::string_view before, std::string_view after);

/// For a record that the file did not have, named `name`: nothing where the file only gains lines, each of an item
/// that names the record, in whatever section (its location, its weights and its DOFs), of a section that it alone
/// brings, or a blank one; else the lines beyond it.
std::optional<std::string> NewRecordSpreadOf(std::string_view before, std::string_view after, std::string_view name);

/// The text without the lines that name `name`: what is left of a file after a new record's lines.
std::string WithoutLinesNaming(std::string_view text, std::string_view name);

/// For a change of the model's units, which each line takes in its own words: nothing where each removed line has an
/// added line, one for one, with the same words but for numbers and unit names (a comment too, so that none is
/// lost), or is a line of many records that gives way to lines of its records; else the lines without a partner.
std::optional<std::string> UnitChangeSpreadOf(std::string_view before, std::string_view after);

/// A rule of the file, stated in the user guide, by which an edit changes lines beyond the edited item: nothing where
/// every changed line is one that the rule changes, else the lines that it does not allow. `edit` is the value that the
/// edited field showed and the one that it was given.
using SpreadRule = std::optional<std::string> (*)(std::string_view before, std::string_view after, const Rename& edit);

/// Another dimension of the structure: the dimension line of the control data, in whatever place, and the loading
/// direction that a 3-D pushover writes in its place. The node DOF lines stay as typed: KV1 narrows their default to
/// what the analysis deforms.
std::optional<std::string> DimensionChangeSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// Another analysis kind: the kind line of the control data, and the line of a pseudo-dynamic analysis's plane; the
/// title of the event, whose lines of the kind left stay behind the comment that keeps them for it, or come back from
/// it; an event section where the file had none.
std::optional<std::string> KindChangeSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A stiffness line names the HDs of a run of more than three sections alike: an edit of one section's HD that ends or
/// makes a run adds or removes that line, and the sections of the run name their HDs or leave them to it. Only
/// stiffness lines and the HD words of section lines change, and every section but one takes the HDs that it took.
std::optional<std::string> StiffnessRunSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A relative plastic hinge zone is the factor of a "Factor(pz=)" line for the sections after it: a section given its
/// own is framed by two such lines. Only factor lines of the hinge zone and the "pz=" words of section lines change,
/// and every section but one keeps its hinge zone.
std::optional<std::string> FactorLineSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A node of the grid given its own name, or moved to another grid line, leaves the ranges that named it: each line of
/// many records that named it gives way to lines that name its other records, and each line that named it alone names
/// it anew; the node is named by its new name or place (`edit.to` among its words) in lines of those sections alone.
/// A member that then joins the node to the grid is written under its name, and a load line that names that member by
/// it is one of those lines too. No other line changes.
std::optional<std::string> NodeLeavesRangesSpreadOf(std::string_view before, std::string_view after,
                                                    const Rename& edit);

/// A member named, or moved to other nodes, takes with it the lines of other sections that name it by its place (its
/// initial force): each such line changes in the words that named the member alone, from its place as the edited line
/// had it to its name or place as the edited line has it now, and the rest of the change is of one item.
std::optional<std::string> MemberLinesFollowSpreadOf(std::string_view before, std::string_view after,
                                                     const Rename& edit);

/// KV1 completes the load distribution and displacement factors of every floor only while no floor line gives one: a
/// factor typed on one floor writes the others' lines with the factors that KV1 completed. Only floor lines change,
/// each in its "Lf=" and "Df=" words alone, and every floor but one keeps the factors that it was given.
std::optional<std::string> CompletedFactorsSpreadOf(std::string_view before, std::string_view after,
                                                    const Rename& edit);

/// The dynamic control shows the duration of a time history: a start time typed moves its end time with it. Only the
/// start and end lines of an event change, and the time between them stays.
std::optional<std::string> StartTimeSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// Rayleigh's damping, the two factors of one line, takes the place of the damping terms, which stay behind a comment
/// with their values: only damping lines of an event change, and each term line removed is kept so.
std::optional<std::string> RayleighDampingSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A supernode placed at the level of its floor moves with it: only the floor's level and the Z of the centres of the
/// supernodes that stood at that level change, from the old level to the new one.
std::optional<std::string> FloorLevelSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A node that leaves the floor of its supernode is coupled to it by a line of its own: beside the node's own lines,
/// only lines "node NAME super-coupled SUPERNODE" of that node are added.
std::optional<std::string> NodeLeavesFloorSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// The nodes of the floor that a supernode comes to govern, or leaves, follow it in their DOFs, supports included:
/// beside the supernode's line, only node DOF lines of nodes on its old or new floor change.
std::optional<std::string> SupernodeFloorSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A new floor or frame, named `edit.to`, that stands between two that a line names by their place would be taken
/// into the line: beside its own lines, only the sections that name floors or frames by place ("GF:RF", "12F-RF")
/// change, written anew.
std::optional<std::string> NewGridLineSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// A new supernode, named `edit.to`, comes to govern the floor that it is given: beside its own lines, only node DOF
/// lines of the nodes of that floor change.
std::optional<std::string> NewSupernodeSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// The wall section's option "group" groups every wall that does not say "/g0": a wall grouped among walls that are
/// not writes the option, and every other wall takes "/g0". Beside the lines that name `edit.to` (a new wall), only the
/// option line of the wall section and wall lines that change in "/g0" alone change.
std::optional<std::string> WallGroupSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// KV1 takes the bars of the material section in place of the table's: a bar written into a file that gives none
/// brings the table's others. Only bar lines are added to the material section, each of a bar that it did not name.
std::optional<std::string> TableBarsSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// An HD record renamed: the lines that name it, members behind the letters of their components ("BU1"), change by
/// its name alone; else the change is of one item.
std::optional<std::string> RenameSpreadOf(std::string_view before, std::string_view after, const Rename& edit);

/// Whether the hunks only rename `from` to `to`, each line changed where the name stands in it as a name; a range
/// by name of its kind may become one by position.
bool OnlyRenamed(const std::vector<LineHunk>& hunks, const std::string& from, const std::string& to);

}  // namespace kovra::test
