/*
 * Turns the hysteresis states of the model's members into the short damage codes printed for the
 * current step. WriteDamageLines goes through the member lists in turn and asks MemberCodes for
 * the text of each member; that class picks the components that the member's flags call for and
 * passes their states to the Format functions. These return an empty string when there is nothing
 * to report, so texts are joined without checks, and a member whose joined text is empty gets no
 * row.
 */
#include "kv2/output/damage_report.h"

#include "formats/members/column_failure.h"
#include "kv2/output/report_tables.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

struct Branch {
    Stage stage;
    Side side;
    char letter;
};

// Sums of spring areas over one section, with the positive side as compression. The sums can
// overlap: a concrete spring that is on a negative crack and a positive yield branch adds its area
// to both cracked and crushed.
struct DamagedAreas {
    double steelCompression = 0;
    double steelTension = 0;
    double cracked = 0;
    double crushed = 0;

    void Add(const SectionSpring& spring) {
        const HdModel model = spring.group.model;
        const auto on = [&](Stage stage, Side side) { return spring.state.IsOn(stage, side); };
        const auto beyondElastic = [&](Side side) {
            return on(Stage::Crack, side) || on(Stage::Yield, side) || on(Stage::Ultimate, side);
        };
        const double area = spring.group.area;
        // SSC is left out of the tension sum and SST out of the compression sum, while SR4 can add
        // to both. The test comes before IsSteel so that these models are not judged by their
        // Yield branch alone.
        if (IsOneOf(model, HdModel::SSC, HdModel::SST, HdModel::SR4)) {
            // These have yielded on their first branch, which is the plateau.
            if (model != HdModel::SST && beyondElastic(Side::Positive)) steelCompression += area;
            if (model != HdModel::SSC && beyondElastic(Side::Negative)) steelTension += area;
        } else if (spring.group.IsSteel()) {
            if (on(Stage::Yield, Side::Positive)) steelCompression += area;
            if (on(Stage::Yield, Side::Negative)) steelTension += area;
        } else if (spring.group.IsConcrete()) {
            if (on(Stage::Crack, Side::Negative) || on(Stage::Yield, Side::Negative)) cracked += area;
            if (on(Stage::Yield, Side::Positive) || on(Stage::Ultimate, Side::Positive)) crushed += area;
        }
    }

    // Both limits are strict, and a material without area is passed over. With a steel area of
    // 100, yielded areas of 60 and 36 make 96, which is above 95. Concrete must also show some
    // crushing: 100 of 100 cracked with none crushed does not count, but 99 cracked and 1 crushed
    // does.
    bool Exhaust(const MultiSpringHead& hd) const {
        return (hd.steelArea != 0 && steelCompression + steelTension > 0.95 * hd.steelArea) ||
               (hd.concreteArea != 0 && crushed != 0 && cracked + crushed > 0.99 * hd.concreteArea);
    }
};

/// The shear strain from which the spring of a rubber bearing counts as yielded.
constexpr float kBearingYieldStrain = 2;

// A ring that does not depend on strain counts a spring once the branch is on. A strain-dependent
// one counts no cracks, and nothing for SLD; its yield branch also needs a deformation of at least
// 2 towards its own side. A deformation of -2.5 can thus count as negative yield but not as
// positive.
bool CountsOn(const HdRecord& ring, const HdStateRecord& spring, const Branch& branch) {
    if (!spring.IsOn(branch.stage, branch.side)) return false;
    return !ring.IsStrainDependent() || (ring.SpringModel() != HdModel::SLD && branch.stage == Stage::Yield &&
                                         Sign(branch.side) * spring.deformation >= kBearingYieldStrain);
}

char SignLetter(Side side) {
    return BySide(side, '+', '-');
}

/// `opening`, and the items with the blank behind the last one turned into the closing parenthesis.
std::string Parenthesised(std::string_view opening, std::string items) {
    // Empty items must leave here, since back() is undefined on an empty string; this also spares
    // an undamaged component a pair of bare parentheses.
    if (items.empty()) return {};
    items.back() = ')';
    return items.insert(0, opening);
}

/// The codes of all components of one member.
class MemberCodes {
public:
    explicit MemberCodes(const HdStateManager& states) : states_(states) {}

    // The result refers to a buffer that the next call overwrites, so use it before then. A faulty
    // member gives an empty text and so drops out of the listing.
    template <MemberRecord Member>
    const std::string& Of(const Member& member) {
        codes_.clear();
        if (!IsFaulty(member)) Add(member);
        return codes_;
    }

private:
    void Add(const ComponentRef& component, std::string_view label, CodeSigns signs = CodeSigns::AsStored) {
        if (component.hd != kNoHd) codes_ += FormatStateCodes(states_.State(component.state), label, signs);
    }
    void AddSection(const ComponentRef& section, bool memberFailed = false) {
        if (section.hd != kNoHd) codes_ += FormatSectionDamage(states_.Section(section.state), memberFailed);
    }
    void AddRing(const ComponentRef& ring, bool memberFailed = false) {
        if (ring.hd != kNoHd) codes_ += FormatShearSpringCounts(states_.Isolator(ring.state), memberFailed);
    }

    void Add(const BeamRecord& beam) {
        if (beam.HasFlexural(kEnd1)) Add(beam.flexural[kEnd1], "L");
        if (beam.HasFlexural(kEnd2)) Add(beam.flexural[kEnd2], "R");
        if (beam.flags.Has(BeamFlag::Shear)) Add(beam.shear, "S");
        if (beam.flags.Has(BeamFlag::Axial)) Add(beam.axial, "A");
        if (beam.flags.Has(BeamFlag::Torsion)) Add(beam.torsion, "J");
    }

    void Add(const ColumnRecord& column) {
        // The section texts take the place of the flexural and axial codes. SectionsFailed speaks
        // for the whole column, so it marks both ends.
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            for (int end : kBothEnds) AddSection(column.Section(end), SectionsFailed(column));
        } else {
            if (column.HasFlexural(kPlaneX, kEnd1)) Add(column.Flexural(kPlaneX, kEnd1), "Bx", CodeSigns::Swapped);
            if (column.HasFlexural(kPlaneY, kEnd1)) Add(column.Flexural(kPlaneY, kEnd1), "By", CodeSigns::Swapped);
            if (column.HasFlexural(kPlaneX, kEnd2)) Add(column.Flexural(kPlaneX, kEnd2), "Tx");
            if (column.HasFlexural(kPlaneY, kEnd2)) Add(column.Flexural(kPlaneY, kEnd2), "Ty");
            if (column.flags.Has(ColumnFlag::Axial)) Add(column.axial, "A");
        }
        // The ring is tested first, so a column with both shear flags shows the spring counts and
        // no Sx or Sy.
        if (column.flags.Has(ColumnFlag::BiaxialShear)) {
            AddRing(column.BiaxialShear(), RingFailed(column));
        } else if (column.flags.Has(ColumnFlag::UniaxialShear)) {
            if (column.HasPlane(kPlaneX)) Add(column.shear[kPlaneX], "Sx");
            if (column.HasPlane(kPlaneY)) Add(column.shear[kPlaneY], "Sy");
        }
        if (column.flags.Has(ColumnFlag::Torsion)) Add(column.torsion, "J");
    }

    void Add(const WallRecord& wall) {
        if (wall.flags.Has(WallFlag::MultiSpring)) {
            for (const ComponentRef& section : wall.flexural) AddSection(section, wall.flags.Has(WallFlag::Failed));
        } else {
            if (!wall.flags.Has(WallFlag::BasePin)) Add(wall.flexural[kEnd1], "B", CodeSigns::Swapped);
            Add(wall.flexural[kEnd2], "T");
            Add(wall.axial, "A");
        }
        Add(wall.shear, "S");
    }

    void Add(const ShearElementRecord& element) {
        Add(element.shear[kPairX], "Sx");
        if (element.HasAxial(kPairX)) Add(element.Axial(kPairX), "Az");
        Add(element.shear[kPairZ], "Sz");
        if (element.HasAxial(kPairZ)) Add(element.Axial(kPairZ), "Ax");
    }

    // With an empty label the code follows the blank directly, as in " +Y".
    void Add(const LinkRecord& link) { Add(link.axial, ""); }
    void Add(const CableRecord& cable) { Add(cable.axial, ""); }
    void Add(const SpringRecord& spring) { Add(spring.spring, ""); }

    void Add(const IsolatorRecord& isolator) {
        Add(isolator.axial, "A");
        // No failure is passed on, so the ring of an isolator does not end in "damage".
        AddRing(isolator.shear);
    }

    void Add(const PanelRecord& panel) {
        Add(panel.shear[kPlaneX], "Sx");
        Add(panel.shear[kPlaneY], "Sy");
    }

    const HdStateManager& states_;
    std::string codes_;
};

}  // namespace

std::string FormatStateCodes(const HdStateRecord& state, std::string_view label, CodeSigns signs) {
    constexpr std::array<Branch, 6> kBranches{{{Stage::Ultimate, Side::Positive, 'U'},
                                               {Stage::Yield, Side::Positive, 'Y'},
                                               {Stage::Crack, Side::Positive, 'C'},
                                               {Stage::Crack, Side::Negative, 'C'},
                                               {Stage::Yield, Side::Negative, 'Y'},
                                               {Stage::Ultimate, Side::Negative, 'U'}}};
    std::string codes;
    for (const auto& [stage, side, letter] : kBranches) {
        // Swapping changes the sign letter but not the order: positive Yield with negative Crack
        // reads "+Y-C" as stored and "-Y+C" when swapped.
        if (state.IsOn(stage, side)) codes += {SignLetter(signs == CodeSigns::Swapped ? Opposite(side) : side), letter};
    }
    return codes.empty() ? codes : fmt::format(" {}{}", label, codes);
}

std::string FormatSectionDamage(const SectionComponent& section, bool memberFailed) {
    DamagedAreas areas;
    section.ForEachSpring([&](const SectionSpring& spring) { areas.Add(spring); });

    std::string items;
    const auto share = [&](std::string_view label, double area, float whole) {
        // The blank behind each item separates it from the next, and the last one becomes the
        // closing parenthesis, so an item added without it would lose its final character.
        if (area != 0) items += fmt::format("{}{} ", label, FormatNumber(Quotient(area, whole)));
    };
    share("Sc", areas.steelCompression, section.hd.steelArea);
    share("St", areas.steelTension, section.hd.steelArea);
    share("Ct", areas.cracked, section.hd.concreteArea);
    share("Cu", areas.crushed, section.hd.concreteArea);
    // A failed member goes on even without items and then reads " tMS(damage)" or " bMS(damage)".
    if (items.empty() && !memberFailed) return {};

    // At most one of the two words is added, and damage outranks yield. Because of the return
    // above, a nonzero yield curvature shows only when there is at least one share to print before
    // it.
    if (memberFailed || areas.Exhaust(section.hd)) {
        items += "damage ";
    } else if (section.head.yieldCurvature != 0) {
        items += "yield ";
    }
    return Parenthesised(section.head.flags.Has(SectionFlag::ReversedSigns) ? " bMS(" : " tMS(", items);
}

std::string FormatShearSpringCounts(const IsolatorComponent& ring, bool memberFailed) {
    constexpr std::array<Branch, 4> kBranches{{{Stage::Yield, Side::Positive, 'Y'},
                                               {Stage::Yield, Side::Negative, 'Y'},
                                               {Stage::Crack, Side::Positive, 'C'},
                                               {Stage::Crack, Side::Negative, 'C'}}};
    std::string items;
    for (const Branch& branch : kBranches) {
        int count = 0;
        // Adds 0 or 1 for each spring. The branches are counted separately, so one spring may
        // appear under several of them and the counts may add up to more than SpringCount.
        for (int i = 0; i < ring.SpringCount(); ++i) count += CountsOn(ring.hd, ring.Spring(i), branch);
        if (count > 0) items += fmt::format("{}{}{} ", SignLetter(branch.side), branch.letter, count);
    }
    if (memberFailed) items += "damage ";
    return Parenthesised(fmt::format(" MSS{}(", ring.SpringCount()), items);
}

void WriteDamageLines(const ElementContext& context, TableText& text) {
    const Model& model = context.model;
    text.Format("\n\nDAMAGE AT STEP {}\n", model.header.currentStep);
    MemberCodes coder(context.hysteresis);
    // The codes are joined to the name before the coder is asked again, as the shared buffer
    // requires.
    const auto list = [&](const auto& members, auto nameOf) {
        for (const auto& member : members) {
            const std::string& codes = coder.Of(member);
            if (!codes.empty()) text.BeginRow(nameOf(model, member, NameStyle::Listing) + codes);
        }
    };
    list(model.beams, BeamName);
    list(model.columns, ColumnName);
    list(model.walls, WallName);
    list(model.shearElements, ShearElementName);
    list(model.links, LinkName);
    list(model.cables, [](const Model&, const CableRecord& cable, NameStyle) { return '\n' + cable.name.Text(); });
    list(model.springs, SpringName);
    list(model.isolators, IsolatorName);
    list(model.panels, [&](const Model&, const PanelRecord& panel, NameStyle) {
        // The index comes from the record's address, which works only because the loop passes
        // references to the elements of model.panels; a copy would give a meaningless offset.
        return '\n' + PanelName(model, static_cast<std::int32_t>(&panel - model.panels.data()));
    });
}

}  // namespace kovra::kv2
