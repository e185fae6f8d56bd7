#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "main/windows/elements/element_dialog.h"

// What the dialogs of springs and dampers share: node 1 and an optional node 2, and an end offset at each node.

namespace kovra::app {

template <MemberRecord Member>
class DeviceDialog : public ElementDialog<Member> {
public:
    using ElementDialog<Member>::ElementDialog;

protected:
    /// What a device dialog opens with: the caption, the name field and the end nodes, "Node 2" of at most `most`
    /// characters and enabled while `twoNodes` holds. Returns the body, to be filled further.
    ui::Form& BeginBody(std::array<std::string, 2>& nodes, int most, std::function<bool()> twoNodes) {
        this->ShowCaption();
        ui::Form& body = this->Body();
        this->AddNameField(body, "Element name");
        AddEndNodeGroup(body, nodes, most, std::move(twoNodes));
        return body;
    }

    /// The offsets to node 1, and to node 2 enabled while `toNode2` holds.
    void AddEndOffsetGroup(ui::Form& body, std::array<Float3, 2>& offsets, const std::function<bool()>& toNode2) {
        constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
        const auto edit = [this] { this->Edited(); };
        ui::Form group = body.Row().Group("Element-end offset");
        body.Span(2);
        group.Row().Skip().Label("to node 1").Label("to node 2");
        for (int axis = 0; axis < 3; ++axis) {
            group.Row(kAxes[axis]);
            group.Number(offsets[kEnd1][axis]).Named(std::string(kAxes[axis]) + " 1").OnChange(edit);
            group.Number(offsets[kEnd2][axis])
                .Named(std::string(kAxes[axis]) + " 2")
                .OnChange(edit)
                .EnabledWhen(toNode2);
        }
    }

private:
    void AddEndNodeGroup(ui::Form& body, std::array<std::string, 2>& nodes, int most, std::function<bool()> twoNodes) {
        ui::Form group = body.Row().Group("Element-end node (node 2 optional)");
        body.Span(2);
        group.Row();
        this->AddNodeField(group, "Node 1", nodes[kEnd1]);
        this->AddPickField(group, "Node 2", nodes[kEnd2], most, {.kind = ItemKind::Node}, std::move(twoNodes));
    }
};

}  // namespace kovra::app
