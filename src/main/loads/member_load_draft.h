#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "main/loads/static_load_table.h"
#include "ui/prompter.h"

namespace kovra::app {

/// The twenty value fields of the member load dialog: L1, L2, P1, P2, the end-force grid of six rows with a left and
/// a right column, and the mid-span column of rows 1 to 4.
namespace load_field {
inline constexpr int kL1 = 0, kL2 = 1, kP1 = 2, kP2 = 3;
inline constexpr int kCount = 20;
/// Row 1 to 6; `right` the terminal end.
constexpr int Grid(int row, bool right) {
    return 4 + 2 * (row - 1) + (right ? 1 : 0);
}
/// Row 1 to 4.
constexpr int Middle(int row) {
    return 16 + row - 1;
}
}  // namespace load_field

/// A line of the add list: its text and the type of load that it adds.
struct AddLoadLine {
    std::string text;
    LoadType type;
};

/// What the sketch under the dialog shows: the item, and the load as the fields stand.
struct MemberLoadPicture {
    std::string title;  ///< of the block
    LoadTarget kind{};
    LoadType type{};  ///< of a load along a member, the one chosen in "Load ID"
    char direction{};
    bool initialForceSlot = false;
    bool oneNodeSpring = false;
    double length = 0;  ///< of a beam, column or link, in the block's length unit
    float l1{}, l2{}, p1{}, p2{}, d1{}, d2{};
    int triangles = 1;
    std::string loadId;  ///< "Cx"

    bool IsAlongMember() const;
};

/// What the member load dialog edits: the loads of one node, supernode or element in the open block, shown one at a
/// time. Prior, Next, Add new, Delete and OK store what they change in the model at once, through the table.
class MemberLoadDraft {
public:
    /// `row` is that of the item in the block, or none for an item that the block does not hold yet.
    MemberLoadDraft(StaticLoadTable& table, const Model& model, const LoadItem& item, std::optional<int> row,
                    ui::Prompter& prompter);

    // Texts.
    std::string Caption() const;
    std::string ItemName() const;
    std::string UnitText() const;
    /// "Load No. 2 of 3".
    std::string Counter() const;
    std::string GroupCaption() const;
    /// Of the initial and the terminal end.
    std::array<std::string, 2> Headers() const;
    std::string Label(int field) const;
    /// "Axial", or blank for a load along the member.
    std::string AxialLabel() const;
    /// The list text of a load that the dialog cannot edit, else empty.
    std::string ReadOnlyText() const;

    // What is enabled.
    bool IsEnabled(int field) const;
    bool IsLoadIdEnabled() const { return IsAlongMember(); }
    bool IsCountEnabled() const { return IsAlongMember() && ShownType() == LoadType::Triangles; }
    bool CanDelete() const;
    bool CanStep() const;
    bool CanAdd() const { return !addList_.empty(); }
    const std::vector<AddLoadLine>& AddList() const { return addList_; }
    /// The 30 entries of "Load ID".
    static std::vector<std::string> LoadIdNames();

    // Reactions to the user.
    /// A field was edited, or the "Load ID" changed. `Message()` then holds the size check's refusal, if any.
    void FieldChanged();
    void LoadIdChanged();
    void Prior();
    void Next();
    void AddNew();
    void Delete();
    /// OK: whether the dialog ends.
    bool Finish();
    /// Whether anything was stored since the dialog opened.
    bool HasStored() const { return stored_; }
    /// Escape, or a close that ends the dialog: an item left without loads is not kept.
    void DropEmptyItem();

    /// The message line after the last reaction; empty clears it.
    const std::string& Message() const { return message_; }
    MemberLoadPicture Picture() const;
    int Position() const { return position_; }
    int LoadCount() const { return static_cast<int>(item_.entries.size()); }
    const LoadItem& Item() const { return item_; }

    // The fields.
    std::array<float, load_field::kCount> fields{};
    int loadId = 0;  ///< -1: none
    std::string panelCount = "1";
    int addChoice = 0;

private:
    bool IsAlongMember() const;
    bool IsShownStored() const { return position_ < LoadCount(); }
    bool IsReadOnly() const;
    const LoadEntry& Shown() const { return IsShownStored() ? item_.entries[position_] : template_; }
    /// The type that the labels follow: for a load along the member, the one chosen in "Load ID".
    LoadType ShownType() const;
    char ShownDirection() const;
    bool HasLayout(LoadType type) const;
    /// Bars a new load of the type, because the item holds it or a kind that excludes it.
    bool IsRefused(LoadType type) const;
    void FillAddList();
    void Show(int position);
    bool CheckSize(LoadType type);
    bool Commit();
    /// The block with the item as it now stands; false when it would not fit.
    bool Store();
    double Length() const;
    float ToBlock() const;
    DofSet EnabledDofs() const;

    StaticLoadTable& table_;
    const Model& model_;
    LoadCaseSlot slot_;
    UnitPair units_;
    std::string title_;
    LoadItem item_;
    std::optional<int> row_;
    ui::Prompter& prompter_;
    LoadEntry template_;
    int position_ = 0;
    bool edited_ = false;
    bool stored_ = false;
    std::vector<AddLoadLine> addList_;
    std::string message_;
};

}  // namespace kovra::app
