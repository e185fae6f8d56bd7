/*
 * Turns the limit lines into support records. Each line is parsed into one pattern record in its
 * own units, which is then stamped with node and component, converted to model units and appended.
 * The limited DOFs marked on a holder bar a second record for the same component, which is why the
 * first line counts. At the end the records are sorted and each node is given the index of its
 * first one.
 */
#include "kv1/dofs/limited_supports.h"

#include <algorithm>
#include <cmath>

#include "kv1/dofs/coupling.h"
#include "shared/text/blank_words.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

constexpr std::size_t kMostLimitedSupports = 26'208;

/// Up to two values behind a keyword. The digits of names, of node numbers and of the stiffness are none of them.
std::vector<float> ReadLimits(const DofLine& line, DofKeyword keyword) {
    std::string_view text = line.Behind(keyword);
    // Cuts the text at the stiffness or at the node list, whichever comes first; without either,
    // npos keeps it whole.
    text = text.substr(0, std::min({text.find("K0"), text.find("node"), text.find("Node")}));
    const std::string values =
        BlankWords(text, [](std::string_view word) { return IsLetter(word.front()) || word.ends_with('F'); });
    return ReadFieldPattern(SkipAnyOf(values, " \t,"), "2\a");
}

/// Nothing when the line gives no gap.
std::optional<LimitedSupportRecord> ParseGap(const DofLine& line) {
    const std::vector<float> values = ReadLimits(line, DofKeyword::LimitedGap);
    // A single 0 counts as no gap.
    if (values.empty() || (values.size() == 1 && values[0] == 0)) return std::nullopt;

    LimitedSupportRecord gap{.flags = SupportFlag::Gap, .stiffness = ReadField(line.text, "\aK0").value_or(0)};
    // The sign of a single value chooses the side: 5 is an upper gap, -5 a lower one.
    if (values.size() == 1) {
        (values[0] > 0 ? gap.upperGap : gap.lowerGap) = values[0];
    } else {
        // The first of two values is the lower gap unless the signs are plus, then minus. Both "3
        // 5" and "5 -3" thus give -3 below and 5 above.
        const bool upperFirst = values[0] > 0 && values[1] < 0;
        gap.lowerGap -= std::abs(values[upperFirst ? 1 : 0]);
        gap.upperGap = std::abs(values[upperFirst ? 0 : 1]);
    }
    gap.flags.Set(SupportFlag::LowerLimit, gap.lowerGap != 0);
    gap.flags.Set(SupportFlag::UpperLimit, gap.upperGap != 0);
    // The force that the stiffness gives at the gap, with the gap's sign: stiffness 1000 and lower
    // gap -0.002 contribute -2.
    gap.lowerForce += gap.stiffness * gap.lowerGap;
    gap.upperForce += gap.stiffness * gap.upperGap;
    return gap;
}

// Two different values set both limits in either order. Otherwise there is one limit, which is the
// lower one with force 0 when no value is given.
LimitedSupportRecord ParseSupport(const DofLine& line) {
    const std::vector<float> values = ReadLimits(line, DofKeyword::LimitedSupport);
    if (values.size() == 2 && values[0] != values[1]) {
        return {.flags = {SupportFlag::LowerLimit, SupportFlag::UpperLimit},
                .lowerForce = std::ranges::min(values),
                .upperForce = std::ranges::max(values)};
    }
    const float limit = values.empty() ? 0 : values[0];
    // The word "lower" wins over "upper", and both win over the sign. The sign decides only for a
    // single value, so two equal ones without a word give a lower limit.
    const bool upper =
        !FindText(line.text, "lower") && (FindText(line.text, "upper") || (values.size() == 1 && limit > 0));
    if (upper) return {.flags = SupportFlag::UpperLimit, .upperForce = limit};
    return {.flags = SupportFlag::LowerLimit, .lowerForce = limit};
}

// Takes the component from the flags, which must therefore be set before the call.
LimitedSupportRecord InModelUnits(LimitedSupportRecord support, UnitScale toModel) {
    const bool translation = IsTranslation(support.flags.Component());
    const float force = translation ? toModel.force : toModel.Moment();
    const float motion = translation ? toModel.length : 1;
    support.lowerForce *= force;
    support.upperForce *= force;
    support.lowerGap *= motion;
    support.upperGap *= motion;
    // Stiffness is force per motion: with a force scale of 1000 and a length scale of 0.01, that
    // of a translation grows by 100000.
    support.stiffness *= force / motion;
    return support;
}

// `support` stays in the units of the line throughout the loop. Only the copy that InModelUnits
// returns is scaled, so the scales do not pile up from one component to the next.
void AddSupports(Model& model, int node, DofSet dofs, LimitedSupportRecord support, UnitScale toModel) {
    for (Dof dof : kSixDofs) {
        if (!dofs.Has(dof)) continue;
        support.node = HolderOf(model, node, dof);
        support.flags.SetDofs(dof);
        NodeRecord& holder = model.nodes[support.node];
        // Two identical nodes on one line have the same holder, so the second is skipped here.
        if (!holder.dofWord.FreeOrPrescribed().Has(dof) || holder.LimitedDofs().Has(dof)) continue;
        holder.dofWord.SetKind(DofKind::Free, dof);
        holder.flags.SetDofs(holder.LimitedDofs() | dof);
        model.limitedSupports.push_back(InModelUnits(support, toModel));
    }
}

/// False when the model can take no more.
bool ReadSupportLine(const StageContext& context, const DofLine& line, UnitScale toModel) {
    Model& model = context.model;
    const auto support = line.Has(DofKeyword::LimitedGap) ? ParseGap(line) : ParseSupport(line);
    if (!support) {
        // A refused line returns true, because false would end the reading of all further lines.
        context.log.PrintMessageAt(line.text, Kv1Message::LimitedSupportRefused);
        return true;
    }
    const std::size_t countBefore = model.limitedSupports.size();
    for (int node : line.nodes) {
        AddSupports(model, node, line.dofs, *support, toModel);
        // Tested after each node, so the records of the node that passes the bound are still in
        // the table.
        if (model.limitedSupports.size() > kMostLimitedSupports) {
            context.log.PrintMessage(Kv1Message::TooManyLimitedSupports);
            return false;
        }
    }
    // A line that added no record is shown in the log.
    if (model.limitedSupports.size() == countBefore) context.log.PrintLine(line.text);
    return true;
}

}  // namespace

void ReadLimitedSupports(const StageContext& context, const std::vector<DofLine>& lines, UnitScale toModel) {
    Model& model = context.model;
    std::vector<LimitedSupportRecord>& supports = model.limitedSupports;
    supports.clear();
    for (const DofLine& line : lines) {
        const bool concerned = line.keywords.HasAny({DofKeyword::LimitedSupport, DofKeyword::LimitedGap});
        if (concerned && line.dofs.Any() && line.nodes && !ReadSupportLine(context, line, toModel)) break;
    }

    // Puts the records of a node side by side in the order of their components, so that one index
    // per node is enough to find them.
    std::ranges::sort(supports, {},
                      [](const auto& support) { return std::pair(support.node, support.flags.Component()); });
    model.header.limitedSupportCount = static_cast<std::int32_t>(supports.size());
    // Runs backwards so that the lowest index is written last: if records 4 to 6 belong to one
    // node, it ends with 4.
    for (std::int32_t index = model.header.limitedSupportCount - 1; index >= 0; --index) {
        model.nodes[supports[index].node].firstLimitedSupport = index;
    }
    if (!supports.empty()) model.header.dampingWord.Set(DampingFlag::Nonlinear);
}

}  // namespace kovra::kv1
