/*
 * Runs the readers of the member sections in a fixed order and gives them the loop and the setting
 * lines they share. `ReadMemberData` walks a table of sections and calls the reader of each one
 * present. A reader can pass its lines through `ReadMemberLines`, where functions such as
 * `ReadOptionLine` and `ReadDampingLine` say by their result whether they took a line or left it
 * to be read as members.
 */
#include "kv1/members/member_readers.h"

#include <fmt/core.h>

#include "kv1/members/member_stages.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/text/member_settings.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

// An empty `progressWord` means that the section is read without a progress message.
struct SectionStage {
    SourceSection section;
    void (*read)(MemberInput&, SectionReader);
    std::string_view progressWord{};
};

// The order of the rows is the order of reading, whatever the order in the source, so the panels
// must stay at the top.
constexpr SectionStage kSectionStages[] = {
    {SourceSection::Panel, ReadPanelData},
    {SourceSection::Beam, ReadBeamData, "beam"},
    {SourceSection::Column, ReadColumnData, "column"},
    {SourceSection::Wall, ReadWallData, "wall"},
    {SourceSection::ShearElement, ReadShearElementData, "shear"},
    {SourceSection::Link, ReadLinkData, "link"},
    {SourceSection::Cable, ReadCableData, "cable"},
    {SourceSection::Spring, ReadSpringData, "spring"},
    {SourceSection::Isolator, ReadIsolatorData},
    {SourceSection::Damper, ReadDamperData},
    {SourceSection::Toggle, ReadToggleData},
};

}  // namespace

void ReadMemberData(const StageContext& context, HdNameList& hdNames) {
    // One input serves all readers, which therefore share the same list of HD names.
    MemberInput input{context, hdNames};
    for (const SectionStage& stage : kSectionStages) {
        if (!context.sections.Has(stage.section)) continue;
        if (!stage.progressWord.empty()) {
            context.log.Tell(fmt::format("\nReading {} element data .....", stage.progressWord));
        }
        stage.read(input, context.BeginSection(stage.section));
    }
    if (context.model.floors.empty()) return;
    if (context.sections.Has(SourceSection::Plane)) context.log.Tell("\nWarning!! Plane element is not ready");
    if (context.sections.Has(SourceSection::Solid)) context.log.Tell("\nWarning!! Solid element is not ready");
}

void ReadMemberLines(MemberInput& input, SectionReader& section, MemberKind kind,
                     const std::function<bool(std::string_view)>& readSetting,
                     const std::function<void(MemberLine&)>& readMembers) {
    const UnitScale scale = section.ToModel();
    while (const auto text = section.ReadDataLine()) {
        // An empty `readSetting` is allowed, but calling it would throw, hence the test before the
        // call.
        if (Trim(*text).empty() || (readSetting && readSetting(*text))) continue;
        MemberLine line(input, kind, *text, scale);
        readMembers(line);
        // When `Finish` returns false, the remaining lines of the section are not read.
        if (!line.Finish()) return;
    }
}

bool ReadOptionLine(std::string_view text, std::span<const MemberOptionKeyword> keywords, ModelHeader& header,
                    bool& arrange) {
    if (!IsMemberOptionLine(text)) return false;
    for (const MemberOptionKeyword& keyword : keywords) {
        for (const std::string_view word : keyword.sought) {
            // Empty entries of `sought` are passed over, so that they cannot set a flag.
            if (!word.empty() && FindText(text, word)) header.runOptionWord.Set(keyword.flag);
        }
    }
    // Set but never cleared, so that a later option line without the word does not undo an earlier
    // one.
    if (FindText(text, "arrange")) arrange = true;
    return true;
}

void ReadMcEquilibration(std::string_view text, ModelHeader& header) {
    // The flag is a negative one, so clearing it switches the equilibration on. Without the words
    // it stays as it was.
    if (FindText(text, "MC equilib")) header.dampingWord.Clear(DampingFlag::NoMcEquilibration);
}

bool ReadDampingLine(std::string_view text, float& defaultRatio) {
    if (!IsMemberDampingLine(text)) return false;
    ReadFieldPattern(text, "+\adamping", {&defaultRatio});
    // The line counts as taken whatever the pattern finds in it, so it is not read as a member.
    return true;
}

}  // namespace kovra::kv1
