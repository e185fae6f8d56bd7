#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/member_keywords.h"
#include "formats/member_kinds.h"
#include "kv1/members/hd_name_list.h"
#include "kv1/members/member_order.h"
#include "kv1/members/member_title.h"
#include "kv1/members/section_refs.h"
#include "kv1/source/stage_context.h"
#include "shared/geometry/name_lists.h"

namespace kovra::kv1 {

/// What the readers of all member sections share.
struct MemberInput {
    const StageContext& context;
    HdNameList& hdNames;
    SectionNames sectionNames{context.model.sectionData};
};

/// The HD names and the number inside one pair of parentheses, as in "C(U1 U2)" or "S(U3, 45)".
struct HdGroup {
    char key{};
    std::vector<std::int32_t> hds;
    std::optional<float> value;
};

/// The message for one of the problems that a geometry check can find.
template <typename Problem>
using ProblemMessage = std::pair<Problem, Kv1Message>;

/// One data line of a member section: an optional name or range of names, then a location and properties in any
/// order. Values come back in the model's units where a function takes a factor or says so.
class MemberLine {
public:
    MemberLine(MemberInput& input, MemberKind kind, std::string_view line, UnitScale scale);

    MemberKind Kind() const { return kind_; }
    const StructureIndex& Index() const { return input_.context.index; }
    /// From the section's units to the model's.
    UnitScale Scale() const { return scale_; }
    /// Whether the line begins with one of the marks that repeat the properties of the member before.
    bool Continues(std::string_view marks = "\\/") const { return IsOneOf(CharAt(line_, 0), marks); }

    /// In the number system only cables and toggles have names.
    const Parsed<NameRange>& Names() const { return names_; }
    /// The text behind the names.
    std::string_view Text() const { return text_; }
    /// The same with blanks for switches and U-type names, whose letters and digits would pass for keys and values.
    std::string_view PlainText() const { return plainText_; }

    /// Whether the word occurs anywhere, exactly as written.
    bool Has(std::string_view word) const;
    bool Wants(const ComponentSwitch& component) const;

    /// The flags that the line's switches and the section's options set.
    template <typename Flag, std::size_t Size>
    Flags<Flag> Switches(const std::array<MemberSwitch<Flag>, Size>& table) const {
        const ModelHeader& header = input_.context.model.header;
        Flags<Flag> flags;
        for (const MemberSwitch<Flag>& row : table) {
            flags.Set(row.flag, (Has(row.text) || header.runOptionWord.HasAny(row.option)) && !Has(row.cancel));
        }
        if constexpr (requires { Flag::SwitchedOff; }) {
            if (header.Has(AnalysisFlag::IncludeE0)) flags.Clear(Flag::SwitchedOff);
        }
        return flags;
    }

    /// The values of a field pattern, each times the factor.
    std::vector<float> Field(std::string_view pattern, float factor = 1) const;
    /// Up to `most` values behind a whole word that "=" or "(" follows, as in "he=0.03".
    std::vector<float> Keyed(std::string_view key, int most, float factor = 1) const;
    /// The vectors behind each "offset" in turn; one without values stands for zero.
    std::vector<Float3> Offsets() const;

    /// The reference of the HD name that the prefix introduces, or 0.
    std::int32_t Hd(std::string_view prefix) { return Hd(text_, prefix); }
    std::int32_t Hd(std::string_view text, std::string_view prefix) {
        return input_.hdNames.RegisterHdName(text, prefix);
    }
    /// The groups that begin with one of the key letters, in order.
    std::vector<HdGroup> HdGroups(std::string_view keys);
    /// The component takes the HD that the prefix introduces, or else one built from the section if there is one.
    /// False when it has neither.
    bool ReadComponent(ComponentRef& component, std::string_view prefix, bool hasSection);
    void RequireAutomaticHd() { input_.context.flags.needsAutomaticHd = true; }

    // These report names that belong to nothing.
    std::array<std::int32_t, 3> Sections();
    /// Nothing when the text, a part of the line, names no section; 0 when that does not exist.
    std::optional<std::int32_t> SectionIn(std::string_view text);
    /// 0 for the global system.
    int CoordSystem();

    /// Writes a message, with the kind's word where it takes one. The line itself follows its messages.
    void Report(Kv1Message message);
    /// Writes a message about each member that the line stores from now on, under the name that the numbering will
    /// give it ("link L3 (N5-N6)"); a line that stores none writes it as `Report` does. Only for the kinds that are
    /// numbered in the order in which they are read.
    void ReportEach(Kv1Message message) { pending_.push_back(message); }

    template <typename Problem, std::size_t Size>
    void Report(Flags<Problem> problems, const std::array<ProblemMessage<Problem>, Size>& messages) {
        for (const auto& [problem, message] : messages) {
            if (problems.HasAny(problem)) Report(message);
        }
    }

    /// Appends a member and its element data to the model. False when the kind has no room for more.
    template <MemberRecord Member>
    bool Store(std::vector<Member>& members, Member member, const ElementDataOf<Member>& data = {}) {
        if (!HasRoom(members.size())) return false;
        input_.context.model.elementData.Append(member, data);
        members.push_back(member);
        if (!pending_.empty()) ReportAbout(members);
        return true;
    }

    /// Writes the line below its messages, if it had any. False when the rest of the section is not to be read.
    bool Finish();

private:
    bool HasRoom(std::size_t count);

    template <MemberRecord Member>
    void ReportAbout(const std::vector<Member>& members) {
        std::string title = MemberTitle(input_.context.model, members.back());
        if constexpr (requires { members.back().name; }) {
            if (members.back().name.Empty()) {
                Member named = members.back();
                GiveNumberedName(input_.context.model, named, HeadCount(members));
                title = MemberTitle(input_.context.model, named);
            }
        }
        for (Kv1Message message : pending_) input_.context.log.PrintText(MessageAbout(message, title));
        marked_ = true;
        aboutMembers_ = true;
    }

    template <MemberRecord Member>
    static int HeadCount(const std::vector<Member>& members) {
        if constexpr (requires(const Member& member) { member.IsSubElement(); }) {
            return static_cast<int>(std::ranges::count_if(members, [](const Member& m) { return !m.IsSubElement(); }));
        } else {
            return static_cast<int>(members.size());
        }
    }

    MemberInput& input_;
    MemberKind kind_;
    std::string_view line_;
    UnitScale scale_;
    Parsed<NameRange> names_;
    std::string_view text_;
    std::string plainText_;
    std::vector<Kv1Message> pending_;
    bool aboutMembers_ = false;
    bool marked_ = false;
    bool full_ = false;
};

/// The first values of a list, with zeros for those that it lacks.
template <std::size_t Size>
std::array<float, Size> Padded(std::span<const float> values) {
    std::array<float, Size> padded{};
    for (std::size_t i = 0; i < Size && i < values.size(); ++i) padded[i] = values[i];
    return padded;
}

inline float FirstOr(std::span<const float> values, float otherwise = 0) {
    return values.empty() ? otherwise : values.front();
}

}  // namespace kovra::kv1
