/*
 * Builds a uniaxial record from its line and judges whether its stiffness allows it to be used.
 * Each record starts as deficient, and a K0 or a yield force lifts that mark. Models that share
 * the keywords C, Y, A and B have them read before their own parser runs, so that parser can rely
 * on the forces, ratios and flags. CheckHdStiffness is a separate step because it also needs the
 * components that use the record.
 */
#include "kv1/hysteresis/uniaxial_line.h"

#include "kv1/hysteresis/parser_table.h"

namespace kovra::kv1 {
namespace {

/// K0 is one number, or the product of two such as E and I.
void ReadInitialStiffness(const HdLine& line, UniaxialHd& hd) {
    float first = 0;
    float second = 0;
    if (line.ReadLeading("+2", first, second) == 0) return;
    // Two nonzero numbers are multiplied, so 205 and 10 give 2050. If one of them is zero the sum
    // returns the other, so 205 alone gives 205.
    hd.initialStiffness = first != 0 && second != 0 ? first * second : first + second;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
}

void ReadStrengths(const HdLine& line, SkeletonHd& hd) {
    // Without Y the crack force is not read either, and the record stays deficient unless K0 was
    // given.
    if (line.ReadPair("+2Y(", hd.yieldForce) == 0) return;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.ReadPair("+2C(", hd.crackForce);
    hd.yieldForce.negative = -hd.yieldForce.negative;
    hd.crackForce.negative = -hd.crackForce.negative;
}

/// The secant factor a gives the yield deformation Fy/(a·K0), so A = (Fy - Fc)/(Fy/a - Fc).
void ConvertSecantFactors(SkeletonHd& hd) {
    for (Side side : kSides) {
        const float crack = hd.crackForce[side];
        const float yield = hd.yieldForce[side];
        float& ratio = hd.postCrackRatio[side];
        // Without a crack force the formula would return a itself, so nothing needs converting; a
        // ratio of zero would divide by zero.
        if (crack == 0 || ratio == 0) continue;
        const float denominator = yield / ratio - crack;
        // With Fc = 10, Fy = 30 and a = 0.3 this gives 20 / (100 - 10) = 0.222. On the negative
        // side both forces change sign and the quotient stays the same.
        if (denominator != 0) ratio = (yield - crack) / denominator;
    }
}

void ReadStiffnessRatios(HdLine& line, SkeletonHd& hd) {
    if (line.ReadPair("+2A(", hd.postCrackRatio) > 0) {
        // A takes precedence: the secant form a is looked for when A gave nothing.
        hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    } else if (line.ReadPair("+2a(", hd.postCrackRatio) > 0) {
        hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
        // The conversion needs the crack and yield forces, which a deficient record does not have.
        if (hd.Has(HdRecordFlag::Deficient)) {
            line.Print(Kv1Message::SecantFactorRefused);
        } else {
            ConvertSecantFactors(hd);
        }
    }
    if (line.ReadPair("+2B(", hd.postYieldRatio) > 0) hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
}

void ReadCrackDuctility(const HdLine& line, SkeletonHd& hd) {
    if (!TakesCrackDuctility(hd.Model()) || line.Parameters().find("/c") == std::string_view::npos) return;
    // A side cracks when it has a crack force and the line after it is softer than K0. Both sides
    // must do so for "/c" to count; a deficient record keeps the option, as its forces are not
    // known.
    const auto cracks = [&](Side side) { return hd.crackForce[side] != 0 && hd.postCrackRatio[side] < 1; };
    if (hd.Has(HdRecordFlag::Deficient) || (cracks(Side::Positive) && cracks(Side::Negative))) {
        hd.hdFlags.Set(HdRecordFlag::CrackDuctility);
    }
}

}  // namespace

ParsedUniaxialHd ParseUniaxialHd(HdLine& line, std::string_view name, HdModel model) {
    ParsedUniaxialHd parsed{UniaxialHdBuffer::Of(model)};
    UniaxialHdBuffer& hd = parsed.hd;
    hd.name.Assign("U" + std::string(name.substr(name.empty() ? 0 : 1)), kMaxHdNameLength);
    // Set before anything is read, since the readers below clear it.
    hd.hdFlags = HdRecordFlag::Deficient;

    const ParserRow* row = FindParser(model);
    if (!row || !row->parser) {
        line.Print(Kv1Message::BadHdModel);
        return parsed;
    }
    ReadInitialStiffness(line, hd);
    if (row->keywords == Keywords::Shared) {
        hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
        ReadStrengths(line, hd);
        ReadStiffnessRatios(line, hd);
    }
    parsed.accepted = row->parser(line, hd);
    // Comes after the model's parser, which may still change the post-crack ratio that is tested
    // here.
    ReadCrackDuctility(line, hd);
    hd = UniaxialHdBuffer::CopyOf(hd);  // drops the parser's scratch words
    return parsed;
}

bool CheckHdStiffness(HdLine& line, const UniaxialHd& hd) {
    if (hd.Has(HdRecordFlag::Deficient)) {
        // A deficient record that no component uses is acceptable as a template.
        if (hd.Components().None()) return true;
        line.Print(Kv1Message::DeficientHd);
        return false;
    }
    // These three models may have a K0 of zero.
    if (hd.initialStiffness != 0 || IsOneOf(hd.Model(), HdModel::EF1, HdModel::EF2, HdModel::EFL)) return true;
    line.Print(Kv1Message::ZeroStiffness);
    return false;
}

}  // namespace kovra::kv1
