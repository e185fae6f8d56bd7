#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "kv1/report/message_log.h"
#include "kv1/source/source_reader.h"

namespace kovra::kv1 {

/// A data line of a section that holds a value no record can store: a number beyond the range of a float, or one of
/// the words "nan", "inf" and "infinity" standing alone.
struct NonFiniteLine {
    std::size_t lineNumber;  ///< counted from 1
    std::string_view line;   ///< without its comment
};

/// Every such data line of the sections, in file order. Head lines, title lines and comments are not looked at.
std::vector<NonFiniteLine> FindNonFiniteLines(const SourceReader& source);

/// Writes one message for each such line, naming the file and the line; `NonFiniteNumber` when there was one, so that
/// the run ends before a stage takes the value.
Kv1Message RefuseNonFiniteNumbers(const SourceReader& source, std::string_view path, MessageLog& log);

/// Writes one message for each line of the source that holds no number where its format puts one
/// (`RunFlags::malformedLines`), naming the file and the line; `NotANumber` when there was one.
Kv1Message RefuseMalformedLines(const SourceReader& source, std::span<const std::string_view> lines,
                                std::string_view path, MessageLog& log);

}  // namespace kovra::kv1
