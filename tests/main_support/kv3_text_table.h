#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main_support/test_app.h"

// KV3's text output, read back as the numbers that a graph must show.

namespace kovra::test {

/// KV3's text output of the app's last run for the instruction, such as "Ndf" or "Cfde1".
std::string Kv3TextOutput(TestApp& app, std::string_view instruction);

/// The values of a text output, by step and column. A column is known by the item above it (a node's name, or a
/// member's group title) and its label; a label that its item has twice is known the second time as "label#2".
class Kv3TextTable {
public:
    explicit Kv3TextTable(std::string_view text);

    std::optional<double> At(std::uint32_t step, const std::string& item, const std::string& label) const;
    std::size_t RowCount() const { return rows_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::size_t> columns_;
    std::map<std::uint32_t, std::vector<double>> rows_;
};

}  // namespace kovra::test
