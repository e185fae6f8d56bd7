#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/model.h"
#include "formats/results/output_kinds.h"

// Which text result files KV3 is to write. The project's output-instruction file keeps the choices.

namespace kovra::app {

/// The chosen items of one kind, by their number from 0. A damper's records count as one item.
struct ItemSelection {
    bool all = false;
    std::set<std::int32_t> items;

    bool Any() const { return all || !items.empty(); }
    friend bool operator==(const ItemSelection&, const ItemSelection&) = default;
};

struct OutputChoices {
    std::uint32_t fromStep = 0;
    /// None (or 0): up to the last step of the results, whichever run wrote them.
    std::optional<std::uint32_t> toStep;
    std::uint32_t stepInterval = 1;
    DofSet components = kSixDofSet;
    bool extremesOnly = false;
    bool addsExtremes = false;
    std::string folder;

    OutputOptions nodes;  ///< its reactions and unbalanced forces hold for the supernodes too
    OutputOptions supernodes;
    OutputOptions floors;
    OutputOptions stories;  ///< without the shear force
    bool storyShear = false;
    OutputOption shearForm = OutputOption::StoryShear;
    bool shearComponents = false;
    OutputOption componentForm = OutputOption::ComponentsAsShares;
    bool modes = false;
    OutputOption modeForm = OutputOption::ModeFactors;
    OutputOptions elements;  ///< `Force` stands for the deformation too
    OutputOptions columnSprings, wallSprings, isolatorSprings;
    bool damage = false;
    bool energy = false;

    std::map<OutputKind, ItemSelection> selections;

    ItemSelection Selection(OutputKind kind) const;
    friend bool operator==(const OutputChoices&, const OutputChoices&) = default;
};

/// The kinds whose items can be chosen, as far as the model has any; the nodes always.
std::vector<OutputKind> SelectableKinds(const Model& model);
std::int32_t ItemCount(const Model& model, OutputKind kind);
/// "All nodes", and then the name of each item.
std::vector<std::string> SelectionRows(const Model& model, OutputKind kind);
bool HasShearComponents(const ModelHeader& header);

/// The choices of an instruction file, as far as the model has their items; an empty text gives the defaults. The
/// steps are those that the file gives, whatever steps the results reach now.
OutputChoices ReadInstructionFile(const Model& model, std::string_view text);

struct InstructionFileText {
    std::string text;
    std::string refusal;  ///< why the choices cannot be written; empty when they can
};
InstructionFileText WriteInstructionFile(const Model& model, const OutputChoices& choices);

/// The instruction file `file` after an edit of the choices that it was read as, `read`, into `now`. The lines of
/// each instruction that the edit left as it was stay as they stand (comments, spelling, order and line ends
/// included); those of an edited one give way to its lines as `now` writes them, in the place of the first of them,
/// and an instruction that the file lacks joins it beside its neighbours.
std::string KeptInstructionText(const Model& model, std::string_view file, const OutputChoices& read,
                                const OutputChoices& now);

/// Whether an instruction file has an output line, whether the dialog has a field for it or not.
bool GivesOutputs(std::string_view file);

/// The project's own file or, where only that exists, the common one of its folder.
std::string InstructionFilePath(std::string_view basePath);

}  // namespace kovra::app
