/*
 * Writes the references held in a model as lines of text, and supplies the building that tests
 * edit. Snapshot walks through nodes, stories, members, sections, coupled dofs, limited supports
 * and loads, and Identities turns the indices and offsets it meets into places or names. Snapshots
 * taken before and after an edit can therefore be compared even if the numbers have changed. The
 * lines follow the order of the model's arrays; nothing sorts them here.
 */
#include "main/model/model_snapshot.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "formats/member_kinds.h"
#include "kv1_support/test_project.h"
#include "support/files.h"

namespace kovra::app::test {
namespace {

// Keeps a reference to the model and not a copy, so the model has to outlive it.
class Identities {
public:
    explicit Identities(const Model& model) : model_(model) {}

    // Kind and place identify a node, to three decimals; two nodes of one kind at the same place
    // read alike.
    std::string Node(std::int32_t index) const {
        const NodeRecord& node = model_.nodes.at(index);
        return fmt::format("{}({:.3f},{:.3f},{:.3f})", node.IsSupernode() ? "S" : "N", node.position[0],
                           node.position[1], node.position[2]);
    }
    // An index equal to the number of floors stands for no floor. It has to be caught before at(),
    // which would reject it.
    std::string Floor(std::int32_t index) const {
        return index == static_cast<std::int32_t>(model_.floors.size()) ? "-" : model_.floors.at(index).name.Text();
    }
    std::string Frame(std::int32_t index) const { return model_.frames.at(index).name.Text(); }
    // Offset 0 stands for no HD, so it is not looked up in the table. Sections follow the same
    // rule.
    std::string Hd(std::int32_t offset) const { return offset == 0 ? "-" : model_.hdTable.At(offset).name.Text(); }
    std::string Section(std::int32_t offset) const {
        return offset == 0 ? "-" : model_.sectionData.At(offset).name.Text();
    }

private:
    const Model& model_;
};

}  // namespace

std::vector<std::string> Snapshot(const Model& model) {
    const Identities id(model);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < model.nodes.size(); ++k) {
        const NodeRecord& node = model.nodes[k];
        std::string line = id.Node(static_cast<std::int32_t>(k)) + " on " + id.Floor(node.floor);
        // Frame indices are read only for nodes on the grid, and only if there are frames, as
        // without them even index 0 would be out of range.
        if (node.IsOnGrid() && !model.frames.empty()) line += " " + id.Frame(node.xFrame) + id.Frame(node.yFrame);
        // The supernode is named only if at least one dof is coupled to it; otherwise the index is
        // not followed.
        if (node.dofWord.SuperCoupled().Any()) line += " follows " + id.Node(node.supernode);
        out.push_back(line);
    }
    for (const StoryRecord& story : model.stories)
        out.push_back(id.Floor(story.lowerFloor) + id.Floor(story.upperFloor));
    // The lambda is generic because the members come in several types, which share the line
    // format: nodes first, then HDs, then sections.
    ForEachMember(model, [&](const auto& member) {
        std::string line = "member";
        kovra::ForEachNodeRef(member, model.elementData, [&](std::int32_t node) { line += " " + id.Node(node); });
        kovra::ForEachHdRef(member, [&](std::int32_t hd) { line += " " + id.Hd(hd); });
        kovra::ForEachSectionRef(member, [&](std::int32_t section) { line += " " + id.Section(section); });
        out.push_back(line);
    });
    for (const kovra::Section& section : model.sectionData.sections) {
        std::string line = section.name.Text();
        for (std::int32_t hd : section.HdReferences()) line += " " + id.Hd(hd);
        out.push_back(line);
    }
    for (const CoupledDofRecord& term : model.coupledDofs) out.push_back("term " + id.Node(term.node));
    for (const LimitedSupportRecord& support : model.limitedSupports) out.push_back("support " + id.Node(support.node));
    for (const auto& block : model.loads.blocks) {
        // A load case slot may be empty, and then adds no line.
        if (!block) continue;
        for (const LoadItem& item : block->items) {
            std::string line = fmt::format("load {} ", static_cast<char>(item.kind));
            if (item.kind == LoadTarget::Node || item.kind == LoadTarget::Supernode) {
                line += id.Node(item.index);
            } else if (item.IsFloorLoad()) {
                const FloorLoadEntry& load = item.floorLoad;
                // A range is known by its two ends, whichever comes first.
                const auto range = [](std::string a, std::string b) {
                    // std::minmax returns references to its arguments, which works because a and b
                    // are parameters that live until the return. The order is that of the texts,
                    // not of the levels: 4F and 2F give "2F~4F", just as 2F and 4F do.
                    const auto [low, high] = std::minmax(a, b);
                    return low + "~" + high;
                };
                // lastFloor counts only if it lies behind item.index; otherwise the load is on a
                // single floor.
                line += load.lastFloor > item.index ? range(id.Floor(item.index), id.Floor(load.lastFloor))
                                                    : id.Floor(item.index);
                if (load.IsByCornerNodes()) {
                    for (std::int32_t corner : load.CornerNodes()) line += " " + id.Node(corner);
                } else {
                    line += " " + range(id.Frame(load.firstXFrame), id.Frame(load.lastXFrame)) + " " +
                            range(id.Frame(load.firstYFrame), id.Frame(load.lastYFrame));
                }
            } else {
                // A kind that gets here must have a letter that stands for a member array, since
                // the result is dereferenced at once.
                VisitMemberArray(model, *MemberKindOfLoadLetter(static_cast<char>(item.kind)),
                                 [&](const auto& members) {
                                     // A member of an automatic name is known by its nodes.
                                     kovra::ForEachNodeRef(members.at(item.index), model.elementData,
                                                           [&](std::int32_t node) { line += id.Node(node); });
                                 });
            }
            out.push_back(line);
        }
    }
    return out;
}

// The model is prepared at the first call and shared from then on, so a test that edits it has to
// work on a copy.
const Model& Building() {
    static const Model model = [] {
        std::ifstream file(kovra::test::SourcePath("tests/formats/model/data/Building.DAT"));
        std::stringstream text;
        text << file.rdbuf();
        std::string source = text.str();
        // Loads on floors, by frames over a range of floors and by corner nodes, and on a supernode.
        const std::string loads =
            "Floor(X1~X3 Y1-Y2 2F~4F) -5\nfloor 3F (X2 Y1) (X3 Y1) (X2 Y2) (X3 Y2) 5\nFloor(X1-X2 Y1-Y2 3F) -2\n"
            "supernode R3 Px=5\n";
        // The data file must contain this marker: if find fails, insert is given npos and throws
        // std::out_of_range. Inserted here, the loads come ahead of the load factors in the text.
        source.insert(source.find("//load factor"), loads);
        return kv1::test::PrepareModel(source);
    }();
    return model;
}

}  // namespace kovra::app::test
