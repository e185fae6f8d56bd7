#pragma once

#include <gtest/gtest.h>

#include "formats/member_kinds.h"
#include "kv1/members/member_stages.h"
#include "kv1/source_fixture.h"

namespace kovra::kv1::test {

/// A run with the sections SB1, SB2 and SC1, for a test to add its nodes to before `Read`.
struct MemberRun : SourceFixture {
    explicit MemberRun(std::string text) : SourceFixture(std::move(text)) {
        header.gravity = 10;
        for (std::string_view name : {"SB1", "SB2", "SC1"}) model.sectionData.sections.emplace_back().name = name;
    }

    void Read() {
        ReadMemberData(context, hdNames);
        result = LoadMemberRecords(context);
    }

    void AddNumberedNodes(const std::vector<Float3>& positions) {
        for (const Float3& position : positions) {
            NodeRecord& node = model.nodes.emplace_back(NodeRecord{.position = position});
            node.SetName("N" + std::to_string(model.nodes.size()));
        }
        Reindex();
    }

    std::string_view Hd(const ComponentRef& component) const { return hdNames.Name(component.hd); }
    std::int32_t Section(std::size_t number) const { return model.sectionData.OffsetOf(number); }

    std::string Report() {
        EchoElementData(model, hdNames, report);
        return report.Text();
    }

    HdNameList hdNames{log};
    Kv1Message result{};
};

/// Read on the floors 1F to 3F, 3 m apart, and the frames X1 to X3, Y1 and Y2, 6 m apart, with a node N9 at (3, 0, 3).
struct GridRun : MemberRun {
    explicit GridRun(std::string text) : MemberRun(std::move(text)) {
        AddGrid(3, 3, 2);
        AddNamedNode("N9", {3, 0, 3});
        Read();
    }
};

/// Read on the nodes N1 and N2 at the foot of a bay 4 m wide in X and 3 m high, and N3 and N4 above them.
struct BayRun : MemberRun {
    explicit BayRun(std::string text) : MemberRun(std::move(text)) {
        AddNamedNode("N1", {0, 0, 0});
        AddNamedNode("N2", {4, 0, 0});
        AddNamedNode("N3", {0, 0, 3});
        AddNamedNode("N4", {4, 0, 3});
        CoordSystemRecord turned{.axes = {{{0.6F, 0.8F, 0}, {-0.8F, 0.6F, 0}, {0, 0, 1}}}, .name = {"LC1"}};
        model.coordSystems = {CoordSystemRecord::Global(), turned};
        Read();
    }
};

inline auto Near(std::vector<float> values) {
    return testing::Pointwise(testing::FloatNear(1e-4F), std::move(values));
}

inline std::vector<int> MessageNumbers(const SourceFixture& run) {
    std::vector<int> numbers;
    for (Kv1Message message : run.Messages()) numbers.push_back(static_cast<int>(message));
    return numbers;
}

}  // namespace kovra::kv1::test
