#pragma once

#include <map>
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
    std::uint32_t toStep = 0;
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

/// The choices of an instruction file, as far as they suit the results; an empty text gives the defaults.
/// `stepsAsWritten` tells whether the steps are those of the file, not moved to suit the results.
OutputChoices ReadInstructionFile(const Model& model, std::string_view text, bool* stepsAsWritten = nullptr);

struct InstructionFileText {
    std::string text;
    std::string refusal;  ///< why the choices cannot be written; empty when they can
};
InstructionFileText WriteInstructionFile(const Model& model, const OutputChoices& choices);

/// The project's own file or, where only that exists, the common one of its folder.
std::string InstructionFilePath(std::string_view basePath);

}  // namespace kovra::app
