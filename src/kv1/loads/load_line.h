#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kv1/loads/member_selector.h"
#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// What a line of a load section acts on.
struct LoadLine {
    std::optional<LoadTarget> kind;  ///< none: the line is not recognizable
    std::vector<int> selected;       ///< nodes, or members of the kind; empty for a floor line and after a failure
    std::string values;              ///< the line without the names of members, which could be taken for loads
};

/// Finds the kind and the selection of each line of one section. A line without a kind that begins with a backslash,
/// a slash or a tab continues the line before it.
class LoadLineReader {
public:
    /// `kinds` are those that the section knows, in their order of precedence.
    LoadLineReader(const StructureIndex& index, std::initializer_list<LoadTarget> kinds)
        : index_(index), kinds_(kinds), members_(index) {}

    /// `line` is the data line that `section` has just read.
    const LoadLine& Read(std::string_view line, const SectionReader& section);

private:
    std::optional<LoadTarget> KindOfLine(std::string_view line) const;
    void Select(std::string_view line);

    const StructureIndex& index_;
    std::vector<LoadTarget> kinds_;
    MemberSelector members_;
    LoadLine last_;
};

/// Every value that stands behind the key, as in "Px=10" or "Px(10)".
std::vector<float> FieldValues(std::string_view text, std::string_view key);

/// An entry whose values are those of the keys, in order; a key that is given twice counts with its sum, and an empty
/// one stands for a value that is never given. Nothing when all values are 0.
std::optional<LoadEntry> ReadEntry(std::string_view text, LoadType type, std::span<const std::string_view> keys);

/// As `ReadEntry`, where "N=" gives the first two values at once.
std::optional<LoadEntry> ReadAxialEntry(std::string_view text, LoadType type, std::span<const std::string_view> keys);

}  // namespace kovra::kv1
