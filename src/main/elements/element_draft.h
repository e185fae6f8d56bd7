#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "main/app/kovra_app.h"
#include "main/model/undeclared_hds.h"
#include "main/tables/record_opening.h"
#include "ui/findings.h"

// What the dialogs of all kinds of element share: their captions, the name and its checks, and the sequence of OK,
// which each kind fills in with its controls, its checks and its findings:
//
//   name check → unchanged? → working record from the controls → geometry and findings → keep or discard? →
//   what the dialog does not show carried over → HD components stamped → stored → model marked changed.

namespace kovra::app {

/// The system's texts of a kind's dialog.
struct ElementTexts {
    std::string_view editing;    ///< with the element's number
    std::string_view inserting;  ///< with the number of the element that it goes before
    std::string_view adding;
    std::string_view heading;    ///< of the findings
    std::string_view nameInUse;  ///< "The element name is in use already!"
    std::string_view invalidName = "Invalid element name!";
};
const ElementTexts& TextsOf(MemberKind kind);

inline constexpr std::string_view kNameRequired = "Element name is required!";
inline constexpr std::string_view kNameForNamedNode = "\nelement name required for node in name!";
inline constexpr std::string_view kNameForOverlap = "\nelement name required for overlapped element!";
inline constexpr std::string_view kNoMemory = "Insufficient memory to store the element data!";
/// Sizes that the source data file holds without a sign (shared/geometry/sizes.h). A rigid zone is a length from the
/// node into the element.
inline constexpr std::string_view kNegativeRigidZone = "\nnegative rigid zone!";
inline constexpr std::string_view kNegativeElasticZone = "\nnegative elastic zone!";
inline constexpr std::string_view kNegativeDamping = "\nnegative damping factor!";
inline constexpr std::string_view kNegativeSpring = "\nnegative end spring stiffness!";

/// Carries the inputs of the source data file that no dialog shows from the element being edited to its new record:
/// the damping coefficient Ce while no damping factor he is given, a shear element's shear span ratio, a wall's
/// linear flexibility and clear-span self-weight, a cable's "/g".
template <MemberRecord Member>
void CarryHiddenInputs(const Member& edited, Member& changed);

/// The shared part of an element dialog's draft; `Member` is the kind's record. The draft holds indices, never
/// pointers to records, and writes the model only when OK has passed every question.
template <MemberRecord Member>
class ElementDraft {
public:
    using Data = ElementDataOf<Member>;
    static constexpr MemberKind kKind = KindOf<Member>();

    ElementDraft(CKovraApp& app, RecordOpening opening);
    virtual ~ElementDraft() = default;

    std::string Caption() const;
    const Model& model() const { return app_.store.model; }
    bool HasFrames() const { return !model().frames.empty(); }
    bool HasFloors() const { return !model().floors.empty(); }
    /// The most characters that a node name may have: a grid node's name is three names.
    int NodeNameLength() const { return HasFrames() ? 23 : 7; }
    /// Whether the controls were filled from an element of the kind; a first element has none.
    bool HasSource() const { return hasSource_; }

    /// The message of a refused name; empty when the name is accepted.
    std::string CheckName() const;
    /// Whether closing by the caption's close button asks first.
    bool HasChanges() const { return changed || OptionWords() != snapshot_; }
    /// OK: the result tells whether the dialog stays, ends with the element written, or ends as cancelled.
    ui::CommitResult Commit(ui::Prompter& prompter);

    /// The texts that the fields show for stored references; empty for none.
    std::string NodeText(std::int32_t node) const;
    std::string HdText(std::int32_t hd) const;
    /// The name that the field of a component of the element that filled the controls shows: also one that names no
    /// HD, which that element was kept with.
    std::string SourceHdText(const ComponentRef& component) const;
    std::string SectionText(std::int32_t section) const;
    /// The references that the fields' texts name; none for a text that names nothing.
    std::optional<std::int32_t> NodeOf(std::string_view text) const;
    /// `kNoHd` for an empty text or a name that no HD has.
    std::int32_t HdOf(std::string_view text) const;
    /// The HD that the HD field of a component names, as the file can name it. An HD that KV1 built from a section
    /// has no line of its own, so no member's line can name it: the field may show the one that the source element
    /// was `given` for the component, and any other such name is one that the model lacks.
    std::int32_t FieldHdOf(std::string_view text, const ComponentRef& given) const;
    /// 0 for an empty text or a name that no section has.
    std::int32_t SectionOf(std::string_view text) const;
    /// Whether the HD may serve the use besides what it serves already.
    bool HdFits(std::int32_t hd, HdComponent use) const;

    std::string name;
    /// Set by every edit of a text and every choice from a list; the option words are compared apart.
    bool changed = false;
    /// Of a commit that stays.
    std::string message;
    /// Of a commit that stays over a finding: the text field that the first fatal finding concerns, when one field
    /// can be named (a member of the draft); none otherwise.
    const std::string* faultField = nullptr;

protected:
    /// The option words as OK computes them from the controls, to be compared with those at opening.
    virtual std::uint64_t OptionWords() const = 0;
    /// Fills the working record, whose name is set, and its data from the controls, runs the checks and returns the
    /// findings in the kind's order. A refusal before any question sets `message` and returns none.
    virtual std::optional<ui::Findings> Build(Member& working, Data& data) = 0;
    /// After the user kept the findings, and after a clean check: the conversions of the kind.
    virtual void Complete(Member& working, Data& data, bool kept) = 0;

    /// To call when the controls are filled: takes the option words as they are now.
    void TakeSnapshot() { snapshot_ = OptionWords(); }
    /// For a first element, whose controls need not reproduce the kind's preset.
    void PresetSnapshot(std::uint64_t words) { snapshot_ = words; }

    /// The frame-model name findings of a working record whose end nodes are understood: an own name of an end node,
    /// and another unnamed element of the kind at the same nodes.
    struct UnnamedFindings {
        bool namedNode = false;
        bool overlapped = false;
    };
    UnnamedFindings CheckUnnamed(const Member& working) const;

    /// The working record names, for that component, an HD that the table does not have: if it is kept, the member
    /// keeps the name as typed.
    void NoteUndeclaredHd(const Member& working, const ComponentRef& component, std::string_view text);

    std::span<const Member> Members() const;
    std::optional<std::int32_t> Itself() const {
        return opening_.mode == RecordOpening::Mode::Edit ? std::optional(opening_.index) : std::nullopt;
    }

    CKovraApp& app_;
    RecordOpening opening_;
    /// The element that filled the controls.
    Member source_{};
    Data sourceData_{};

    /// Writes the record and its entry: in place of the edited element, or inserted at the index with the static
    /// loads of the elements behind it following them. False when the room for it cannot be had; nothing changed then.
    /// A damper, whose record group may change its length, has its own.
    virtual bool Store(Member& working, const Data& data);

private:
    void SetWorkingName(Member& working) const;

    bool hasSource_ = false;
    std::uint64_t snapshot_ = 0;
    std::vector<TypedHdName> undeclared_;
};

}  // namespace kovra::app
