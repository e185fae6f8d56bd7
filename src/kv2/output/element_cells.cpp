/*
 * Formats the single results of a member as pieces of comma-separated rows: plain numbers,
 * ductilities with a state letter, and the ratio line of a multi-spring section. The view decides
 * what is read: the step view takes present values, the other two take recorded peaks. A ductility
 * enters through `DuctilityCell`, which sends it down the path for one uniaxial component or for
 * one spring of a ring, and a strain-dependent ring goes on to show its deformation instead.
 * States are looked up by the reference that the caller passes, and everything is appended to one
 * shared text, so the order of calls is the order of the cells.
 */
#include "kv2/output/element_cells.h"

#include "formats/results/element_tables.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra::kv2 {
namespace {

/// The letter of a component that is deformed to a side on which it has no strength.
constexpr char kNotCalculated = '-';

/// Negative in tension.
float AxialForceRatio(const MultiSpringHead& hd, float force) {
    // Compression is positive. With a tensile capacity kept as -200, a force of -50 is divided by
    // 200 and gives -0.25; without the negation the ratio would lose its sign.
    return Quotient(force, force >= 0 ? hd.compressiveCapacity : -hd.tensileCapacity);
}

void WriteStrainRatios(const SectionSummary& summary, TableText& text) {
    using enum SectionSummaryBit;
    const auto letter = [&](SectionSummaryBit bit, std::string_view shown) {
        return summary.bits.Has(bit) ? shown : "";
    };
    if (summary.bits.Has(HasSteel)) {
        text.Format(",{:.4f}{},{:.4f}{}", summary.minSteelRatio, letter(SteelYieldedNegative, "Y"),
                    summary.maxSteelRatio, letter(SteelYieldedPositive, "Y"));
    } else {
        // Two empty cells stand in for the two steel ratios, so that the concrete ratio stays in
        // its column. Missing concrete needs no filler, being the last on the line.
        text.Add(",,");
    }
    if (summary.bits.Has(HasConcrete)) {
        // Cracked and crushed are separate bits, so both letters can follow the ratio, as in
        // 0.8500CU.
        text.Format(",{:.4f}{}{}", summary.maxConcreteRatio, letter(ConcreteCracked, "C"),
                    letter(ConcreteCrushed, "U"));
    }
}

}  // namespace

void ElementCells::Value(const Response& response, bool isConstant) {
    if (isConstant) return text_.Number(response.current);
    switch (view_) {
        case TableView::Step: return text_.Number(response.current);
        case TableView::Extreme: return text_.Number(response.extreme);
        case TableView::MaxMin: return text_.Add(FormatNumber(response.max), '~', FormatNumber(response.min));
    }
}

void ElementCells::Cell(const Response& response) {
    text_.Add(',');
    Value(response);
}

void ElementCells::DuctilityCell(std::string_view label, const DuctilitySource& source) {
    if (!withDuctilities_ || source.component.hd == kNoHd) return;
    if (source.ringPlane == DuctilitySource::kNoRing) {
        UniaxialDuctility(label, source);
    } else {
        RingDuctility(label, source);
    }
}

// Called only once it is certain that a ductility follows, because the separator is written here
// and not taken back.
void ElementCells::BeginDuctility(std::string_view label) {
    if (label.empty()) {
        text_.Add(',');
    } else {
        text_.Label(label);
    }
}

void ElementCells::Letter(char letter) {
    if (letter != '\0') text_.Add(letter);
}

void ElementCells::DuctilityValue(float ductility, char letter) {
    if (letter == kNotCalculated) return text_.Add("NC");
    // Also true for the -0 that negating a zero ductility gives, which would otherwise print as
    // -0.0000. A tiny value such as 0.00001 is not caught and prints as 0.0000.
    if (ductility == 0) {
        text_.Add('0');
    } else {
        text_.Format("{:.4f}", ductility);
    }
    Letter(letter);
}

void ElementCells::UniaxialDuctility(std::string_view label, const DuctilitySource& source) {
    const UniaxialComponent component = states_.Uniaxial(source.component.state);
    const float sign = source.negated ? -1.0F : 1.0F;
    if (view_ == TableView::MaxMin) {
        const char positive = PositivePeakStateLetter(component);
        const char negative = NegativePeakStateLetter(component);
        // One side with a letter is enough for the whole range; the other side then shows its
        // ductility with no letter behind it.
        if (positive == '\0' && negative == '\0') return;
        BeginDuctility(label);
        // A negated range reads as the moment beside it, (-min)~(-max): each value negated, the ends swapped.
        if (source.negated) {
            // With a maximum of 2.5 and a minimum of -1.2 this writes 1.2000~-2.5000. Each letter
            // moves with its own end.
            DuctilityValue(-Ductility(component, DuctilityOf::Minimum), negative);
            text_.Add('~');
            DuctilityValue(-Ductility(component, DuctilityOf::Maximum), positive);
        } else {
            DuctilityValue(Ductility(component, DuctilityOf::Maximum), positive);
            text_.Add('~');
            DuctilityValue(Ductility(component, DuctilityOf::Minimum), negative);
        }
        return;
    }
    const bool now = view_ == TableView::Step;
    // Letter and ductility must be chosen alike, both of the present state or both of the peaks,
    // or the letter would qualify a number it does not belong to.
    const char letter = now ? StateLetter(component) : PeakStateLetter(component);
    if (letter == '\0') return;
    BeginDuctility(label);
    DuctilityValue(sign * Ductility(component, now ? DuctilityOf::Current : DuctilityOf::Larger), letter);
}

void ElementCells::RingDuctility(std::string_view label, const DuctilitySource& source) {
    const IsolatorComponent ring = states_.Isolator(source.component.state);
    // One spring stands for the ring in each plane: the first for `kPlaneX`, otherwise the one
    // halfway round the list. With 8 springs these are 0 and 4.
    const int index = source.ringPlane == kPlaneX ? 0 : ring.SpringCount() / 2;
    if (ring.hd.IsStrainDependent()) return BearingStrain(label, ring.hd.SpringModel(), ring.Spring(index));

    ShearSpringParameters parameters(ring.hd);
    // The same index picks the direction that the parameters are made for and the spring's state,
    // so the two belong together.
    const UniaxialComponent spring{parameters.For(SpringDirections(ring.hd)[index]).As<HdRecord>(), ring.Spring(index)};
    const auto write = [&](DuctilityOf which, char letter) {
        text_.Format("{:.4f}", Ductility(spring, which));
        Letter(letter);
    };
    // Unlike a uniaxial component, the spring gets its label and number even when it has no
    // letter.
    text_.Label(label);
    if (view_ == TableView::Step) {
        const char letter = StateLetter(spring);
        // Only these two letters are passed on in the step view; with any other the ductility
        // stands alone.
        write(DuctilityOf::Current, letter == 'Y' || letter == 'C' ? letter : '\0');
    } else if (view_ == TableView::Extreme) {
        write(DuctilityOf::Larger, PeakStateLetter(spring));
    } else {
        // The minimum is printed with four decimals and then cut to the significant digits, like other numbers.
        write(DuctilityOf::Maximum, PositivePeakStateLetter(spring));
        text_.Add(FormatNumber("~%.4f", Ductility(spring, DuctilityOf::Minimum)));
        Letter(NegativePeakStateLetter(spring));
    }
}

/// A bearing has no ductility. It shows its deformation instead, with "U" when that is beyond its limit.
void ElementCells::BearingStrain(std::string_view label, HdModel model, const HdStateRecord& spring) {
    // The sliding flag counts for this one model and only in the step view. The other views go by
    // the reached-ultimate flag, whatever the model.
    const bool beyondNow = spring.flags.HasAny(HdFlag::Ultimate) ||
                           (model == HdModel::SLD && spring.flags.Has(HdFlag::SlidingBeyondLimit));
    const bool beyond = view_ == TableView::Step ? beyondNow : spring.flags.HasAny(HdFlag::ReachedUltimate);
    // Within the limit the step view writes nothing, the extreme view only the label, and the
    // max~min view the label and the range. Beyond it each view writes label, deformation and "U".
    if (beyond || view_ != TableView::Step) text_.Label(label);
    if (beyond || view_ == TableView::MaxMin) Value(Response::Deformation(spring));
    if (beyond) text_.Add('U');
}

void ElementCells::SectionInfoLine(const ComponentRef& section) {
    if (section.hd == kNoHd) return;
    const SectionComponent component = states_.Section(section.state);
    const SectionHead& head = component.head;
    const bool now = view_ == TableView::Step;

    // The end is not passed in but read from the section's sign flag: reversed signs mean end 1.
    text_.ContinueRow(kSectionInfoMarkers[head.flags.Has(SectionFlag::ReversedSigns) ? kEnd1 : kEnd2]);
    text_.Add(',');
    // Written minimum first, the reverse of the other ranges here. The extreme view shows the
    // maximum alone, which is the largest compression.
    if (view_ == TableView::MaxMin) text_.Add(FormatNumber(AxialForceRatio(component.hd, head.axialForce.min)), '~');
    text_.Number(AxialForceRatio(component.hd, now ? head.axialForce.value : head.axialForce.max));

    text_.Add(',');
    // The comma is already written when the divisor is tested, here and for the steel area below.
    // A zero divisor thus leaves an empty cell, and the cells behind it keep their columns.
    if (head.yieldCurvature != 0) FlexuralDuctility(head);

    text_.Add(',');
    if (component.hd.steelArea != 0)
        text_.Number((now ? head.yieldedArea : head.maxYieldedArea) / component.hd.steelArea);

    WriteStrainRatios(now ? SectionStateSummary(component) : SectionPeakSummary(component), text_);
    text_.TrimRow();
}

/// A section that bends about both axes is measured by its resultant curvature, which has no minimum.
void ElementCells::FlexuralDuctility(const SectionHead& head) {
    const bool aboutAxis2 = head.flags.Has(SectionFlag::Bending2) && !head.flags.Has(SectionFlag::Wall);
    const bool resultant = aboutAxis2 && head.flags.Has(SectionFlag::Bending1);
    // The resultant is given no minimum, which is why the range below is left out for it. A wall
    // is measured by `curvature1` whatever its bending flags say.
    const Tracked curvature = resultant    ? Tracked{head.resultantCurvature, head.maxResultantCurvature}
                              : aboutAxis2 ? head.curvature2
                                           : head.curvature1;
    if (view_ == TableView::Step) return text_.Format("{:.4f}", curvature.value / head.yieldCurvature);
    text_.Add(FormatNumber("%.4f", curvature.max / head.yieldCurvature));
    if (view_ == TableView::MaxMin && !resultant) text_.Add(FormatNumber("~%.4f", curvature.min / head.yieldCurvature));
}

}  // namespace kovra::kv2
