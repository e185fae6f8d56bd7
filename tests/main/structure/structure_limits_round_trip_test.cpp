#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "kv1/run/sample_sources.h"
#include "main/structure/coord_system_draft.h"
#include "main/structure/floor_draft.h"
#include "main/structure/frame_draft.h"
#include "main/structure/node_draft.h"
#include "main/structure/supernode_draft.h"
#include "main_support/entry_limits.h"
#include "main_support/every_form_source.h"

// The limits of the number entries of the node, floor, frame, supernode and coordinate system dialogs: just inside
// each limit a value is written, and KV1 reads it from the saved file as typed and without a word; just outside it
// is refused with a message. (The default DOF dialog has no number entry.)

namespace kovra::app {
namespace {

using test::DraftEntry;
using test::NumberEntry;
using test::TestApp;
using ui::CommitResult;

/// The grid building with a coordinate system given by its angles.
const std::string kGrid = kv1::test::With(kv1::test::kGridBuilding, "//floor\n",
                                          "//local coordinate\nLC1 origin (1 2 0) angle (30 0)\n//floor\n");

template <class Found>
std::int32_t IndexOf(const std::vector<Found>& records, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(records); ++k) {
        if (records[k].name.View() == name) return k;
    }
    ADD_FAILURE() << name << " not found";
    return 0;
}

/// The structural node of the name, or of the grid place "X Y floor".
std::int32_t NodeIndex(const CKovraApp& app, std::string_view x, std::string_view y, std::string_view floor) {
    const Model& model = app.store.model;
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        if (node.HasOwnName() || model.frames.empty()) {
            if (node.Name() == x) return k;
            continue;
        }
        if (model.frames[node.xFrame].name.View() == x && model.frames[node.yFrame].name.View() == y &&
            node.floor < std::ssize(model.floors) && model.floors[node.floor].name.View() == floor)
            return k;
    }
    ADD_FAILURE() << x << ' ' << y << ' ' << floor << " not found";
    return 0;
}

std::int32_t SupernodeIndex(const CKovraApp& app, std::string_view name) {
    const Model& model = app.store.model;
    for (std::int32_t k = model.header.structuralNodeCount; k < std::ssize(model.nodes); ++k) {
        if (model.nodes[k].Name() == name) return k - model.header.structuralNodeCount;
    }
    ADD_FAILURE() << name << " not found";
    return 0;
}

CommitResult NodeOk(NodeDraft& draft, TestApp&) {
    draft.dataChanged = true;
    return draft.Commit();
}

template <class Draft>
CommitResult Touched(Draft& draft, TestApp&) {
    draft.changed = true;
    return draft.Commit();
}

CommitResult FloorOk(FloorDraft& draft, TestApp&) {
    return draft.Commit();
}

/// KV1's notice on an element that a node moved far off has turned against an axis.
constexpr const char* kTurnedElement = "Element parallel to global axis but in negative direction";

/// A grid node's offsets and weights; a named node's coordinates, weights and limited supports.
std::vector<NumberEntry> NodeEntries(bool onGrid) {
    std::vector<NumberEntry> entries;
    const auto node = [onGrid](std::string x, std::string y, std::string floor) {
        return [=](CKovraApp& app) {
            const std::int32_t k = onGrid ? NodeIndex(app, x, y, floor) : NodeIndex(app, x, "", "");
            return std::make_unique<NodeDraft>(app, RecordOpening::Edit(k));
        };
    };
    const auto entry = [&](std::string what, auto open, std::function<float&(NodeDraft&)> field) {
        entries.push_back(DraftEntry<NodeDraft>(std::move(what), open, field, NodeOk));
    };
    const auto place = onGrid ? node("X2", "Y2", "3F") : node("N4", "", "");
    const char* const axes[]{onGrid ? "dX" : "X", onGrid ? "dY" : "Y", onGrid ? "dZ" : "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        entry(std::string("node ") + axes[axis], place, [axis](NodeDraft& d) -> float& { return d.coordinates[axis]; });
        entries.back().consequences = {kTurnedElement};
        if (onGrid) entries.back().resolution = 1e-5F;
    }
    // The weights of the components that the node has: those of the others are not shown.
    const auto weighted = onGrid ? node("X2", "Y2", "3F") : node("N3", "", "");
    const char* const weights[]{"Wx", "Wy", "Wz"};
    const char* const inertias[]{"Jx", "Jy", "Jz"};
    for (int axis = 0; axis < 3; ++axis) {
        if (onGrid || axis != 1) {
            entry(std::string("node ") + weights[axis], weighted,
                  [axis](NodeDraft& d) -> float& { return d.weight[axis]; });
        }
        if (onGrid || axis == 1) {
            entry(std::string("node ") + inertias[axis], weighted,
                  [axis](NodeDraft& d) -> float& { return d.inertia[axis]; });
        }
    }
    if (onGrid) return entries;

    // The limits of a support and of a gap are typed as texts.
    const auto limitEntry = [&](std::string what, std::string nodeName, Dof dof, std::string NodeDraft::LimitRow::*text,
                                std::function<float(float)> held) {
        const auto open = node(nodeName, "", "");
        entries.push_back({std::move(what),
                           [=](TestApp& app, float value) {
                               const std::unique_ptr<NodeDraft> draft = open(*app);
                               draft->limitRows[dof].*text = test::Typing(value);
                               draft->limitsEdited = true;
                               const CommitResult result = draft->Commit();
                               return test::Typed{result, draft->message};
                           },
                           [=](CKovraApp& app) {
                               const std::unique_ptr<NodeDraft> draft = open(app);
                               return std::strtof((draft->limitRows[dof].*text).c_str(), nullptr);
                           },
                           {},
                           std::move(held)});
    };
    using Row = NodeDraft::LimitRow;
    // The lower limit is shown as stored, never above zero, and the upper one never below.
    limitEntry("support N2 TZ lower", "N2", Dof::TZ, &Row::lower, test::AsLowerLimit);
    limitEntry("support N2 TZ upper", "N2", Dof::TZ, &Row::upper, test::AsUpperLimit);
    limitEntry("gap N5 TX lower", "N5", Dof::TX, &Row::lower, test::AsLowerLimit);
    limitEntry("gap N5 TX upper", "N5", Dof::TX, &Row::upper, test::AsUpperLimit);
    limitEntry("gap N5 TX stiffness", "N5", Dof::TX, &Row::stiffness, [](float k) { return k; });
    return entries;
}

std::vector<NumberEntry> GridEntries() {
    std::vector<NumberEntry> entries = NodeEntries(true);
    const auto floor = [](CKovraApp& app) {
        return std::make_unique<FloorDraft>(app, RecordOpening::Edit(IndexOf(app.store.model.floors, "3F")));
    };
    const auto floorEntry = [&](std::string what, std::function<float&(FloorDraft&)> field) {
        entries.push_back(DraftEntry<FloorDraft>("floor 3F " + what, floor, field, FloorOk));
    };
    floorEntry("level", [](FloorDraft& d) -> float& { return d.level; });
    // An offset is limited by the story that it is taken off: beyond, the dialog refuses what would leave no height.
    floorEntry("up offset", [](FloorDraft& d) -> float& { return d.upOffset; });
    floorEntry("down offset", [](FloorDraft& d) -> float& { return d.downOffset; });
    floorEntry("load factor", [](FloorDraft& d) -> float& { return d.loadFactor; });
    entries.back().derived = true;
    for (int axis = 0; axis < 2; ++axis) {
        entries.push_back(DraftEntry<FloorDraft>(
            axis == 0 ? "floor 3F centre X" : "floor 3F centre Y", floor,
            [axis](FloorDraft& d) -> float& {
                d.centre = FloorDraft::Centre::Given;
                std::optional<float>& given = axis == 0 ? d.centreX : d.centreY;
                if (!given) given = 0;
                return *given;
            },
            FloorOk));
    }

    entries.push_back(DraftEntry<FrameDraft>(
        "frame X2 distance",
        [](CKovraApp& app) { return std::make_unique<FrameDraft>(app, IndexOf(app.store.model.frames, "X2")); },
        [](FrameDraft& d) -> float& { return d.distance; }, Touched<FrameDraft>));

    const auto supernode = [](CKovraApp& app) {
        return std::make_unique<SupernodeDraft>(app, RecordOpening::Edit(SupernodeIndex(app, "R3")));
    };
    const auto supernodeEntry = [&](std::string what, std::function<float&(SupernodeDraft&)> field) {
        entries.push_back(
            DraftEntry<SupernodeDraft>("supernode R3 " + what, supernode, field, Touched<SupernodeDraft>));
    };
    supernodeEntry("X", [](SupernodeDraft& d) -> float& { return d.position[0]; });
    supernodeEntry("Y", [](SupernodeDraft& d) -> float& { return d.position[1]; });
    // A supernode of a floor carries the weights of the floor's nodes besides its own, once prepared.
    supernodeEntry("Wx", [](SupernodeDraft& d) -> float& { return d.weight[0]; });
    entries.back().derived = true;
    supernodeEntry("Wy", [](SupernodeDraft& d) -> float& { return d.weight[1]; });
    entries.back().derived = true;
    supernodeEntry("Jz", [](SupernodeDraft& d) -> float& { return d.inertia[2]; });
    entries.back().derived = true;

    const auto system = [](CKovraApp& app) {
        return std::make_unique<CoordSystemDraft>(app, IndexOf(app.store.model.coordSystems, "LC1"));
    };
    const auto systemEntry = [&](std::string what, std::function<float&(CoordSystemDraft&)> field,
                                 std::vector<float> magnitudes = {}) {
        entries.push_back(
            DraftEntry<CoordSystemDraft>("LCS LC1 " + what, system, field, Touched<CoordSystemDraft>, magnitudes));
    };
    for (int axis = 0; axis < 3; ++axis) {
        systemEntry(std::string("origin ") + "XYZ"[axis],
                    [axis](CoordSystemDraft& d) -> float& { return d.origin[axis]; });
    }
    // The dialog's fields take 0 to 359.999, and an angle below 0.0001 is none.
    for (const bool isAlpha : {true, false}) {
        systemEntry(isAlpha ? "alpha" : "gamma",
                    [isAlpha](CoordSystemDraft& d) -> float& { return isAlpha ? d.alpha : d.gamma; },
                    {30, 180, 359.99F, 360, 720});
        entries.back().range = std::pair{0.0F, 359.999F};
        entries.back().held = [](float typed) { return double{typed} < 0.0001 ? 0.0F : typed; };
    }
    return entries;
}

void Report(const char* model, const test::EntryLimits& found) {
    std::cout << model << ": " << found.entries << " entries, " << found.limits << " limits, " << found.throughKv1
              << " values through KV1\n";
    for (const std::string& line : found.lines) std::cout << "  " << line << '\n';
}

TEST(StructureLimitsRoundTrip, NodesOfTheirOwnName) {
    const std::vector<NumberEntry> entries = NodeEntries(false);
    Report("every-form frame", test::ProbeEntryLimits(test::kEveryFormFrame, entries));
}

TEST(StructureLimitsRoundTrip, GridNodesFloorsFramesSupernodesAndCoordinateSystems) {
    const std::vector<NumberEntry> entries = GridEntries();
    Report("grid building", test::ProbeEntryLimits(kGrid, entries));
}

}  // namespace
}  // namespace kovra::app
