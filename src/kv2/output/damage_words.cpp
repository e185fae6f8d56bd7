/*
 * Packs the damage of each member into one DamageWord, in the order in which ForEachMember visits
 * the model. FillDamageWords runs the walk and keeps the output position; DamageCoder starts a
 * fresh word for each member, chooses components by the member's flags and adds their codes to the
 * fields meant for them. Columns and walls that have failed get failure marks after the codes of
 * their springs. Only its position ties a word to its member, so a member with nothing to show
 * still takes one up.
 */
#include "kv2/output/damage_words.h"

#include "formats/members/column_failure.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra::kv2 {
namespace {

class DamageCoder {
public:
    explicit DamageCoder(const HdStateManager& states) : states_(states) {}

    template <MemberRecord Member>
    DamageWord WordOf(const Member& member) {
        // Starting from an empty word keeps the previous member's fields out; a member that the
        // next test rejects returns just this.
        word_ = {};
        // A beam or column that is switched off still shows the damage that it has.
        if (MemberOfKind<Member, BeamRecord, ColumnRecord> ? !IsFaulty(member) : IsActive(member)) Add(member);
        return word_;
    }

private:
    using enum DamageField;

    // The caller's code function decides how the state is expressed, so it has to suit the field:
    // axial and sole components go with StateCodeBits, the others with StateCode or
    // ReverseStateCode.
    void Add(DamageField field, const ComponentRef& component, std::uint8_t (*code)(const UniaxialComponent&)) {
        if (component.hd != kNoHd) word_.Add(field, code(states_.Uniaxial(component.state)));
    }
    void AddSection(DamageField field, const ComponentRef& section) {
        if (section.hd != kNoHd) word_.Add(field, states_.CurrentSectionBits(section.state).ToWord());
    }
    void AddRing(const ComponentRef& ring) {
        if (ring.hd != kNoHd) word_.Add(Shear, IsolatorStateBits(states_.Isolator(ring.state)).ToWord());
    }

    void Add(const BeamRecord& beam) {
        if (beam.HasFlexural(kEnd1)) Add(End1, beam.flexural[kEnd1], StateCode);
        if (beam.HasFlexural(kEnd2)) Add(End2, beam.flexural[kEnd2], StateCode);
        if (beam.flags.Has(BeamFlag::Axial)) Add(Axial, beam.axial, StateCodeBits);
        if (beam.flags.Has(BeamFlag::Shear)) Add(Shear, beam.shear, StateCode);
        if (beam.flags.Has(BeamFlag::Torsion)) Add(Torsion, beam.torsion, StateCode);
    }

    void Add(const ColumnRecord& column) {
        // These two decide which components are read: sections replace the flexural ones, and a
        // ring replaces uniaxial shear. Axial goes by its own flag in either case.
        const bool multiSpring = column.flags.Has(ColumnFlag::MultiSpring);
        const bool ring = column.flags.Has(ColumnFlag::BiaxialShear);
        if (column.flags.Has(ColumnFlag::Torsion)) Add(Torsion, column.torsion, StateCode);
        if (column.flags.Has(ColumnFlag::Axial)) Add(Axial, column.axial, StateCodeBits);
        if (multiSpring) {
            AddSection(End1, column.Section(kEnd1));
            AddSection(End2, column.Section(kEnd2));
        }
        if (ring) AddRing(column.BiaxialShear());
        if (SectionsFailed(column)) AddDestroyedSections();
        if (RingFailed(column)) {
            word_.Add(Shear, static_cast<std::uint8_t>(RingDamage::Over));
        }
        for (int plane : kBothPlanes) {
            const bool inX = plane == kPlaneX;
            if (!multiSpring && column.HasFlexural(plane, kEnd1)) {
                // End 1 takes the reversed code, in line with the swapped signs of the bottom end
                // in the damage report. Plane X fills End1 and plane Y fills End1Y.
                Add(inX ? End1 : End1Y, column.Flexural(plane, kEnd1), ReverseStateCode);
            }
            if (!multiSpring && column.HasFlexural(plane, kEnd2)) {
                Add(inX ? End2 : End2Y, column.Flexural(plane, kEnd2), StateCode);
            }
            if (!ring && column.flags.Has(ColumnFlag::UniaxialShear) && column.HasPlane(plane)) {
                Add(inX ? Shear : ShearY, column.shear[plane], StateCode);
            }
        }
    }

    /// A member taken out of the analysis has failed whatever its springs say: where its sections failed, both are
    /// destroyed; where its multiple shear springs failed, they are over their limit.
    void AddDestroyedSections() {
        for (DamageField end : {End1, End2}) word_.Add(end, static_cast<std::uint8_t>(SectionDamage::Destroyed));
    }

    void Add(const WallRecord& wall) {
        if (wall.flags.Has(WallFlag::MultiSpring)) {
            AddSection(End1, wall.flexural[kEnd1]);
            AddSection(End2, wall.flexural[kEnd2]);
            if (wall.flags.Has(WallFlag::Failed)) AddDestroyedSections();
        } else {
            // A wall has one flexural component at each end, so the Y fields are not used. With a
            // pinned base, End1 gets nothing.
            if (!wall.flags.Has(WallFlag::BasePin)) Add(End1, wall.flexural[kEnd1], ReverseStateCode);
            Add(End2, wall.flexural[kEnd2], StateCode);
            Add(Axial, wall.axial, StateCodeBits);
        }
        Add(Shear, wall.shear, StateCode);
    }

    void Add(const ShearElementRecord& element) {
        Add(ShearOfPairX, element.shear[kPairX], StateCode);
        Add(ShearOfPairZ, element.shear[kPairZ], StateCode);
        if (element.HasAxial(kPairX)) Add(AxialOfPairX, element.Axial(kPairX), StateCodeBits);
        if (element.HasAxial(kPairZ)) Add(AxialOfPairZ, element.Axial(kPairZ), StateCodeBits);
    }

    void Add(const LinkRecord& link) { Add(Sole, link.axial, StateCodeBits); }
    void Add(const CableRecord& cable) { Add(Sole, cable.axial, StateCodeBits); }
    void Add(const SpringRecord& spring) { Add(Sole, spring.spring, StateCodeBits); }

    void Add(const IsolatorRecord& isolator) {
        Add(Axial, isolator.axial, StateCodeBits);
        AddRing(isolator.shear);
    }

    void Add(const PanelRecord& panel) {
        Add(PanelX, panel.shear[kPlaneX], StateCode);
        Add(PanelY, panel.shear[kPlaneY], StateCode);
    }

    const HdStateManager& states_;
    DamageWord word_;
};

}  // namespace

void FillDamageWords(const ElementContext& context, std::span<DamageWord> words) {
    if (words.empty()) return;
    DamageCoder coder(context.hysteresis);
    auto word = words.begin();
    ForEachMember(context.model, [&]<typename Member>(const Member& member) {
        // Dampers and toggles take no word, and the coder has no Add for them, so they must be
        // ruled out at compile time. Counting them would also shift the words of the members
        // visited after them.
        if constexpr (!MemberOfKind<Member, DamperRecord, ToggleRecord>) {
            // Tested before each write, so the span is not overrun: with 3 words, the fourth
            // member throws, and the three already written stay as they are. Words left over
            // behind the last member are not touched.
            if (word == words.end()) throw RunError(Kv2Message::IncorrectDataFile);
            *word++ = coder.WordOf(member);
        }
    });
}

}  // namespace kovra::kv2
