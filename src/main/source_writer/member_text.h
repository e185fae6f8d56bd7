#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "formats/member_keywords.h"
#include "formats/member_kinds.h"
#include "main/model/undeclared_hds.h"
#include "main/source_writer/source_text.h"

namespace kovra::app {

/// One member section: its head, and the fields that the lines of several kinds share, in the section's units.
class MemberText {
public:
    /// Without `units` the section is in the model's, and its title names none.
    MemberText(const Model& model, std::string_view name, std::optional<UnitPair> units = {}, float damping = 0);

    const Model& model;
    const UnitScale scale;  ///< from the model's units to the section's
    const UnitScale back;   ///< from the section's units to the model's, as KV1 reads them

    Conversion Length() const { return {scale.length, back.length}; }
    Conversion Moment() const { return {scale.Moment(), back.Moment()}; }
    Conversion ForcePerLength() const { return {scale.ForcePerLength(), back.ForcePerLength()}; }
    Flags<RunOption> options = model.header.runOptionWord;

    /// The whole section, with `line(member)` for each member; nothing without members.
    template <MemberRecord Member>
    std::string Section(const std::vector<Member>& members, const std::string& settings, auto line) const {
        if (members.empty()) return "";
        std::string text = title_ + settings + UnlessZero("\ndamping he=", damping_);
        for (const Member& member : members) text += line(*this, member);
        return text.append(kSectionEnd);
    }

    std::string OptionLine(std::span<const MemberOptionKeyword> keywords, std::string_view last = {}) const;

    /// Empty for none, and for an automatic HD, which KV1 builds again.
    std::string_view HdName(ComponentRef component) const;
    /// " LU1"
    std::string Hd(std::string_view prefix, ComponentRef component) const;
    /// The same, or the name as typed where the member gives one that names no HD.
    template <MemberRecord Member>
    std::string_view HdName(const Member& member, const ComponentRef& component) const {
        if (component.hd != kNoHd) return HdName(component);
        return UndeclaredHdOf(model, member, component);
    }
    template <MemberRecord Member>
    std::string Hd(std::string_view prefix, const Member& member, const ComponentRef& component) const {
        return Typed(prefix, HdName(member, component));
    }
    std::string_view SectionName(std::int32_t section) const;
    std::string Sections(const std::array<std::int32_t, 3>& sections) const;
    /// " (LC1)"; nothing for the global system.
    std::string CoordSystem(std::int32_t system) const;

    std::string Lengths(std::string_view keyword, std::span<const float> lengths) const {
        return GroupUnlessZero(keyword, lengths, Length());
    }
    std::string EndOffsets(const EndOffsetRecord& record) const;

    std::string Damping(const auto& member) const {
        if (member.dampingRatio == 0) return UnlessZero(" Ce=", member.dampingCoeff);
        return If(member.dampingRatio != damping_, FormatExactNumber(" he=", member.dampingRatio));
    }

    /// The word that gives a member a component, or takes it away, where the section's option or the member's own
    /// section (`fromSection`: KV1 builds the component's HD from it) would decide otherwise.
    std::string Presence(const ComponentSwitch& component, bool present, bool fromSection) const;

    /// The words for the flags that differ from what the section's options make them. A member's own output mark is
    /// written even while every member of its kind is output, so that it outlasts that choice.
    template <typename Flag, std::size_t Size>
    std::string Switches(const std::array<MemberSwitch<Flag>, Size>& table, Flags<Flag> flags) const {
        std::string text;
        for (const MemberSwitch<Flag>& row : table) {
            const bool set = flags.Has(row.flag);
            if (set == options.HasAny(row.option)) continue;
            const std::string word = Word(set ? row.text : row.cancel);
            if (!text.ends_with(word)) text += word;
        }
        return text;
    }

private:
    static std::string Typed(std::string_view prefix, std::string_view name);

    std::string title_;
    float damping_;
};

}  // namespace kovra::app
