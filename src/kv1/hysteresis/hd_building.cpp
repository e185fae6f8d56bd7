// Hysteresis data from member sections: first the records that all members with a section share, section by section,
// then those of single members.

#include <algorithm>
#include <cmath>
#include <set>

#include "formats/hd/brace_models.h"
#include "formats/hd/turning_point_models.h"
#include "kv1/hysteresis/hd_stages.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "mc/mc.h"
#include "shared/hysteresis/automatic_hd.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/section/multi_spring_hd.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;

// Bounds the record length of a single section's springs; exceeding it ends the whole build.
constexpr std::int64_t kGreatestMultiSpringBytes = 524'288;
constexpr float kDefaultHingeRatio = 0.1f;
// Below this a warning is printed, but the factor is used unchanged.
constexpr float kLeastUsualOpeningFactor = 0.6f;

/// One record to build. The component's `ref` is not used.
struct Request : AutomaticHd {
    MemberComponent component;
};

/// A shared record knows nothing of the member that first asks for it.
MemberComponent WithoutMemberValues(const MemberComponent& component) {
    // Axial force, length and opening are left at their defaults, so a shared record does not
    // depend on the order of the members.
    return {.serves = component.serves, .kind = component.kind, .section = component.section};
}

/// A name is asked for once: by the first member with the section, or by the first of a member's components.
std::vector<Request> CollectRequests(Model& model, const AutomaticHdNames& automatic) {
    std::vector<Request> shared;
    std::vector<Request> own;
    std::set<std::string> sharedNames;
    ForEachMember(model, [&]<typename Member>(Member& member) {
        if (IsFaulty(member)) return;
        std::vector<MemberComponent> components = ComponentsOf(member);
        // Columns and walls ask for their shear components last, the rest keeping their order.
        // Order counts, because the first component to ask for a name supplies the request.
        if (MemberOfKind<Member, ColumnRecord, WallRecord>) {
            std::ranges::stable_partition(components,
                                          [](auto& c) { return !Flags(HdComponent::Shear).HasAny(c.serves); });
        }
        // Names of own records are compared within one member only, while shared names are
        // compared across the model.
        std::set<std::string> ownNames;
        for (const MemberComponent& component : components) {
            // Components without a section, or with a record already assigned, need nothing built.
            if (component.section == 0 || component.ref->hd != kNoHd) continue;
            const AutomaticHd hd = automatic.Of(component, OwnHdName(model, member));
            if (hd.own && ownNames.insert(hd.name).second) own.push_back({hd, component});
            if (!hd.own && sharedNames.insert(hd.name).second) shared.push_back({hd, WithoutMemberValues(component)});
        }
    });
    // The sort is stable, so requests for one section stay in the order in which members raised
    // them. Own requests follow unsorted, in member order.
    std::ranges::stable_sort(shared, {}, [](const Request& request) { return request.component.section; });
    shared.insert(shared.end(), own.begin(), own.end());
    return shared;
}

// With exchanged axes the two bending stiffnesses trade places, and so do the two shear
// stiffnesses; torsion and axial stiffness are not affected. A component without a case of its own
// gets the axial stiffness.
float ElasticStiffness(const Section& section, HdComponent component) {
    const bool exchanged = section.options.Has(SectionOption::AxesExchanged);
    switch (component) {
        case HdComponent::BendingYz: return exchanged ? section.EIy : section.EIx;
        case HdComponent::BendingXz: return exchanged ? section.EIx : section.EIy;
        case HdComponent::ShearX:
        case HdComponent::PanelX: return exchanged ? section.GAy : section.GAx;
        case HdComponent::ShearY:
        case HdComponent::PanelY: return exchanged ? section.GAx : section.GAy;
        case HdComponent::Torsion: return section.GJ;
        default: return section.EA;
    }
}

/// Some models describe reinforced concrete only, others steel only.
bool HasMaterialsFor(HdModel model, const Section& section) {
    const bool concrete = section.options.Has(SectionOption::HasConcrete);
    const bool steel = section.options.Has(SectionOption::HasSteel);
    if (IsOneOf(model, AM1, AE1, AS1, AS2)) return concrete && (steel || section.options.Has(SectionOption::HasRebar));
    if (IsOneOf(model, LY2, LY3, STB)) return steel && !concrete;
    // AM2 needs steel but may have concrete too; models not named here accept any section.
    return model != AM2 || steel;
}

// The tests run from axial to bending and the first match decides. What matches none of them is
// reported as a shear failure.
Kv1Message AnalysisFailure(Flags<HdComponent> component) {
    if (component.Has(HdComponent::Axial)) return Kv1Message::AxialAnalysisFailed;
    if (component.Has(HdComponent::Torsion)) return Kv1Message::TorsionAnalysisFailed;
    return component.HasAny(HdComponent::Bending) ? Kv1Message::FlexuralAnalysisFailed
                                                  : Kv1Message::ShearAnalysisFailed;
}

// The rule for shear springs when the section offers no usable shear record: CP7 with a crack
// point and the same ratios on both sides. The ratios are flagged as given.
UniaxialHdBuffer DefaultRingRule() {
    auto rule = UniaxialHdBuffer::Of(CP7);
    rule.hdFlags = {HdRecordFlag::RatiosGiven, HdRecordFlag::HasCrackPoint};
    rule.postCrackRatio = Sided::Both(0.1f);
    rule.postYieldRatio = Sided::Both(kDefaultYieldRatio);
    HdAs<Cp7Hd>(rule).unloading.innerRatio = 1;
    HdAs<Cp7Hd>(rule).slipExponent = 0.5f;
    return rule;
}

// Works on a copy, so the record in the table keeps its values. Flags other than those of the
// ratios and the crack point are dropped, and ratios the user did not give are filled in before
// the sides are checked against each other.
UniaxialHdBuffer RingRuleOf(const HdRecord& pattern) {
    auto buffer = UniaxialHdBuffer::CopyOf(pattern);
    auto& rule = HdAs<QuadrilinearHd>(buffer);
    rule.hdFlags &= {HdRecordFlag::RatiosGiven, HdRecordFlag::HasCrackPoint};
    if (!rule.Has(HdRecordFlag::HasCrackPoint)) {
        // Without a crack point the stiffness carries on unchanged up to yield, hence a ratio of
        // 1.
        rule.postCrackRatio = Sided::Both(1);
    } else if (!rule.Has(HdRecordFlag::CrackRatioGiven)) {
        rule.postCrackRatio = Sided::Both(kDefaultRingCrackRatio);
    }
    if (!rule.Has(HdRecordFlag::YieldRatioGiven)) rule.postYieldRatio = Sided::Both(kDefaultYieldRatio);

    for (Side side : kSides) {
        const float crackRatio = rule.postCrackRatio[side];
        float& yieldRatio = rule.postYieldRatio[side];
        // The yield ratio has to stay below the crack ratio: with a crack ratio of 0.2, a yield
        // ratio of 0.3 becomes 0.1. The clamp comes after the halving and so bounds its result as
        // well.
        yieldRatio = std::clamp(yieldRatio >= crackRatio ? crackRatio / 2 : yieldRatio, -1.0f, kGreatestRingYieldRatio);
        // One side with a negative ratio is enough to set the flag for the whole record.
        if (yieldRatio < 0 || HasUltimatePoint(rule.Model())) rule.hdFlags.Set(HdRecordFlag::SoftDescent);
        if (!HasUltimatePoint(rule.Model())) continue;
        if (LosesStrengthBeforeUltimate(rule, side)) rule.ultimate[side] = 0;
        // The slope beyond the ultimate point is held to a tenth of the crack ratio, so 0.2 allows
        // at most 0.02.
        rule.postUltimateRatio[side] = std::min(rule.postUltimateRatio[side], 0.1f * crackRatio);
    }
    return buffer;
}

// Works through the requests one at a time and appends a record to the model's table for each that
// succeeds. The builder keeps references to the model, the materials and the log, which must
// outlive it.
class HdBuilder {
public:
    HdBuilder(Model& model, const MT_table& materials, MessageLog& log)
        : model_(model),
          materials_(materials),
          log_(log),
          automatic_(model),
          mc_(mc::MC_set_address(log.Caller(), materials, model.sectionData, model.header.Units().Metres(),
                                 model.header.Units().Kilonewtons())) {}

    // A request that fails is logged and leaves no record, and the loop goes on. Only a section
    // with too many springs stops it, and records appended before that remain.
    Kv1Message BuildAll() {
        for (const Request& request : CollectRequests(model_, automatic_)) {
            const Section& section = automatic_.SectionOf(request.component);
            log_.TellProgress(ProgressText(request));
            switch (request.component.kind) {
                case HdKind::Uniaxial: BuildComponentHd(request, section); break;
                case HdKind::ShearSprings: BuildShearHd(request, section); break;
                case HdKind::MultiSpring:
                    if (!HasRoomForSprings(section)) return Kv1Message::WorkMemoryOverflow;
                    BuildMultiSpringHd(request, section);
                    break;
            }
        }
        return Kv1Message::None;
    }

private:
    static std::string ProgressText(const Request& request) { return "Building HD: " + request.name + " ........"; }

    /// What a wall's opening leaves of the component; 1 for any other member.
    float OpeningFactor(const Request& request, const Section& section) const {
        const OpeningFactors factors = OpeningFactorsOf(section, request.component.opening);
        // Components other than axial, bending included, take the shear factor.
        const bool axial = request.component.serves == HdComponent::Axial;
        const float factor = axial ? factors.axial : factors.shear;
        if (factor < kLeastUsualOpeningFactor) {
            log_.Tell(ProgressText(request) + FormatNumber(axial ? "Warning!! Wall axial reduction factor =\f\n"
                                                                 : "Wanrning!! Wall shear reduction factor =\f\n",
                                                           factor));
        }
        return factor;
    }

    // With a template the record is a copy whose skeleton the section analysis fills in; without
    // one it is a linear EL1 record with the elastic stiffness times the opening factor. The copy
    // brings along the template's name and components, so both are overwritten.
    void BuildComponentHd(const Request& request, const Section& section) {
        const HdComponent serves = request.component.serves;
        const std::int32_t pattern = TemplateHdOf(section, serves);
        auto hd = pattern != kNoHd ? UniaxialHdBuffer::CopyOf(model_.hdTable.At(pattern)) : UniaxialHdBuffer::Of(EL1);
        hd.name.Assign(request.name, kMaxHdNameLength);
        hd.SetComponents(serves);

        const float factor = OpeningFactor(request, section);
        if (pattern == kNoHd) hd.initialStiffness = factor * ElasticStiffness(section, serves);
        // An opening that leaves nothing, or a section without stiffness, is reported and gets no
        // record. With a template the elastic stiffness is not tested, since the analysis has yet
        // to run.
        if (factor <= 0 || (pattern == kNoHd && hd.initialStiffness == 0)) {
            return log_.PrintMessage(Kv1Message::SectionZeroStiffness, section.name.View(), request.name);
        }
        if (pattern != kNoHd) {
            if (!AnalyseSkeleton(hd, request.component, section, factor)) return;
            if (request.own) model_.header.analysisWord.Set(AnalysisFlag::AutomaticHd);
        }
        model_.hdTable.Append(hd);
    }

    // Returns false, after logging the reason, when the materials do not suit the model or the
    // analysis fails; the caller then appends nothing. Scaling comes after the analysis because it
    // acts on the finished skeleton, and the parameters are adjusted last, on the scaled values.
    bool AnalyseSkeleton(UniaxialHdBuffer& hd, const MemberComponent& component, const Section& section, float factor) {
        const HdModel model = hd.Model();
        hd.hdFlags.Clear(HdRecordFlag::Deficient);
        // In AM1 and AM2 this bit is the form of curve that the user has chosen.
        if (!IsOneOf(model, AM1, AM2)) hd.hdFlags.Clear(HdRecordFlag::UltimateAsRatio);
        if (!HasMaterialsFor(model, section)) {
            log_.PrintMessage(Kv1Message::SectionAnalysisImpossible, section.name.View());
            return false;
        }
        // These three models are analysed without the member's axial force.
        const float axialForce = IsOneOf(model, AF1, AM1, AM2) ? 0 : component.axialForce;
        if (mc_.MC_entry(hd, component.section, axialForce, component.length) != mc::McResult::Built) {
            log_.PrintMessage(AnalysisFailure(component.serves), section.name.View());
            return false;
        }
        // A panel's strength is a moment: its shear force times its third dimension.
        if (hd.Components().HasAny(HdComponent::Panel)) factor = component.length;
        // For a panel the factor is by now the component's length, so the opening factor no longer
        // takes part.
        if (factor != 1) ScaleHdRecord(hd, factor);
        if (model == STB && HdAs<StbHd>(hd).slenderness == 0) {
            // Only a slenderness left at zero is computed: a length of 400 and a steel area of 100
            // give 400 / 10 = 40. The material check above has made sure that the section has
            // steel.
            HdAs<StbHd>(hd).slenderness = component.length / std::sqrt(section.steelArea);
        }
        if (AdjustHdParameters(hd)) log_.Tell("!! hysteresis parameter modified: " + hd.name.Text() + "\n");
        return true;
    }

    // Null means either that the section names no shear record or that its model cannot serve
    // shear springs. Only the second case is logged, and in both the caller goes on with the
    // default rule. The pointer leads into the table, so the caller is done with it before
    // appending.
    const HdRecord* RingPattern(const Section& section) const {
        if (section.hdShear == kNoHd) return nullptr;
        const HdRecord& hd = model_.hdTable.At(section.hdShear);
        if (IsShearSpringModel(hd.Model())) return &hd;
        log_.PrintMessage(Kv1Message::ShearModelNotForMss, section.name.View(), hd.name.View(), HdModelCode(&hd));
        return nullptr;
    }

    // Builds one record of springs in several directions that all follow one rule. Model and
    // spring count are set before the length, which is computed from the record, and the rule and
    // the angles are written before the analysis runs. Calibration then works on the analysed
    // record, and a failure in either step leaves the table as it was.
    void BuildShearHd(const Request& request, const Section& section) {
        const HdRecord* pattern = RingPattern(section);
        const UniaxialHdBuffer rule = pattern ? RingRuleOf(*pattern) : DefaultRingRule();
        HdRecordBuffer hd;
        hd.name.Assign(request.name, kMaxHdNameLength);
        hd.hdFlags = rule.hdFlags & HdRecordFlag::HasCrackPoint;
        if (!pattern) hd.hdFlags.Set(HdRecordFlag::SoftDescent);
        hd.SetSpringModel(rule.Model());
        hd.SetSpringCount(section.ShearHdPoints());
        hd.length = ShearSpringRecordLength(hd);
        WriteRuleBlock(hd, rule);
        FillSpringAngleTable(SpringDirections(hd));

        const MemberComponent& component = request.component;
        if (mc_.MC_entry(hd, component.section, component.axialForce, component.length) != mc::McResult::Built) {
            return log_.PrintMessage(Kv1Message::ShearAnalysisFailed, section.name.View());
        }
        if (!CalibrateMultiSpring(HdAs<ShearSpringHd>(hd))) {
            return log_.PrintMessage(Kv1Message::ImproperSTypeShear, section.name.View());
        }
        model_.hdTable.Append(hd);
        model_.header.analysisWord.Set(AnalysisFlag::AutomaticHd);
    }

    // Springs are counted once for each section, and later requests pass at once. That is sound
    // because a section that fails the count ends the build, so there are no later requests for
    // it.
    bool HasRoomForSprings(const Section& section) {
        const bool isNew = countedSections_.insert(&section).second;
        if (!isNew || CountMsSprings(section, materials_).RecordLength() <= kGreatestMultiSpringBytes) return true;
        log_.PrintMessage(Kv1Message::SectionTooManySprings, section.name.View());
        return false;
    }

    void BuildMultiSpringHd(const Request& request, const Section& section) {
        const float length = request.component.length;
        // The hinge length is given directly or as a share of the member's length. When the
        // section gives zero, a tenth of the length is taken, so a member of 300 gets 30.
        float hinge = section.options.Has(SectionOption::PzIsRatio) ? section.pz * length : section.pz;
        if (section.pz == 0) hinge = kDefaultHingeRatio * length;

        const MsHd hd =
            BuildMsHd(request.name, request.component.section, hinge, model_.sectionData, materials_, model_.header);
        if (hd.result == MsHdResult::SteelInHollow) {
            log_.PrintMessage(Kv1Message::SectionSteelInHollowArea, section.name.View());
        }
        // Any result other than a built one ends here without a record. Steel in a hollow area
        // gets this general message after its own.
        if (hd.result != MsHdResult::Built) {
            return log_.PrintMessage(Kv1Message::DiscretizationFailed, section.name.View());
        }
        model_.hdTable.Append(hd.Record());
    }

    Model& model_;
    const MT_table& materials_;
    MessageLog& log_;
    AutomaticHdNames automatic_;
    mc::McContext mc_;
    // Sections are told apart by address, so they must not move in memory while the build runs.
    std::set<const Section*> countedSections_;
};

}  // namespace

Kv1Message BuildHdAutomatically(Model& model, const MT_table& materials, MessageLog& log) {
    const Kv1Message result = HdBuilder(model, materials, log).BuildAll();
    // The header is updated even when the build stopped early, so that it agrees with the records
    // already appended.
    model.header.hdTableLength = model.hdTable.Length();
    return result;
}

}  // namespace kovra::kv1
