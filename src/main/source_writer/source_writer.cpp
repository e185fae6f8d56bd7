#include "main/source_writer/source_writer.h"

#include <algorithm>

#include "main/model/other_kind_data.h"
#include "main/model/unit_change.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/source_writer/line_ends.h"
#include "main/source_writer/material_renames.h"
#include "main/source_writer/name_changes.h"
#include "main/source_writer/source_sections.h"
#include "platform/clock.h"
#include "shared/control/analysis_rules.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool BeginsWith(std::string_view line, std::string_view word) {
    return EqualsIgnoringCase(line.substr(0, word.size()), word);
}

}  // namespace

// The comments always end in one blank line, which is what the next save would make of them anyway.
std::string WriteOldComments(std::string_view previousText) {
    if (previousText.starts_with(kByteOrderMark)) previousText.remove_prefix(kByteOrderMark.size());
    std::string text;
    const auto endParagraph = [&text] {
        if (!text.empty() && !text.ends_with("\n\n")) text += '\n';
    };
    while (!previousText.empty()) {
        const std::string_view whole = previousText.substr(0, previousText.find('\n'));
        previousText.remove_prefix(std::min(whole.size() + 1, previousText.size()));
        const std::string_view line = SkipAnyOf(whole, " \t\r");
        if (line.starts_with("//")) break;
        if (line.empty()) {
            endParagraph();
        } else if (!BeginsWith(line, "title") && !BeginsWith(line, "unit")) {
            text.append(line.substr(0, line.find('\r'))) += '\n';
        }
    }
    endParagraph();
    return text;
}

namespace {

/// Everything behind the leading lines.
std::optional<std::string> ComposeSections(const SourceContent& content) {
    const std::optional<std::string> events = WriteEventSections(content);
    if (!events) return std::nullopt;
    const Model& model = content.model;
    return WriteControlSection(model) + *events + WriteStructureSections(model) + WriteFrameMemberSections(model) +
           WriteDeviceSections(model) + WriteMaterialSection(model, content.table) +
           WriteSectionSection(model, content.table) + WriteHdSection(model) + WriteLoadSections(model);
}

/// The composition of the model of now with its node DOF section in the dimension that its nodes were read in, and
/// against the default set of the file as read. KV1 narrows the file's default node DOFs to what the analysis deforms,
/// so the node DOF lines as typed hold in any dimension, and the nodes keep the DOFs of the dimension they were read in
/// until the next preparation: against the default of another dimension the composition would give every node, and an
/// edited one, the DOFs beyond it as typed, which KV1 would then add in the new dimension too. The default is the
/// file's whatever the nodes now share: a node whose DOFs are edited, added or deleted takes an exception line of its
/// own, and the default line and the other nodes' lines stay as typed. A file read without nodes has no default.
std::string WithNodeDofsAsRead(std::string composed, const Model& asRead, const Model& now) {
    const AnalysisFlag dimension = AnalysisFlag::Deform3D;
    Model inDimension = now;
    inDimension.header.analysisWord.Assign(dimension, asRead.header.analysisWord);
    const std::string section = WriteNodeDofSection(now);
    if (const std::size_t at = composed.find(section); at != std::string::npos)
        composed.replace(at, section.size(),
                         WriteNodeDofSection(inDimension, asRead.header.structuralNodeCount > 0
                                                              ? std::optional(DefaultNodeDofsOf(asRead))
                                                              : std::nullopt));
    return composed;
}

/// `file` is the text of `kept` with its lines ended by line feeds alone.
std::optional<std::string> ComposeKept(const SourceContent& content, const SourceBaseline& kept,
                                       std::string_view file) {
    std::optional<std::string> baselineInKind = kept.composed;
    bool readInKind = false;
    if (kept.model.header.Kind() != content.model.header.Kind()) {
        Model inKind = kept.model;
        inKind.header.SetKind(content.model.header.Kind());
        // The file holds the event data of a kind that the model left; read in that kind it would have held them.
        if (const auto other = kept.otherKinds.find(inKind.header.Kind()); other != kept.otherKinds.end()) {
            TakeEventDataBack(inKind, other->second);
            readInKind = true;
        }
        baselineInKind = ComposeSections({inKind, kept.table, content.basePath, {}, content.messages});
    }
    auto composed = ComposeSections(content);
    if (!baselineInKind || !composed) return std::nullopt;
    composed = WithNodeDofsAsRead(std::move(*composed), kept.model, content.model);
    // A kind that reads no event (a pushover, a fixed load) leaves the file's events as they are titled.
    const auto keep = [&content, &kept, titlesUnread = !ReadsEventData(content.model.header)](KeptTexts texts) {
        texts.eventTitlesUnread = titlesUnread;
        texts.model = &content.model;
        texts.readModel = &kept.model;
        return KeepSourceText(texts);
    };
    std::string text(file);
    std::string baseline = kept.composed;
    std::string inKind = *baselineInKind;
    const std::vector<NameChange> materialRenames = MaterialNameChangesOf(kept.table, content.table);
    const std::vector<NameChange> barRenames = BarNameChangesOf(kept.table, content.table);
    if (!materialRenames.empty() || !barRenames.empty()) {
        // A list that the file does not give is the table's, written whole once one of its records changes.
        const GivenLists lines = ListsGivenBy(text);
        text = WithMaterialsRenamed(text, materialRenames, barRenames, lines);
        baseline = WithMaterialsRenamed(baseline, materialRenames, barRenames, lines);
        inKind = WithMaterialsRenamed(inKind, materialRenames, barRenames, lines);
    }
    // A renamed item is the same item: the lines that name it take the new name, as the compositions do.
    const std::vector<NameChange> renames = NameChangesOf(kept.model, content.model);
    if (!renames.empty()) {
        const auto renamedText = Renamed(text, renames, kept.model);
        const auto renamedBaseline = Renamed(baseline, renames, kept.model);
        const auto renamedInKind = Renamed(inKind, renames, kept.model);
        if (renamedText && renamedBaseline && renamedInKind)
            return keep({*renamedText, *renamedBaseline, *renamedInKind, *composed, readInKind});
    }
    // Where the lines of the renamed items are written anew, a control line that names one is still renamed in
    // place: written anew, it would stand beside its old self.
    const std::vector<NameChange> controlRenames = NameChangesOf(kept.model, content.model, true);
    if (!controlRenames.empty()) {
        return keep({RenamedInControl(text, controlRenames, kept.model),
                     RenamedInControl(baseline, controlRenames, kept.model),
                     RenamedInControl(inKind, controlRenames, kept.model), *composed, readInKind});
    }
    return keep({text, baseline, inKind, *composed, readInKind});
}

/// The file and the model as they were read, in the units of now: the model converted as the change of its units
/// converted it, and each value of the file that is in the model's units changed in its own words.
std::optional<SourceBaseline> InUnitsOfNow(const SourceBaseline& kept, const SourceContent& content,
                                           std::string_view file) {
    const UnitPair to = content.model.header.Units();
    SourceBaseline converted{{}, kept.model, kept.table, {}, {}};
    ConvertModelUnits(converted.model, converted.table, to);
    converted.model.header.SetUnits(to);
    const auto composed =
        ComposeSections({converted.model, converted.table, content.basePath, {}, [](std::string_view) {}});
    if (!composed) return std::nullopt;
    converted.composed = *composed;
    for (const auto& [kind, data] : kept.otherKinds) converted.otherKinds.emplace(kind, EventDataInUnits(data, to));
    // The file may hold the lines of another kind: the model as read composes them in that kind, with the event data
    // that it keeps for the kind where it has them.
    std::vector<std::pair<std::string, std::string>> inOtherKinds;
    const auto composeIn = [&](AnalysisFlag kind, const OtherKindData* asRead, const OtherKindData* inUnits) {
        Model was = kept.model;
        Model is = converted.model;
        if (asRead != nullptr) TakeEventDataBack(was, *asRead);
        if (inUnits != nullptr) TakeEventDataBack(is, *inUnits);
        was.header.SetKind(kind);
        is.header.SetKind(kind);
        const auto before = ComposeSections({was, kept.table, content.basePath, {}, [](std::string_view) {}});
        const auto after = ComposeSections({is, converted.table, content.basePath, {}, [](std::string_view) {}});
        if (before && after) inOtherKinds.emplace_back(*before, *after);
    };
    for (const auto& [kind, data] : kept.otherKinds) composeIn(kind, &data, &converted.otherKinds.at(kind));
    for (const AnalysisFlag kind : {AnalysisFlag::AutomaticLoading, AnalysisFlag::Dynamic}) {
        if (kept.model.header.Kind() != kind) composeIn(kind, nullptr, nullptr);
    }
    // A gravity acceleration that the file leaves to KV1 follows the units there: it is no value of the file to
    // change, and the file keeps leaving it.
    std::string before = kept.composed;
    std::string after = converted.composed;
    if (!GivesGravity(file)) {
        const auto withoutGravity = [&](Model model, const MT_table& table) {
            model.header.gravity = 0;
            return ComposeSections({model, table, content.basePath, {}, [](std::string_view) {}});
        };
        const auto leftBefore = withoutGravity(kept.model, kept.table);
        const auto leftAfter = withoutGravity(converted.model, converted.table);
        if (!leftBefore || !leftAfter) return std::nullopt;
        before = *leftBefore;
        after = *leftAfter;
    }
    converted.text = KeepSourceText(
        {file, before, before, after, false, true, kept.model.header.Units(), to, std::move(inOtherKinds)});
    return converted;
}

}  // namespace

std::optional<SourceBaseline> BaselineOf(std::string text, const SourceContent& content) {
    // A pushover that the file gives no limit has the one that the preparation gives it: the file states none.
    const ModelHeader& header = content.model.header;
    const bool limitOfPushover = MayHoldDefaultPushoverLimit(header) && !StatesRelativeLimit(text);
    Model model = content.model;
    if (limitOfPushover) model.header.relDispLimit = 0;
    // KV1 pushes a plane model along its plane, whichever direction the file gives it.
    std::optional<float> givenDirection;
    if (header.IsPushKind() && !header.Is3D() && !header.IsMultiEvent()) {
        const float given = GivenLoadingDirection(text);
        if (given != header.loadingDirection) givenDirection = model.header.loadingDirection = given;
    }
    auto composed = ComposeSections({model, content.table, content.basePath, {}, content.messages});
    if (!composed) return std::nullopt;
    return SourceBaseline{std::move(text), std::move(model), content.table, std::move(*composed), {},
                          limitOfPushover, givenDirection};
}

std::optional<std::string> ComposeSourceData(const SourceContent& content) {
    if (content.kept != nullptr && !content.basePath.empty()) {
        const SourceBaseline& kept = *content.kept;
        // The file's lines are kept with line feeds alone, and given back their own ends.
        const SplitSource file = SplitLineEnds(kept.text);
        const auto ended = [&file](std::optional<std::string> text) {
            return text ? std::optional(WithLineEnds(*text, file.text, file.ends)) : std::nullopt;
        };
        if (kept.model.header.Units() == content.model.header.Units())
            return ended(ComposeKept(content, kept, file.text));
        // Typed values are in the units of the file: it takes the change of units first, then the edits.
        if (const std::optional<SourceBaseline> converted = InUnitsOfNow(kept, content, file.text))
            return ended(ComposeKept(content, *converted, converted->text));
    }
    const std::optional<std::string> sections = ComposeSections(content);
    if (!sections) return std::nullopt;
    return (content.basePath.empty() ? "New KOVRA data file created at " + DateText(Now()) + "\n\n"
                                     : WriteOldComments(content.previousText)) +
           *sections;
}

}  // namespace kovra::app
