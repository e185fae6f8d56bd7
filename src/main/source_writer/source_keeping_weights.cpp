#include "main/source_writer/source_keeping_internal.h"

#include <map>

namespace kovra::app::keeping {
namespace {

/// Whether `word` may name the location word `named`. Where it cannot be told, it may: a line that names a record is
/// never missed.
bool MayName(std::string_view word, std::string_view named, const Orders& orders) {
    if (SameWord(word, named)) return true;
    const bool listed = word.find_first_of("&|") != std::string_view::npos;
    const std::size_t span = word.find_first_of(":~");
    if (listed && span != std::string_view::npos) return true;
    if (listed) {
        for (std::string_view rest = word; !rest.empty();) {
            const std::size_t end = std::min(rest.find_first_of("&|"), rest.size());
            if (SameWord(rest.substr(0, end), named)) return true;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return false;
    }
    if (span == std::string_view::npos) return false;
    const std::string_view from = word.substr(0, span);
    const std::string_view to = word.substr(span + 1);
    for (const Lines& order : orders) {
        const auto at = [&order](std::string_view name) {
            return std::ranges::find_if(order, [name](const std::string& n) { return SameWord(n, name); }) -
                   order.begin();
        };
        const auto a = at(from);
        const auto b = at(to);
        const auto n = at(named);
        const auto size = std::ssize(order);
        if (a < size && b < size && n < size) return std::min(a, b) <= n && n <= std::max(a, b);
    }
    return true;
}

std::vector<std::string_view> LocationOf(const LineInfo& info) {
    std::vector<std::string_view> words;
    for (const std::string_view word : info.words) {
        if (word.find('=') == std::string_view::npos) words.push_back(word);
    }
    return words;
}

bool MayLocate(const LineInfo& line, const LineInfo& record, const Orders& orders) {
    if (IsComment(line.text) || IsComment(record.text)) return false;
    const std::vector<std::string_view> at = LocationOf(line);
    const std::vector<std::string_view> named = LocationOf(record);
    if (at.size() != named.size()) return true;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!MayName(at[i], named[i], orders)) return false;
    }
    return true;
}

/// The weight records as read and as now, paired by their locations; the records that came follow those that were
/// read.
struct WeightRecords {
    std::vector<LineInfo> records;
    std::vector<int> nowOf;     ///< the record's line as now, or -1 where it went
    std::vector<bool> changed;  ///< edited, come or gone
};

std::string LocationKey(const LineInfo& info) {
    std::string key;
    for (const std::string_view word : LocationOf(info)) key.append(SameForm(word)).append(" ");
    return key;
}

WeightRecords PairedWeights(const Lines& base, const Lines& now) {
    WeightRecords paired{InfosOf(base, Form::Records), {}, {}};
    std::vector<LineInfo>& records = paired.records;
    const std::vector<LineInfo> nowInfo = InfosOf(now, Form::Records);
    std::map<std::string, int> recordAt;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (IsComment(records[r].text)) continue;
        recordAt[LocationKey(records[r])] = r;
    }
    paired.nowOf.assign(records.size(), -1);
    for (int n = 0; n < std::ssize(nowInfo); ++n) {
        if (IsComment(nowInfo[n].text)) continue;
        const auto found = recordAt.find(LocationKey(nowInfo[n]));
        if (found != recordAt.end()) {
            paired.nowOf[found->second] = n;
        } else {
            records.push_back(nowInfo[n]);
            paired.nowOf.push_back(n);
        }
    }
    for (int r = 0; r < std::ssize(records); ++r) {
        const bool wasRead = r < std::ssize(base);
        const int n = paired.nowOf[r];
        paired.changed.push_back(!IsComment(records[r].text) &&
                                 (!wasRead || n < 0 || now[n] != base[static_cast<std::size_t>(r)]));
    }
    return paired;
}

}  // namespace

std::optional<Lines> MergedWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    const WeightRecords paired = PairedWeights(base, now);
    const std::vector<LineInfo>& records = paired.records;
    std::vector<bool> givesWay(lines.size(), false);
    std::vector<bool> rewritten(records.size(), false);
    std::vector<int> pending;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (paired.changed[r]) pending.push_back(r);
    }
    while (!pending.empty()) {
        const int r = pending.back();
        pending.pop_back();
        if (rewritten[r]) continue;
        rewritten[r] = true;
        bool named = false;
        for (int f = 0; f < std::ssize(lines); ++f) {
            if (!MayLocate(lines[f], records[r], orders)) continue;
            named = true;
            if (givesWay[f]) continue;
            givesWay[f] = true;
            for (int other = 0; other < std::ssize(records); ++other) {
                if (!rewritten[other] && MayLocate(lines[f], records[other], orders)) pending.push_back(other);
            }
        }
        if (!named && r < std::ssize(base)) return std::nullopt;
    }
    Lines merged;
    std::vector<bool> written(records.size(), false);
    const auto write = [&](int r) {
        if (written[r]) return;
        written[r] = true;
        if (paired.nowOf[r] >= 0) merged.push_back(now[paired.nowOf[r]]);
    };
    for (int f = 0; f < std::ssize(lines); ++f) {
        if (!givesWay[f]) {
            merged.push_back(file[f]);
            continue;
        }
        for (int r = 0; r < std::ssize(records); ++r) {
            if (rewritten[r] && MayLocate(lines[f], records[r], orders)) write(r);
        }
    }
    for (int r = 0; r < std::ssize(records); ++r) {
        if (rewritten[r]) write(r);
    }
    return merged;
}

}  // namespace kovra::app::keeping
