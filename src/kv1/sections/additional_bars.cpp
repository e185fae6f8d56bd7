// Bars that belong to no concrete shape. Behind the first bar's position the layout is one of
//
//     X4@100    Y3@50    X4@100 Y3@50    L4@100@50    8R(300, 200) @start, sweep
//
// and A0, A1, A2 or A4 adds mirror images.

#include <algorithm>
#include <cmath>

#include "kv1/sections/area_readers.h"
#include "kv1/sections/group_scanner.h"

namespace kovra::kv1 {
namespace {

using enum AreaShape;

// Also the sweep when none is written, and the upper limit for one that is.
constexpr float kFullCircle = 360;

// Walks the layout token by token and writes straight into the caller's area. It shares the
// scanner with ReadRebarArea, which has already tried to take the bar ID, so reading starts at the
// position. After a false result the area may be half filled and must be dropped.
class LayoutReader {
public:
    LayoutReader(GroupScanner& group, BasicArea& area) : group_(group), area_(area) { area_.SetShape(SingleBar); }

    /// True when the position and the layout are proper.
    bool Read() {
        const auto x = group_.SignedNumber();
        const auto y = group_.SignedNumber();
        if (!x || !y) return false;
        area_.x0 = *x;
        area_.y0 = *y;
        while (!group_.AtEnd()) {
            if (!ReadToken()) return false;
        }
        if (area_.Shape() == SingleBar) area_.barCount1 = 1;
        // A row whose spacing never came, such as "X4" alone, is refused here.
        return awaited_.empty();
    }

private:
    // True also covers characters and numbers that begin no known token: they are passed over
    // without a message. False is kept for a token that was recognised but is wrong.
    bool ReadToken() {
        if (IsDigit(group_.Peek())) {
            const int count = group_.TakeCount();
            return ToUpper(group_.Peek()) != 'R' || ReadCircumference(count);
        }
        const char letter = ToUpper(group_.TakeChar());
        if (letter == '@') return ReadSpacing();
        if (!IsOneOf(letter, "AXYL") || !IsDigit(group_.Peek())) return true;
        const int number = group_.TakeCount();
        switch (letter) {
            case 'X': return BeginRow(BarsAlongX, number, area_.barCount1, {&area_.dim3});
            case 'Y': return BeginRow(BarsAlongY, number, area_.barCount2, {&area_.dim4});
            case 'L': return BeginRow(BarLine, number, area_.barCount1, {&area_.dim3, &area_.dim4});
            default: return SetReflection(number);
        }
    }

    bool SetReflection(int code) {
        if (code > 4 || area_.Reflection() != BarReflection::None) return false;
        area_.SetReflection(code == 0 ? BarReflection::AboutOrigin : static_cast<BarReflection>(code));
        return true;
    }

    /// Only a row along x and one along y go together.
    bool BeginRow(AreaShape row, int count, std::uint16_t& storedCount, std::vector<float*> spacings) {
        const AreaShape before = area_.Shape();
        const bool crosses = (before == BarsAlongX && row == BarsAlongY) || (before == BarsAlongY && row == BarsAlongX);
        // The row before must have got its spacings first, so "X4 Y3@50" is refused while "X4@100
        // Y3@50" passes.
        if (count < 2 || !std::in_range<std::uint16_t>(count) || !awaited_.empty()) return false;
        if (before != SingleBar && !crosses) return false;
        // For "X4@100 Y3@50" the first row leaves BarsAlongX, 4 in barCount1 and 100 in dim3. The
        // second turns the shape into BarMatrix and adds 3 in barCount2 and 50 in dim4.
        area_.SetShape(crosses ? BarMatrix : row);
        storedCount = static_cast<std::uint16_t>(count);
        awaited_ = std::move(spacings);
        return true;
    }

    bool ReadCircumference(int count) {
        group_.TakeChar();
        // No spacing is awaited, because "@" behind a circumference gives the start and the sweep,
        // which may both be left out.
        if (!BeginRow(BarCircumference, count, area_.barCount1, {})) return false;
        area_.dim1 = group_.Length();
        // A single number serves both directions: "8R(300)" sets dim1 and dim2 to 300.
        area_.dim2 = std::abs(group_.SignedNumber().value_or(area_.dim1));
        area_.dim4 = kFullCircle;
        return area_.dim1 != 0 && area_.dim2 != 0;
    }

    bool ReadSpacing() {
        const auto value = group_.SignedNumber();
        if (!value) return false;
        // This case must come before the test of the awaited spacings, which a circumference
        // leaves empty.
        if (area_.Shape() == BarCircumference) {
            area_.dim3 = *value;
            area_.dim4 = std::min(group_.SignedNumber().value_or(kFullCircle), kFullCircle);
            return area_.dim4 > 0;
        }
        if (awaited_.empty()) return false;
        *awaited_.front() = *value;
        // Values go to the fields in the order listed: "L4@100@50" puts 100 in dim3, then 50 in
        // dim4.
        awaited_.erase(awaited_.begin());
        return true;
    }

    GroupScanner& group_;
    BasicArea& area_;
    std::vector<float*> awaited_;  ///< the spacings that the last row still lacks
};

}  // namespace

std::optional<BasicArea> ReadRebarArea(AreaLine& line) {
    const auto steel = FindMaterialRef(line.table, line.text, kSteelLetter);
    if (!steel || !steel->index) line.findings.Note(Kv1Message::SectionBadSteelId);
    if (!steel) return std::nullopt;

    GroupScanner group(steel->rest, line.table);
    const auto bar = group.Bar();
    if (!bar) line.findings.Note(Kv1Message::SectionBadRebarId);
    BasicArea area;
    const bool proper = LayoutReader(group, area).Read() && area.LayoutBarCount() <= kMaxBarsPerArea;
    if (!proper) line.findings.Note(Kv1Message::SectionBadAdditionalRebar);
    // Returning only now lets one line report a bad steel, a bad bar and a bad layout together.
    if (!steel->index || !bar || !proper) return std::nullopt;

    area.steelId = *steel->index;
    area.barId = *bar;
    area.areaFlags.Set(AreaFlag::Bars);
    area.areaFlags.Set(AreaFlag::BarsConfine, Contains(line.text, "/s"));
    return area;
}

}  // namespace kovra::kv1
