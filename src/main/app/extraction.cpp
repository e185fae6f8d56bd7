/*
 * Has KV3 write the extraction files that the graphic windows draw from, and keeps track of which
 * of them are current. A request is turned into instruction lines, which go to KV3 only when the
 * file's mark in `currentExtractions` is missing or the instructions differ from those last used
 * for it. Marks can also be set from file times, for files that already exist. The step labels and
 * the output of a section's spring positions stand apart from this.
 */
#include "main/app/extraction.h"

#include <fmt/format.h>

#include "main/app/modules.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

std::vector<std::string> InstructionLines(const CKovraApp& app, Extraction kind, int item) {
    const auto line = [](std::string_view file, std::string_view request) {
        return fmt::format("{}/{}", file, request);
    };
    const int structuralNodes = app.Header().structuralNodeCount;
    switch (kind) {
        case Extraction::Deformation: return {"Output component TX,TY,TZ", line(kAnimationExtraction, "Nd")};
        case Extraction::Damage: return {line(kDamageExtraction, "X")};
        case Extraction::Modes: return {line(kModeExtraction, "Md")};
        case Extraction::FloorsAndStories:
            return {"Output component TX,TY", line(kFloorExtraction, "Ffmdav"), line(kStoryExtraction, "Qqfdsr")};
        case Extraction::Node:
            // `item` counts from 0 over all nodes, the instruction from 1 within each of the two
            // groups: with 10 structural nodes, item 9 asks for Ndavrfu10 and item 12 for
            // Rdavrfu3.
            return {item < structuralNodes ? fmt::format("{}/Ndavrfu{}", kNodeExtraction, item + 1)
                                           : fmt::format("{}/Rdavrfu{}", kNodeExtraction, item - structuralNodes + 1)};
        case Extraction::Energy: return {line(kEnergyExtraction, "Y")};
        // The element request depends on the member kind in the graph settings, so it is put
        // together after the switch.
        case Extraction::Element: break;
    }
    const auto member = MemberKindOf(app.settings.graphSettings.element.kind);
    return {ElementExtractionInstruction(member.value_or(MemberKind::Panel), item + 1)};
}

std::string SpringLocationText(const MultiSpringView& record) {
    std::string text =
        fmt::format("{}\nSpring (x, y) location\nTotal {}-spring", record.head.name.View(), record.head.springCount);
    // Serves both as the offset of a group's positions and as the number printed, so the groups
    // must come in the order of the positions: groups of 2 and 3 springs take the positions from 0
    // and from 2, and print the numbers 1 to 2 and 3 to 5.
    std::size_t spring = 0;
    for (const SpringGroup& group : record.forceGroups) {
        for (const SpringPosition& at : record.positions.subspan(spring, group.springCount)) {
            text += fmt::format("\n{}{} {} {}", group.flags.Has(SpringGroupFlag::Steel) ? 'S' : 'C', ++spring,
                                FormatNumber(at.x), FormatNumber(at.y));
        }
    }
    return text;
}

}  // namespace

bool RequestResultExtraction(CKovraApp& app, Extraction kind, int item) {
    std::string instructions;
    for (const std::string& line : InstructionLines(app, kind, item)) instructions += line + '\0';
    // The files of the node and the element graph hold one item: the current one may be of another.
    const auto made = app.extractedInstructions.find(kind);
    // Without recorded instructions the mark alone decides, as for files that
    // MarkExistingExtractions accepted.
    const bool sameItems = made == app.extractedInstructions.end() || made->second == instructions;
    if (app.currentExtractions.Has(kind) && sameItems) return true;
    // A failed call also takes the mark away, so that the next request tries again.
    app.currentExtractions.Set(kind, CallKv3(app, instructions));
    if (app.currentExtractions.Has(kind)) app.extractedInstructions[kind] = instructions;
    return app.currentExtractions.Has(kind);
}

void MarkExistingExtractions(CKovraApp& app) {
    const auto resultsTime = ModificationTime(app.GetRunBaseName() + ".BRF");
    if (!resultsTime || !app.Header().IsCalculated()) return;
    // Strictly later: a file with the same time as the results counts as out of date.
    const auto isCurrent = [&](std::string_view file) {
        return ModificationTime(app.GetRunBaseName(file)) > resultsTime;
    };
    // Node and Element get no mark here: their files hold one item, and a file's time does not
    // tell which.
    Flags<Extraction>& marks = app.currentExtractions;
    marks.Set(Extraction::Deformation, isCurrent(kAnimationExtraction));
    marks.Set(Extraction::Damage, isCurrent(kDamageExtraction));
    marks.Set(Extraction::Modes, isCurrent(kModeExtraction));
    // One request makes both files, so if either is out of date both are made again.
    marks.Set(Extraction::FloorsAndStories, isCurrent(kFloorExtraction) && isCurrent(kStoryExtraction));
    marks.Set(Extraction::Energy, isCurrent(kEnergyExtraction));
}

std::string FormatStepLabel(const ModelHeader& header, std::uint32_t step) {
    return header.IsTimeHistory() ? fmt::format("Step {}({:.3f}sec) ", step, step * header.timeStep)
                                  : fmt::format("Step {}", step);
}

bool OutputSpringLocations(ui::Prompter& prompter, const MultiSpringView& record) {
    const std::string_view name = record.head.name.View();
    const auto path = prompter.ChooseFile({ui::FileChoice::Purpose::OpenOrNew,
                                           fmt::format("Open File for Output of {} Spring Location", name),
                                           {{"Output data file *.*", "*"}, {"All file *.*", "*"}},
                                           "EQ"});
    if (!path) return true;
    // A refusal to overwrite gives false, unlike cancelling the choice of a file.
    if (FileExists(*path) && !prompter.Confirm(*path + " file existing!\nDo you want to overwrite?")) return false;
    if (!ReplaceWholeFile(*path, SpringLocationText(record))) {
        prompter.Tell(*path + " file cannot created!");
        return false;
    }
    prompter.Tell(fmt::format("{} spring location\n{} file created successfully.", name, *path), ui::Icon::None);
    return true;
}

}  // namespace kovra::app
