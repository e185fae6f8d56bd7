#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/member_keywords.h"
#include "formats/member_kinds.h"
#include "formats/model.h"
#include "kv1/members/hd_name_list.h"
#include "kv1/report/report_writer.h"

namespace kovra::kv1 {

/// Writes one table of the chapter ELEMENT DATA, in the keys of the source data file. A key holds its own leading
/// blank; a switch or word gets one.
class MemberTable {
public:
    MemberTable(const Model& model, const HdNameList& hdNames, ReportWriter& report, int number)
        : model_(model), hdNames_(hdNames), report_(report), number_(number) {}

    const ModelHeader& Header() const { return model_.header; }
    std::string_view HdName(std::int32_t reference) const { return hdNames_.Name(reference); }

    // The head of the table.
    void Heading(std::string_view title);
    void Heading(std::string_view title, std::string_view counted, std::size_t count);
    /// Nothing for an empty list.
    void OptionLine(std::span<const std::string> options);
    /// What the report calls those options of a table that are set.
    std::vector<std::string> Options(std::span<const MemberOptionKeyword> keywords) const;
    /// Also sets the ratio with which `Damping` compares the members'.
    void DampingLine(float defaultRatio);
    /// Whether the analysis uses the damping of the members.
    bool ShowsDamping() const;

    // The parts of a member's line.
    void Text(std::string_view text) { report_.Write(text); }
    void Word(bool shown, std::string_view word);
    void Number(std::string_view key, float value);
    /// The key, the values and ")".
    void Group(std::string_view key, std::span<const float> values, std::string_view separator = " ");
    /// The same, unless all values are zero.
    void GivenGroup(std::string_view key, std::span<const float> values, std::string_view separator = " ");
    /// Nothing without an HD.
    void Hd(std::string_view key, const ComponentRef& component);
    void Section(std::int32_t section);
    void Sections(const std::array<std::int32_t, 3>& sections);
    void AxisLetters(const Float3& direction);
    void PanelZones(const PanelZoneRecord& zones);
    void Offsets(const EndOffsetRecord& record);
    void LocalAxes(const LocalAxesRecord& record);
    void SsRatio(float ratio);
    void Damping(float ratio, float coefficient);
    /// The word for a spring that a member lacks although its section's options do not say so.
    void Without(bool lacks, const ComponentSwitch& component);
    /// "/o", unless all members of the kind are output anyway.
    template <MemberRecord Member>
    void OutputSwitch(const Member& member) {
        Word(IsOutputMarked(member) && !Header().Has(InfoOf(KindOf(member)).outputAll), "/o");
    }
    template <MemberRecord Member>
    void CheckMark(const Member& member) {
        Word(IsFaulty(member), "!Check");
    }

    /// The switches of the `listed` flags that are set, in that order, but for those that an option implies.
    template <typename Flag, std::size_t Size>
    void Switches(const std::array<MemberSwitch<Flag>, Size>& table, std::type_identity_t<Flags<Flag>> flags,
                  std::initializer_list<Flag> listed) {
        for (Flag flag : listed) {
            for (const MemberSwitch<Flag>& row : table) {
                Word(row.flag == flag && flags.Has(flag) && !Header().runOptionWord.HasAny(row.option), row.text);
            }
        }
    }

private:
    const Model& model_;
    const HdNameList& hdNames_;
    ReportWriter& report_;
    int number_;
    float defaultRatio_ = 0;
};

/// Whether the analysis equilibrates the multi-spring sections of some of these columns or walls.
template <MemberOfKind<ColumnRecord, WallRecord> Member>
bool EquilibratesMc(const ModelHeader& header, const std::vector<Member>& members) {
    const auto hasSections = [](const Member& member) {
        return IsActive(member) && member.flags.Has(Member::Flag::MultiSpring);
    };
    return !header.Has(DampingFlag::NoMcEquilibration) && std::ranges::any_of(members, hasSections);
}

void EchoBeamData(const Model& model, MemberTable& table);
void EchoColumnData(const Model& model, MemberTable& table);
void EchoWallData(const Model& model, MemberTable& table);
void EchoShearElementData(const Model& model, MemberTable& table);
void EchoLinkData(const Model& model, MemberTable& table);
void EchoCableData(const Model& model, MemberTable& table);
void EchoSpringData(const Model& model, MemberTable& table);
void EchoIsolatorData(const Model& model, MemberTable& table);
void EchoDamperData(const Model& model, MemberTable& table);
void EchoToggleData(const Model& model, MemberTable& table);
void EchoPanelData(const Model& model, MemberTable& table);

}  // namespace kovra::kv1
