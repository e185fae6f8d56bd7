#include "kv2/analysis/hd_rebuild.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "mc/mc.h"
#include "shared/hysteresis/automatic_hd.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

bool DependsOnAxialForce(const MemberComponent& component) {
    const bool bendsOrShears = Flags(component.serves).HasAny({HdComponent::Bending, HdComponent::Shear});
    return component.ref->hd != kNoHd && component.kind != HdKind::MultiSpring && bendsOrShears;
}

/// Beams, columns and shear elements rebuild a component only when their section's pattern for it was built for one
/// axial force; a wall rebuilds whatever still has the name of its own. A column's ring is its own whether or not the
/// section gives a pattern, so only the section's word that its shear HD serves every axial force keeps it.
template <MemberRecord Member>
bool SectionAsksForRebuild(const Section& section, const MemberComponent& component) {
    if (component.kind == HdKind::ShearSprings) return !section.options.Has(SectionOption::ShearHdSectionWide);
    return MemberOfKind<Member, WallRecord> || IsBuiltForLoad(section, component.serves);
}

/// A concrete section is rebuilt only under compression (a positive force), and so is every wall and shear element.
template <MemberRecord Member>
bool ForceAsksForRebuild(const Section& section, float force) {
    constexpr bool onlyCompression = MemberOfKind<Member, WallRecord, ShearElementRecord>;
    return force > 0 || (!onlyCompression && !section.options.Has(SectionOption::HasConcrete));
}

/// `visit(member, index)` for the active members of the kinds whose strength depends on their axial force.
void ForEachSectionMember(Model& model, auto&& visit) {
    const auto each = [&visit](auto& members) {
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (IsActive(members[index])) visit(members[index], index);
        }
    };
    each(model.beams);
    each(model.columns);
    each(model.walls);
    each(model.shearElements);
}

class HdRebuilder {
public:
    HdRebuilder(const RunContext& run, const MT_table& materials)
        : run_(run),
          names_(run.model),
          mc_(mc::MC_set_address([&log = run.log](std::string_view text) { log.ToCallback(text); }, materials,
                                 run.model.sectionData, run.Header().Units().Metres(),
                                 run.Header().Units().Kilonewtons())) {}

    /// Only a record that still has the name of the member's own is rebuilt: one that the user renamed stays as it is.
    template <MemberRecord Member>
    void Rebuild(Member& member, std::size_t index) {
        const std::string ownName = OwnHdName(run_.model, member);
        for (const MemberComponent& component : ComponentsOf(member)) {
            if (component.section == 0 || !DependsOnAxialForce(component)) continue;
            const Section& section = names_.SectionOf(component);
            if (!SectionAsksForRebuild<Member>(section, component)) continue;
            if (run_.model.hdTable.At(component.ref->hd).name != names_.OwnName(component, ownName)) continue;

            const std::optional<float> force = AxialForce(member, index, component);
            if (!force || !ForceAsksForRebuild<Member>(section, *force)) continue;
            if (!rebuilt_.insert(component.ref->hd).second) continue;
            if (component.kind == HdKind::Uniaxial) {
                RebuildHd(component, *force, StrengthLeft(member, component));
            } else {
                RebuildSectionHd(component, *force);
            }
        }
    }

private:
    float SpringForce(const ComponentRef& spring) const { return run_.hysteresis.State(spring.state).force; }
    float SectionForce(const ComponentRef& end) const {
        return run_.hysteresis.Section(end.state).head.axialForce.value;
    }

    std::optional<float> AxialForce(const BeamRecord& beam, std::size_t index, const MemberComponent& at) const {
        if (!beam.flags.Has(BeamFlag::Axial)) return std::nullopt;
        return AtEnds(SpringForce(beam.axial), run_.memberForces.beams[index].initialAxial)[at.end];
    }

    std::optional<float> AxialForce(const ColumnRecord& column, std::size_t index, const MemberComponent& at) const {
        if (column.flags.Has(ColumnFlag::MultiSpring)) return SectionForce(column.Section(at.end));
        if (!column.flags.Has(ColumnFlag::Axial)) return std::nullopt;
        return AtEnds(SpringForce(column.axial), run_.memberForces.columns[index].initialAxial)[at.end];
    }

    std::optional<float> AxialForce(const WallRecord& wall, std::size_t index, const MemberComponent& at) const {
        if (wall.flags.Has(WallFlag::MultiSpring)) return SectionForce(wall.flexural[at.end]);
        if (at.ref == &wall.flexural[kEnd1] && wall.flags.Has(WallFlag::BasePin)) return std::nullopt;
        return AtEnds(SpringForce(wall.axial), run_.memberForces.walls[index].initialAxial)[at.end];
    }

    std::optional<float> AxialForce(const ShearElementRecord& element, std::size_t, const MemberComponent& at) const {
        return element.HasAxial(at.end) ? std::optional(SpringForce(element.Axial(at.end))) : std::nullopt;
    }

    /// What the opening of a wall leaves of its shear strength: 1 - c, c = max(r, sqrt(r·h/H)), with r the opening's
    /// share of the section, h its height and H the wall's height between its floors.
    template <MemberRecord Member>
    float StrengthLeft(const Member& member, const MemberComponent& component) const {
        if constexpr (MemberOfKind<Member, WallRecord>) {
            if (component.ref != &member.shear) return 1;
            const auto [width, height] = member.perforation;
            const float heightRatio = member.height > 0 ? height / member.height : 0;
            return OpeningFactorsOf(names_.SectionOf(component), {width, heightRatio}).shear;
        }
        return 1;
    }

    std::optional<HdRecordBuffer> Analyse(const MemberComponent& component, float force) {
        auto hd = HdRecordBuffer::CopyOf(run_.model.hdTable.At(component.ref->hd));
        run_.log.ToCallback(fmt::format("Rebuilding HD: {} ......", hd.name.View()));
        if (mc_.MC_entry(hd, component.section, force, component.length) == mc::McResult::Built) return hd;
        run_.log.PrintMessageF0(Kv2Message::SectionAnalysisFailed, hd.name.View(), force);
        return std::nullopt;
    }

    /// The record keeps its length, and the table its place.
    void Store(const MemberComponent& component, const HdRecord& hd) {
        std::ranges::copy(WholeRecord(hd), run_.model.hdTable.Data().begin() + component.ref->hd);
    }

    /// An opening that leaves nothing of the strength (`strengthLeft` at 0 or below) leaves the record as built.
    void RebuildHd(const MemberComponent& component, float force, float strengthLeft) {
        using enum HdModel;
        if (IsOneOf(run_.model.hdTable.At(component.ref->hd).Model(), EL1, AF1, AM1, AM2)) return;
        auto hd = Analyse(component, force);
        if (!hd) return;
        if (AdjustHdParameters(*hd)) run_.log.ToCallback("(!! hysteresis parameter modified)\n");
        if (strengthLeft > 0 && strengthLeft < 1) ScaleHdRecord(*hd, strengthLeft);
        Store(component, *hd);
    }

    void RebuildSectionHd(const MemberComponent& component, float force) {
        auto hd = Analyse(component, force);
        if (!hd) return;
        if (CalibrateMultiSpring(HdAs<ShearSpringHd>(*hd))) return Store(component, *hd);
        run_.log.ToCallback(MessageText(Kv2Message::STypeRebuildFailed, hd->name.View()));
        run_.log.ToCallback("\n");
    }

    const RunContext& run_;
    AutomaticHdNames names_;
    mc::McContext mc_;
    std::unordered_set<std::int32_t> rebuilt_;  ///< one record may serve both planes of a column
};

template <MemberRecord Member>
std::string ListedName(const Model& model, const Member& member) {
    constexpr NameStyle kStyle = NameStyle::Listing;
    if constexpr (MemberOfKind<Member, BeamRecord>) return BeamName(model, member, kStyle);
    if constexpr (MemberOfKind<Member, ColumnRecord>) return ColumnName(model, member, kStyle);
    if constexpr (MemberOfKind<Member, WallRecord>) return WallName(model, member, kStyle);
    if constexpr (MemberOfKind<Member, ShearElementRecord>) return ShearElementName(model, member, kStyle);
}

}  // namespace

bool RebuildsHd(const ModelHeader& header) {
    return header.Has(AnalysisFlag::RebuildHd) && header.Has(AnalysisFlag::AutomaticHd) && header.HasStaticLoads() &&
           header.IsNonlinear() && !header.IsFixedLoad() && !header.ContinuesEvent() && !header.IsRestartable();
}

void RebuildMemberHds(const RunContext& run, const MT_table& materials) {
    HdRebuilder rebuilder(run, materials);
    ForEachSectionMember(run.model, [&](auto& member, std::size_t index) { rebuilder.Rebuild(member, index); });
}

void ReinitializeStates(const RunContext& run) {
    run.log.Print("\nRe-initializing element data memory ......");
    ForEachSectionMember(run.model, [&](auto& member, std::size_t /*index*/) {
        bool good = true;
        for (const MemberComponent& component : ComponentsOf(member)) {
            if (!DependsOnAxialForce(component)) continue;
            const std::int32_t state = component.ref->state;
            good &= component.kind == HdKind::Uniaxial ? ReinitUniaxialState(run.hysteresis.Uniaxial(state), true)
                                                       : ReinitIsolatorState(run.hysteresis.Isolator(state), true);
        }
        if (!good) run.log.Print(ListedName(run.model, member) + " reinitializing failed or no good!");
    });
}

}  // namespace kovra::kv2
