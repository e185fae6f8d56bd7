// The records that describe sets of springs: rings of shear springs, and multi-spring sections.

#include <fmt/core.h>

#include "formats/hd/bearing_record.h"
#include "formats/hd/multi_spring_record.h"
#include "kv1/hysteresis/hd_text.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/hd_notation.h"
#include "shared/text/number_text.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;
using Text = std::string;

// A factor of 1 changes nothing and is left out of the report. The \f in a pattern marks the place
// of the number.
Text UnlessOne(std::string_view pattern, float factor) {
    return factor != 1 ? FormatNumber(pattern, factor) : "";
}

// Writes the friction values in the form of the option they were given with. The lambda passes all
// seven values each time, and the placeholders of the pattern decide how many of them appear.
Text FrictionText(const SlidingBearingHd& hd) {
    using enum HdRecordFlag;
    const auto& d = hd.friction;
    const auto filled = [&](std::string_view text) {
        return FormatNumbers(text, {d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
    };
    // Without a friction law the second value is no coefficient to print but a choice by sign:
    // positive gives no option, zero gives /0 and negative gives /1.
    if (!hd.hdFlags.HasAny(FrictionLaw)) return filled(d[1] > 0 ? "D({})" : d[1] == 0 ? "D({}) /0" : "D({}) /1");
    if (hd.Has(FrictionDd)) return filled(" D({},{}) /dd");
    if (hd.Has(FrictionOi)) return filled(" D({},{},{},{}, {}) /oi");
    if (hd.Has(FrictionSd)) return filled(" D({},{},{},{}) /sd");
    if (hd.Has(FrictionTg)) return filled(" D({},{},{},{}, {},{},{}) /tg");
    // Reached when a law is set but is none of the three above; what is not /bs is then written as
    // /e.
    return filled(" D({},{},{}, {},{},{},{})") + (hd.Has(FrictionBs) ? " /bs" : " /e");
}

// The static factor is stored with 1 added and printed without it, so 1.2 appears as 0.2. Zero
// means that there is none, and the item is left out.
Text SlidingText(const SlidingBearingHd& hd) {
    return FormatNumbers(", GA={} Tr={} As={} dmax={}, ks0={}",
                         {hd.shearRigidity, hd.thickness, hd.slidingArea, hd.limit, hd.springStiffness}) +
           (hd.staticFactor != 0 ? FormatNumber(", static factor=", hd.staticFactor - 1) : "") + FrictionText(hd);
}

// Takes lead rubber and high damping records alike, which name these five fields the same.
Text RubberText(const auto& hd) {
    return FormatNumbers(", Ar={} Tr={} re={} r_max={}, ks0={}",
                         {hd.area, hd.thickness, hd.elasticLimit, hd.limit, hd.springStiffness});
}

Text LeadRubberText(const LeadRubberHd& hd) {
    // FRB and FRS are the models with a curved rule, and they alone show K1 and Gamma.
    const bool curved = IsOneOf(hd.SpringModel(), FRB, FRS);
    return RubberText(hd) +
           FormatNumbers(", Kp={}, Qd={}, Ku={}Kd", {hd.postYieldStiffness, hd.strength, hd.unloadingFactor}) +
           (curved ? FormatNumbers(", K1={}Kd, Gamma={}", {hd.curveStartFactor, hd.curveExponent}) : "") +
           UnlessOne(", \fCKp", hd.stiffnessFactor) + UnlessOne(", \fCQd", hd.strengthFactor) +
           // The curved rules do not consult /b: it is kept for the source file, and the chapter does not name it.
           (!curved && hd.Has(HdRecordFlag::LeadOptionB) ? " /b" : "");
}

Text HighDampingText(const HighDampingRubberHd& hd) {
    return RubberText(hd) + UnlessOne(", \fG(r)", hd.modulusFactor) + UnlessOne(", \fu(r)", hd.interceptFactor) +
           UnlessOne(", \fH(r)", hd.dampingFactor);
}

Text RingText(const ShearSpringHd& ring) {
    const auto [x, y] = RingStiffness(ring);
    // A sine stiffness of zero marks a ring that is alike in both directions: the first pattern
    // has one placeholder, so x is printed for both and y is passed over.
    return FormatNumbers(ring.sineStiffness == 0 ? " GA(x=y){}" : " GA(x{} y{})", {x, y}) + RingSkeletonText(ring) +
           (IsOneOf(ring.SpringModel(), DT3, SB2) ? "" : LoopParametersText(ReadRuleBlock(ring)));
}

Text PointText(SpringPoint point) {
    return FormatNumbers("{} {}", {point.force, point.deformation});
}

// The opening brings the keyword and its parenthesis, which the pattern closes; this lets one
// function write both the compression and the tension spring.
Text OneSidedSteelText(std::string_view opening, const auto& steel) {
    return Text(opening) + PointText(steel.yield) +
           FormatNumbers(" {} {} {}) P({})", {steel.nu, steel.h, steel.kappa, steel.slackFactor});
}

Text TrilinearSteelText(HdModel model, const TrilinearSteelSpring& steel) {
    const auto points = [](const TrilinearSpringSide& side) {
        // A first break without force is left out, so such a side shows just its yield point.
        return (side.firstBreak.force != 0 ? PointText(side.firstBreak) + ", " : "") + PointText(side.yield);
    };
    // The sides change order within the line: T comes before C, but B gives the compression ratio
    // before the tension ratio. SE3 has no P group, and its shorter pattern leaves the last three
    // values unused.
    return " T(" + points(steel.tension) + ") C(" + points(steel.compression) + ")" +
           FormatNumbers(model == SE3 ? " B({} {})" : " B({} {}) P({} {} {})",
                         {steel.postYieldRatio.compression, steel.postYieldRatio.tension, steel.phi, steel.gamma,
                          steel.unloadingEndForce.compression});
}

/// Without a hardening curve the skeleton ends with its plateau.
Text HardeningSteelText(const HardeningSteelSpring& steel) {
    // The end of the plateau is kept per spring and not per side, so it is passed in. If the
    // ultimate deformation is zero, the plateau end is printed a second time in its place.
    const auto points = [](const HardeningSpringSide& side, float plateauEnd) {
        const float end = side.ultimate.deformation != 0 ? side.ultimate.deformation : plateauEnd;
        return PointText(side.yield) + FormatNumbers(" {}, {} {}", {plateauEnd, side.ultimate.force, end});
    };
    return " T(" + points(steel.tension, steel.hardeningStart.tension) + ") C(" +
           points(steel.compression, steel.hardeningStart.compression) +
           FormatNumbers(") B({} {}) P({} {} {})",
                         {steel.plateauRatio.compression, steel.plateauRatio.tension, steel.targetShiftFactor,
                          steel.curveExponent, steel.hardeningCoefficient.tension});
}

// The text is built with a parenthesis left open: each group closes the one before it, so T can be
// left out without upsetting the brackets. A group added here has to keep to this.
Text ConcreteText(HdModel model, const ConcreteSpring& c) {
    Text text = " C(" + PointText(c.peak);
    if (IsOneOf(model, CE3, CS3)) {
        // The first break is given relative to the peak: a break at force 8 under a peak of 20 is
        // printed as 0.4.
        text +=
            FormatNumbers(" {} {}", {c.firstBreak.force / c.peak.force, c.firstBreak.deformation / c.peak.deformation});
    } else if (IsOneOf(model, CE4, CS4)) {
        text += FormatNumber(" ", c.curve.exponent);
    }
    if (c.cracking.force != 0) {
        // The comparison relies on the order of HdModel, where the models that can keep crack
        // residuals start at CE3. For the others the pattern stops after the tension end.
        const bool keepsCracks = model >= CE3 && c.crackResidualLimit != 0;
        text += ") T(" + PointText(c.cracking) +
                FormatNumbers(keepsCracks ? " {} {} {}" : " {}",
                              {c.tensionEnd, c.crackResidualFactor, c.crackResidualLimit});
    }
    text += ") U(" + PointText(c.residual) + FormatNumber(" \f)", c.softeningStiffness);
    // CS2 prints a fixed 0 where CS3 and CS4 give their focal force, so the unloading exponent
    // stays in second place.
    if (model == CS2) return text + FormatNumber(" P(0 \f)", c.unloadingExponent);
    if (!IsOneOf(model, CS3, CS4)) return text;
    return text + FormatNumbers(" P({} {} {})", {c.focalForce, c.unloadingExponent, c.unloadingStiffness});
}

// The model of the group decides which of its spring descriptions is read. What has no case of its
// own is treated as concrete, so a new steel model needs a case here.
Text MaterialText(const SpringGroup& group) {
    switch (group.model) {
        case SSC: return OneSidedSteelText(" C(", group.compressionOnly);
        case SST: return OneSidedSteelText(" T(", group.tensionOnly);
        case SE3:
        case SS3:
        case SR3: return TrilinearSteelText(group.model, group.trilinear);
        case SR4: return HardeningSteelText(group.hardening);
        default: return ConcreteText(group.model, group.concrete);
    }
}

}  // namespace

Text ShearSpringHdText(const HdRecord& hd) {
    const Text head = fmt::format("\n{} {} {}-spring", hd.name.View(), HdModelCode(&hd), hd.SpringCount());
    if (!hd.IsStrainDependent()) return head + RingText(HdAs<ShearSpringHd>(hd));
    if (hd.SpringModel() == SLD) return head + SlidingText(HdAs<SlidingBearingHd>(hd));
    // The choice of record type relies on the order of HdModel: after SLD is dealt with, codes up
    // to FRS are read as lead rubber and later ones as high damping rubber. A model inserted on
    // the wrong side of FRS would be read through the wrong type.
    if (hd.SpringModel() <= FRS) return head + LeadRubberText(HdAs<LeadRubberHd>(hd));
    return head + HighDampingText(HdAs<HighDampingRubberHd>(hd));
}

Text MultiSpringHdText(const HdRecord& hd, const Model& model) {
    const MultiSpringView record = MultiSpringAt(WholeRecord(hd));
    const MultiSpringHead& head = record.head;
    Text text =
        fmt::format("\n{} ({}-spring){}{}\n\t{}, axial strength({})", head.name.View(), head.springCount,
                    FormatNumbers(" EA={} EIx={} EIy={} Pz={}", {head.EA, head.EIx, head.EIy, head.hingeLength}),
                    model.header.Units().LengthName(), model.sectionData.At(head.sectionOffset).name.View(),
                    FormatNumbers("{} {}", {head.compressiveCapacity, head.tensileCapacity}));
    int number = 0;
    for (const SpringGroup& group : record.stressGroups) {
        // The groups are numbered from 1 in the order in which the record holds them.
        text += fmt::format("\n({}) {} {}", ++number, group.springCount, CatalogueEntry(group.model).code) +
                FormatNumbers(" {} {}", {group.youngModulus, group.area}) + MaterialText(group);
    }
    return text;
}

}  // namespace kovra::kv1
