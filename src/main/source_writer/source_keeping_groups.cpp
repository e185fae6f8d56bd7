#include "main/source_writer/source_keeping_internal.h"

#include "formats/section_keywords.h"
#include "shared/names/material_names.h"

#include <initializer_list>
#include <map>

namespace kovra::app::keeping {
namespace {

/// A line that continues the record above it: an area of a member section, "rectangle(400 700) ...", told by the
/// shape keyword or rolled shape that begins it, as the preparation tells it.
bool ContinuesRecord(std::string_view line) {
    const std::string_view text = Trimmed(line);
    const std::string lower = Lower(text.substr(0, text.find_first_of(" \t([")));
    if (std::ranges::any_of(kAreaShapeKeywords, [&lower](const AreaShapeKeyword& k) { return Lower(k.word) == lower; }))
        return true;
    const bool singleBar = text.starts_with("SM") && text.size() > 2 && text[2] >= '0' && text[2] <= '9';
    return singleBar || StartsWithSteelShapeId(text);
}

/// A record and the lines that continue it: its place in the body and its key, the record's name.
struct Group {
    int first;
    int end;
    std::string key;
};

std::vector<Group> GroupsOf(const Lines& body) {
    std::vector<Group> groups;
    for (int i = 0; i < std::ssize(body); ++i) {
        if (IsComment(body[i])) continue;
        if (groups.empty() || groups.back().end != i || !ContinuesRecord(body[i])) {
            const std::vector<Word> words = WordsOf(body[i]);
            groups.push_back(
                {i, i + 1, Lower(body[i].substr(words.front().begin, words.front().end - words.front().begin))});
        } else {
            ++groups.back().end;
        }
    }
    return groups;
}

Lines LinesOf(const Lines& body, const Group& group) {
    return {body.begin() + group.first, body.begin() + group.end};
}

/// The lines of a record that the edit changed, in the file's lines where the record kept its lines' number; else the
/// record as composed now.
Lines MergeGroup(const Lines& file, const Lines& base, const Lines& now) {
    if (file.size() != base.size() || base.size() != now.size()) return now;
    Lines merged;
    for (std::size_t i = 0; i < file.size(); ++i)
        merged.push_back(base[i] == now[i] ? file[i] : MergeLine(file[i], base[i], now[i]));
    return merged;
}

/// A line that KV1 reads as going on with the load record above it: indented by a tab, or begun with a slash.
bool GoesOnWithLoad(std::string_view line) {
    if (IsComment(line) || line.starts_with("/ *")) return false;
    return line.starts_with('\t') || Trimmed(line).starts_with('\\') || Trimmed(line).starts_with('/');
}

/// A word that makes KV1 read a line as a record of its own, found as KV1 finds it.
bool NamesLoadKind(std::string_view line) {
    const std::string lower = Lower(line);
    return std::ranges::any_of(std::initializer_list<std::string_view>{"floor", "node", "beam", "column", "wall",
                                                                       "link", "cable", "spring", "isolator"},
                               [&lower](std::string_view kind) { return lower.find(kind) != std::string::npos; });
}

/// Each load record and the lines that go on with it as one text, parted by line breaks; nothing where a line would
/// go on with a record across a comment or begins a record by a kind word, which the records cannot hold apart.
std::optional<Lines> JoinedLoads(const Lines& body) {
    Lines records;
    bool open = false;
    for (const std::string& line : body) {
        if (!GoesOnWithLoad(line)) {
            records.push_back(line);
            open = !IsComment(line);
            continue;
        }
        if (!open || NamesLoadKind(line)) return std::nullopt;
        records.back().append("\n").append(line);
    }
    return records;
}

Lines SplitJoined(const Lines& records) {
    Lines lines;
    for (const std::string& record : records) {
        for (std::size_t at = 0;;) {
            const std::size_t end = std::min(record.find('\n', at), record.size());
            lines.push_back(record.substr(at, end - at));
            if (end == record.size()) break;
            at = end + 1;
        }
    }
    return lines;
}

/// Every record as read is named by one line of the file alone, word for word or by a range, and every line of data
/// names one at least: then no record takes its loads from two lines, nor from a line that KV1 refused.
bool EachRecordHasItsLine(const Lines& file, const Lines& base) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    const std::vector<LineInfo> records = InfosOf(base, Form::Records);
    const auto names = [](const LineInfo& line, const LineInfo& record) {
        return !IsComment(line.text) && !IsComment(record.text) && NamesRecord(line.words, record.words);
    };
    return std::ranges::all_of(records,
                               [&](const LineInfo& record) {
                                   return IsComment(record.text) ||
                                          std::ranges::count_if(
                                              lines, [&](const LineInfo& line) { return names(line, record); }) == 1;
                               }) &&
           std::ranges::all_of(lines, [&](const LineInfo& line) {
               return IsComment(line.text) ||
                      std::ranges::any_of(records, [&](const LineInfo& record) { return names(line, record); });
           });
}

}  // namespace

/// Sections whose records run over several lines: a member section and its shapes, a load and its terms.
bool IsNested(const std::string& id) {
    return id.starts_with("member section#") || id.starts_with("load ");
}

/// The body of a section whose records run over several lines, after an edit: a record that the edit left as it was
/// stays as it was read, with the comments around it; only the records that changed, came or went are written anew.
Lines MergeGroups(const Lines& file, const Lines& base, const Lines& now) {
    const std::vector<Group> fileGroups = GroupsOf(file);
    const std::vector<Group> baseGroups = GroupsOf(base);
    const std::vector<Group> nowGroups = GroupsOf(now);
    const auto sameKey = [](const std::vector<Group>& a, const std::vector<Group>& b) {
        return [&a, &b](int i, int j) { return a[i].key == b[j].key; };
    };
    const std::vector<int> fileOfBase =
        PairInOrder(std::ssize(baseGroups), std::ssize(fileGroups), sameKey(baseGroups, fileGroups));
    const std::vector<int> nowOfBase =
        PairInOrder(std::ssize(baseGroups), std::ssize(nowGroups), sameKey(baseGroups, nowGroups));
    const std::vector<int> baseOfNow = Inverse(nowOfBase, nowGroups.size());

    // What each group of the file becomes, and the new groups that follow it (those before the first: at -1).
    std::map<int, Lines> fateOfFile;
    std::map<int, Lines> behindFile;
    int anchor = -1;
    for (int n = 0; n < std::ssize(nowGroups); ++n) {
        const int b = baseOfNow[n];
        const int f = b < 0 ? -1 : fileOfBase[b];
        const Lines lines = LinesOf(now, nowGroups[n]);
        if (f >= 0) {
            anchor = f;
            const Lines before = LinesOf(base, baseGroups[b]);
            fateOfFile[f] = before == lines ? LinesOf(file, fileGroups[f])
                                            : MergeGroup(LinesOf(file, fileGroups[f]), before, lines);
        } else if (b < 0 || LinesOf(base, baseGroups[b]) != lines) {
            Append(behindFile[anchor], lines);
        }
    }
    for (int b = 0; b < std::ssize(baseGroups); ++b) {
        if (nowOfBase[b] < 0 && fileOfBase[b] >= 0) fateOfFile[fileOfBase[b]] = {};
    }

    Lines lines = behindFile[-1];
    int g = 0;
    for (int i = 0; i < std::ssize(file); ++i) {
        while (g < std::ssize(fileGroups) && fileGroups[g].end <= i) ++g;
        const bool inGroup = g < std::ssize(fileGroups) && fileGroups[g].first <= i;
        if (!inGroup) {
            lines.push_back(file[i]);
            continue;
        }
        if (i != fileGroups[g].first) continue;
        const auto fate = fateOfFile.find(g);
        Append(lines, fate != fateOfFile.end() ? fate->second : LinesOf(file, fileGroups[g]));
        Append(lines, behindFile[g]);
    }
    return lines;
}

/// The sections of static loads. KV1 adds the loads of every line that names a record onto it, so a line of the file
/// can take an edit only where it is the one line that gives its record all of its loads.
bool IsLoadSection(const std::string& id) {
    return id.starts_with("load ") || id.starts_with("initial force#");
}

/// The body of a load section after an edit: the records that it changed, added or removed written anew and the
/// others as typed; nothing where the file's lines do not hold its records one by one, and it is written whole.
std::optional<Lines> MergedLoads(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now) {
    const std::optional<Lines> fileRecords = JoinedLoads(file);
    const std::optional<Lines> baseRecords = JoinedLoads(base);
    const std::optional<Lines> kindedRecords = JoinedLoads(kinded);
    const std::optional<Lines> nowRecords = JoinedLoads(now);
    if (!fileRecords || !baseRecords || !kindedRecords || !nowRecords) return std::nullopt;
    if (!EachRecordHasItsLine(*fileRecords, *baseRecords)) return std::nullopt;
    return SplitJoined(MergeBody(*fileRecords, *baseRecords, *kindedRecords, *nowRecords, Form::Records, ""));
}

}  // namespace kovra::app::keeping
