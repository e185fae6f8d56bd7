#pragma once

#include <functional>
#include <span>

#include "kv1/members/member_line.h"

// The readers of the single member sections, and the frame that they share.
namespace kovra::kv1 {

void ReadBeamData(MemberInput& input, SectionReader section);
void ReadColumnData(MemberInput& input, SectionReader section);
void ReadWallData(MemberInput& input, SectionReader section);
void ReadShearElementData(MemberInput& input, SectionReader section);
void ReadLinkData(MemberInput& input, SectionReader section);
void ReadCableData(MemberInput& input, SectionReader section);
void ReadSpringData(MemberInput& input, SectionReader section);
void ReadIsolatorData(MemberInput& input, SectionReader section);
void ReadDamperData(MemberInput& input, SectionReader section);
void ReadToggleData(MemberInput& input, SectionReader section);
/// Comes before the beams, columns and links, which end at the faces of the panels.
void ReadPanelData(MemberInput& input, SectionReader section);

/// Hands `readMembers` every line that `readSetting` does not take as one that holds for the whole section.
void ReadMemberLines(MemberInput& input, SectionReader& section, MemberKind kind,
                     const std::function<bool(std::string_view)>& readSetting,
                     const std::function<void(MemberLine&)>& readMembers);

/// Takes in a line with the word "option"; false for any other.
bool ReadOptionLine(std::string_view text, std::span<const MemberOptionKeyword> keywords, ModelHeader& header,
                    bool& arrange);
/// "MC equilib" on the option line of columns or walls.
void ReadMcEquilibration(std::string_view text, ModelHeader& header);
/// Takes in a line with the word "damping"; false for any other.
bool ReadDampingLine(std::string_view text, float& defaultRatio);

}  // namespace kovra::kv1
