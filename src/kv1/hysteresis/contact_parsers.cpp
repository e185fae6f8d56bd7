/*
 * Reads three elastic springs whose input gives both sides as magnitudes, while the record keeps
 * forces and gap ends of the negative side below zero. Two of the readers only fill in fields and
 * accept the line. The third builds a skeleton of up to four turning points, each read over the
 * values of the one before, then checks their order and fills in missing ratios.
 */
#include "kv1/hysteresis/contact_parsers.h"

#include "formats/hd/elastic_models.h"

namespace kovra::kv1 {
namespace {

// Both stay 0 when neither is given.
void CompleteEachOther(float& positive, float& negative) {
    if (positive == 0) positive = negative;
    if (negative == 0) negative = positive;
}

/// Reads a turning point over the values in `given` and completes it. Nothing when there is none, or its force is 0.
std::optional<TurningPointPair> ReadTurningPoint(HdLine& line, std::string_view pattern, TurningPointPair& given) {
    // The other three values may carry over from the point before, but the force must be given
    // anew, or an absent one would pass for present.
    given.positive.force = 0;
    if (line.Read(pattern, given.positive.force, given.positive.ratio, given.negative.force, given.negative.ratio) ==
        0) {
        return std::nullopt;
    }
    if (given.positive.force == 0) {
        line.Note(Kv1Message::Em0TurningPointAtZero);
        return std::nullopt;
    }
    // Signs and completed values go into a copy. `given` keeps the raw input, from which the next
    // point inherits: forces 10 and 0 give a point at 10 and -10, but leave the 0 in `given`.
    TurningPointPair point = given;
    point.negative.force = -(point.negative.force == 0 ? point.positive.force : point.negative.force);
    CompleteEachOther(point.positive.ratio, point.negative.ratio);
    return point;
}

/// What the second and the third point leave out, they take from the point before.
void ReadTurningPoints(HdLine& line, Em0Hd& hd) {
    // hd.third doubles as working space for the first three points and gets its final value only
    // after the third is read.
    const auto first = ReadTurningPoint(line, "+4F1(", hd.third);
    if (!first) return;
    hd.firstForce = {first->positive.force, first->negative.force};
    hd.firstRatio = {first->positive.ratio, first->negative.ratio};

    const auto second = ReadTurningPoint(line, "+4F2(", hd.third);
    if (!second) return;
    hd.secondForce = {second->positive.force, second->negative.force};
    hd.secondRatio = {second->positive.ratio, second->negative.ratio};

    const auto third = ReadTurningPoint(line, "+4F3(", hd.third);
    if (!third) return;
    hd.third = *third;

    if (const auto fourth = ReadTurningPoint(line, "+4F4(", hd.fourth)) hd.fourth = *fourth;
}

/// A segment that has to reach a further point cannot be flat: it takes twice the ratio of the one before.
void CompleteRatios(Em0Hd& hd, Side side) {
    const auto complete = [](float& ratio, float replacement) {
        if (ratio == 0) ratio = replacement;
    };
    // The order matters, as each ratio builds on the one before. With four points and no ratios
    // given they become 1, 2, 4 and 8. The ratio beyond the last point may stay 0, a flat end.
    complete(hd.initialRatio[side], 1);
    if (hd.HasPoint(2)) complete(hd.firstRatio[side], 2 * hd.initialRatio[side]);
    if (hd.HasPoint(3)) complete(hd.secondRatio[side], 2 * hd.firstRatio[side]);
    if (hd.HasPoint(4)) complete(hd.third[side].ratio, 2 * hd.secondRatio[side]);
}

}  // namespace

bool ReadHdEC1(HdLine& line, UniaxialHdBuffer& buffer) {
    line.Read("+A(", HdAs<Ec1Hd>(buffer).negativeRatio);
    buffer.hdFlags.Clear(HdRecordFlag::Deficient);
    return true;
}

bool ReadHdEL0(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<El0Hd>(buffer);
    line.Read("+2A(", hd.gapRatio, hd.negativeRatio);
    if (hd.negativeRatio == 0) hd.negativeRatio = 1;
    line.Read("+2D(", hd.gapEnd.positive, hd.gapEnd.negative);
    // Given as a magnitude, stored as a negative deformation.
    hd.gapEnd.negative = -hd.gapEnd.negative;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    return true;
}

bool ReadHdEM0(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Em0Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.ReadPair("+2A(", hd.initialRatio);
    CompleteEachOther(hd.initialRatio.positive, hd.initialRatio.negative);
    line.ReadPair("+2D(", hd.gapEnd);
    hd.gapEnd.negative = -hd.gapEnd.negative;
    ReadTurningPoints(line, hd);
    for (Side side : kSides) {
        for (int point = 2; hd.HasPoint(point); ++point) {
            // The sign turns both sides into magnitudes, so each force must exceed the one before:
            // 10 after 10 is refused, as is -10 after -12.
            if (Sign(side) * hd.Point(point, side).force <= Sign(side) * hd.Point(point - 1, side).force) {
                line.Note(Kv1Message::Em0TurningPointRefused);
            }
        }
        CompleteRatios(hd, side);
    }
    return line.Finish({Kv1Message::Em0TurningPointAtZero, Kv1Message::Em0TurningPointRefused});
}

}  // namespace kovra::kv1
