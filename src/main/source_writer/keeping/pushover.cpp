#include "main/source_writer/keeping/internal.h"
#include "main/source_writer/keeping/keeping.h"

#include <algorithm>

#include "formats/model.h"
#include "main/source_writer/source_sections.h"
#include "shared/control/control_rows.h"
#include "shared/text/text_edit.h"

namespace kovra::app::keeping {

bool IsModePushoverLine(std::string_view line) {
    return !IsComment(line) && Holds(ControlRow::ModePushover, WithoutComment(line));
}

/// The rule and factors that a mode-based pushover's kind line gives.
ModelHeader ModePushoverOf(std::string_view line) {
    ModelHeader header;
    ReadModePushover(WithoutComment(line), header);
    return header;
}

namespace {

/// Any rule but the mode's own is the displacement's.
bool SameControl(const ModelHeader& a, const ModelHeader& b) {
    const auto byMode = [](const ModelHeader& header) { return header.pushoverMode == ControlLetter::Mode; };
    return byMode(a) == byMode(b) && a.pushoverBe == b.pushoverBe && a.pushoverDBe == b.pushoverDBe &&
           a.pushoverDB == b.pushoverDB;
}

/// The kind line of a body: the first line that names a kind.
Lines::const_iterator KindLineOf(const Lines& body) {
    bool kindNamed = false;
    return std::ranges::find_if(body, [&kindNamed](const std::string& line) {
        if (IsComment(line)) return false;
        const std::vector<ControlSetting> settings = ControlSettingsOf(WithoutComment(line), kindNamed);
        return std::ranges::find(settings, ControlSetting::Kind) != settings.end();
    });
}

}  // namespace

std::string_view KeptForModePushover() {
    return "/*mode pushover only: ";
}

std::optional<std::string> ModePushoverKeptIn(const Lines& body) {
    for (const std::string& line : body) {
        if (line.starts_with(KeptForModePushover())) return line.substr(KeptForModePushover().size());
    }
    return std::nullopt;
}

Lines WithModePushoverKept(Lines merged, const Lines& file, const Lines& from, const Lines& now, const Model* model) {
    const auto nowKind = KindLineOf(now);
    const bool inModePushover = nowKind != now.end() && IsModePushoverLine(*nowKind);
    const auto mergedKind = nowKind == now.end() ? merged.end() : std::ranges::find(merged, *nowKind);
    if (inModePushover) {
        // Back in the kind: the line as it was typed takes its place again, unless the rule or a factor changed.
        const auto kept = std::ranges::find_if(
            merged, [](const std::string& line) { return line.starts_with(KeptForModePushover()); });
        if (kept == merged.end()) return merged;
        const std::string typed = kept->substr(KeptForModePushover().size());
        if (mergedKind != merged.end() && IsModePushoverLine(typed) &&
            SameControl(ModePushoverOf(typed), ModePushoverOf(*nowKind))) {
            *mergedKind = typed;
        }
        merged.erase(std::ranges::find_if(
            merged, [](const std::string& line) { return line.starts_with(KeptForModePushover()); }));
        return merged;
    }
    // Leaving the kind, which the file's line gave: KV1 reads the factors of no other kind, so they stay behind a
    // comment, where they are found again when the kind is chosen.
    const auto fromKind = KindLineOf(from);
    const auto fileKind = KindLineOf(file);
    if (fromKind == from.end() || !IsModePushoverLine(*fromKind) || fileKind == file.end() ||
        !IsModePushoverLine(*fileKind) || ModePushoverKeptIn(merged)) {
        return merged;
    }
    std::string typed = *fileKind;
    if (model != nullptr && !SameControl(ModePushoverOf(typed), model->header)) typed = ModePushoverLine(model->header);
    // The rule and factors that the kind is given when it is chosen anew need no keeping.
    if (SameControl(ModePushoverOf(typed), ModelHeader{})) return merged;
    const auto at = mergedKind == merged.end() ? merged.begin() : mergedKind + 1;
    merged.insert(at, std::string(KeptForModePushover()) + typed);
    return merged;
}

}  // namespace kovra::app::keeping

namespace kovra::app {

std::optional<ModelHeader> ModePushoverKeptInFile(std::string_view text) {
    const keeping::SplitText split = keeping::Split(text);
    const keeping::Section* control = keeping::Find(split, "analysis control data#0");
    if (control == nullptr) return std::nullopt;
    const std::optional<std::string> kept = keeping::ModePushoverKeptIn(control->body);
    if (!kept || !keeping::IsModePushoverLine(*kept)) return std::nullopt;
    return keeping::ModePushoverOf(*kept);
}

}  // namespace kovra::app
