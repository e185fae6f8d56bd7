// The choices of the text output dialog as the lines of an output-instruction file, and back.

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "formats/results/output_instructions.h"
#include "main/output/output_choices.h"
#include "shared/names/dof_names.h"
#include "shared/text/characters.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum OutputOption;

// Counted without the line break. AddLine tries single numbers first, then ranges, and refuses
// only when the line is still longer than this.
constexpr std::size_t kLongestLine = 1023;
// These two node options serve the supernodes as well: Writer adds them to the supernode files,
// and Reader files them under the nodes whichever line they came from.
const OutputOptions kNodeForces{Reactions, UnbalancedForces};
// Alternatives of one choice, so they stay out of the set of story options: shearForm holds the
// chosen one and storyShear tells whether it is on.
const OutputOptions kShearForms{StoryShear, ShearOverTotalWeight, ShearOverWeightAbove};

/// Only every `outputInterval`-th step has results.
std::uint32_t RoundUpToOutput(std::uint32_t step, const ModelHeader& header) {
    // An interval of 0 counts as 1, which keeps the division below defined. With an interval of 5,
    // step 12 becomes (12 + 4) / 5 * 5 = 15, while 0 and 10 stay as they are.
    const std::uint32_t interval = std::max<std::uint32_t>(header.outputInterval, 1);
    return (step + interval - 1) / interval * interval;
}

/// Those of `letters` whose options are chosen.
std::string ChosenLetters(OutputKind kind, std::string_view letters, OutputOptions chosen) {
    std::string text;
    for (char letter : letters) {
        // The letter must be one that the kind knows, as the optional is read without a test. The
        // result follows the order of `letters`, not that of the options.
        if (chosen.Has(*InfoOf(kind).OptionOfLetter(letter))) text += letter;
    }
    return text;
}

/// ",1,2,3,7", or with ranges ",1~3,7".
std::string ListText(const std::set<std::int32_t>& items, bool withRanges) {
    std::string text;
    for (std::int32_t item : items) {
        // Items count from 0 and the file from 1. For the items 0, 1, 2 and 6 with ranges, 0 gives
        // ",1", 1 lies inside a run and gives nothing, 2 ends the run with "~3" and 6 gives ",7".
        const bool continues = withRanges && items.contains(item - 1);
        if (!continues || !items.contains(item + 1)) text += fmt::format("{}{}", continues ? '~' : ',', item + 1);
    }
    return text;
}

// Meant for one call of Write, as the text, the refusal and the noted kinds gather in its members.
// It keeps references, so the model and the choices must outlive it.
class Writer {
public:
    Writer(const Model& model, const OutputChoices& choices)
        : model_(model), header_(model.header), choices_(choices) {}

    InstructionFileText Write() {
        // Must come first, because the steps are assigned to the text while the later parts are
        // appended.
        WriteSteps();
        WriteSettings();
        // Measured after the settings, so that a file with nothing but steps, components and a
        // folder counts as having no output.
        const std::size_t headLength = file_.text.size();
        WriteFloorsAndStories();
        if (choices_.modes) WriteModes();
        WriteNodes(OutputKind::Supernode, "R_Super", choices_.supernodes | (choices_.nodes & kNodeForces));
        WriteNodes(OutputKind::Node, "R_Node", choices_.nodes);
        // Kinds are noted in the order of these calls, which is also the order in which the
        // refusal names them.
        RequireNodeSelections();
        WriteMembers();
        if (choices_.damage) AddLine("R_Damage", OutputKind::Damage, "");
        if (choices_.energy) AddLine("R_Energy", OutputKind::Energy, "");
        // An earlier refusal takes precedence over this one and the next, so a wrong step range or
        // an overlong line is what gets reported.
        if (file_.text.size() == headLength && file_.refusal.empty()) {
            file_.refusal = "No output items, or no element selected!";
        }
        // Results that are ticked but have no items to go with would be left out without a word.
        if (!unselected_.empty() && file_.refusal.empty()) {
            // Joins the names as in "floor, story or node": with three of them the second follows
            // a comma and the last follows "or".
            std::string kinds = unselected_.front();
            for (std::size_t i = 1; i < unselected_.size(); ++i)
                kinds += (i + 1 == unselected_.size() ? " or " : ", ") + unselected_[i];
            file_.refusal = fmt::format("No {} selected for the results ticked!", kinds);
        }
        return file_;
    }

private:
    void WriteSteps() {
        // With results at every fifth step, a first step of 7 is written as 10. The interval is
        // rounded the same way, so 1 becomes 5.
        const std::uint32_t from = RoundUpToOutput(choices_.fromStep, header_);
        const std::uint32_t interval = RoundUpToOutput(choices_.stepInterval, header_);
        const std::uint32_t typedTo = choices_.toStep.value_or(0);
        // A last step before the first would be read back as the first alone.
        if (typedTo != 0 && typedTo < from) {
            file_.refusal = fmt::format("\"to\" {} is below the first output step {}!", typedTo, from);
        }
        // An end of 0 is the last step of the results that KV3 reads, however far the run that wrote them went: a
        // last step that nobody typed must not cut the output of a longer run.
        const std::uint32_t to = typedTo == 0 ? 0 : std::max(typedTo, from);
        // Reader takes an interval only where an end is given, so this form writes both ends even
        // when they are 0. With an interval of 1 and both ends 0 there is no step line at all.
        if (interval > 1) {
            file_.text = fmt::format("{} {}~{}@{}", kStepInstruction, from, to, interval);
        } else if (to != 0) {
            file_.text = fmt::format("{} {}~{}", kStepInstruction, from, to);
        } else if (from != 0) {
            file_.text = fmt::format("{} {}", kStepInstruction, from);
        }
    }

    void WriteSettings() {
        std::string& text = file_.text;
        // All six components are the default and need no line. Otherwise the names of the chosen
        // ones follow one another without a separator.
        if (choices_.components != kSixDofSet) {
            text += fmt::format("\n{} ", kComponentInstruction);
            for (Dof dof : kSixDofs) text += choices_.components.Has(dof) ? DofText(dof) : "";
        }
        if (choices_.extremesOnly) text += fmt::format("\n{}s", kExtremesOnlyInstruction);
        if (choices_.addsExtremes) text += fmt::format("\n{}s", kAddExtremesInstruction);
        const std::string_view folder = Trim(choices_.folder);
        // An empty folder must leave here, since the lines below read its first character.
        if (folder.empty()) return;
        // A folder without a drive gets one: "\out" becomes "C:\out", ":\out" lacks only the
        // letter and becomes "C:\out" too, and "D:\out" stays.
        const bool hasDrive = IsLetter(folder[0]) && CharAt(folder, 1) == ':';
        text += fmt::format("\n{}{}", hasDrive ? "" : folder[0] == ':' ? "C" : "C:", folder);
    }

    // Appends one line with its own leading line break: the file, the kind's letter, the option
    // letters and the item list, which is missing when there are no items. An overlong line is
    // still appended, and the refusal tells of it.
    void AddLine(std::string_view file, OutputKind kind, std::string_view letters,
                 const std::set<std::int32_t>& items = {}) {
        const std::string head = fmt::format("{}.KV3/{}{}", file, InfoOf(kind).letter, letters);
        std::string line = head + ListText(items, false);
        if (line.size() > kLongestLine) line = head + ListText(items, true);
        if (line.size() > kLongestLine)
            file_.refusal = fmt::format("Too many single items are selected for {}.KV3!", file);
        file_.text += '\n' + line;
    }

    /// A line for the selection of its kind, if there is any and there are letters.
    void AddSelected(std::string_view file, OutputKind kind, std::string_view letters) {
        // When all items are chosen, single ones that are also marked are ignored and no list is
        // written.
        const ItemSelection selection = choices_.Selection(kind);
        if (!selection.Any() || letters.empty()) return;
        AddLine(file, kind, letters, selection.all ? std::set<std::int32_t>{} : selection.items);
    }

    /// Notes a kind whose results are ticked while none of its items is selected.
    void RequireSelection(std::string_view name, bool ticked, bool selected) {
        // The search keeps a kind that is noted twice from being named twice in the refusal.
        if (ticked && !selected && std::ranges::find(unselected_, name) == unselected_.end())
            unselected_.emplace_back(name);
    }

    void WriteFloorsAndStories() {
        const std::string floorLetters = ChosenLetters(OutputKind::Floor, "fmdavtz", choices_.floors);
        AddSelected("R_Floor", OutputKind::Floor, floorLetters);
        OutputOptions stories = choices_.stories;
        // Drifts whose flag the header lacks are dropped from this copy, which also keeps their
        // ticks from demanding a story selection.
        if (!header_.Has(OutputFlag::Emd)) stories.Clear(MemberDrift);
        if (!header_.Has(OutputFlag::Ncd)) stories.Clear(CentreDrift);
        // The shear force is stored apart from the other story options and joins them here in its
        // chosen form.
        stories.Set(choices_.shearForm, choices_.storyShear);
        const std::string storyLetters = ChosenLetters(OutputKind::Story, "dsrmxnzbfq", stories);
        AddSelected("R_Story", OutputKind::Story, storyLetters);
        const bool components = choices_.shearComponents && HasShearComponents(header_);
        if (components && choices_.Selection(OutputKind::Story).Any()) {
            AddLine("R_StorySFC", OutputKind::StoryComponents,
                    choices_.componentForm == ComponentsAsForces ? "c" : "p");
        }
        // The count is tested so that ticks for a kind that the model lacks do not cause a
        // refusal.
        RequireSelection("floor", header_.floorCount != 0 && !floorLetters.empty(),
                         choices_.Selection(OutputKind::Floor).Any());
        RequireSelection("story", header_.storyCount != 0 && (!storyLetters.empty() || components),
                         choices_.Selection(OutputKind::Story).Any());
    }

    void RequireNodeSelections() {
        const bool nodes = choices_.Selection(OutputKind::Node).Any();
        const bool supernodes = choices_.Selection(OutputKind::Supernode).Any();
        // Motions need a selected node, whereas the forces are content with supernodes. With only
        // Reactions ticked, one selected supernode is enough; with NodeDisplacement ticked as
        // well, a node is required.
        const OutputOptions motions{NodeDisplacement, NodeVelocity, AbsoluteAcceleration, RelativeAcceleration};
        // The forces of the nodes are written for the supernodes too.
        RequireSelection("node", choices_.nodes.HasAny(motions) || choices_.nodes.HasAny(kNodeForces),
                         nodes || (supernodes && !choices_.nodes.HasAny(motions)));
        RequireSelection("supernode", header_.supernodeCount != 0 && choices_.supernodes.HasAny(motions), supernodes);
    }

    void WriteModes() {
        const OutputOption form = choices_.modeForm;
        const char* file = form == ShapeOfFloors        ? "R_ModeFD"
                           : form == ShapeTranslations  ? "R_ModeND3"
                           : form == ShapeSixComponents ? "R_ModeND6"
                                                        : "R_Mode";
        // The form is passed as a set of one option, so the letters of the other forms fall away.
        AddLine(file, OutputKind::Mode, ChosenLetters(OutputKind::Mode, "fdnt", form));
    }

    void WriteNodes(OutputKind kind, const std::string& prefix, OutputOptions chosen) {
        // One file per result: the prefix "R_Node" and the first pair give "R_NodeD.KV3" with the
        // letter d. A result that is not chosen leaves the letters empty, and AddSelected then
        // writes nothing.
        constexpr std::array<std::pair<const char*, const char*>, 6> kFiles{
            {{"D", "d"}, {"V", "v"}, {"A", "a"}, {"RA", "r"}, {"UF", "u"}, {"RF", "f"}}};
        for (const auto& [suffix, letter] : kFiles)
            AddSelected(prefix + suffix, kind, ChosenLetters(kind, letter, chosen));
    }

    void AddSprings(std::string_view file, OutputKind kind, std::string_view letter, OutputOptions chosen) {
        // The line goes out even when no element is selected, then without a list. ReadMembers
        // matches this by not taking such a line for a choice of all elements.
        if (!ChosenLetters(kind, letter, chosen).empty()) AddLine(file, kind, letter, choices_.Selection(kind).items);
    }

    void WriteMembers() {
        using enum OutputKind;
        OutputOptions chosen = choices_.elements;
        // One tick stands for both, so the deformation follows the force here; ReadMembers folds
        // the two together again.
        chosen.Set(Deformation, chosen.Has(Force));
        std::string letters = ChosenLetters(Beam, "fdueq", chosen);
        AddSelected("R_Beam", Beam, letters);
        AddSelected("R_Column", Column, letters);
        AddSprings("R_ColumnMS1", Column, "a", choices_.columnSprings);
        AddSprings("R_ColumnMS2", Column, "b", choices_.columnSprings);
        AddSprings("R_ColumnMSS", Column, "s", choices_.columnSprings);
        AddSelected("R_Wall", Wall, letters);
        AddSprings("R_WallTMS", Wall, "t", choices_.wallSprings);
        AddSprings("R_WallBMS", Wall, "b", choices_.wallSprings);
        // The kinds below use m in place of q. The variable is reused, so lines for beams, columns
        // and walls must stay above this point.
        letters = ChosenLetters(ShearElement, "fduem", chosen);
        AddSelected("R_ShearE", ShearElement, letters);
        AddSelected("R_Link", Link, letters);
        AddSelected("R_Cable", Cable, letters);
        AddSelected("R_Spring", Spring, letters);
        AddSelected("R_Panel", Panel, letters);
        AddSelected("R_Isolator", Isolator, letters);
        AddSprings("R_IsolatorMSS", Isolator, "s", choices_.isolatorSprings);
        // The letters serve the kinds that have them; toggles and dampers go by their selection alone.
        constexpr std::array kLettered{Beam, Column, Wall, ShearElement, Link, Cable, Spring, Panel, Isolator};
        const auto has = [&](OutputKind kind) { return ItemCount(model_, kind) != 0; };
        const auto selected = [&](OutputKind kind) { return has(kind) && choices_.Selection(kind).Any(); };
        // A toggle's forces and strain energy are the general F-D and strain energy, as its line is read: selected,
        // it serves those boxes.
        const bool togglesServe = selected(Toggle) && ChosenLetters(Beam, "uq", chosen).empty();
        RequireSelection("element",
                         std::ranges::any_of(kLettered, has) && !ChosenLetters(Beam, "fdueq", chosen).empty(),
                         std::ranges::any_of(kLettered, selected) || togglesServe);
        // The letters are fixed, so selected toggles are written whatever boxes are ticked.
        AddSelected("R_Toggle", Toggle, "cn");
        // Dampers have no option letters. The blank in the other branch is there because
        // AddSelected drops a line whose letters are empty.
        if (choices_.Selection(Damper).all) {
            AddLine("R_Damper", Damper, "");
        } else {
            AddSelected("R_Damper", Damper, " ");
        }
    }

    const Model& model_;
    const ModelHeader& header_;
    const OutputChoices& choices_;
    InstructionFileText file_;
    std::vector<std::string> unselected_;  ///< kinds, in the order of the dialog
};

// Gathers what the lines say into one set of choices. A later component or folder line replaces an
// earlier one, while the options and items of output lines add up.
class Reader {
public:
    explicit Reader(const Model& model) : model_(model), header_(model.header) {
        // The default interval is that of the results and at least 1.
        choices_.stepInterval = RoundUpToOutput(1, header_);
    }

    void ReadLine(std::string_view line) {
        switch (ClassifyInstruction(line)) {
            case InstructionType::Step: return ReadSteps(ParseStepInstruction(line));
            case InstructionType::Component: choices_.components = ParseComponentInstruction(line) & kSixDofSet; break;
            case InstructionType::ExtremesOnly: choices_.extremesOnly = true; break;
            case InstructionType::AddExtremes: choices_.addsExtremes = true; break;
            case InstructionType::Folder: choices_.folder = line; break;
            case InstructionType::Output: return ReadOutput(SplitOutputInstruction(line));
            // The choices have no field for this type, so the line leaves no trace in them.
            case InstructionType::SpecificDirection: break;
        }
    }

    OutputChoices Choices() {
        // The line of the components has no list of its own, but is written only when some story is selected.
        if (choices_.shearComponents && !choices_.Selection(OutputKind::Story).Any()) Select(OutputKind::Story, "");
        return choices_;
    }

private:
    /// The steps as the file gives them, which KV3 fits to the results of each run: a number beyond the fields'
    /// range is their limit.
    void ReadSteps(const StepInstruction& steps) {
        constexpr std::int32_t kLastStep = 1'000'000;
        constexpr std::int32_t kLongestInterval = 9999;
        const std::int32_t from = std::clamp(steps.start.value_or(0), 0, kLastStep);
        // Kept as given rather than rounded, since Writer does the rounding.
        choices_.fromStep = static_cast<std::uint32_t>(from);
        // Without an end the interval is not looked at either.
        if (!steps.end) return;
        // KV3 raises an end below the start to the start, which it rounds up to a step of the results.
        const auto to = static_cast<std::uint32_t>(std::clamp(*steps.end, 0, kLastStep));
        const std::uint32_t start = RoundUpToOutput(choices_.fromStep, header_);
        // An end of 0 means open. With results at every fifth step, "7~3" gives a start of 10 and
        // so an end of 10, which Writer accepts.
        choices_.toStep = to == 0 ? std::nullopt : std::optional(std::max(to, start));
        if (steps.interval) {
            const std::int32_t interval = std::clamp(*steps.interval, 0, kLongestInterval);
            choices_.stepInterval = interval == 0 ? RoundUpToOutput(1, header_) : static_cast<std::uint32_t>(interval);
        }
    }

    // Adds to what earlier lines selected. Both `all` and single items may end up set, and
    // AddSelected then goes by `all`.
    void Select(OutputKind kind, std::string_view list, bool noListMeansAll = true) {
        const std::int32_t count = ItemCount(model_, kind);
        if (count == 0) return;
        if (const auto items = ParseItemNumbers(list, count)) {
            choices_.selections[kind].items.insert(items->begin(), items->end());
        } else if (noListMeansAll) {
            choices_.selections[kind].all = true;
        }
    }

    void ReadOutput(const OutputInstruction& line) {
        if (!line.kind) return;
        OutputOptions options;
        for (char letter : line.letters) {
            // Letters that the kind does not know are passed over.
            if (const auto option = InfoOf(*line.kind).OptionOfLetter(letter)) options.Set(*option);
        }
        if (InfoOf(*line.kind).member) return ReadMembers(*line.kind, options, line.rest);
        switch (*line.kind) {
            case OutputKind::Node:
            case OutputKind::Supernode: ReadNodes(*line.kind, options); break;
            case OutputKind::Floor: choices_.floors |= options; break;
            case OutputKind::Story:
                choices_.stories |= options.Without(kShearForms);
                // `|=` evaluates its right side even when the left is already true, so a later
                // line can still change the form. TakeForm keeps the last listed form that is
                // present, which makes the order of the list a ranking.
                choices_.storyShear |=
                    TakeForm(options, {StoryShear, ShearOverWeightAbove, ShearOverTotalWeight}, choices_.shearForm);
                break;
            case OutputKind::StoryComponents:
                // This test comes first so that the form stays untouched when the results hold no
                // such components.
                choices_.shearComponents |=
                    HasShearComponents(header_) &&
                    TakeForm(options, {ComponentsAsShares, ComponentsAsForces}, choices_.componentForm);
                break;
            case OutputKind::Mode:
                choices_.modes |= TakeForm(options, {ModeFactors, ShapeTranslations, ShapeOfFloors, ShapeSixComponents},
                                           choices_.modeForm);
                break;
            default:
                choices_.damage |= line.kind == OutputKind::Damage;
                choices_.energy |= line.kind == OutputKind::Energy && header_.IsDynamic();
        }
        // Selects nothing for kinds that ItemCount gives as 0: modes, damage, energy and the story
        // components, whose stories Choices sees to afterwards.
        Select(*line.kind, line.rest);
    }

    /// Whether the options hold one of the forms; the last of them is taken.
    static bool TakeForm(OutputOptions options, std::initializer_list<OutputOption> forms, OutputOption& chosen) {
        for (OutputOption form : forms) {
            if (options.Has(form)) chosen = form;
        }
        return options.HasAny(forms);
    }

    void ReadNodes(OutputKind kind, OutputOptions options) {
        if (!header_.IsDynamic()) options.Clear({NodeVelocity, AbsoluteAcceleration, RelativeAcceleration});
        choices_.nodes |= kind == OutputKind::Node ? options : options & kNodeForces;
        if (kind == OutputKind::Supernode) choices_.supernodes |= options.Without(kNodeForces);
    }

    void ReadMembers(OutputKind kind, OutputOptions options, std::string_view rest) {
        if (kind == OutputKind::Toggle) {
            // The set is emptied before it is refilled, so the toggle's own options do not mix
            // with the general ones into which they are translated.
            const OutputOptions read = std::exchange(options, {});
            options.Set(Force, read.Has(ToggleForces));
            options.Set(MemberEnergy, read.Has(ToggleEnergies));
        }
        // The letter of the other forces is written also for the kinds that have none.
        if (rest.starts_with('m')) options.Set(SpanForces);
        if (options.Has(Deformation)) options = options.Without(Deformation) | Force;
        // Springs are kept by kind, the general options for all members together: forces read from
        // a beam line are ticked for the columns too.
        const OutputOptions general = options.Without(SubSprings);
        if (ItemCount(model_, kind) != 0) {
            const OutputOptions springs = options & SubSprings;
            if (kind == OutputKind::Column) choices_.columnSprings |= springs;
            if (kind == OutputKind::Wall) choices_.wallSprings |= springs;
            if (kind == OutputKind::Isolator) choices_.isolatorSprings |= springs;
        }
        choices_.elements |= general;
        // A line without a known letter selects no items, except for dampers, which have no
        // letters.
        if (options.Any() || kind == OutputKind::Damper)
            Select(kind, rest, general.Any() || kind == OutputKind::Damper);
    }

    const Model& model_;
    const ModelHeader& header_;
    OutputChoices choices_;
};

}  // namespace

// Choices must be called after the last line, since it completes the story selection from what all
// lines together say.
OutputChoices ReadInstructionFile(const Model& model, std::string_view text) {
    Reader reader(model);
    for (const std::string_view line : LinesOf(text)) reader.ReadLine(InstructionText(line));
    return reader.Choices();
}

bool GivesOutputs(std::string_view file) {
    return std::ranges::any_of(LinesOf(file), [](std::string_view line) {
        // Goes through InstructionText as in ReadInstructionFile, so both judge a line by the same
        // text.
        line = InstructionText(line);
        return !line.empty() && ClassifyInstruction(line) == InstructionType::Output;
    });
}

InstructionFileText WriteInstructionFile(const Model& model, const OutputChoices& choices) {
    return Writer(model, choices).Write();
}

}  // namespace kovra::app
