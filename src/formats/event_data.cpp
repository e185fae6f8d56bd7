/*
 * Turns the event blocks into bytes and back. Writing and reading mirror each other: names block,
 * destinations, damping ratios, then the two lists of points. The block sizes come from the
 * header, so UpdateEventCounts has to see the same EventData that AppendEventPart writes. The
 * combinations are instead found by the lines of their text, not by the header's count.
 */
#include "formats/event_data.h"

#include <string_view>

namespace kovra {
namespace {

/// Keeps an option byte from being taken for the end of the text or of its line.
constexpr std::uint8_t kOptionByteMark = 0x80;

/// The ten file names and the text of the combinations, each ended by a zero, padded to whole words.
std::string NamesBlock(const EventData& event) {
    std::string block;
    for (const std::string& name : event.inputFileNames) block += name + '\0';
    block += CombinationListText(event);
    // Adds one to four zeros, never none: 10 bytes become 12, and 12 become 16. So the combination
    // text always has its terminating zero.
    block.resize(block.size() / 4 * 4 + 4);
    return block;
}

/// Takes the text up to the next `end` off `rest`.
std::string_view TakeUntil(std::string_view& rest, char end) {
    const std::string_view text = rest.substr(0, rest.find(end));
    // When `end` is missing, the whole rest is taken, and the minimum keeps the prefix from
    // running past the view.
    rest.remove_prefix(std::min(text.size() + 1, rest.size()));
    return text;
}

void ParseNamesBlock(std::string_view block, EventData& event) {
    for (std::string& name : event.inputFileNames) name = TakeUntil(block, '\0');
    for (std::string_view lines = TakeUntil(block, '\0'); !lines.empty();) {
        std::string_view line = TakeUntil(lines, '\n');
        if (line.empty()) continue;
        const auto options = static_cast<std::uint8_t>(line.front() & ~kOptionByteMark);
        line.remove_prefix(1);
        // Only the first '=' splits the title; what is left of the line is the formula.
        const std::string_view name = TakeUntil(line, '=');
        event.combinations.push_back(
            {Flags<CombinationOption>::FromWord(options), std::string(name), std::string(line)});
    }
}

// Stored field by field: two points give node, node, kind, kind, dofNumber, dofNumber. ReadPoints
// depends on this order.
void AppendPoints(Bytes& bytes, const std::vector<LoadingPointRecord>& points) {
    for (const auto& point : points) AppendRecord(bytes, point.node);
    for (const auto& point : points) AppendRecord(bytes, point.kind);
    for (const auto& point : points) AppendRecord(bytes, point.dofNumber);
}

std::vector<LoadingPointRecord> ReadPoints(ByteReader& reader, std::int32_t count) {
    std::vector<LoadingPointRecord> points;
    for (std::int32_t node : reader.ReadVector<std::int32_t>(count)) points.push_back({.node = node});
    for (auto& point : points) point.kind = reader.Read<decltype(point.kind)>();
    for (auto& point : points) point.dofNumber = reader.Read<std::int32_t>();
    return points;
}

}  // namespace

std::string CombinationListText(const EventData& event) {
    std::string text;
    for (const LoadCombination& combination : event.combinations) {
        // FixedEndForces with InitialForce is 0x0A, a newline; marked, it is stored as 0x8A and
        // does not split the line.
        text += static_cast<char>(combination.options.ToWord() | kOptionByteMark) + combination.Title() + '\n';
    }
    return text;
}

void UpdateEventCounts(ModelHeader& header, const EventData& event) {
    header.namesLength = static_cast<std::int32_t>(NamesBlock(event).size());
    header.combinationCount = static_cast<std::uint16_t>(event.combinations.size());
    header.autoLoadWords = kWordsPerDestination * static_cast<std::int32_t>(event.destinations.size());
    header.modeDampingCount = static_cast<std::uint16_t>(event.modeDampingRatios.size());
    header.ldPointCount = static_cast<std::int32_t>(event.ldPoints.size());
    header.multiPointCount = static_cast<std::int32_t>(event.multiPoints.size());
}

std::int64_t EventPartLength(const ModelHeader& header) {
    const std::int64_t words = std::int64_t{header.autoLoadWords} + header.modeDampingCount;
    const std::int64_t points = std::int64_t{header.ldPointCount} + header.multiPointCount;
    // Three destinations and two ratios make 6 + 2 = 8 words, 32 bytes. The points' share holds
    // only while the record has no padding and no field that AppendPoints leaves out.
    return header.namesLength + words * std::int64_t{sizeof(float)} + points * std::int64_t{sizeof(LoadingPointRecord)};
}

void AppendEventPart(Bytes& bytes, const EventData& event) {
    AppendRecords(bytes, NamesBlock(event));
    AppendRecords(bytes, event.destinations);
    AppendRecords(bytes, event.modeDampingRatios);
    AppendPoints(bytes, event.ldPoints);
    AppendPoints(bytes, event.multiPoints);
}

bool ReadEventPart(ByteReader& reader, const ModelHeader& header, EventData& event) {
    // ParseNamesBlock appends to the combinations, so a reused event would otherwise keep its old
    // ones.
    event = {};
    const auto names = reader.ReadVector<char>(header.namesLength);
    ParseNamesBlock({names.data(), names.size()}, event);
    event.destinations = reader.ReadVector<Destination>(header.autoLoadWords / kWordsPerDestination);
    event.modeDampingRatios = reader.ReadVector<float>(header.modeDampingCount);
    event.ldPoints = ReadPoints(reader, header.ldPointCount);
    event.multiPoints = ReadPoints(reader, header.multiPointCount);
    // Five words would be read as two destinations, and the blocks behind would start a word
    // early. The event is already filled here, so its contents count only on true.
    return reader.Good() && header.autoLoadWords % kWordsPerDestination == 0;
}

}  // namespace kovra
