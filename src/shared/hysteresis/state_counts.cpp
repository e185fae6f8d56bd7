/*
 * Counts damaged components by class and writes the counts as a short line of text. Sections and
 * isolators first merge the classes of their springs, so a component adds at most one to each
 * class however many of its springs are damaged. `CountDamage` walks the offsets that `Prepare`
 * listed, and the formatting functions turn its sums into text.
 */
#include <fmt/format.h>

#include <iterator>

#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra {
namespace {

using enum HdFlag;

/// A rubber bearing is past its elastic range nearly always; it is counted from this shear strain on.
constexpr float kCountedBearingStrain = 2;

DamageClasses DamageOfShearSpring(HdModel model, const HdStateRecord& spring) {
    const auto on = [&](Flags<HdFlag> bits) { return spring.flags.HasAny(bits); };
    if (model == HdModel::SLD) return {false, on({Yield, SlidingFloats}), on(SlidingBeyondLimit)};
    if (IsBearingModel(model)) {
        const Side side = SideOf(spring.deformation);
        // Both conditions must hold: on the yield stage of the side it is deformed to, a spring at
        // -2.5 counts as yielded, but one at 1.5 does not. An ultimate spring leaves the yielded
        // class.
        const bool far = spring.IsOn(Stage::Yield, side) && std::abs(spring.deformation) >= kCountedBearingStrain;
        return {false, far && !on(Ultimate), on(Ultimate)};
    }
    // For other models the ultimate flag is ignored rather than counted.
    const bool hasUltimate = IsOneOf(model, HdModel::DTN, HdModel::CP4, HdModel::OO4, HdModel::PO4, HdModel::KV4);
    return {on(Crack), on(Yield), hasUltimate && on(Ultimate)};
}

}  // namespace

DamageClasses DamageOf(const SectionComponent& section) {
    DamageClasses damage;
    section.ForEachSpring([&](const SectionSpring& spring) { AddSpringDamage(damage, spring); });
    return damage;
}

// If one spring is cracked and another yielded, the isolator counts once as cracked and once as
// yielded.
DamageClasses DamageOf(const IsolatorComponent& isolator) {
    DamageClasses damage;
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        const DamageClasses spring = DamageOfShearSpring(isolator.hd.SpringModel(), isolator.Spring(i));
        damage.cracked |= spring.cracked;
        damage.yielded |= spring.yielded;
        damage.ultimate |= spring.ultimate;
    }
    return damage;
}

std::string FormatStateCounts(unsigned step, DamageCounts counts) {
    std::string text;
    AppendStateCounts(text, step, counts);
    return text;
}

void AppendStateCounts(std::string& text, unsigned step, DamageCounts counts) {
    const auto out = std::back_inserter(text);
    fmt::format_to(out, "\n{}", step);
    // The comma appears only if a count follows: step 7 with counts 0, 2, 1 gives "\n7, Y2 U1",
    // and with no damage just "\n7".
    if (counts.cracked + counts.yielded + counts.ultimate > 0) text += ',';
    if (counts.cracked > 0) fmt::format_to(out, " C{}", counts.cracked);
    if (counts.yielded > 0) fmt::format_to(out, " Y{}", counts.yielded);
    if (counts.ultimate > 0) fmt::format_to(out, " U{}", counts.ultimate);
}

DamageCounts HdStateManager::CountDamage() const {
    DamageCounts counts;
    for (std::int32_t offset : uniaxials_) AddDamage(counts, Uniaxial(offset));
    for (std::int32_t offset : sections_) counts.Add(DamageOf(Section(offset)));
    for (std::int32_t offset : isolators_) counts.Add(DamageOf(Isolator(offset)));
    return counts;
}

std::string HdStateManager::FormatStateCounts(unsigned step) const {
    // The qualification is needed because the member of the same name hides the free function.
    return kovra::FormatStateCounts(step, CountDamage());
}

}  // namespace kovra
