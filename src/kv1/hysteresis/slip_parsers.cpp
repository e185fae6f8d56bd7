#include "kv1/hysteresis/slip_parsers.h"

#include <array>

#include "formats/hd/slip_models.h"
#include "shared/hysteresis/rule.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

struct Slide {
    Sided force;
    float displacement = 0;
    float ratio = 0;
};

Slide ReadSlide(HdLine& line) {
    std::array<float, 4> s{};
    Slide slide;
    if (line.Read("+4S(", s[0], s[1], s[2], s[3]) == 3) {
        slide.ratio = s[2];
        std::array<float, 6> n{};
        if (line.Read("+6N(", n[0], n[1], n[2], n[3], n[4], n[5]) > 0) {
            slide.force = Sided::Mirrored(DivideOr(n[0] * n[1] * n[2] * n[3], n[4] * n[5]));
            slide.displacement = 2 * s[0] * s[1];
        } else {
            slide.force = Sided::Mirrored(s[0]);
            slide.displacement = s[1];
        }
    } else {
        slide.force = {s[0], -(s[1] != 0 ? s[1] : s[0])};
        slide.displacement = s[2];
        slide.ratio = s[3];
    }
    if (slide.force.positive == 0 || slide.displacement == 0) line.Note(SlipDataMissing);
    if (slide.ratio >= 1) line.Replace(slide.ratio, 0, SlipStiffnessReset);
    return slide;
}

}  // namespace

bool ReadHdES2(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Es2Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    const Slide slide = ReadSlide(line);
    hd.slideForce = slide.force;
    hd.slipDisplacement = slide.displacement;
    hd.slideRatio = slide.ratio;
    hd.bearingOffset = slide.displacement / 2;
    return line.Finish({SlipDataMissing, SlipStiffnessReset});
}

}  // namespace kovra::kv1
