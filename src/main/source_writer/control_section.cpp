/*
 * Writes the head of the source text that KV1 reads: titles, units and the analysis control data,
 * in the order set by WriteControlSection. The helpers each turn one group of header values into
 * text, and many return an empty string where there is nothing to say, so the pieces can simply be
 * joined. Their lines start with a line break rather than end in one. Some values that are not set
 * are still shown, behind a comment mark, so that they do not take effect.
 */
#include <fmt/core.h>

#include "formats/source_keywords.h"
#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/control/analysis_rules.h"
#include "shared/control/control_constants.h"
#include "shared/control/control_texts.h"
#include "shared/control/damping_modes.h"
#include "shared/names/dof_names.h"

namespace kovra::app {
namespace {

constexpr float kUsualRelativeLimit = 0.04F;

// Zero stands for not set and gives no line; the pattern needs fmt::runtime because it is a
// parameter.
std::string CountLine(std::string_view pattern, int count) {
    return If(count != 0, fmt::format(fmt::runtime(pattern), count));
}

std::string KindLine(const ModelHeader& header) {
    using enum AnalysisFlag;
    const auto* kind = std::ranges::find(kAnalysisKindKeywords, header.Kind(), &AnalysisKeyword::flag);
    // A kind without a keyword is written as dynamic, so the section names a kind in any case.
    // Mode pushover needs its parameters beside the word and gets its line from ModePushoverLine.
    if (kind == kAnalysisKindKeywords.end()) return Line(KeywordOf(kAnalysisKindKeywords, Dynamic).written);
    return kind->flag != ModePushover ? Line(kind->written) : Line(ModePushoverLine(header));
}

std::string DirectionLines(const ModelHeader& header) {
    const bool pushes = header.IsPushover() || header.IsModePushover();
    const std::string direction = FormatExactNumber("\nloading direction =", header.loadingDirection);
    // A 3-D model has no plane line, and when pushed its direction is written even if it is 0; a
    // plane model gets the direction only if it is not 0.
    if (header.Is3D()) return If(pushes, direction);
    // KV1 pushes a plane model along its plane; the direction that the user gave stays for a 3-D model.
    const AnalysisFlag plane = header.DeformsInY() ? AnalysisFlag::DeformY : AnalysisFlag::DeformX;
    return Line(KeywordOf(kPlaneKeywords, plane).written) + If(pushes && header.loadingDirection != 0, direction);
}

std::string PDeltaLine(const ModelHeader& header) {
    // The first form in table order whose flag is set gives the line, and the rest are passed
    // over. Only the equilibrium form carries options.
    for (const AnalysisKeyword& form : kPDeltaKeywords) {
        if (!header.Has(form.flag)) continue;
        return Line(form.written) + If(form.flag == AnalysisFlag::PDeltaEquilibrium,
                                       WrittenKeywords(kPDeltaOptionKeywords, header.analysisWord));
    }
    return "";
}

/// The node weights that are saved hold what has been collected, and KV1 must not add that once more.
std::string CollectWeightLine(const ModelHeader& header) {
    const std::string line = Line(KeywordOf(kWeightKeywords, AnalysisFlag::CollectWeight).written);
    if (!header.Has(AnalysisFlag::CollectWeight)) return "";
    // Tested first, so that WeightsAllCollected gives the line with "only" even if
    // WeightsCollected is set as well, which by itself drops the line.
    if (header.Has(RunOption::WeightsAllCollected)) return line + " only";
    return If(!header.Has(RunOption::WeightsCollected), line);
}

std::string OptionLines(const ModelHeader& header) {
    using enum AnalysisFlag;
    Flags<AnalysisFlag> options = header.analysisWord;
    if (header.IsFixedLoad()) options.Clear(RebuildHd);
    // Compared with a default header, so the speed appears only where it differs from the one a
    // new header has.
    const bool hasOwnSpeed = header.IsPushover() && header.pushoverSpeed != ModelHeader().pushoverSpeed;
    return WrittenKeywords(kAnalysisOptionKeywords, options, "\n") + CollectWeightLine(header) +
           If(header.Has(WeightAsInitialForce), Line(KeywordOf(kWeightKeywords, WeightAsInitialForce).written)) +
           CountLine("\nmodifying load pattern after stiffness reduced to less than 1/{}", header.patternDivisor) +
           If(hasOwnSpeed, fmt::format("\npushover speed = {}", header.pushoverSpeed));
}

std::string ModeLines(const ModelHeader& header) {
    // Extraction in time history writes its interval even when that is 0; otherwise 0 leaves the
    // line out.
    const bool inTimeHistory = header.Has(AnalysisFlag::ModesInTimeHistory);
    return CountLine("\nrequired modes to extract = {}", header.modeCount) +
           If(header.modeInterval != 0 || inTimeHistory,
              fmt::format("\nmode extraction at every {} steps", header.modeInterval)) +
           If(inTimeHistory, "\nmode extraction in time history") +
           If(header.Has(AnalysisFlag::ModesAtFixedBase),
              FormatExactNumber("\nmode extraction at fixed base ", header.fixedBaseZ));
}

std::string ElementDampingLines(const ModelHeader& header) {
    using enum DampingFlag;
    // Mode damping in force that is built from the members' damping replaces it without a word; mode damping off
    // leaves it to this line.
    const bool replaced = header.dampingWord.Has(kModeDampingOfElements);
    const bool excluded = header.Has(HasElementDamping) && !header.Has(IncludeElementDamping) && !replaced;
    // The line on initial stiffness is there either way, behind a comment mark while its flag is
    // off, which shows the choice without putting it in force.
    return If(excluded, Line(kExcludeElementDampingKeyword.written)) +
           (header.Has(ElementDampingOnInitial) ? "\n" : "\n/*") + std::string(kElementDampingOnInitialKeyword.written);
}

std::string OutputLine(std::string_view lead, const std::string& items) {
    return If(!items.empty(), Line(lead) + items);
}

std::string NodeOutputLine(const ModelHeader& header) {
    // The first row in table order that matches gives the scope; if no quantity is requested,
    // OutputLine drops the scope as well.
    const auto* scope =
        std::ranges::find_if(kNodeScopeKeywords, [&](const OutputKeyword& row) { return header.Has(row.flag); });
    return OutputLine("output" + std::string(scope->written),
                      WrittenKeywords(kNodeQuantityKeywords, header.outputWord));
}

std::string MemberOutputLines(const Model& model) {
    const ModelHeader& header = model.header;
    // Kinds without members do not count against the short form, so a model with no members also
    // gets "output all elements".
    bool allElements = true;
    ForEachMemberArray(model, [&](const auto& members) {
        allElements &= members.empty() || header.Has(InfoOf(KindOf<decltype(members[0])>()).outputAll);
    });
    if (allElements) return "\noutput all elements";

    std::string selected;
    std::string all;
    for (const MemberOutputKeyword& keyword : kMemberOutputKeywords) {
        // Where a kind has both flags, all wins and the kind is not listed as selected.
        if (header.Has(InfoOf(keyword.kind).outputAll)) {
            all += keyword.writtenAll;
        } else if (header.Has(InfoOf(keyword.kind).outputSelected)) {
            selected += keyword.writtenSelected;
        }
    }
    return OutputLine("output selected", selected) + OutputLine("output all", all);
}

std::string OutputLines(const Model& model) {
    using enum OutputFlag;
    const ModelHeader& header = model.header;
    // KV1 takes the direction in a plane model too (90 and 270 turn a model deformed in X to Y): it stays.
    const std::string direction = UnlessZero("\noutput direction ", header.outputDirection);
    const std::string interval = fmt::format("\noutput step interval {}", header.outputInterval);
    if (header.outputWord.None()) {
        // These two govern the results of floors and stories, which need no request.
        const int usualInterval = header.IsPushKind() ? 1 : header.stepCount;
        return direction + If(header.outputInterval != 0 && header.outputInterval != usualInterval, interval);
    }
    // Fewer than two floors leave Emd, Ncd and Sfc unwritten. Only this copy loses them;
    // NodeOutputLine reads the full word of the header.
    Flags<OutputFlag> results = header.outputWord;
    if (model.floors.size() < 2) results.Clear({Emd, Ncd, Sfc});
    return OutputLine("output", WrittenKeywords(kResultOutputKeywords, results)) + NodeOutputLine(header) + direction +
           MemberOutputLines(model) + interval;
}

std::string EccentricityLine(const ModelHeader& header) {
    std::string values;
    // Zeros are passed over: 200, 0, 100 is written as 200 100, and zeros alone give no line.
    for (int value : header.eccentricityValues) values += CountLine(" {}", value);
    // Base shear is asked before load step; with neither flag the values are labelled as inverse
    // drift angles.
    const char* measure = header.Has(DampingFlag::EccentricityByBaseShear) ? "base shear"
                          : header.Has(DampingFlag::EccentricityByStep)    ? "load step"
                                                                           : "inverse drift angle";
    return If(!values.empty(), fmt::format("\nstory eccentricity at {}{}", measure, values));
}

std::string ToleranceLines(const ModelHeader& header) {
    // The first two lines are written in any case: 0 means that none is given, and then 2
    // iterations or a tolerance of 0.005 is shown behind a comment mark. The moment and force
    // tolerances vanish at 0.
    return (header.iterationLimit != 0 ? fmt::format("\n\noverall iteration limit = {}", header.iterationLimit)
                                       : "\n\n/*overall iteration limit = 2") +
           (header.relTol != 0 ? FormatExactNumber("\nrelative tolerance = \f (to structural weight)", header.relTol)
                               : "\n/*relative tolerance = 0.005 (to structural weight)") +
           UnlessZero("\nmoment tolerance = ", header.momentTol) + UnlessZero("\nforce tolerance = ", header.forceTol);
}

/// A model without a relative limit of its own is shown one as a comment: a pushover the one that KV1 gives it,
/// which it stops at; another analysis the usual one, which is not in force. Written as data it would be a value
/// that nobody typed, and stop an analysis that KV1 has left without a limit.
std::string RelativeLimitLine(const ModelHeader& header) {
    // A limit that may come from the pushover rule is not written as data even though it is not 0;
    // it goes on to the commented line at the end.
    const bool ofRule = MayHoldDefaultPushoverLimit(header);
    if (header.relDispLimit != 0 && !ofRule) {
        // An exact comparison: a limit of 0.04 gets the explanation behind it, any other stands
        // bare.
        if (header.relDispLimit != kUsualRelativeLimit)
            return FormatExactNumber("\n\nrelative displacement limit = ", header.relDispLimit);
        return FormatExactNumber("\n\nrelative displacement limit = \f (to structural dimension)", kUsualRelativeLimit);
    }
    const float shown = TakesDefaultPushoverLimitBesideRelative(header) ? kDefaultPushoverLimit : kUsualRelativeLimit;
    return FormatExactNumber("\n\n/*relative displacement limit = \f (to structural dimension)", shown);
}

std::string LimitLines(const ModelHeader& header) {
    const std::string msElement = MsElementText(header);
    // The termination keywords are looked up in dampingWord, so their flags share that word with
    // those of damping.
    return RelativeLimitLine(header) + UnlessZero("\nabsolute displacement limit = ", header.absDispLimit) +
           UnlessZero("\ninterstory displacement limit = ", header.driftLimit) +
           If(!msElement.empty(), Line(msElement)) + WrittenKeywords(kTerminationKeywords, header.dampingWord, "\n");
}

std::string MasterDisplacementLine(const Model& model) {
    // The first flagged node ends the search, so at most one line is written. substr(1) takes off
    // the first character of the node's name, as the pattern brings its own blank.
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        if (!model.nodes[node].flags.Has(NodeFlag::MasterDisplacement)) continue;
        return fmt::format("\nmaster displacement {} at {}", DofSetText(model.header.masterDof),
                           NodeName(model, node, NameStyle::SourceLine).substr(1));
    }
    return "";
}

/// With the word "output" the line would switch the output of peaks on.
std::string PeakLine(const ModelHeader& header) {
    return UnlessZero("\npeak displacement \f" + If(header.Has(OutputFlag::Peaks), " for output"),
                      header.peakDispOutput);
}

std::string CombinationLines(const Model& model) {
    std::string text = If(!model.combinations.empty(), "\n\n/*control data for static load-displacement analysis:");
    for (const LoadCombination& combination : model.combinations) {
        text += "\ncombination " + CombinationText(combination);
    }
    return text;
}

}  // namespace

std::string ModePushoverLine(const ModelHeader& header) {
    // A letter other than Mode is written as Displacement, so the line has a keyword whatever the
    // header holds.
    const auto mode = header.pushoverMode == ControlLetter::Mode ? ControlLetter::Mode : ControlLetter::Displacement;
    return std::string(KeywordOf(kPushoverModeWords, mode).written)
               .append(KeywordOf(kAnalysisKindKeywords, AnalysisFlag::ModePushover).written) +
           FormatExactNumbers("{}, {}, {})", {header.pushoverBe, header.pushoverDBe, header.pushoverDB});
}

std::string WriteControlSection(const Model& model) {
    const ModelHeader& header = model.header;
    std::string text;
    // Titles end their line instead of starting it, as nothing stands before them; an empty one
    // leaves no blank line.
    for (const auto& title : {header.title, header.subtitle})
        text += If(!title.Empty(), "Title=" + title.Text() + '\n');
    text += fmt::format("Unit system: {} {} sec\n", header.Units().ForceName(), header.Units().LengthName());

    text += "\n//analysis control data" + KindLine(header) + DirectionLines(header) + PDeltaLine(header);
    text += OptionLines(header) +
            If(header.gravity != 0, FormatExactNumber("\n\ngravity acceleration = ", header.gravity)) +
            ModeLines(header);
    text += ElementDampingLines(header) + OutputLines(model) + EccentricityLine(header);
    text += If(header.Has(DampingFlag::MsBondStress), "\noutput MS bond stress");
    text += ToleranceLines(header) + LimitLines(header) + MasterDisplacementLine(model) + PeakLine(header);
    return text + CombinationLines(model) + '\n';
}

}  // namespace kovra::app
