#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kv1/source/stage_context.h"
#include "shared/text/number_scan.h"

namespace kovra::kv1::test {

/// A run of KV1 in memory, opened on a source text whose titles have been scanned. The model is empty and in kN, m.
///
///     SourceFixture run("//floor, unit(kN cm)\n2F Z=350\n");
///     ReadFloors(run.context);
///     EXPECT_THAT(run.Messages(), IsEmpty());
struct SourceFixture {
    /// The message log starts empty: what the scan of the titles has to say is dropped.
    explicit SourceFixture(std::string text = {}, std::string basePath = "Project")
        : source(std::move(text)), projectPath(std::move(basePath)) {
        MessageLog scanLog([](std::string_view) {});
        sections.ScanSectionTitles(source, model.header, scanLog);
    }

    /// The numbered messages in the message file, in order.
    std::vector<Kv1Message> Messages() const {
        std::vector<Kv1Message> messages;
        const std::string_view text = log.Text();
        for (std::size_t end = text.find("!!"); end != text.npos; end = text.find("!!", end + 2)) {
            const auto number = ReadNumber<int>(text.substr(text.rfind('\n', end) + 1));
            if (number) messages.push_back(static_cast<Kv1Message>(*number));
        }
        return messages;
    }

    /// Adds a regular grid: floors nF ... 1F from the top down, frames X1 ... and Y1 ..., and a node free in all six
    /// components at every crossing. Nodes go by floor, then by X frame, then by Y frame.
    void AddGrid(int floors, int xFrames, int yFrames, float span = 6, float storyHeight = 3) {
        for (int level = floors; level >= 1; --level) {
            model.floors.push_back({.name = {std::to_string(level) + "F"}, .level = (level - 1) * storyHeight});
        }
        for (const auto& [letter, count] : {std::pair("X", xFrames), std::pair("Y", yFrames)}) {
            for (int i = 0; i < count; ++i) {
                model.frames.push_back({.name = {letter + std::to_string(i + 1)}, .position = i * span});
            }
        }
        for (int floor = 0; floor < floors; ++floor) {
            for (int x = 0; x < xFrames; ++x) {
                for (int y = 0; y < yFrames; ++y) {
                    NodeRecord node{.flags = NodeFlag::OnFloor, .floor = floor, .xFrame = x, .yFrame = xFrames + y};
                    node.position = {x * span, y * span, model.floors[floor].level};
                    node.dofWord.Add(DofKind::Free, kSixDofSet);
                    model.nodes.push_back(node);
                }
            }
        }
        Reindex();
    }

    /// Adds a node with its own name, free in all six components and on no floor, and returns its index.
    int AddNamedNode(std::string_view name, std::array<float, 3> position = {}) {
        index.SetNameSystem(model.frames.empty());
        return AddNode(NodeFlag::OwnName, name, position, kSixDofSet);
    }

    /// Adds a supernode free in TX, TY and RZ, and returns its index. Supernodes come after all other nodes.
    int AddSupernode(std::string_view name, std::array<float, 3> position = {}) {
        return AddNode(NodeFlag::Supernode, name, position, kFloorPlaneSet);
    }

    /// Brings the header's counts and the index up to date after records were changed by hand.
    void Reindex() {
        UpdateCounts(model);
        index.Rebuild();
    }

    Model model;
    ModelHeader& header = model.header;
    SourceReader source;
    SectionDirectory sections;
    StructureIndex index{model};
    RunFlags flags;
    std::string told;  ///< everything that the caller was shown
    MessageLog log{[this](std::string_view text) { told += text; }};
    ReportWriter report;
    std::string projectPath;
    const StageContext context{model, source, sections, index, flags, log, report, projectPath};

private:
    int AddNode(NodeFlag kind, std::string_view name, std::array<float, 3> position, DofSet dofs) {
        NodeRecord node{.flags = kind, .floor = static_cast<int>(model.floors.size()), .position = position};
        node.SetName(name);
        node.dofWord.Add(DofKind::Free, dofs);
        model.nodes.push_back(node);
        Reindex();
        return static_cast<int>(model.nodes.size()) - 1;
    }
};

}  // namespace kovra::kv1::test
