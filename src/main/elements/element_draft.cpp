/*
 * Holds the steps that the element drafts share: opening on a record, turning typed names into
 * offsets and back, and committing. `Commit` sets the order: name check, `Build`, the findings put
 * to the user, `Complete`, the hidden inputs, `Store`. `Build`, `Complete` and `OptionWords` are
 * supplied by the draft of each kind, which may also override `Store`. HD names that are not
 * declared travel beside the record in `undeclared_`, from `NoteUndeclaredHd` to `Store`.
 */
#include "main/elements/element_draft.h"

#include <fmt/format.h>

#include <array>
#include <new>

#include "main/model/model_edits.h"
#include "main/model/node_texts.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/member_components.h"
#include "shared/names/member_name_rules.h"
#include "shared/names/node_names.h"
#include "shared/section/section_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

constexpr std::string_view kInUse = "The element name is in use already!";

// clang-format off
constexpr std::array<ElementTexts, kMemberKindCount> kTexts{{
    {"KOVRA - Beam Element Data {}", "KOVRA - New Beam Data to Insert before {}",
     "KOVRA - New Beam Element Data to Add", "The beam element data is found:", kInUse},
    {"KOVRA - Column Element Data {}", "KOVRA - New Column Element Data to Insert before {}",
     "KOVRA - New Column Element Data to Add", "The column data is found:", kInUse},
    {"KOVRA - Wall Element Data {}", "KOVRA - New Wall-element Data to Insert before {}",
     "KOVRA - New Wall-element Data to Add", "The wall data is found:", kInUse},
    {"KOVRA - Shear-Element Data {}", "KOVRA - New Shear-element Data to Insert before {}",
     "KOVRA - New Shear-Element Data to Add", "The shear-element data is found:", kInUse},
    {"KOVRA - Link-element Data {}", "KOVRA - New Link-element Data to Insert before {}",
     "KOVRA - New Link-element Data to Add", "Found", kInUse},
    {"KOVRA - Cable Element Data {}", "KOVRA - New Cable-element Data to Insert befor {}",
     "KOVRA - New Cable Element Data to Add", "The cable data is found:", "The cable element name is in use already!",
     "Invalid cable element name!"},
    {"KOVRA - Spring Element Data {}", "KOVRA - New Spring-element Data to Insert before {}",
     "KOVRA - New Spring-element Data to Add", "The spring data is found:", kInUse},
    {"KOVRA - Editing Isolator Data {}", "KOVRA - New Isolator Data to Insert before {}",
     "KOVRA - New Isolator Data to Add", "The isolator data if found:", kInUse},
    {"KOVRA - Damping Element Data {}", "KOVRA - New Damping Element Data to Insert before {}",
     "KOVRA - New Damping Element Data to Add", "The damper data is found:", kInUse},
    {"KOVRA - Toggle Element Data {}", "KOVRA - New Toggle-element Data to Insert befor {}",
     "KOVRA - New Toggle Element Data to Add", "The toggle data is found:", "The name is in use already!"},
    {"KOVRA - Panel-element Data {}", "KOVRA - New Panel-element Data to Insert before {}",
     "KOVRA - New Panel-element Data to Add", "The element data is found:", kInUse},
}};
// clang-format on

/// The records of the member's kind.
template <typename Member, typename Records>
auto& ArrayOf(Records& model) {
    using Array = std::conditional_t<std::is_const_v<Records>, const std::vector<Member>, std::vector<Member>>;
    // Set only when `ForEachMemberArray` visits a vector of exactly this type, and dereferenced
    // without a test, so a new record type must be among the arrays visited there. `if constexpr`
    // is needed because the assignment would not compile for the other vectors.
    Array* found = nullptr;
    ForEachMemberArray(model, [&](auto& records) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(records)>, std::vector<Member>>) found = &records;
    });
    return *found;
}

}  // namespace

// The kind's value is the row number, so the rows of `kTexts` must keep the order of the
// enumerators.
const ElementTexts& TextsOf(MemberKind kind) {
    return kTexts[static_cast<std::size_t>(kind)];
}

// `Commit` builds the changed record from an empty one, so inputs that the draft does not hold
// would be lost by an edit unless they were copied from the old record here.
template <MemberRecord Member>
void CarryHiddenInputs(const Member& edited, Member& changed) {
    // Springs, isolators and dampers show both forms of their damping.
    if constexpr (MemberOfKind<Member, BeamRecord, ColumnRecord, WallRecord, ShearElementRecord, LinkRecord,
                               CableRecord, PanelRecord>) {
        // The source data file holds he or Ce: a given he replaces Ce.
        if (changed.dampingRatio == 0) changed.dampingCoeff = edited.dampingCoeff;
    }
    if constexpr (MemberOfKind<Member, ShearElementRecord>) changed.ssRatio = edited.ssRatio;
    if constexpr (MemberOfKind<Member, WallRecord>) {
        // Each flag takes the old record's state, whether on or off.
        for (const WallFlag flag : {WallFlag::LinearFlexibility, WallFlag::ClearSpanWeight}) {
            changed.flags.Set(flag, edited.flags.Has(flag));
        }
    }
    if constexpr (MemberOfKind<Member, CableRecord>) {
        changed.flags.Set(CableFlag::OptionG, edited.flags.Has(CableFlag::OptionG));
    }
}

// A source index outside the array counts as no source, and `source_` then keeps its defaults. The
// name is taken over only when editing; a new element that starts from another record's values
// does not inherit its name.
template <MemberRecord Member>
ElementDraft<Member>::ElementDraft(CKovraApp& app, RecordOpening opening) : app_(app), opening_(opening) {
    const std::span<const Member> members = Members();
    // A damper's draft opens on its head record, whichever of its records was chosen.
    const std::optional<std::int32_t> source = opening.Source();
    if (source && *source >= 0 && *source < std::ssize(members)) {
        hasSource_ = true;
        source_ = members[*source];
        if (model().elementData.Holds(source_)) sourceData_ = model().elementData.Read(source_);
    }
    if constexpr (requires { source_.name; }) {
        if (opening.mode == RecordOpening::Mode::Edit && hasSource_) name = source_.name.Text();
    }
}

template <MemberRecord Member>
std::span<const Member> ElementDraft<Member>::Members() const {
    return ArrayOf<Member>(model());
}

template <MemberRecord Member>
std::string ElementDraft<Member>::Caption() const {
    const ElementTexts& texts = TextsOf(kKind);
    switch (opening_.mode) {
        // The number that KV1 gives the element: a damper's sub-element records are not counted.
        case RecordOpening::Mode::Edit:
            // The pattern is picked at run time, so it needs `fmt::runtime` and is not checked
            // when compiled; a malformed pattern in the table would throw here.
            return fmt::format(fmt::runtime(texts.editing), AutomaticNameNumber(Members(), opening_.index));
        case RecordOpening::Mode::Insert:
            return fmt::format(fmt::runtime(texts.inserting), AutomaticNameNumber(Members(), opening_.index));
        case RecordOpening::Mode::Add: break;
    }
    return std::string(texts.adding);
}

template <MemberRecord Member>
std::string ElementDraft<Member>::CheckName() const {
    if constexpr (requires { source_.name; }) {
        // The text is cut first and trimmed afterwards, in the same way as in `SetWorkingName`, so
        // that the name checked is the name stored.
        const std::string_view trimmed = Trim(std::string_view(name).substr(0, MemberName::kMaxLength));
        if (trimmed.empty()) {
            // An empty result means that the name is accepted. A blank name passes only when the
            // kind allows automatic names and the model has frames.
            return AllowsAutomaticName(kKind) && HasFrames() ? std::string() : std::string(kNameRequired);
        }
        if (!IsValidMemberName(kKind, trimmed)) return std::string(TextsOf(kKind).invalidName);
        if (FindMemberName(Members(), trimmed, Itself())) return std::string(TextsOf(kKind).nameInUse);
    }
    return {};
}

template <MemberRecord Member>
std::string ElementDraft<Member>::NodeText(std::int32_t node) const {
    // With three nodes, offsets 0 to 2 give a name, while -1 and 3 give an empty text.
    return node >= 0 && node < std::ssize(model().nodes) ? NodeName(model(), node) : std::string();
}

template <MemberRecord Member>
std::string ElementDraft<Member>::HdText(std::int32_t hd) const {
    return hd != kNoHd ? model().hdTable.At(hd).name.Text() : std::string();
}

// A component without an HD may still have a name that was typed before such an HD was declared.
// That name is looked up by the component's place in the source record, so the field shows it
// again instead of appearing empty.
template <MemberRecord Member>
std::string ElementDraft<Member>::SourceHdText(const ComponentRef& component) const {
    if (component.hd != kNoHd) return HdText(component.hd);
    const std::optional<std::int32_t> source = opening_.Source();
    if (!hasSource_ || !source) return {};
    return std::string(UndeclaredHdName(model(), kKind, *source, ComponentPlace(source_, component)));
}

// Only collects the name; the model learns of it in `Store`. `Commit` empties the list before each
// `Build`, so a second OK after a refusal does not add the same names twice. A blank field adds
// nothing.
template <MemberRecord Member>
void ElementDraft<Member>::NoteUndeclaredHd(const Member& working, const ComponentRef& component,
                                            std::string_view text) {
    const std::string_view typed = Trim(text.substr(0, kMaxHdNameLength));
    if (!typed.empty()) undeclared_.push_back({ComponentPlace(working, component), std::string(typed)});
}

template <MemberRecord Member>
std::string ElementDraft<Member>::SectionText(std::int32_t section) const {
    // Offset 0 stands for no section, as `SectionOf` returns it for a blank field, and is not
    // looked up.
    const auto index = section != 0 ? model().sectionData.IndexAt(section) : std::nullopt;
    return index ? model().sectionData.sections[*index].name.Text() : std::string();
}

template <MemberRecord Member>
std::optional<std::int32_t> ElementDraft<Member>::NodeOf(std::string_view text) const {
    const std::string_view cut = text.substr(0, static_cast<std::size_t>(NodeNameLength()));
    return ParseNodeName(model(), cut);
}

template <MemberRecord Member>
std::int32_t ElementDraft<Member>::HdOf(std::string_view text) const {
    const std::string_view trimmed = Trim(text.substr(0, kMaxHdNameLength));
    // A blank field gives `kNoHd`, as does a name that is not found; a caller that has to tell
    // them apart must look at the text too.
    return trimmed.empty() ? kNoHd : HdOffsetByName(model().hdTable, trimmed);
}

template <MemberRecord Member>
std::int32_t ElementDraft<Member>::FieldHdOf(std::string_view text, const ComponentRef& given) const {
    const std::int32_t hd = HdOf(text);
    // An HD that is not user defined is accepted only if the component already refers to it, so an
    // untouched field passes while the same name typed into another component gives `kNoHd`. The
    // test for `kNoHd` comes first because `At` needs a real offset.
    if (hd == kNoHd || hd == given.hd || model().hdTable.At(hd).IsUserDefined()) return hd;
    return kNoHd;
}

template <MemberRecord Member>
std::int32_t ElementDraft<Member>::SectionOf(std::string_view text) const {
    // The cut comes before the trim, so leading blanks count: a blank followed by nine characters
    // loses the ninth.
    const std::string_view trimmed = Trim(text.substr(0, 9));
    return trimmed.empty() ? 0 : SectionOffsetByName(model().sectionData, trimmed);
}

template <MemberRecord Member>
bool ElementDraft<Member>::HdFits(std::int32_t hd, HdComponent use) const {
    return HdFitsComponent(model().hdTable, hd, use);
}

template <MemberRecord Member>
void ElementDraft<Member>::SetWorkingName(Member& working) const {
    if constexpr (requires { working.name; }) {
        const std::string_view trimmed = Trim(std::string_view(name).substr(0, MemberName::kMaxLength));
        if (!trimmed.empty()) {
            working.name.Assign(trimmed);
            return;
        }
        // An element keeps the number by which it is known until KV1 numbers the kind again; a new one takes the
        // number that KV1 will give it.
        const bool keeps = opening_.mode == RecordOpening::Mode::Edit && source_.name.Empty() &&
                           !source_.name.AutomaticNumber().empty();
        // The old number is kept only by an element that had no typed name. If a typed name such
        // as B1 is blanked, the element takes the number that belongs to its position.
        if (keeps) {
            working.name = source_.name;
        } else {
            working.name.SetAutomatic(AutomaticNameNumber(Members(), opening_.index));
        }
    }
}

template <MemberRecord Member>
typename ElementDraft<Member>::UnnamedFindings ElementDraft<Member>::CheckUnnamed(const Member& working) const {
    UnnamedFindings found;
    if constexpr (requires {
                      working.name.Empty();
                      working.nodes.front();
                  }) {
        // An element with a typed name, or a model without frames, has nothing to check, and both
        // findings stay false.
        if (!HasFrames() || !working.name.Empty()) return found;
        for (const std::int32_t node : working.nodes) {
            // Node offsets outside the model are skipped, which also protects the indexing that
            // follows.
            if (node >= 0 && node < std::ssize(model().nodes) && model().nodes[node].flags.Has(NodeFlag::OwnName)) {
                found.namedNode = true;
            }
        }
        found.overlapped = HasOverlappingUnnamed(Members(), working, Itself());
    }
    return found;
}

template <MemberRecord Member>
ui::CommitResult ElementDraft<Member>::Commit(ui::Prompter& prompter) {
    // The name is checked before the test for changes, so a name that is not accepted keeps the
    // dialog open even if nothing was edited.
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    // Options are compared by value, so switching one on and off again is not a change by itself.
    if (!changed && OptionWords() == snapshot_) return ui::CommitResult::Unchanged;

    // Both start empty on each attempt, so nothing from a refused attempt remains in them.
    Member working{};
    Data data{};
    undeclared_.clear();
    faultField = nullptr;
    SetWorkingName(working);
    std::optional<ui::Findings> findings = Build(working, data);
    // No findings object means that `Build` refused outright, which differs from findings that the
    // user may decide to keep.
    if (!findings) return ui::CommitResult::Stay;
    const ui::Findings::Verdict verdict = findings->Ask(prompter);
    if (verdict == ui::Findings::Verdict::Edit || verdict == ui::Findings::Verdict::Discard) {
        return ui::Findings::EndOf(verdict);
    }
    // Runs after the questions because it needs to know whether the user kept the findings.
    Complete(working, data, verdict == ui::Findings::Verdict::Keep);
    // Has to follow `Build` and `Complete`: `CarryHiddenInputs` reads the new damping ratio to
    // decide whether the old coefficient survives.
    if (opening_.mode == RecordOpening::Mode::Edit) CarryHiddenInputs(source_, working);
    // Until KV1 finds it again an element has no story; 0 would be the first.
    const std::int32_t noStory = model().header.storyCount;
    // With three stories the valid numbers are 0 to 2, so 3 stands for no story.
    if constexpr (requires { working.story; }) working.story = noStory;
    if constexpr (requires { working.stories; }) working.stories.fill(noStory);
    if (!Store(working, data)) {
        message = kNoMemory;
        return ui::CommitResult::Stay;
    }
    // Reached only after a successful `Store`, so refused or unchanged drafts do not mark the
    // model.
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

template <MemberRecord Member>
bool ElementDraft<Member>::Store(Member& working, const Data& data) {
    Model& model = app_.store.model;
    auto& records = ArrayOf<Member>(model);
    // An edit replaces its record in place and needs no extra room.
    if (opening_.mode != RecordOpening::Mode::Edit) {
        // The record's room is taken first; the entry is appended before the record is inserted, and an append that
        // fails leaves the block as it was.
        try {
            records.reserve(records.size() + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // Follows the reservation, so that the early return is taken before any HD is stamped.
    StampHdComponents(model.hdTable, working);
    if (opening_.mode == RecordOpening::Mode::Edit) {
        ReplaceMember(model, opening_.index, working, data);
    } else {
        // The new record takes the position `index`, and the one that was there moves behind it.
        // After an insertion at 4 the renumbering therefore starts at 5. The span is made after
        // the insertion, so it covers the added record.
        InsertMember(model, opening_.index, working, data);
        // The unnamed elements behind it are known by their positions, which have moved.
        if constexpr (requires { working.name; }) RenumberUnnamed(std::span(records), opening_.index + 1);
    }
    // The names are filed under the record's index, so this waits until the record is in its
    // place. The call is made with an empty list too.
    SetUndeclaredHds(model, kKind, opening_.index, undeclared_);
    return true;
}

// The template bodies are defined in this source file, so each record type must be instantiated
// here; a type left out would fail to link where its draft is used. `CarryHiddenInputs` is a free
// function and needs a line of its own.
#define KOVRA_ELEMENT_DRAFT(Record)      \
    template class ElementDraft<Record>; \
    template void CarryHiddenInputs(const Record& edited, Record& changed);
KOVRA_ELEMENT_DRAFT(BeamRecord)
KOVRA_ELEMENT_DRAFT(ColumnRecord)
KOVRA_ELEMENT_DRAFT(WallRecord)
KOVRA_ELEMENT_DRAFT(ShearElementRecord)
KOVRA_ELEMENT_DRAFT(LinkRecord)
KOVRA_ELEMENT_DRAFT(CableRecord)
KOVRA_ELEMENT_DRAFT(SpringRecord)
KOVRA_ELEMENT_DRAFT(IsolatorRecord)
KOVRA_ELEMENT_DRAFT(DamperRecord)
KOVRA_ELEMENT_DRAFT(ToggleRecord)
KOVRA_ELEMENT_DRAFT(PanelRecord)
#undef KOVRA_ELEMENT_DRAFT

}  // namespace kovra::app
