/*
 * Reads the floor and frame sections into the model, and counts their entries beforehand for the
 * header. Floors pass through ReadFloorLines, which parses and filters the lines, then a sort by
 * level, and only then the search for master floors, whose results are positions in the sorted
 * list. Frames are gathered by a FrameLineReader, which keeps its names and records across lines,
 * and are sorted once the section is read. Both readers finish by storing the actual counts and
 * rebuilding the index, so that it matches the new order.
 */
#include "kv1/structure/grid_reader.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "kv1/source/checked_line.h"
#include "kv1/source/keywords.h"
#include "shared/geometry/location_selector.h"
#include "shared/names/structure_names.h"
#include "shared/text/blank_words.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

/// The header counts floors and frames in 16 bits.
constexpr std::size_t kMostGridLines = std::numeric_limits<std::uint16_t>::max();

// Clamps instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464.
std::uint16_t StoredCount(std::size_t count) {
    return static_cast<std::uint16_t>(std::min(count, kMostGridLines));
}

bool IsValidFloorName(std::string_view word) {
    return IsReadableName(StructureItem::Floor, word);
}

bool IsMasterFloorName(std::string_view word) {
    return word.size() >= 2 && word.size() <= kStructureNameLength && word.ends_with('F');
}

/// Empty when no word qualifies.
template <typename Predicate>
std::string_view FirstWord(std::string_view line, Predicate qualifies) {
    // NextWord yields an empty word at the end of the line, which stops the search and becomes the
    // result.
    Scanner scanner(line);
    std::string_view word = scanner.NextWord();
    while (!word.empty() && !qualifies(word)) word = scanner.NextWord();
    return word;
}

// `text` and `masterName` are views of the source line, and ReadFloors uses them after the section
// reader is gone, so the source text must outlive both.
struct FloorLine {
    std::string_view text;
    FloorRecord floor;
    std::string_view masterName;  ///< empty: the line names no master floor
    bool hasLevel = false;
};

FloorLine ParseFloorLine(std::string_view line, float toModel, RunFlags& flags) {
    FloorLine parsed{.text = line, .floor = {.name = FirstWord(line, IsValidFloorName)}};
    FloorRecord& floor = parsed.floor;
    // Floor names contain digits, as in "3F"; they are blanked so that the field patterns cannot
    // take them for values.
    const std::string text = BlankWords(line, IsFloorName);
    const CheckedLine values(text, line, flags);
    if (Contains(text, "FCP(")) {
        // One coordinate after the keyword is enough to count as given. The keyword without any
        // number asks for the centre at the supernode instead.
        const bool given = values.Fields("2\tFCP(", {&floor.centre[0], &floor.centre[1]}) > 0;
        floor.flags.Set(given ? FloorFlag::CentreGiven : FloorFlag::CentreAtSupernode);
        for (float& coordinate : floor.centre) coordinate *= toModel;
    }

    // Without this the Z inside a word such as "UZ=0.5" could be read as the floor's level.
    const auto isOffsetKeyword = [](std::string_view word) { return word.starts_with("UZ") || word.starts_with("DZ"); };
    const std::string levelText = BlankWords(text, isOffsetKeyword);
    const auto level = CheckedLine(levelText, line, flags).Field("\tZ");
    // Kept apart from the value, because a level of 0 is valid while a missing one rejects the
    // line.
    parsed.hasLevel = level.has_value();
    floor.level = toModel * level.value_or(0);
    // The offsets are read from `values`, which still has the words that were blanked for the
    // level.
    floor.upOffset = toModel * values.Field("+\tUZ").value_or(0);
    floor.downOffset = toModel * values.Field("+\tDZ").value_or(0);
    floor.dispFactor = values.Field("\tDf").value_or(0);
    floor.loadFactor = values.Field("\tLf").value_or(0);

    // The word behind the option may name the master floor: "/f 3F" marks the floor as false and
    // leaves "3F" as the master name. A false floor may also do without one.
    if (const std::size_t option = line.find("/f"); option != line.npos) {
        floor.flags.Set(FloorFlag::False);
        const std::string_view word = Scanner(SkipAnyOf(line.substr(option + 2), " \t(:=[")).TakeWord();
        // A word that looks like a floor name is sought even where no floor can have it ("6DOF"), so that a master
        // floor that is not found is reported.
        if (IsMasterFloorName(word)) parsed.masterName = word;
    }
    return parsed;
}

std::vector<FloorLine> ReadFloorLines(const StageContext& context) {
    std::vector<FloorLine> lines;
    std::unordered_set<std::string> names;
    SectionReader section = context.BeginSection(SourceSection::Floor);
    const float toModel = section.ToModel().length;
    while (const auto line = section.ReadDataLine()) {
        const FloorLine parsed = ParseFloorLine(*line, toModel, context.flags);
        const std::string name = parsed.floor.name.Text();
        // The bound on the size keeps list positions and the stored count within 16 bits.
        const bool valid = !name.empty() && parsed.hasLevel && lines.size() < kMostGridLines;
        // Only accepted names are in the set, so a rejected line does not block a later, correct
        // line for the same floor. A line can be both invalid and repeated, and then gets both
        // messages.
        const bool repeated = names.contains(name);
        if (!valid) context.log.PrintMessage(Kv1Message::BadFloorLine);
        if (repeated) context.log.PrintMessage(Kv1Message::CoincidentFloorName, name);
        if (!valid || repeated) {
            context.log.PrintLine(*line);
            continue;
        }
        names.insert(name);
        lines.push_back(parsed);
    }
    return lines;
}

/// The real floor of this name or, failing that, the first whose name begins with it.
std::optional<int> FindMasterFloor(const std::vector<FloorLine>& lines, std::string_view name) {
    std::optional<int> found;
    for (int index = 0; index < std::ssize(lines); ++index) {
        const FloorRecord& floor = lines[index].floor;
        // False floors are passed over, so a master floor is never false itself and masters do not
        // form chains.
        if (floor.IsFalse() || !floor.name.View().starts_with(name)) continue;
        // An exact match wins even after an earlier floor matched by its beginning. Names are
        // unique in the list, so there is at most one.
        if (floor.name == name) return index;
        if (!found) found = index;
    }
    return found;
}

/// Reads the lines of the frame section, each of which may define several frames.
class FrameLineReader {
public:
    FrameLineReader(const Model& model, MessageLog& log, RunFlags& flags, float toModel)
        : model_(model), log_(log), flags_(flags), toModel_(toModel) {}

    // Problems are collected over the whole line and reported after it, so a line with several bad
    // frames is printed just once.
    void Read(std::string_view line) {
        problems_ = {};
        Scanner scanner(line);
        const auto isNoAxisLetter = [](char c) { return c != 'X' && c != 'Y'; };
        // Each turn starts at an X or Y. Numbers and punctuation left behind by the previous frame
        // are skipped here, which is why ReadFrame need not move the scanner past the position.
        for (scanner.TakeWhile(isNoAxisLetter); !scanner.AtEnd(); scanner.TakeWhile(isNoAxisLetter)) {
            ReadFrame(scanner, line);
        }

        if (problems_.unknownSystem) log_.PrintMessage(Kv1Message::InvalidCoordSystemReference);
        if (problems_.badFrame) log_.PrintMessage(Kv1Message::BadFrameLine);
        for (std::string_view name : problems_.repeated) log_.PrintMessage(Kv1Message::CoincidentFrameName, name);
        if (problems_.unknownSystem || problems_.badFrame || !problems_.repeated.empty()) log_.PrintLine(line);
    }

    // Moves the records out, so it is meant to be called once, after the last Read.
    std::vector<FrameRecord> TakeFrames() { return std::move(frames_); }

private:
    struct Problems {
        bool unknownSystem = false;
        bool badFrame = false;
        std::vector<std::string_view> repeated;
    };

    // Takes the name, an optional coordinate system beginning with "LC", and the position, in that
    // order. In "X1 0 X2 6" the first call stores X1 at 0 and the second X2 at 6, times the length
    // scale.
    void ReadFrame(Scanner& scanner, std::string_view line) {
        const std::string_view name = scanner.TakeWord();
        FrameRecord frame{.name = name};
        scanner.Skip(" \t\"'(/:<=[{");
        if (scanner.Rest().starts_with("LC")) {
            const auto system = FindLocalCoord(model_, scanner.TakeWord());
            // A reference that cannot be resolved and one that yields system 0 are both reported.
            // The frame can still be kept, with system 0.
            problems_.unknownSystem |= system.value_or(0) == 0;
            frame.coordSystem = static_cast<std::uint16_t>(system.value_or(0));
            scanner.Skip(" \t\"')>]}");
        }
        const auto position = CheckedLine(scanner.Rest(), line, flags_).Field("\t");
        const bool valid = position && IsReadableName(StructureItem::Frame, name) && frames_.size() < kMostGridLines;
        problems_.badFrame |= !valid;
        // Tested before validity, so the first accepted frame of a name stays and a second one is
        // reported as repeated even if its position is missing.
        if (names_.contains(name)) {
            problems_.repeated.push_back(name);
        } else if (valid) {
            frame.position = toModel_ * *position;
            names_.insert(name);
            frames_.push_back(frame);
        }
    }

    const Model& model_;
    MessageLog& log_;
    RunFlags& flags_;
    float toModel_;
    Problems problems_;
    // Holds views of the lines already read, so the source text must live as long as the reader.
    std::unordered_set<std::string_view> names_;
    std::vector<FrameRecord> frames_;
};

}  // namespace

std::uint16_t CountFloors(const StageContext& context) {
    std::size_t count = 0;
    SectionReader section = context.BeginSection(SourceSection::Floor);
    while (const auto line = section.ReadDataLine()) {
        // Adds 0 or 1 per line. Neither the level nor repetition is checked, so the count can
        // differ from the one ReadFloors stores later.
        count += IsValidFloorName(FirstWord(*line, [](std::string_view word) { return word.ends_with('F'); }));
    }
    return StoredCount(count);
}

std::uint16_t CountFrames(const StageContext& context) {
    std::size_t count = 0;
    SectionReader section = context.BeginSection(SourceSection::Frame);
    while (const auto line = section.ReadDataLine()) {
        for (Scanner scanner(*line); !scanner.AtEnd();) {
            // Only an X or Y directly before a digit starts a frame, so "X1 0 X2 6" counts two.
            // The rest of the word is then consumed, lest another X or Y in it be counted.
            if (!IsOneOf(scanner.TakeChar(), "XY") || !IsDigit(scanner.Peek())) continue;
            ++count;
            scanner.TakeWord();
        }
    }
    return StoredCount(count);
}

void ReadFloors(const StageContext& context) {
    std::vector<FloorLine> lines = ReadFloorLines(context);
    // Must precede the search for masters: floors are appended in this order, so a position in
    // `lines` is also the floor's index in the model. Floors at equal levels keep their source
    // order.
    std::ranges::stable_sort(lines, std::greater(), [](const FloorLine& line) { return line.floor.level; });

    std::vector<FloorRecord>& floors = context.model.floors;
    floors.clear();
    for (const FloorLine& line : lines) {
        FloorRecord& floor = floors.emplace_back(line.floor);
        if (line.masterName.empty()) continue;
        if (const auto master = FindMasterFloor(lines, line.masterName)) {
            floor.masterFloor = *master;
            floor.flags.Set(FloorFlag::HasMasterFloor);
        } else {
            // The floor itself stays in the model, only without a master floor.
            context.log.PrintMessageAt(line.text, Kv1Message::BadFloorLine);
        }
    }
    // The test for emptiness is needed because all_of holds for an empty range.
    if (!floors.empty() && std::ranges::all_of(floors, &FloorRecord::IsFalse)) {
        context.log.PrintMessage(Kv1Message::AllFalseFloors);
    }
    context.model.header.floorCount = StoredCount(floors.size());
    context.index.Rebuild();
}

void ReadFrames(const StageContext& context) {
    Model& model = context.model;
    SectionReader section = context.BeginSection(SourceSection::Frame);
    FrameLineReader reader(model, context.log, context.flags, section.ToModel().length);
    while (const auto line = section.ReadDataLine()) reader.Read(*line);

    model.frames = reader.TakeFrames();
    // The first part of the key is false for X frames, and false sorts before true; so Y at 0
    // still comes after X at 12. The sort is stable, leaving frames at equal positions in source
    // order.
    std::ranges::stable_sort(model.frames, {},
                             [](const FrameRecord& frame) { return std::pair(!frame.IsXFrame(), frame.position); });
    model.header.frameCount = StoredCount(model.frames.size());
    // Also the index of the first Y frame, since the X frames come first.
    model.header.xFrameCount = StoredCount(std::ranges::count_if(model.frames, &FrameRecord::IsXFrame));
    context.index.Rebuild();
}

}  // namespace kovra::kv1
