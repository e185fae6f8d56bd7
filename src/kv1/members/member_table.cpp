/*
 * Writes the chapter ELEMENT DATA, one table for each kind of member that the model has.
 * `EchoElementData` creates a fresh `MemberTable` for a kind and passes it to that kind's writer,
 * which builds the head and the member lines from the table's methods. Many of these leave out
 * values that are zero, default or already stated in the head, so the head has to be written
 * before the members.
 */
#include "kv1/members/member_table.h"

#include <fmt/format.h>

#include "kv1/members/member_fields.h"
#include "kv1/members/member_stages.h"
#include "shared/control/damping_modes.h"

namespace kovra::kv1 {
namespace {

// Looked up by the kind of a member, so the entries must stand in the order of the kinds.
constexpr MemberKindArray<void (*)(const Model&, MemberTable&)> kTableWriters{
    {EchoBeamData, EchoColumnData, EchoWallData, EchoShearElementData, EchoLinkData, EchoCableData, EchoSpringData,
     EchoIsolatorData, EchoDamperData, EchoToggleData, EchoPanelData}};

std::string Joined(std::span<const float> values, std::string_view separator) {
    std::string text;
    for (float value : values) text.append(text.empty() ? "" : separator).append(FormatNumber(value));
    return text;
}

}  // namespace

void EchoElementData(const Model& model, const HdNameList& hdNames, ReportWriter& report) {
    report.BeginChapter("ELEMENT DATA");
    int number = 0;
    ForEachMemberArray(model, [&](const auto& members) {
        if (members.empty()) return;
        // The number goes up only for kinds with members, so the tables are numbered without gaps:
        // beams and walls without columns become 1 and 2.
        MemberTable table(model, hdNames, report, ++number);
        kTableWriters[KindOf(members.front())](model, table);
    });
}

void MemberTable::Heading(std::string_view title) {
    report_.Print("\n({}) {}", number_, title);
}

void MemberTable::Heading(std::string_view title, std::string_view counted, std::size_t count) {
    Heading(title);
    report_.Print("\nTotal number of {} = {}", counted, count);
}

void MemberTable::OptionLine(std::span<const std::string> options) {
    if (!options.empty()) report_.Print("\nOption ({})", fmt::join(options, ", "));
}

std::vector<std::string> MemberTable::Options(std::span<const MemberOptionKeyword> keywords) const {
    std::vector<std::string> options;
    for (const MemberOptionKeyword& keyword : keywords) {
        if (Header().Has(keyword.flag)) options.emplace_back(keyword.reported);
    }
    return options;
}

void MemberTable::DampingLine(float defaultRatio) {
    // Stored even if the line itself is not printed, because `Damping` compares with it. Without
    // this call the members are compared with 0.
    defaultRatio_ = defaultRatio;
    if (defaultRatio != 0 && ShowsDamping()) Number("\nDamping he=", defaultRatio);
}

/// While the members' damping is included, or mode damping in force is built from it.
bool MemberTable::ShowsDamping() const {
    const Flags<DampingFlag> word = Header().dampingWord;
    return Header().IsDynamic() && (word.Has(DampingFlag::IncludeElementDamping) || word.Has(kModeDampingOfElements));
}

void MemberTable::Word(bool shown, std::string_view word) {
    if (shown) report_.Print(" {}", word);
}

void MemberTable::Number(std::string_view key, float value) {
    report_.Print("{}{}", key, FormatNumber(value));
}

// The key brings the opening parenthesis and this method the closing one: " x(" with 1, 0, 0 gives
// " x(1 0 0)".
void MemberTable::Group(std::string_view key, std::span<const float> values, std::string_view separator) {
    report_.Print("{}{})", key, Joined(values, separator));
}

void MemberTable::GivenGroup(std::string_view key, std::span<const float> values, std::string_view separator) {
    if (AnyNonZero(values)) Group(key, values, separator);
}

void MemberTable::Hd(std::string_view key, const ComponentRef& component) {
    if (component.hd != 0) report_.Print("{}{}", key, HdName(component.hd));
}

void MemberTable::Section(std::int32_t section) {
    if (section != 0) Word(true, model_.sectionData.At(section).name.View());
}

// A member with one section throughout, such as 4, 4, 4, gets the name once, while 4, 5, 4 gives
// all three. A zero among them is left out.
void MemberTable::Sections(const std::array<std::int32_t, 3>& sections) {
    const auto [end1, middle, end2] = sections;
    Section(end1);
    if (middle == end1 && end2 == end1) return;
    Section(middle);
    Section(end2);
}

// Only tells which components are non-zero; size and sign are lost. Both (0, 1, 1) and (0, -2, 1)
// give " YZ".
void MemberTable::AxisLetters(const Float3& direction) {
    Text(" ");
    for (std::size_t axis = 0; axis < direction.size(); ++axis) {
        if (direction[axis] != 0) report_.Print("{}", "XYZ"[axis]);
    }
}

void MemberTable::PanelZones(const PanelZoneRecord& zones) {
    for (int end : kBothEnds) {
        const float face = zones.factors[end];
        // The sign of the factor chooses the letter and zero means no zone at that end. Ends count
        // from 0 in the arrays but from 1 in the report, so a positive factor at the first end
        // gives " P1v(".
        if (face != 0) Group(fmt::format(" P{}{}(", end + 1, face > 0 ? 'v' : 'h'), zones.offsets[end]);
    }
}

void MemberTable::Offsets(const EndOffsetRecord& record) {
    const auto& [end1, end2] = record.offsets;
    // If end 2 has an offset, end 1 is written even when it is all zero, since the position in the
    // list tells the ends apart. If end 2 has none, only a non-zero end 1 is written.
    if (AnyNonZero(end2)) {
        Group(" offset(" + Joined(end1, " ") + ", ", end2);
    } else {
        GivenGroup(" offset(", end1);
    }
}

void MemberTable::LocalAxes(const LocalAxesRecord& record) {
    const auto& [x, y, z] = record.axes;
    Group(" x(", x);
    Group(" y(", y);
    Group(" z(", z);
}

void MemberTable::SsRatio(float ratio) {
    if (ratio != kDefaultSsRatio) Number(" ss=", ratio);
}

void MemberTable::Damping(float ratio, float coefficient) {
    if (!ShowsDamping()) return;
    // A coefficient counts only without a ratio. With a default of 0.02, a member with ratio 0 and
    // a coefficient gets both entries, as its ratio differs from the default.
    if (ratio == 0 && coefficient != 0) Number(" Ce=", coefficient);
    if (ratio != defaultRatio_) Number(" he=", ratio);
}

void MemberTable::Without(bool lacks, const ComponentSwitch& component) {
    Word(lacks && !Header().Has(component.sectionWithout), component.without);
}

}  // namespace kovra::kv1
