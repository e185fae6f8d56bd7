// The user's hysteresis data. Those that were built from sections are left out: KV1 builds them again.

#include <fmt/core.h>

#include "formats/hd/bearing_record.h"
#include "formats/hd/damper_models.h"
#include "main/model/unit_change.h"
#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/hd_notation.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

using enum HdModel;
using enum HdRecordFlag;

/// A change of units converts every record: a value keeps the digits that read back as the value converted.
constexpr HdDigits kDigits = HdDigits::ReadBack;

std::string Stiffness(float value) {
    return FormatExactNumber(" %6", value);
}

/// A stiffness derived from those of the springs, which a reading gives back to the notation's six digits only.
std::string DerivedStiffness(float value) {
    return FormatNumber(" %6", value);
}

/// The number behind the model's code. Where K0 is derived from the groups, another value or none stands there.
std::string LeadingValue(const UniaxialHdBuffer& hd) {
    switch (hd.Model()) {
        case EF1: {
            const float exponent = HdAs<Ef1Hd>(hd).exponent;
            return If(exponent != 0 && exponent != 1, Stiffness(hd.initialStiffness));
        }
        case EF2: return FormatExactNumber(" ", HdAs<Ef2Hd>(hd).reliefCoefficient);
        case EFL: return FormatExactNumber(" ", HdAs<EflHd>(hd).coefficient);
        case VED: return "";
        default: return If(!hd.Has(Deficient), Stiffness(hd.initialStiffness));
    }
}

std::string UniaxialText(const UniaxialHdBuffer& hd) {
    return LeadingValue(hd) + ModelGroupsText(hd, kDigits) + LoopParametersText(hd, kDigits) + HdOptionsText(hd);
}

std::string RingText(const ShearSpringHd& ring) {
    const auto [x, y] = RingStiffness(ring);
    return DerivedStiffness(x) + If(ring.sineStiffness != 0, DerivedStiffness(y)) + RingSkeletonText(ring, kDigits) +
           LoopParametersText(ReadRuleBlock(ring), kDigits);
}

std::string FrictionText(const SlidingBearingHd& hd) {
    struct Law {
        HdRecordFlag flag;
        std::string_view text;
    };
    constexpr Law kLaws[] = {
        {FrictionSd, " D({},{},{},{}) /sd"},           {FrictionDd, " D({},{}) /dd"},
        {FrictionOi, " D({},{},{},{}, {},{}) /oi"},    {FrictionTg, " D({},{},{},{}, {},{},{}) /tg"},
        {FrictionBs, " D({},{},{}, {},{},{},{}) /bs"}, {FrictionE, " D({},{},{}, {},{},{},{}) /e"},
    };
    const auto& d = hd.friction;
    for (const Law& law : kLaws) {
        if (hd.Has(law.flag)) return FormatExactNumbers(law.text, {d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
    }
    return FormatExactNumber(" D(\f)", d[0]) + If(d[1] == 0, " /0") + If(d[1] < 0, " /1");
}

std::string SlidingText(const SlidingBearingHd& hd) {
    return FormatExactNumbers(" {} {} {} S({} {})", {hd.shearRigidity, hd.thickness, hd.slidingArea, hd.limit,
                                                     NotationValue(hd.staticFactor != 0 ? hd.staticFactor - 1 : 0)}) +
           FrictionText(hd);
}

std::string RubberSize(const auto& hd) {
    return FormatExactNumbers(" {} {} {}", {hd.area, hd.thickness, hd.elasticLimit});
}

/// The record holds Kp·Tr and Qd of one spring.
std::string LeadRubberText(const LeadRubberHd& hd) {
    const bool curved = IsOneOf(hd.SpringModel(), FRB, FRS);
    const float stiffness = static_cast<float>(hd.SpringCount() / 2) * hd.postYieldStiffness / hd.thickness;
    const auto strength = static_cast<float>(hd.strength * SumOfSpringSines(hd.SpringCount()));
    return RubberSize(hd) + FormatNumber(" C(%6", stiffness) + FormatNumber(" %6", strength) +
           FormatExactNumbers(curved ? " {}, {} {})" : " {})",
                              {hd.unloadingFactor, hd.curveStartFactor, hd.curveExponent}) +
           Group("P", std::array{hd.stiffnessFactor, hd.strengthFactor}) + If(hd.Has(LeadOptionB), " /b");
}

std::string HighDampingText(const HighDampingRubberHd& hd) {
    return RubberSize(hd) + Group("P", std::array{hd.modulusFactor, hd.interceptFactor, hd.dampingFactor});
}

std::string ShearSpringText(const HdRecord& hd) {
    if (!hd.IsStrainDependent()) return RingText(HdAs<ShearSpringHd>(hd));
    if (hd.SpringModel() == SLD) return SlidingText(HdAs<SlidingBearingHd>(hd));
    if (hd.SpringModel() <= FRS) return LeadRubberText(HdAs<LeadRubberHd>(hd));
    return HighDampingText(HdAs<HighDampingRubberHd>(hd));
}

/// The units of the section: the model's, unless a record that no member uses is held in the other units of the
/// section it was read from. Only its use would tell how to convert it, so the section keeps those units and the
/// records in use are converted back to them.
UnitPair HdSectionUnits(const Model& model) {
    const UnitPair modelUnits = model.header.Units();
    for (std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        const UnitPair held = HdRecordUnits(hd, modelUnits, model.header.hdUnits);
        if (hd.IsUserDefined() && held != modelUnits) return held;
    }
    return modelUnits;
}

}  // namespace

std::string WriteHdSection(const Model& model) {
    if (model.hdTable.Length() == 0) return "";
    const UnitPair units = HdSectionUnits(model);
    HdTable table = model.hdTable;
    ConvertHdTable(table, model.header.Units(), units);
    std::string text = SectionTitle("HD", units);
    for (std::int32_t offset : table.Offsets()) {
        const HdRecord& hd = table.At(offset);
        if (hd.Kind() == HdKind::MultiSpring || !hd.IsUserDefined()) continue;
        text += Line(hd.name.View()) + Word(HdModelCode(&hd));
        text += hd.Kind() == HdKind::Uniaxial ? UniaxialText(UniaxialHdBuffer::CopyOf(hd))
                                              : fmt::format(" {}{}", hd.SpringCount(), ShearSpringText(hd));
    }
    return text.append(kSectionEnd);
}

}  // namespace kovra::app
