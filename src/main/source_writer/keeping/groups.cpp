#include "main/source_writer/keeping/internal.h"

#include "formats/section_keywords.h"
#include "shared/names/material_names.h"

#include <initializer_list>
#include <map>
#include <string>

namespace kovra::app::keeping {

bool ContinuesRecord(std::string_view line) {
    const std::string_view text = Trimmed(line);
    const std::string lower = Lower(text.substr(0, text.find_first_of(" \t([")));
    if (std::ranges::any_of(kAreaShapeKeywords, [&lower](const AreaShapeKeyword& k) { return Lower(k.word) == lower; }))
        return true;
    const bool singleBar = text.starts_with("SM") && text.size() > 2 && text[2] >= '0' && text[2] <= '9';
    return singleBar || StartsWithSteelShapeId(text);
}

bool GoesOnWithLoad(std::string_view line) {
    if (IsComment(line) || line.starts_with("/ *")) return false;
    return line.starts_with('\t') || Trimmed(line).starts_with('\\') || Trimmed(line).starts_with('/');
}

namespace {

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
Lines MergeGroup(const Lines& file, const Lines& base, const Lines& now, LineMerger merge) {
    if (file.size() != base.size() || base.size() != now.size()) return now;
    Lines merged;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (base[i] == now[i]) {
            merged.push_back(file[i]);
        } else {
            merged.push_back(merge ? merge(file[i], base[i], now[i]) : MergeLine(file[i], base[i], now[i]));
        }
    }
    return merged;
}

/// A word that makes KV1 read a line as a record of its own, found as KV1 finds it.
bool NamesLoadKind(std::string_view line) {
    const std::string lower = Lower(line);
    return std::ranges::any_of(std::initializer_list<std::string_view>{"floor", "node", "beam", "column", "wall",
                                                                       "link", "cable", "spring", "isolator"},
                               [&lower](std::string_view kind) { return lower.find(kind) != std::string::npos; });
}

/// The load records of a body: each record and the lines that go on with it as one text, parted by line breaks.
/// KV1 passes over comments, so a line goes on with the record above the comments before it: those comments are
/// kept apart, and a record that had them ends in a tag by which they are put back.
struct JoinedLoads {
    Lines records;
    std::vector<Lines> inner;  ///< each tagged record's lines as the file has them, comments and all
};

/// The tag behind a record that holds comments between its lines: a comment to the reading of its words, and it goes
/// with the record's last line through an edit in its words, and is gone where the record is written anew.
constexpr std::string_view kInnerCommentsTag = " /*\x02";

/// The records of a body; nothing where a line would go on with no record, or begins a record by a kind word, which
/// the records cannot hold apart.
std::optional<JoinedLoads> JoinLoads(const Lines& body) {
    JoinedLoads joined;
    bool open = false;
    Lines comments;         // those behind the open record, which a line going on would take in
    Lines lines;            // the open record's lines as they stand
    bool hasInner = false;  // whether the open record has comments between its lines
    const auto close = [&] {
        if (hasInner) {
            joined.records.back() += std::string(kInnerCommentsTag) + std::to_string(joined.inner.size());
            joined.inner.push_back(lines);
        }
        hasInner = false;
        Append(joined.records, comments);
        comments.clear();
    };
    for (const std::string& line : body) {
        if (open && IsComment(line)) {
            comments.push_back(line);
            continue;
        }
        if (!GoesOnWithLoad(line)) {
            close();
            joined.records.push_back(line);
            lines = {line};
            open = !IsComment(line);
            continue;
        }
        if (!open || NamesLoadKind(line)) return std::nullopt;
        hasInner = hasInner || !comments.empty();
        Append(lines, comments);
        comments.clear();
        lines.push_back(line);
        joined.records.back().append("\n").append(line);
    }
    close();
    return joined;
}

/// The lines of the records; a tagged record with the comments between its lines where it has as many lines as the
/// file gave it, else the comments in front of it.
Lines SplitJoined(const Lines& records, const JoinedLoads& file) {
    Lines lines;
    for (const std::string& record : records) {
        const std::size_t tag = record.rfind(kInnerCommentsTag);
        const std::string_view text = std::string_view(record).substr(0, tag);
        Lines own;
        for (std::size_t at = 0;;) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            own.emplace_back(text.substr(at, end - at));
            if (end == text.size()) break;
            at = end + 1;
        }
        if (tag == std::string::npos) {
            Append(lines, own);
            continue;
        }
        const Lines& inner = file.inner.at(std::stoul(record.substr(tag + kInnerCommentsTag.size())));
        const auto data = std::ranges::count_if(inner, [](const std::string& line) { return !IsComment(line); });
        std::size_t next = 0;
        for (const std::string& line : inner) {
            if (!IsComment(line)) {
                if (std::ssize(own) == data) lines.push_back(own[next++]);
            } else {
                lines.push_back(line);
            }
        }
        if (next == 0) Append(lines, own);
    }
    return lines;
}

/// A floor load: KV1 makes one of each line, and never adds two of them up.
bool IsFloorLoad(const LineInfo& line) {
    return !line.words.empty() && Lower(line.words.front()).starts_with("floor(");
}

/// Every record as read is named by one line of the file alone, word for word or by a range, and every line of data
/// names one at least: then no record takes its loads from two lines, nor from a line that KV1 refused. Floor loads
/// are a record of each line, in order, where KV1 took them all.
bool EachRecordHasItsLine(const Lines& file, const Lines& base, const Grid& grid) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    const std::vector<LineInfo> records = InfosOf(base, Form::Records);
    const auto names = [&grid](const LineInfo& line, const LineInfo& record) {
        return !IsComment(line.text) && !IsComment(record.text) && NamesRecord(line.words, record.words, &grid);
    };
    const bool floorsInOrder = std::ranges::count_if(lines, IsFloorLoad) == std::ranges::count_if(records, IsFloorLoad);
    return std::ranges::all_of(records,
                               [&](const LineInfo& record) {
                                   if (IsComment(record.text) || (floorsInOrder && IsFloorLoad(record))) return true;
                                   return std::ranges::count_if(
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
Lines MergeGroups(const Lines& file, const Lines& base, const Lines& now, LineMerger merge) {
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
                                            : MergeGroup(LinesOf(file, fileGroups[f]), before, lines, merge);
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
namespace {

/// The words of a load record that say what it loads, its kind word and location: those before its first value. A
/// floor load holds its place in its parenthesis, "Floor(X1-X3 Y1-Y3 1F)".
std::vector<std::string_view> PlaceWords(const LineInfo& record) {
    std::vector<std::string_view> words;
    if (!record.words.empty() && Lower(record.words.front()).starts_with("floor(")) {
        for (const std::string_view word : record.words) {
            words.push_back(word);
            if (word.find(')') != std::string_view::npos) break;
        }
        return words;
    }
    for (const std::string_view word : record.words) {
        if (word.find_first_of("=(") != std::string_view::npos) break;
        words.push_back(word);
    }
    return words;
}

std::string LoadPlace(std::string_view record) {
    std::string place;
    for (const std::string_view word : PlaceWords(InfoOf(record, Form::Records))) place.append(SameForm(word)) += ' ';
    return place;
}

/// Removes the first line equal to `line`, or, with `samePlace`, the first that loads the same place; the removed
/// line, or nothing.
std::optional<std::string> TakeOut(Lines& lines, std::string_view line, bool samePlace) {
    const auto found = std::ranges::find_if(lines, [&](const std::string& each) {
        return samePlace ? !IsComment(each) && LoadPlace(each) == LoadPlace(line) : each == line;
    });
    if (found == lines.end()) return std::nullopt;
    std::string taken = std::move(*found);
    lines.erase(found);
    return taken;
}

/// A load section in which some record takes its loads from several lines, or a line names no record that KV1 read.
/// The lines that name such records, or none, stay out of the merge as they stand ("held"), and so do the records
/// they name; an edited one of those is cut out of every line that names it and written in a line of its own behind
/// the last of them.
class SharedLoads {
public:
    SharedLoads(const Lines& file, const Lines& base, const Grid& grid)
        : file_(file),
          base_(base),
          grid_(grid),
          lines_(InfosOf(file, Form::Records)),
          records_(InfosOf(base, Form::Records)),
          namers_(base.size()),
          held_(file.size(), false) {
        for (int r = 0; r < std::ssize(records_); ++r) {
            for (int f = 0; f < std::ssize(lines_); ++f) {
                if (!IsComment(file_[f]) && !IsComment(base_[r]) &&
                    NamesRecord(PlaceWords(lines_[f]), PlaceWords(records_[r]), &grid_))
                    namers_[r].push_back(f);
            }
        }
        for (int f = 0; f < std::ssize(lines_); ++f) {
            held_[f] = !IsComment(file_[f]) &&
                       std::ranges::none_of(namers_, [f](const auto& n) { return std::ranges::find(n, f) != n.end(); });
        }
        for (const std::vector<int>& namers : namers_) {
            if (namers.size() > 1)
                for (const int f : namers) held_[f] = true;
        }
    }

    std::optional<Lines> Run(const Lines& kinded, const Lines& now) {
        Lines base;
        Lines kept = kinded;
        Lines rest = now;
        std::vector<Lines> replacement(file_.size());
        std::vector<std::vector<std::string_view>> cuts(file_.size());
        for (int r = 0; r < std::ssize(records_); ++r) {
            // A record that no line names came from where the lines cannot tell.
            if (namers_[r].empty() && !IsComment(base_[r]) && std::ranges::find(now, base_[r]) == now.end())
                return std::nullopt;
            const bool isHeld = std::ranges::any_of(namers_[r], [this](int f) { return held_[f]; });
            if (!isHeld || IsComment(base_[r])) {
                base.push_back(base_[r]);
                continue;
            }
            TakeOut(kept, base_[r], false);
            if (TakeOut(rest, base_[r], false)) continue;
            // Edited or removed: out of every line that names it, and its line as now behind the last.
            for (const int f : namers_[r]) cuts[f].push_back(base_[r]);
            if (auto edited = TakeOut(rest, base_[r], true)) replacement[namers_[r].back()].push_back(*edited);
        }
        Lines file;
        for (int f = 0; f < std::ssize(file_); ++f) {
            if (!held_[f]) {
                file.push_back(file_[f]);
                continue;
            }
            Lines lines{file_[f]};
            if (!cuts[f].empty()) {
                const std::optional<Lines> cut = CutRecordsOut(file_[f], cuts[f], grid_);
                if (!cut) return std::nullopt;
                lines = *cut;
            }
            Append(lines, replacement[f]);
            replacement[f] = std::move(lines);
            file.push_back(Marker(f));
        }
        Lines merged;
        for (std::string& line : MergeBody(file, base, kept, rest, Form::Records, "", &grid_)) {
            const std::optional<int> f = MarkerOf(line);
            if (f) {
                Append(merged, replacement[*f]);
            } else {
                merged.push_back(std::move(line));
            }
        }
        return merged;
    }

private:
    /// A comment line that stands for a held line through the merge, which keeps comments where they are.
    static std::string Marker(int f) { return "/*\x01" + std::to_string(f); }
    static std::optional<int> MarkerOf(std::string_view line) {
        if (!line.starts_with("/*\x01")) return std::nullopt;
        return std::stoi(std::string(line.substr(3)));
    }

    const Lines& file_;
    const Lines& base_;
    const Grid& grid_;
    std::vector<LineInfo> lines_;
    std::vector<LineInfo> records_;
    std::vector<std::vector<int>> namers_;  ///< the lines that name each record
    std::vector<bool> held_;
};

}  // namespace

std::optional<Lines> MergedLoads(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now,
                                 const Grid& grid) {
    const std::optional<JoinedLoads> fileRecords = JoinLoads(file);
    const std::optional<JoinedLoads> baseRecords = JoinLoads(base);
    const std::optional<JoinedLoads> kindedRecords = JoinLoads(kinded);
    const std::optional<JoinedLoads> nowRecords = JoinLoads(now);
    if (!fileRecords || !baseRecords || !kindedRecords || !nowRecords) return std::nullopt;
    if (EachRecordHasItsLine(fileRecords->records, baseRecords->records, grid)) {
        return SplitJoined(MergeBody(fileRecords->records, baseRecords->records, kindedRecords->records,
                                     nowRecords->records, Form::Records, "", &grid),
                           *fileRecords);
    }
    const std::optional<Lines> merged =
        SharedLoads(fileRecords->records, baseRecords->records, grid).Run(kindedRecords->records, nowRecords->records);
    return merged ? std::optional(SplitJoined(*merged, *fileRecords)) : std::nullopt;
}

}  // namespace kovra::app::keeping
