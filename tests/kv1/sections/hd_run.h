/*
 * Gives the HD tests a small model with two nodes, a list of HD names, and ways to look up what
 * was read by name, by offset or by message number.
 */
#pragma once

#include "kv1/hysteresis/hd_stages.h"
#include "kv1/source_fixture.h"
#include "shared/hysteresis/hd_lookup.h"

namespace kovra::kv1::test {

/// A run with two nodes, to which the tests add members by hand.
struct HdRun : SourceFixture {
    explicit HdRun(std::string text) : SourceFixture(std::move(text)) {
        AddNamedNode("N1");
        AddNamedNode("N2", {0, 0, 3});
    }

    /// A component as a member reader leaves it.
    ComponentRef Named(std::string_view name) { return {names.RegisterHdName(name)}; }

    template <typename Parameters = HdRecord>
    const Parameters& Hd(std::string_view name) const {
        const HdRecord* hd = FindHd(model.hdTable, name);
        // The log goes into the exception, so that the failure shows why the HD was not read.
        if (!hd) throw std::invalid_argument("no HD " + std::string(name) + log.Text());
        return HdAs<Parameters>(*hd);
    }

    std::string NameOf(const ComponentRef& component) const {
        return component.hd == kNoHd ? "" : model.hdTable.At(component.hd).name.Text();
    }

    std::vector<std::string> HdNames() const {
        std::vector<std::string> list;
        for (std::int32_t offset : model.hdTable.Offsets()) list.push_back(NameOf({offset}));
        return list;
    }

    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (Kv1Message message : Messages()) numbers.push_back(static_cast<int>(message));
        return numbers;
    }

    // Built after the fixture it derives from, whose log it needs.
    HdNameList names{log};
};

}  // namespace kovra::kv1::test
