#include "kv1/members/hd_name_list.h"

#include "formats/hd/hd_record.h"
#include "kv1/report/message_log.h"
#include "shared/text/keyword_search.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {
namespace {

/// A reference is the offset that the name has when all are written back to back, each with a closing zero.
constexpr std::int32_t kListCapacity = 32768;
constexpr std::int32_t kLongestEntry = kMaxHdNameLength + 2;

}  // namespace

std::int32_t HdNameList::RegisterHdName(std::string_view text, std::string_view prefix) {
    const std::string_view name = HdNameAfter(text, prefix);
    if (name.empty()) return 0;
    if (name.size() > kMaxHdNameLength) {
        // Cut as the HD section cuts its names, so that the two still meet; each use is reported anew.
        const std::string_view cut = name.substr(0, kMaxHdNameLength);
        log_.PrintMessage(Kv1Message::HdNameTruncated, cut);
        return Append(cut);
    }
    const auto known = references_.find(std::string(name));
    return known != references_.end() ? known->second : Append(name);
}

std::int32_t HdNameList::ReadHdReference(std::string_view line, std::string_view keyword) {
    const std::string_view text = SkipAnyOf(FindKeyword(line, keyword).value_or(""), kBlanks);
    return text.starts_with('U') ? RegisterHdName(text) : 0;
}

std::string_view HdNameList::Name(std::int32_t reference) const {
    const auto entry = names_.find(reference);
    return entry != names_.end() ? entry->second : std::string_view();
}

std::int32_t HdNameList::Append(std::string_view name) {
    const auto isFull = [this] { return length_ + kLongestEntry >= kListCapacity; };
    if (isFull()) return 0;
    const std::int32_t reference = length_;
    names_.emplace(reference, name);
    references_.emplace(name, reference);
    length_ += static_cast<std::int32_t>(name.size()) + 1;
    if (isFull()) log_.AnnounceMessage(Kv1Message::TooManyHdNames);
    return reference;
}

}  // namespace kovra::kv1
