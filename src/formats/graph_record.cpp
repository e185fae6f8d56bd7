/*
 * Reads and writes the graph file and decides which stored records are acceptable. Reading is all
 * or nothing: the magic, the count and every record must pass before the caller gets any. Writing
 * does no such checks.
 */
#include "formats/graph_record.h"

#include <cmath>

namespace kovra {

namespace {

constexpr std::array<char, 4> kMagic{'V', 'X', 'G', '\0'};

bool AreFinite(std::initializer_list<float> values) {
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

bool AreWithin(std::initializer_list<std::int32_t> values, std::int32_t least, std::int32_t most) {
    return std::ranges::all_of(values, [&](std::int32_t value) { return least <= value && value <= most; });
}

bool IsValidScale(const AxisScale& scale) {
    // The margins need no finiteness test, since neither an infinity nor a NaN passes the
    // comparison with 1.
    return AreFinite({scale.axisMax, scale.axisMin, scale.tickInterval, scale.scaleFactor}) &&
           scale.tickInterval >= 0 && std::abs(scale.marginLow) <= 1 && std::abs(scale.marginHigh) <= 1;
}

}  // namespace

GraphKind GraphRecord::Kind() const {
    // XyChart is tested first and so wins if a stored record has both bits; a time history has
    // neither. SetKind writes both bits, so the previous kind never lingers.
    if (Has(GraphFlag::XyChart)) return GraphKind::XyChart;
    return Has(GraphFlag::LoadStep) ? GraphKind::LoadStep : GraphKind::TimeHistory;
}

void GraphRecord::SetKind(GraphKind kind) {
    flags.Set(GraphFlag::XyChart, kind == GraphKind::XyChart);
    flags.Set(GraphFlag::LoadStep, kind == GraphKind::LoadStep);
}

bool IsValidGraphRecord(const GraphRecord& record) {
    constexpr std::int32_t kFarOffScreen = 1'000'000;
    const ScreenRect& rect = record.windowRect;
    // A zero letter fails too, because the view excludes the literal's terminator. The rectangle's
    // limits keep its width and height within 2,000,000, far from overflowing.
    return kGraphLetters.find(record.Letter()) != std::string_view::npos &&
           AreFinite({record.timeStep, record.xFactor, record.yFactor}) &&
           record.file1Channels <= kMaxGraphFileChannels && record.file2Channels <= kMaxGraphFileChannels &&
           IsValidScale(record.xScale) && IsValidScale(record.yScale) &&
           AreWithin({rect.left, rect.top, rect.right, rect.bottom}, -kFarOffScreen, kFarOffScreen) &&
           AreWithin({record.fontSize}, 0, kMaxGraphFontSize) &&
           AreWithin({record.frameWidth, record.axisWidth, record.firstCurveWidth, record.lastCurveWidth,
                      record.midCurveWidth},
                     0, kMaxGraphPenWidth);
}

std::optional<std::vector<GraphRecord>> ReadGraphRecords(File& file) {
    std::array<char, 4> magic{};
    std::uint32_t count = 0;
    // The count is tested before it sizes the vector, so a damaged file cannot ask for more than
    // 16 records of 972 bytes.
    if (!file.ReadRecords(magic) || magic != kMagic || !file.ReadRecord(count) || count > kMaxGraphs) {
        return std::nullopt;
    }
    std::vector<GraphRecord> records(count);
    if (!file.ReadRecords(records) || !std::ranges::all_of(records, IsValidGraphRecord)) return std::nullopt;
    return records;
}

void WriteGraphRecords(File& file, std::span<const GraphRecord> records) {
    file.WriteRecord(kMagic);
    // The caller keeps to kMaxGraphs records, as ReadGraphRecords returns nothing for a larger
    // count.
    file.WriteRecord(static_cast<std::uint32_t>(records.size()));
    file.WriteRecords(records);
}

}  // namespace kovra
