#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/names/hd_name_text.h"

namespace kovra::kv1 {

class MessageLog;

/// The HD names that members and sections refer to. Those are read before the hysteresis data, so their records hold
/// references into this list until they are linked to the HD table. Reference 0 means no HD.
class HdNameList {
public:
    explicit HdNameList(MessageLog& log) : log_(log) {}

    /// The reference of the HD name that the text begins with, or with a prefix of the first name that it introduces:
    /// the prefix ends in the name's kind letter, so "LU" finds U12 in "LU12". 0 when there is no such name, or no
    /// room for a new one.
    std::int32_t RegisterHdName(std::string_view text, std::string_view prefix = {});
    /// The reference of the U-type name that follows a keyword, as in "flexural U3"; 0 when there is none.
    std::int32_t ReadHdReference(std::string_view line, std::string_view keyword);

    /// The name of a reference; empty for 0.
    std::string_view Name(std::int32_t reference) const;

private:
    std::int32_t Append(std::string_view name);

    MessageLog& log_;
    std::int32_t length_ = 2;
    std::map<std::int32_t, std::string> names_;
    std::unordered_map<std::string, std::int32_t> references_;
};

}  // namespace kovra::kv1
