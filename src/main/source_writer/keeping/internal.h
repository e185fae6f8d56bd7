#pragma once

// The parts of keeping a source data file through a save, shared by the files that make it up: the words of a line
// and the pairing of lines, the line-by-line merge of a section's body, the split of a file into its sections, the
// record groups of member sections and loads, and the node weights. Only keeping.cpp composes them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model_header.h"
#include "formats/units.h"

namespace kovra {
struct Model;
}

namespace kovra::app::keeping {

using Lines = std::vector<std::string>;

/// The significant digits that a value of the file carries, as written from a float, and the relative difference
/// within which two values are one to that precision: a value may come out of a change of units a float off, as a
/// product of two converted values or a sum that KV1 makes in the units of either file.
inline constexpr int kFileDigits = 7;
inline constexpr double kFilePrecision = 1e-6;

// ---- Words and line pairing ----

std::string_view Trimmed(std::string_view text);
std::string Lower(std::string_view text);
/// A section title: "//" and a name.
bool IsTitle(std::string_view line);
/// An empty line or a comment line.
bool IsComment(std::string_view line);

struct Word {
    std::size_t begin;
    std::size_t end;
};

/// The words of a line up to a comment behind its data, which is no item's.
std::vector<Word> WordsOf(std::string_view line);

/// The word with each number that stands apart from names written alike, so that "Z=6.0" is "Z=6" and "7.0)" is "7)".
std::string SameForm(std::string_view word);
/// One value written in two forms, and a folder parted by either slash.
bool SameWord(std::string_view a, std::string_view b);

/// What tells a keyword of a member line from its values: the token up to its first digit, "(", "=" or "-".
std::string_view TokenKey(std::string_view text);
/// A section reference, which KV1 takes by its place among the others: "S", an upper-case letter other than E, L,
/// M, P, S and U, and letters, digits or "-", three characters at least.
bool IsSectionToken(std::string_view text);

/// How the items of a section are told apart: by their keywords (control data and events), or by the names their
/// lines begin with (everything else). The control data are keyed by the rows that KV1 reads them by. Of the
/// records, those that a name gives once (HD) are each one line, whatever the file spells beyond the name; others may
/// take several lines, or one line several. The records of a member kind's section stand among setting lines, which
/// the readers tell by their words wherever they stand.
enum class Form { Control, Keywords, Records, Members, NamedOnce };

inline bool IsRecordForm(Form form) {
    return form != Form::Keywords && form != Form::Control;
}

struct LineInfo {
    std::string_view text;
    std::vector<std::string_view> words;
    std::string key;  ///< empty: the line pairs only with its equal
    /// The keys of the other items that the line holds beside its own, where a reader takes several from one line.
    std::vector<std::string> alsoKeys;
    /// Whether an edit of one of its items can be made in its words. KV1 gives each input file of a line the factor of
    /// its own piece of the line, else the line's first one, so a line of several files gives way to the lines of its
    /// files instead.
    bool editsInWords = true;
};

LineInfo InfoOf(std::string_view line, Form form);
/// A line of a member kind's section that sets options, the default damping or the uneven rigid zones.
bool IsMemberSettingLine(std::string_view line);
std::vector<LineInfo> InfosOf(const Lines& lines, Form form);

/// A line of the file and a composed line that hold one item. A record is one when the words of either line are all
/// in the other: what the reader completed, or what the user typed beyond what is composed.
bool SameItem(const LineInfo& file, const LineInfo& composed, Form form);

struct Grid;

/// "X1&X5 Y1:Y4 2F W=108" names "X5 Y2 2F W=108": word by word the same, or a word of the record among those
/// that the line's word lists ("&", "|") or spans (":", "~"). Where the grid is known, a range of floors or frames
/// names only the lines it selects, and two of them next to each other ("2F-3F" of "1F:5F"). With `anyOrder`, for a
/// member line, whose reader takes its words in any order, also where the line holds them in another order.
bool NamesRecord(const std::vector<std::string_view>& line, const std::vector<std::string_view>& record,
                 const Grid* grid = nullptr, bool anyOrder = false);
/// Whether one word of a line names the word of a record, as `NamesRecord` tells.
bool WordNames(std::string_view word, std::string_view named, const Grid* grid);
/// For each word of the line, the word of the record that it names, in order; nothing where the line does not name
/// the record. Where the grid is known, the record may hold words more than the line, that the reader completed.
/// With `anyOrder`, the words of a member line may stand in another order, as long as the keywords whose order KV1
/// reads (the section references, a keyword given twice) keep theirs and a group in parentheses stays whole.
std::optional<std::vector<std::size_t>> AlignWords(const std::vector<std::string_view>& line,
                                                   const std::vector<std::string_view>& record, const Grid* grid,
                                                   bool anyOrder = false);

/// Above this many cells the lines of a section are paired only where its start and end agree.
inline constexpr std::size_t kMostPairingCells = std::size_t{1} << 24;

/// The longest sequence of pairs (i, j) in order for which `same(i, j)` holds, as the partner of each i (or -1).
template <typename Same>
std::vector<int> PairInOrder(int count, int otherCount, Same same) {
    std::vector<int> partner(count, -1);
    int start = 0;
    while (start < count && start < otherCount && same(start, start)) {
        partner[start] = start;
        ++start;
    }
    int end = count;
    int otherEnd = otherCount;
    while (end > start && otherEnd > start && same(end - 1, otherEnd - 1)) partner[--end] = --otherEnd;
    const auto rows = static_cast<std::size_t>(end - start);
    const auto columns = static_cast<std::size_t>(otherEnd - start);
    if (rows == 0 || columns == 0 || rows * columns > kMostPairingCells) return partner;

    std::vector<std::int32_t> length((rows + 1) * (columns + 1), 0);
    const auto at = [columns](std::size_t i, std::size_t j) { return i * (columns + 1) + j; };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            length[at(i, j)] = same(start + static_cast<int>(i), start + static_cast<int>(j))
                                   ? length[at(i + 1, j + 1)] + 1
                                   : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows && j < columns) {
        if (same(start + static_cast<int>(i), start + static_cast<int>(j)) &&
            length[at(i, j)] == length[at(i + 1, j + 1)] + 1) {
            partner[start + i] = start + static_cast<int>(j);
            ++i;
            ++j;
        } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return partner;
}

/// The partner of each j from the partner of each i.
std::vector<int> Inverse(const std::vector<int>& partner, std::size_t otherCount);

/// How the lines of one composition go on in the next: equal lines first, then, in the stretches between them, lines
/// of the same key, which are one item changed. With `loneIsEdited`, for two compositions of one model that an edit
/// parts, one line left on each side of a stretch is also one item changed: an edit of its name or place.
std::vector<int> Continuations(const std::vector<LineInfo>& from, const std::vector<LineInfo>& to,
                               bool loneIsEdited = false);

// ---- The line-by-line merge of a section's body ----

/// The line with the changes that turn `before` into `after`, word by word; nothing where a changed word is not in it.
std::optional<std::string> MergedWords(std::string_view line, std::string_view before, std::string_view after);
/// `MergeLine` for a change of units alone, which converts what the reader completed too: where each word of the
/// line is one of `before`, the words that the line lacks are the reader's, and it completes them again from the
/// converted ones.
std::string MergeLineInUnits(std::string_view line, std::string_view before, std::string_view after);
/// The line of the HD section with the edit from `before` to `after`, value by value in the places that KV1 reads
/// them by, whatever the line parts them with ("C(1000,50)" for "C(1000.0 50.0 13.0)"): a changed value in its place,
/// and the values that the line leaves to the reader (the ends of a group, whole groups) left out, unless the edit
/// changes one, which then joins the line with those in front of it in its group. With `completedStay`, for a change
/// of units, those that the line leaves out stay out, changed or not. Nothing where the line holds a value that the
/// composition does not, or the edit changes the model or takes a value out.
std::optional<std::string> MergedHdLine(std::string_view line, std::string_view before, std::string_view after,
                                        bool completedStay = false);
/// `MergeLine`, or `MergeLineInUnits` with `unitsOnly`, for a line of the HD section: as `MergedHdLine` where it can.
std::string MergeHdLine(std::string_view line, std::string_view before, std::string_view after, bool unitsOnly);
/// The merged lines, after a change of units, with each line that differs from a line of the file in its numbers
/// alone in the forms of the file: a value that the change left is written as the file gives it, one that it changed
/// as it would have been typed there ("Z=43" is "Z=43000" in millimetres, where the composition writes "Z=43000.0",
/// and "Z=43" again back in metres). `read` is the composition of the file as read, which tells a sign that the
/// reader settled.
Lines InFormsOfFile(const Lines& merged, const Lines& file, const Lines& read);
/// The file's line with the changes that turned `before` into `after`, word by word, where every changed word of
/// `before` is in the line; else `after` as it stands. With `anyOrder`, for a line whose reader takes its keywords in
/// any order, also where the line holds the words of `before` in another order.
std::string MergeLine(std::string_view line, std::string_view before, std::string_view after, bool anyOrder = false);

/// `MergeLine` for a member line, whose reader takes its words in any order and reads every word it holds. A word
/// that the line holds beyond the composition `before` said nothing other than the composition of its member ("ss=0.5",
/// "/v1"), but may say otherwise of the member as edited, or of another member that takes its place: such a line
/// gives way to `after`, with its comment behind.
std::string MergeMemberLine(std::string_view line, std::string_view before, std::string_view after);

/// A record as composed before an edit and after it.
struct WordChange {
    std::string_view before;
    std::string_view after;
};

/// The line that names many records with the change of each made in its words, where every record changed and the
/// change is the same word for word in all of them: the line then names each of them as now. Nothing where a record
/// stayed as it was, or the changes differ in the line's words, or a changed word is not in the line.
std::optional<std::string> SaidInWords(std::string_view line, const std::vector<WordChange>& changes);

/// The lines of a section's body of the file after the changes from `base` (as `kinded`, in the kind of now) to
/// `now`. `byKindLead` goes in front of the lines that the kind of now does not write. With the grid, a line that
/// names many records and one of them edited gives way to the fewest lines that name the others as it did. With
/// `unitsOnly`, `now` is `base` in other units: a line whose words are all of its record as read leaves out the
/// values that the reader completed, which it completes again from those converted.
Lines MergeBody(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now, Form form,
                std::string_view byKindLead, const Grid* grid = nullptr, bool unitsOnly = false);

/// The marks that begin a line going on with the member above it, in the member section `id`: beams, columns and
/// walls take "/" and the backslash, shear elements the backslash alone; none for the others.
std::string_view ContinuationMarks(const std::string& id);

/// The body of a member section after an edit, as `MergeBody` makes it. A line that goes on with the member above
/// takes its properties; where the merge changes those, it is written with its own. Nothing where the members such a
/// line names cannot be told.
std::optional<Lines> MergedMembers(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now,
                                   std::string_view continuationMarks, const Grid& grid);

/// The body of the material property section after an edit. The reader takes the materials, and the bars, of the
/// section in place of the table's where the section gives at least one of them; a list that the file leaves to the
/// table is written whole once the edit changes it.
Lines MergedMaterials(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now);

// ---- Sections and items ----

struct Section {
    std::string id;
    Lines lead;  ///< what stands between the previous section and this one's title
    std::string title;
    Lines body;
    std::optional<std::string> close;
};

struct SplitText {
    Section head;
    std::vector<Section> sections;
    Lines tail;
    bool endsWithBreak = false;
};

/// A source data file split into its head, its sections (each one's id its name and count, "floor#0") and its tail.
SplitText Split(std::string_view text);
const Section* Find(const SplitText& split, const std::string& id);
bool operator==(const Section& a, const Section& b);

Form FormOf(const std::string& id);
/// ", unit(kN m)" of a title.
std::string UnitsOf(std::string_view title);
/// Whether a section of the file holds its values in the units of a composed section: a title names the units of its
/// values, and those that it does not name are the model's, which a composed title names whole.
bool InUnitsOf(std::string_view fileTitle, std::string_view composedTitle);
/// How a section of the file takes a change of the model's units from `head` to `newHead`, which converts its
/// composition under the title `baseTitle`: its values are in the units of its composition and change
/// with it, word by word; or it names units of its own, which the change leaves as they are, and it stays as it
/// stands; or neither, and it is written anew.
enum class UnitChange { Follows, OwnUnits, Mixed };
UnitChange UnitChangeOf(std::string_view fileTitle, std::string_view baseTitle, UnitPair head, UnitPair newHead);
/// Whether a title read under the model's units `head` names the units of the composed title `composedTitle`.
bool NamesUnitsOf(std::string_view title, std::string_view composedTitle, UnitPair head);
bool IsStaticTitle(std::string_view title);
/// What KV1 reads in the file's units from a line of the control or event data: "destination" for a destination of
/// an automatic loading, "peak displacement" for the least peak displacement of the output of a time history; empty
/// for nothing. A line of another kind behind its lead ("/*dynamic only: ") is read as it would be without it.
std::string_view ValuesInUnitsOf(std::string_view line);
/// The line, one that `ValuesInUnitsOf` tells (without the lead of another kind), with its values changed from the
/// units `head` to `newHead` by the rule that KV1 reads them by: a peak displacement is a length; a destination takes
/// the factor of its kind, a load that of force, a displacement that of length, a base shear factor none. Nothing where
/// the line does not tell its kind (it names none or two, and KV1 refuses it).
std::optional<std::string> ValuesInUnits(std::string_view line, UnitPair head, UnitPair newHead);
/// The lead of another kind that a line of the file stands behind ("/*dynamic only: "), or nothing.
std::string_view KindLeadOf(std::string_view line);
/// Whether two lines give the same numbers, in order, whatever their spelling ("0.1" and "0.10").
bool NamesSameValues(std::string_view a, std::string_view b);

/// What an event of one kind keeps of an event of the other: KV1 must not read it there, since motion records make a
/// static event dynamic, and a dynamic event takes it back as it was.
std::string_view KeptForOtherKind(bool isStatic);
/// The body with the lines kept for `isStatic`'s kind taken back from their comments.
Lines TakenBack(const Lines& body, bool isStatic);

/// What the control data of another kind keep of a mode-based pushover's kind line: KV1 reads the rule and factors
/// in that kind alone, and the pushover takes the line back as it was typed.
std::string_view KeptForModePushover();
/// Whether a data line of the control data names the mode-based pushover.
bool IsModePushoverLine(std::string_view line);
/// The rule and factors that a mode-based pushover's kind line gives, in a header that holds nothing else.
ModelHeader ModePushoverOf(std::string_view line);
/// The kind line that a body of control data keeps for a mode-based pushover; nothing where it keeps none.
std::optional<std::string> ModePushoverKeptIn(const Lines& body);
/// The merged body of the control data (`merged`, of the file's body, its composition as read `from` and `now`) with
/// the mode-based pushover's line kept behind its comment where the model leaves that kind, and taken back where the
/// model is of it again. `model`, where given, holds the factors as they are now.
Lines WithModePushoverKept(Lines merged, const Lines& file, const Lines& from, const Lines& now, const Model* model);

void Append(Lines& lines, const Lines& more);
void AppendWhole(Lines& lines, const Section& section);

// ---- Floor factors ----

/// The floor section of the file with the load and displacement factors that KV1 completed for every floor, since no
/// line gave one, written as it completed them (`base`) where an edit types one (`now`): a factor typed on one floor
/// stops the completion for the others, which would be left without theirs.
Lines WithCompletedFactors(const Lines& file, const Lines& base, const Lines& now);

/// A factor typed on a floor line that KV1 normalised with those of the other floors ("Lf=3" read as "Lf=1").
struct TypedFactor {
    std::string floor;
    std::string normalised;  ///< the word as composed
    std::string typed;       ///< the word as typed
};

/// The floor section of the file with each typed factor that KV1 normalised in its composed word, which the
/// composition pairs with its floor; `typed` takes what was replaced.
Lines AsNormalised(const Lines& file, const Lines& base, std::vector<TypedFactor>& typed);
/// The merged floor section with the typed factors back in place of the normalised words, while no edit changes a
/// factor: one that changes any writes them all as composed, for KV1 to normalise them alike.
Lines WithTypedFactors(const Lines& merged, const Lines& base, const Lines& now, const std::vector<TypedFactor>& typed);

// ---- Node DOFs ----

/// The body `merged` of the node DOF section after an edit, so placed that KV1, which reads the add and eliminate
/// lines in order, gives every node of `model` (the model of now, whose names the lines are resolved in) the
/// components of the composition `now`. A node whose lines the merge puts in front of a kept line that also names it
/// takes its own behind the last such line, composed against what the lines in front leave it; a typed line of many
/// nodes that the merge cut for one of them stays whole where the node's own lines then hold behind it. Nothing where
/// the kept lines would still give a node other components (a prescription that the edit took back): the section is
/// then written whole, and so it is where a kept line names a node that `readModel`, the model that the file was read
/// into, has and `model` no longer has ("N1~N5" with N5 renamed). `file` and `base` are the file's body and its
/// composition as read. A node whose name `readModel` lacks was not read from the file's lines: those lines must give
/// it its components as they stand.
std::optional<Lines> PlacedNodeDofs(const Lines& file, const Lines& base, const Lines& merged, const Lines& now,
                                    const Model& model, const Model* readModel);
/// The structural nodes of `now` (ascending) with names of their own that no structural node of `read` has.
std::vector<int> NodesOfNewNames(const Model& read, const Model& now);

// ---- Record groups: member sections and loads ----

/// Sections whose records run over several lines: a member section and its shapes, a load and its terms.
bool IsNested(const std::string& id);
/// A line of the member section that continues the record above it: an area, "rectangle(400 700) ...", told by the
/// shape keyword or rolled shape that begins it, as the preparation tells it.
bool ContinuesRecord(std::string_view line);
/// A line that KV1 reads as going on with the load record above it: indented by a tab, or begun with a slash.
bool GoesOnWithLoad(std::string_view line);

/// The body of a section whose records run over several lines, after an edit: a record that the edit left as it was
/// stays as it was read, with the comments around it; only the records that changed, came or went are written anew.
/// `merge` takes each changed line of a record that kept its lines' number; `MergeLine` where none is given.
using LineMerger = std::string (*)(std::string_view line, std::string_view before, std::string_view after);
Lines MergeGroups(const Lines& file, const Lines& base, const Lines& now, LineMerger merge = nullptr);

/// The sections of static loads. KV1 adds the loads of every line that names a record onto it, so a line of the file
/// can take an edit only where it is the one line that gives its record all of its loads.
bool IsLoadSection(const std::string& id);

/// The body of a load section after an edit: the records that it changed, added or removed written anew and the
/// others as typed. A record that takes its loads from several lines, when edited, is cut out of all of them and
/// written in one line of its own behind the last; nothing where that cannot be done, and it is written whole.
std::optional<Lines> MergedLoads(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now,
                                 const Grid& grid);

// ---- The order of a record's words ----

/// The lines of a load or node weight section with each record line that gives values in front of its place
/// ("Px=10 node N3", "W=20 N3"), which KV1 reads in any order, in the order composed, the place first, and how many
/// values each line had in front.
struct WordOrder {
    Lines lines;
    std::vector<std::size_t> moved;  ///< 0 for a line that stands in the order composed
};
WordOrder InComposedOrder(const Lines& body);
/// The merge of `InComposedOrder(file)` with each line of the file that it kept in the file's order again, and an
/// edited line, whose place the file gave one line of values in front, in that order too.
Lines InTypedOrder(const Lines& merged, const Lines& file, const WordOrder& order);

// ---- Ranges of floors and frames ----

enum class Axis { Floor, X, Y };

/// A location word of a line: one name of a floor or frame, or two joined by "-", "&", "|", "~" or ":".
struct LocationWord {
    std::string_view first;
    std::string_view second;  ///< `first` again for one name
    char join = 0;            ///< none for one name
    Axis axis = Axis::Floor;
};

/// Nothing for a word that names no floor or frame.
std::optional<LocationWord> ParseLocationWord(std::string_view word);

struct GridLine {
    std::string name;
    std::string system;  ///< the frame's coordinate system

    bool operator==(const GridLine&) const = default;
};

/// The floors and frames of a model in their table order, as KV1 selects them.
struct Grid {
    std::vector<GridLine> floors;
    std::vector<GridLine> frames;

    /// The place of the floor or frame in its table; -1 when there is none of that name.
    int Find(Axis axis, std::string_view name) const;
    /// The places that the word selects, ascending; nothing when it names what the grid does not have.
    std::optional<std::vector<int>> Select(const LocationWord& word) const;
    /// Whether the range word names the floor or frame of `named`, or the two next to each other that it joins;
    /// nothing where the grid cannot tell.
    std::optional<bool> Names(std::string_view rangeWord, std::string_view named) const;

    bool operator==(const Grid&) const = default;
};

/// The grid of a composed file, from its floor and frame sections.
Grid GridOf(const SplitText& composed);

/// Whether a word of the line that names floors or frames by their place ("GF:RF", "12F-RF") names other ones in
/// the grid of `now` than in that of `before`: a floor or frame put between, or the table's order changed. KV1 would
/// read the line, kept as it stands, as other records.
bool NamesOtherPlaces(std::string_view line, const Grid& before, const Grid& now);

struct Interval {
    int first;
    int last;
};
/// A part of the grid that a line names: an interval along each of its ranges.
using Box = std::vector<Interval>;
/// A place along each range.
using Point = std::vector<int>;

/// A line that names many records by ranges of floors and frames, and how it is cut into lines that name boxes of
/// them.
struct RangeCut {
    struct Range {
        std::size_t word;  ///< the place of the range among the line's words
        LocationWord location;
        std::vector<int> selected;  ///< the places of the floors or frames it selects
        bool chain = false;         ///< its records run from one of them to the next, as "2F-3F"
    };

    std::string_view line;
    std::vector<Word> words;
    std::vector<Range> ranges;  ///< in the order of KV1's loops, the outermost first

    /// Nothing where a range selects what the grid does not have, or there are more than three.
    static std::optional<RangeCut> Of(std::string_view line, const Grid& grid);

    std::vector<int> Sizes() const;
    /// The boxes, in the order of the loops, that name every place but the holes.
    std::vector<Box> BoxesWithout(const std::vector<Point>& holes) const;
    /// The line naming the box, its ranges cut in the file's own spelling; nothing where a cut range would not
    /// select the box.
    std::optional<std::string> Spelled(const Box& box, const Grid& grid) const;
    /// The lines that name every place but the holes, the line's tail (its comment) behind the first; nothing where
    /// a box cannot be spelled.
    std::optional<Lines> LinesWithout(const std::vector<Point>& holes, const Grid& grid) const;
};

/// A record of a range line as read and as now; nothing now when it was removed.
struct RangeRecord {
    std::string_view base;
    std::optional<std::string_view> now;
};

/// The lines in place of a range line whose records as read are `records`, in their order: the fewest range lines in
/// the file's spelling that name the records that stay as they were, and a line of each edited record in its place,
/// so that KV1 reads them all in the same order. Nothing where the records are not a grid of the line's ranges in
/// the order of KV1's loops.
/// With `anyOrder`, for a member line, the line may hold the words of its records in another order, which its lines
/// keep.
std::optional<Lines> SplitRangeLine(std::string_view line, const std::vector<RangeRecord>& records, const Grid& grid,
                                    bool anyOrder = false);

/// The lines in place of a line that names the records among others, in the file's spelling: boxes of what it names
/// but them, in the order of its words. Nothing where the line's ranges cannot be cut around them.
std::optional<Lines> CutRecordsOut(std::string_view line, const std::vector<std::string_view>& records,
                                   const Grid& grid);

// ---- Node weights ----

/// The names of the frames and of the floors, each in the order of its section: a span "X2:X4" names X3.
using Orders = std::vector<Lines>;

Orders OrdersOf(const SplitText& text);

/// The node weight section after an edit. KV1 adds the weights of every line that names a node, so an edited node
/// is cut out of the ranges of every line that names it (the others of the range keep the line's spelling and
/// weights), and one line gives it its weights as composed; a line of its own takes the edit in its words. Where
/// the lines cannot be cut so, those that name an edited node, and with them every line that names a node that one
/// of them names, give way to a line per node they name. Nothing where an edited node takes its weights from no line
/// of the file. A line whose nodes all changed alike takes the change in its words; after a change of units
/// (`byUnits`, from the units of the first pair to those of the second), lines that together give their nodes
/// weights take it as their values times its factors.
std::optional<Lines> MergedWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders,
                                   const Grid& grid, std::optional<std::pair<UnitPair, UnitPair>> byUnits = {});
/// Whether KV1, reading the lines `body` of the node weight section, gives every node of `model` (the model of now,
/// whose names the lines are resolved in) the weights and inertias that the composition `now` gives it. The words of a
/// line do not always tell which nodes it names ("(X1 Y1 2F)", "N5 (X2 Y1 2F)"); the reader does.
bool GivesWeightsOf(const Lines& body, const Lines& now, const Model& model);

}  // namespace kovra::app::keeping
