#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "main/windows/elements/element_dialog.h"

namespace kovra::app {

/// What the beam and column dialogs have alike: the draft of the kind, whose computed flag word of `Bit`s enables
/// the fields; the name above a "General" and an "End-connection" tab; the end nodes, the three sections and the
/// offsets of the ends from their nodes.
template <MemberRecord Member, typename Draft, typename Bit>
class LineMemberDialog : public ElementDialog<Member> {
protected:
    LineMemberDialog(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : ElementDialog<Member>(app, draft_, parent), draft_(app, opening) {}

    bool Has(Bit flag) const { return draft_.Computed().Has(flag); }
    bool HasAny(Flags<Bit> flags) const { return draft_.Computed().HasAny(flags); }
    /// For the boxes that change the flag word.
    std::function<void()> Reflag() {
        return [this] { draft_.Recompute(); };
    }
    std::function<void()> Edit() {
        return [this] { this->Edited(); };
    }

    struct Pages {
        ui::Form general;
        ui::Form ends;
    };

    /// The caption, the name field and the two tabs; the options follow them in `Body()`.
    Pages AddPages() {
        this->ShowCaption();
        ui::Form& body = this->Body();
        this->AddNameField(body);
        ui::Form general = body.Row().Tab("General");
        body.Span(4);
        ui::Form ends = body.Tab("End-connection");
        return {general, ends};
    }

    void AddEndNodeGroup(ui::Form& page, std::array<std::string, 2>& nodes) {
        ui::Form group = page.Row().Group("Element-end node");
        group.Row();
        this->AddNodeField(group, "Node 1", nodes[kEnd1]);
        this->AddNodeField(group, "Node 2", nodes[kEnd2]);
    }

    /// End 1, middle, end 2; in a row of its own, or beside the group before it.
    void AddSectionGroup(ui::Form& page, std::array<std::string, 3>& sections, bool beside = false) {
        ui::Form group = beside ? page.Group("Section name") : page.Row().Group("Section name");
        group.Row();
        this->AddSectionField(group, "1-end", sections[kSectionEnd1]);
        this->AddSectionField(group, "Middle", sections[kSectionMiddle]);
        this->AddSectionField(group, "2-end", sections[kSectionEnd2]);
    }

    /// A row of each global axis, a column of each end; in a row of its own, or beside the group before it.
    void AddOffsetGroup(ui::Form& page, std::array<Float3, 2>& offsets, bool beside = false) {
        ui::Form group = beside ? page.Group("Offset from node") : page.Row().Group("Offset from node");
        group.Row().Skip().Label("Node 1").Label("Node 2");
        constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
        for (int axis = 0; axis < 3; ++axis) {
            group.Row(kAxes[axis]);
            for (int end : kBothEnds) {
                group.Number(offsets[end][axis])
                    .Named(std::string(kAxes[axis]) + (end == kEnd1 ? " 1" : " 2"))
                    .OnChange(Edit());
            }
        }
    }

    Draft draft_;
};

}  // namespace kovra::app
