#include "main/source_writer/source_keeping.h"

#include "formats/section_keywords.h"
#include "shared/names/material_names.h"

#include <fmt/format.h>
#include <algorithm>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace kovra::app {
namespace {

using Lines = std::vector<std::string>;

/// Above this many cells the lines of a section are paired only where its start and end agree.
constexpr std::size_t kMostPairingCells = std::size_t{1} << 24;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

bool IsTitle(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text.starts_with("//") && text != "//";
}

bool IsComment(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text.empty() || text.starts_with("/*");
}

struct Word {
    std::size_t begin;
    std::size_t end;
};

/// The words of a line up to a comment behind its data, which is no item's.
std::vector<Word> WordsOf(std::string_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (!words.empty() && (word.starts_with("/*") || word.starts_with("//"))) break;
        words.push_back({at, end});
        at = end;
    }
    return words;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

/// The word with each number that stands apart from names written alike, so that "Z=6.0" is "Z=6" and "7.0)" is "7)".
std::string SameForm(std::string_view word) {
    std::string form;
    std::size_t at = 0;
    while (at < word.size()) {
        const bool startsApart = at == 0 || !IsNameCharacter(word[at - 1]);
        double value = 0;
        const auto [end, error] = std::from_chars(word.data() + at, word.data() + word.size(), value);
        const auto length = static_cast<std::size_t>(end - (word.data() + at));
        const bool endsApart = at + length == word.size() || !IsNameCharacter(word[at + length]);
        if (startsApart && error == std::errc() && length > 0 && endsApart) {
            form += fmt::format("{}", value);
            at += length;
        } else {
            form += word[at] == '\\' ? '/' : word[at];
            ++at;
        }
    }
    return form;
}

/// One value written in two forms, and a folder parted by either slash.
bool SameWord(std::string_view a, std::string_view b) {
    return a == b || SameForm(a) == SameForm(b);
}

/// How the items of a section are told apart: by their keywords (control data and events), or by the names their
/// lines begin with (everything else).
enum class Form { Keywords, Records };

bool IsKindLine(std::string_view lower) {
    if (lower.find('=') != std::string_view::npos) return false;
    return lower.starts_with("static analysis") || lower.starts_with("pushover") ||
           lower.starts_with("dynamic analysis") || lower.starts_with("pseudo") ||
           (lower.starts_with("mode") && lower.find("pushover analysis") != std::string_view::npos);
}

struct LineInfo {
    std::string_view text;
    std::vector<std::string_view> words;
    std::string key;  ///< empty: the line pairs only with its equal
};

LineInfo InfoOf(std::string_view line, Form form) {
    LineInfo info{line, {}, {}};
    for (const Word word : WordsOf(line)) info.words.push_back(line.substr(word.begin, word.end - word.begin));
    if (IsComment(line)) return info;
    const std::string lower = Lower(Trimmed(line));
    if (form == Form::Records) {
        info.key = Lower(info.words.front());
        return info;
    }
    // The analysis kind is one item, whichever it is.
    if (IsKindLine(lower)) {
        info.key = "\x01";
        return info;
    }
    for (const Word word : WordsOf(lower)) {
        const std::string_view text = std::string_view(lower).substr(word.begin, word.end - word.begin);
        if (std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; })) continue;
        for (const char c : text) info.key += c == '\\' ? '/' : c;
        info.key += ' ';
    }
    return info;
}

std::vector<LineInfo> InfosOf(const Lines& lines, Form form) {
    std::vector<LineInfo> infos;
    infos.reserve(lines.size());
    for (const std::string& line : lines) infos.push_back(InfoOf(line, form));
    return infos;
}

bool Contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::ranges::any_of(words, [word](std::string_view other) { return SameWord(other, word); });
}

bool Covers(const std::vector<std::string_view>& outer, const std::vector<std::string_view>& inner) {
    return std::ranges::all_of(inner, [&outer](std::string_view word) { return Contains(outer, word); });
}

/// A line of the file and a composed line that hold one item. A record is one when the words of either line are all
/// in the other: what the reader completed, or what the user typed beyond what is composed.
bool SameItem(const LineInfo& file, const LineInfo& composed, Form form) {
    if (file.text == composed.text) return true;
    if (file.key.empty() || file.key != composed.key) return false;
    return form == Form::Keywords || Covers(file.words, composed.words) || Covers(composed.words, file.words);
}

/// The longest sequence of pairs (i, j) in order for which `same(i, j)` holds, as the partner of each i (or -1).
template <typename Same>
std::vector<int> PairInOrder(int count, int otherCount, Same same) {
    std::vector<int> partner(count, -1);
    int start = 0;
    while (start < count && start < otherCount && same(start, start)) {
        partner[start] = start;
        ++start;
    }
    int end = count;
    int otherEnd = otherCount;
    while (end > start && otherEnd > start && same(end - 1, otherEnd - 1)) partner[--end] = --otherEnd;
    const auto rows = static_cast<std::size_t>(end - start);
    const auto columns = static_cast<std::size_t>(otherEnd - start);
    if (rows == 0 || columns == 0 || rows * columns > kMostPairingCells) return partner;

    std::vector<std::int32_t> length((rows + 1) * (columns + 1), 0);
    const auto at = [columns](std::size_t i, std::size_t j) { return i * (columns + 1) + j; };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            length[at(i, j)] = same(start + static_cast<int>(i), start + static_cast<int>(j))
                                   ? length[at(i + 1, j + 1)] + 1
                                   : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows && j < columns) {
        if (same(start + static_cast<int>(i), start + static_cast<int>(j)) &&
            length[at(i, j)] == length[at(i + 1, j + 1)] + 1) {
            partner[start + i] = start + static_cast<int>(j);
            ++i;
            ++j;
        } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return partner;
}

std::vector<int> Inverse(const std::vector<int>& partner, std::size_t otherCount) {
    std::vector<int> inverse(otherCount, -1);
    for (int i = 0; i < std::ssize(partner); ++i) {
        if (partner[i] >= 0) inverse[partner[i]] = i;
    }
    return inverse;
}

/// How the lines of one composition go on in the next: equal lines first, then, in the stretches between them, lines
/// of the same key, which are one item changed.
std::vector<int> Continuations(const std::vector<LineInfo>& from, const std::vector<LineInfo>& to) {
    std::vector<int> partner =
        PairInOrder(std::ssize(from), std::ssize(to), [&](int i, int j) { return from[i].text == to[j].text; });
    int i = 0;
    int j = 0;
    while (i <= std::ssize(from)) {
        int nextI = i;
        while (nextI < std::ssize(from) && partner[nextI] < 0) ++nextI;
        const int nextJ = nextI < std::ssize(from) ? partner[nextI] : static_cast<int>(to.size());
        std::vector<int> gapFrom;
        std::vector<int> gapTo;
        for (int k = i; k < nextI; ++k) gapFrom.push_back(k);
        for (int k = j; k < nextJ; ++k) gapTo.push_back(k);
        const std::vector<int> inGap = PairInOrder(std::ssize(gapFrom), std::ssize(gapTo), [&](int a, int b) {
            const std::string& key = from[gapFrom[a]].key;
            return !key.empty() && key == to[gapTo[b]].key;
        });
        for (int a = 0; a < std::ssize(inGap); ++a) {
            if (inGap[a] >= 0) partner[gapFrom[a]] = gapTo[inGap[a]];
        }
        if (nextI >= std::ssize(from)) break;
        i = nextI + 1;
        j = nextJ + 1;
    }
    return partner;
}

/// The file's line with the changes that turned `before` into `after`, word by word, where every changed word of
/// `before` is in the line; else `after` as it stands.
std::string MergeLine(std::string_view line, std::string_view before, std::string_view after) {
    if (line == before) return std::string(after);
    // A record of several lines takes the edit word by word only while its lines stay as many.
    const auto breaks = [](std::string_view text) { return std::ranges::count(text, '\n'); };
    if (breaks(line) != breaks(before) || breaks(before) != breaks(after)) return std::string(after);
    const std::vector<Word> lineWords = WordsOf(line);
    const std::vector<Word> beforeWords = WordsOf(before);
    const std::vector<Word> afterWords = WordsOf(after);
    const auto word = [](std::string_view text, Word w) { return text.substr(w.begin, w.end - w.begin); };
    const std::vector<int> inLine = PairInOrder(std::ssize(beforeWords), std::ssize(lineWords), [&](int i, int j) {
        return SameWord(word(before, beforeWords[i]), word(line, lineWords[j]));
    });
    const std::vector<int> kept = PairInOrder(std::ssize(beforeWords), std::ssize(afterWords), [&](int i, int j) {
        return word(before, beforeWords[i]) == word(after, afterWords[j]);
    });

    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };
    std::vector<Edit> edits;
    int i = 0;
    int j = 0;
    while (i <= std::ssize(beforeWords)) {
        int nextI = i;
        while (nextI < std::ssize(beforeWords) && kept[nextI] < 0) ++nextI;
        const int nextJ = nextI < std::ssize(beforeWords) ? kept[nextI] : static_cast<int>(afterWords.size());
        std::string inserted;
        for (int k = j; k < nextJ; ++k)
            inserted += (inserted.empty() ? "" : " ") + std::string(word(after, afterWords[k]));
        if (nextI > i) {
            // The removed words must stand together in the line.
            for (int k = i; k < nextI; ++k) {
                if (inLine[k] < 0 || (k > i && inLine[k] != inLine[k - 1] + 1)) return std::string(after);
            }
            const Word first = lineWords[inLine[i]];
            const Word last = lineWords[inLine[nextI - 1]];
            if (inserted.empty()) {
                const std::size_t begin = inLine[i] > 0 ? lineWords[inLine[i] - 1].end : first.begin;
                edits.push_back({begin, last.end, ""});
            } else {
                edits.push_back({first.begin, last.end, inserted});
            }
        } else if (!inserted.empty()) {
            if (i > 0 && inLine[i - 1] >= 0) {
                const std::size_t at = lineWords[inLine[i - 1]].end;
                edits.push_back({at, at, ' ' + inserted});
            } else if (i < std::ssize(beforeWords) && inLine[i] >= 0) {
                const std::size_t at = lineWords[inLine[i]].begin;
                edits.push_back({at, at, inserted + ' '});
            } else {
                return std::string(after);
            }
        }
        if (nextI >= std::ssize(beforeWords)) break;
        i = nextI + 1;
        j = nextJ + 1;
    }
    std::string merged(line);
    std::ranges::sort(edits, [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    for (const Edit& edit : edits) merged.replace(edit.begin, edit.end - edit.begin, edit.text);
    return merged;
}

/// "X1&X5 Y1:Y4 2F W=108" names "X5 Y2 2F W=108": word by word the same, or a word of the record among those
/// that the line's word lists ("&", "|") or spans (":", "~").
bool NamesRecord(const std::vector<std::string_view>& line, const std::vector<std::string_view>& record) {
    if (line.size() != record.size()) return false;
    constexpr std::string_view kLists = "&|";
    constexpr std::string_view kSpans = ":~";
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string_view word = line[i];
        const std::string_view named = record[i];
        if (SameWord(word, named)) continue;
        if (named.find_first_of("&|:~") != std::string_view::npos) return false;
        if (word.find_first_of(kSpans) != std::string_view::npos) continue;
        if (word.find_first_of(kLists) == std::string_view::npos) return false;
        bool listed = false;
        for (std::string_view rest = word; !listed && !rest.empty();) {
            const std::size_t end = std::min(rest.find_first_of(kLists), rest.size());
            listed = rest.substr(0, end) == named;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (!listed) return false;
    }
    return true;
}

/// The lines of a section's body of the file after the changes from `before` (`kinded`) to `after`.
class BodyMerge {
public:
    BodyMerge(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now, Form form)
        : file_(file), base_(base), kinded_(kinded), now_(now), form_(form) {
        fileInfo_ = InfosOf(file, form);
        baseInfo_ = InfosOf(base, form);
        kindedInfo_ = InfosOf(kinded, form);
        nowInfo_ = InfosOf(now, form);
        fileOfBase_ = form == Form::Keywords ? PairKeywords()
                                             : PairInOrder(std::ssize(base), std::ssize(file), [this](int b, int f) {
                                                   return SameItem(fileInfo_[f], baseInfo_[b], form_);
                                               });
        baseOfFile_ = Inverse(fileOfBase_, file.size());
        kindedOfBase_ = Continuations(baseInfo_, kindedInfo_);
        baseOfKinded_ = Inverse(kindedOfBase_, kinded.size());
        nowOfKinded_ = Continuations(kindedInfo_, nowInfo_);
        kindedOfNow_ = Inverse(nowOfKinded_, now.size());
    }

    /// `byKindLead` goes in front of the lines that the kind of now does not write.
    Lines Run(std::string_view byKindLead) {
        fates_.assign(file_.size(), Fate{});
        anchorOfNow_.assign(now_.size(), -1);
        std::vector<bool> inGroup(now_.size(), false);
        std::vector<bool> toInsert(now_.size(), false);
        bool needsGroup = false;
        for (int b = 0; b < std::ssize(base_); ++b) {
            const int f = fileOfBase_[b];
            const int k = kindedOfBase_[b];
            if (k < 0) {
                // The kind of now does not write it, and the file keeps it.
                if (f >= 0 && !byKindLead.empty() && !IsComment(file_[f]))
                    fates_[f].text = std::string(byKindLead) + std::string(Trimmed(file_[f]));
                continue;
            }
            const int n = nowOfKinded_[k];
            if (n < 0) {
                if (f >= 0) fates_[f].dropped = true;
                needsGroup |= f < 0 && form_ == Form::Records;
                continue;
            }
            const bool changed = now_[n] != base_[b];
            if (f >= 0) {
                anchorOfNow_[n] = f;
                if (changed) fates_[f].text = MergeLine(file_[f], base_[b], now_[n]);
            } else if (form_ == Form::Records) {
                inGroup[n] = true;
                toInsert[n] = changed;
                needsGroup |= changed;
            } else {
                toInsert[n] = changed;
            }
        }
        for (int n = 0; n < std::ssize(now_); ++n) {
            const int k = kindedOfNow_[n];
            if (k >= 0 && baseOfKinded_[k] >= 0) continue;
            // What the kind of now writes of the model as it was read is what KV1 takes when the file does not say.
            const bool edited = k < 0 || now_[n] != kinded_[k];
            toInsert[n] = edited;
            if (form_ == Form::Records) continue;
            // A keyword that the file holds unpaired is the item itself, written for another kind or by hand.
            const int f = UnpairedWithKey(nowInfo_[n].key);
            if (f < 0) continue;
            toInsert[n] = false;
            anchorOfNow_[n] = f;
            taken_.push_back(f);
            if (edited) fates_[f].text = now_[n];
        }
        if (needsGroup) RewriteGroup(inGroup, toInsert);
        PlaceInsertions(toInsert);
        return Assemble();
    }

private:
    struct Fate {
        bool dropped = false;
        std::optional<std::string> text;
        Lines before;
        Lines after;
    };

    /// KV1 takes control data in any order: a line of the file is its keyword's, wherever it stands.
    std::vector<int> PairKeywords() const {
        std::vector<int> fileOfBase(base_.size(), -1);
        std::vector<bool> paired(file_.size(), false);
        const auto pair = [&](auto same) {
            for (int b = 0; b < std::ssize(base_); ++b) {
                for (int f = 0; f < std::ssize(file_) && fileOfBase[b] < 0; ++f) {
                    if (paired[f] || !same(fileInfo_[f], baseInfo_[b])) continue;
                    fileOfBase[b] = f;
                    paired[f] = true;
                }
            }
        };
        pair([](const LineInfo& f, const LineInfo& b) { return f.text == b.text; });
        pair([](const LineInfo& f, const LineInfo& b) { return !f.key.empty() && f.key == b.key; });
        return fileOfBase;
    }

    bool IsUnpairedData(int f) const {
        return baseOfFile_[f] < 0 && !IsComment(file_[f]) && std::ranges::find(taken_, f) == taken_.end();
    }

    int UnpairedWithKey(const std::string& key) const {
        if (key.empty()) return -1;
        for (int f = 0; f < std::ssize(file_); ++f) {
            if (IsUnpairedData(f) && fileInfo_[f].key == key) return f;
        }
        return -1;
    }

    /// Lines that name many records at once cannot take an edit of one of them: such a line gives way to the lines
    /// of all the records it names, in its place and their order. Where the records cannot each be given to one line
    /// of the file, all those lines give way to the lines of the records that no line names alone.
    void RewriteGroup(const std::vector<bool>& inGroup, std::vector<bool>& toInsert) {
        std::vector<int> unpaired;
        for (int f = 0; f < std::ssize(file_); ++f) {
            if (IsUnpairedData(f)) unpaired.push_back(f);
        }
        if (unpaired.empty()) return;
        const std::vector<int> sources = SourcesOfUnpaired(unpaired);
        if (sources.empty()) {
            for (const int f : unpaired) fates_[f].dropped = true;
            for (int n = 0; n < std::ssize(now_); ++n) toInsert[n] = toInsert[n] || inGroup[n];
            return;
        }
        for (int b = 0; b < std::ssize(base_); ++b) {
            const int k = kindedOfBase_[b];
            const int n = k < 0 ? -1 : nowOfKinded_[k];
            if (fileOfBase_[b] < 0 && k >= 0 && (n < 0 || now_[n] != base_[b])) fates_[sources[b]].dropped = true;
        }
        for (int b = 0; b < std::ssize(base_); ++b) {
            const int k = kindedOfBase_[b];
            const int n = k < 0 ? -1 : nowOfKinded_[k];
            if (fileOfBase_[b] >= 0 || n < 0) continue;
            toInsert[n] = false;
            if (!fates_[sources[b]].dropped) continue;
            fates_[sources[b]].before.push_back(now_[n]);
            anchorOfNow_[n] = sources[b];
        }
    }

    /// For each record that no line names alone, the one unpaired line of the file that names it; none when some
    /// record has no such line or more than one.
    std::vector<int> SourcesOfUnpaired(const std::vector<int>& unpaired) const {
        std::vector<int> sources(base_.size(), -1);
        for (int b = 0; b < std::ssize(base_); ++b) {
            if (fileOfBase_[b] >= 0) continue;
            int count = 0;
            for (const int f : unpaired) {
                if (!NamesRecord(fileInfo_[f].words, baseInfo_[b].words)) continue;
                sources[b] = f;
                ++count;
            }
            if (count != 1) return {};
        }
        return sources;
    }

    void PlaceInsertions(const std::vector<bool>& toInsert) {
        for (int n = 0; n < std::ssize(now_); ++n) {
            if (!toInsert[n] || Trimmed(now_[n]).empty()) continue;
            int anchor = -1;
            for (int m = n - 1; m >= 0 && anchor < 0; --m) anchor = anchorOfNow_[m];
            if (anchor >= 0) {
                fates_[anchor].after.push_back(now_[n]);
                anchorOfNow_[n] = anchor;
                continue;
            }
            for (int m = n + 1; m < std::ssize(now_) && anchor < 0; ++m) anchor = anchorOfNow_[m];
            if (anchor >= 0) {
                fates_[anchor].before.push_back(now_[n]);
            } else {
                atEnd_.push_back(now_[n]);
            }
        }
    }

    Lines Assemble() const {
        Lines lines;
        for (int f = 0; f < std::ssize(file_); ++f) {
            const Fate& fate = fates_[f];
            lines.insert(lines.end(), fate.before.begin(), fate.before.end());
            if (!fate.dropped) lines.push_back(fate.text.value_or(file_[f]));
            lines.insert(lines.end(), fate.after.begin(), fate.after.end());
        }
        lines.insert(lines.end(), atEnd_.begin(), atEnd_.end());
        return lines;
    }

    const Lines& file_;
    const Lines& base_;
    const Lines& kinded_;
    const Lines& now_;
    Form form_;
    std::vector<LineInfo> fileInfo_, baseInfo_, kindedInfo_, nowInfo_;
    std::vector<int> fileOfBase_, baseOfFile_, kindedOfBase_, baseOfKinded_, nowOfKinded_, kindedOfNow_;
    std::vector<Fate> fates_;
    std::vector<int> anchorOfNow_;
    std::vector<int> taken_;
    Lines atEnd_;
};

struct Section {
    std::string id;
    Lines lead;  ///< what stands between the previous section and this one's title
    std::string title;
    Lines body;
    std::optional<std::string> close;
};

struct SplitText {
    Section head;
    std::vector<Section> sections;
    Lines tail;
    bool endsWithBreak = false;
};

std::string SectionId(std::string_view title) {
    const std::string name = Lower(Trimmed(title).substr(2));
    const std::string_view words = std::string_view(name).substr(0, name.find(','));
    std::string id;
    for (const Word word : WordsOf(words))
        id.append(id.empty() ? "" : " ").append(words.substr(word.begin, word.end - word.begin));
    return id.find("event") != std::string::npos ? "event" : id;
}

SplitText Split(std::string_view text) {
    SplitText split;
    split.endsWithBreak = text.ends_with('\n');
    if (split.endsWithBreak) text.remove_suffix(1);
    Lines lines;
    while (!text.empty() || lines.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (end == text.size() && text.empty()) break;
    }
    Section* current = &split.head;
    Lines pending;
    bool closed = false;
    for (std::string& line : lines) {
        if (IsTitle(line)) {
            split.sections.push_back({SectionId(line), std::move(pending), std::move(line), {}, std::nullopt});
            pending.clear();
            current = &split.sections.back();
            closed = false;
        } else if (closed) {
            pending.push_back(std::move(line));
        } else if (current != &split.head && Trimmed(line) == "//") {
            current->close = std::move(line);
            closed = true;
        } else {
            current->body.push_back(std::move(line));
        }
    }
    split.tail = std::move(pending);
    std::map<std::string, int> seen;
    for (Section& section : split.sections) section.id += '#' + std::to_string(seen[section.id]++);
    return split;
}

const Section* Find(const SplitText& split, const std::string& id) {
    const auto found = std::ranges::find(split.sections, id, &Section::id);
    return found == split.sections.end() ? nullptr : &*found;
}

bool operator==(const Section& a, const Section& b) {
    return a.title == b.title && a.body == b.body;
}

Form FormOf(const std::string& id) {
    return id.starts_with("analysis control data#") || id.starts_with("event#") ? Form::Keywords : Form::Records;
}

/// ", unit(kN m)" of a title.
std::string UnitsOf(std::string_view title) {
    const std::size_t comma = title.find(',');
    return comma == std::string_view::npos ? std::string() : Lower(Trimmed(title.substr(comma)));
}

/// Sections whose records run over several lines: a member section and its shapes, a load and its terms.
bool IsNested(const std::string& id) {
    return id.starts_with("member section#") || id.starts_with("load ");
}

bool IsStaticTitle(std::string_view title) {
    return Lower(title).find("static") != std::string::npos;
}

/// What an event of one kind keeps of an event of the other: KV1 must not read it there, since motion records make a
/// static event dynamic, and a dynamic event takes it back as it was.
std::string_view KeptForOtherKind(bool isStatic) {
    return isStatic ? "/*dynamic only: " : "/*static only: ";
}

Lines TakenBack(const Lines& body, bool isStatic) {
    const std::string_view lead = KeptForOtherKind(!isStatic);
    Lines lines = body;
    for (std::string& line : lines) {
        if (line.starts_with(lead)) line.erase(0, lead.size());
    }
    return lines;
}

void Append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

void AppendWhole(Lines& lines, const Section& section) {
    Append(lines, section.lead);
    lines.push_back(section.title);
    Append(lines, section.body);
    if (section.close) lines.push_back(*section.close);
}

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

/// The body of a load section after an edit: the records that it changed, added or removed written anew and the
/// others as typed; nothing where the file's lines do not hold its records one by one, and it is written whole.
std::optional<Lines> MergedLoads(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now) {
    const std::optional<Lines> fileRecords = JoinedLoads(file);
    const std::optional<Lines> baseRecords = JoinedLoads(base);
    const std::optional<Lines> kindedRecords = JoinedLoads(kinded);
    const std::optional<Lines> nowRecords = JoinedLoads(now);
    if (!fileRecords || !baseRecords || !kindedRecords || !nowRecords) return std::nullopt;
    if (!EachRecordHasItsLine(*fileRecords, *baseRecords)) return std::nullopt;
    return SplitJoined(BodyMerge(*fileRecords, *baseRecords, *kindedRecords, *nowRecords, Form::Records).Run(""));
}

/// The names of the frames and of the floors, each in the order of its section: a span "X2:X4" names X3.
using Orders = std::vector<Lines>;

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

/// The node weight section after an edit. KV1 adds the weights of every line that names a node, so the lines that
/// name an edited node, and with them every line that names a node that one of them names, give way to a line per
/// node they name, with the node's weights as composed; the other lines stay as typed. Nothing where an edited node
/// takes its weights from no line of the file.
std::optional<Lines> MergedWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    std::vector<LineInfo> records = InfosOf(base, Form::Records);
    const std::vector<LineInfo> nowInfo = InfosOf(now, Form::Records);
    const auto locationKey = [](const LineInfo& info) {
        std::string key;
        for (const std::string_view word : LocationOf(info)) key.append(SameForm(word)).append(" ");
        return key;
    };
    // Each record as read and as now, by its location; the records that came follow those that were read.
    std::map<std::string, int> recordAt;
    std::vector<int> nowOf;
    std::vector<bool> changed;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (IsComment(records[r].text)) continue;
        recordAt[locationKey(records[r])] = r;
    }
    nowOf.assign(records.size(), -1);
    for (int n = 0; n < std::ssize(nowInfo); ++n) {
        if (IsComment(nowInfo[n].text)) continue;
        const auto found = recordAt.find(locationKey(nowInfo[n]));
        if (found != recordAt.end()) {
            nowOf[found->second] = n;
        } else {
            records.push_back(nowInfo[n]);
            nowOf.push_back(n);
        }
    }
    for (int r = 0; r < std::ssize(records); ++r) {
        const bool wasRead = r < std::ssize(base);
        changed.push_back(!IsComment(records[r].text) &&
                          (!wasRead || nowOf[r] < 0 || now[nowOf[r]] != base[static_cast<std::size_t>(r)]));
    }
    std::vector<bool> givesWay(lines.size(), false);
    std::vector<bool> rewritten(records.size(), false);
    std::vector<int> pending;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (changed[r]) pending.push_back(r);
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
        if (nowOf[r] >= 0) merged.push_back(now[nowOf[r]]);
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

bool IsHeadLine(std::string_view line) {
    const std::string lower = Lower(Trimmed(line));
    return lower.starts_with("title") || lower.starts_with("unit");
}

/// The leading comments stay; the title and unit lines are the file's while the model's are as they were.
Lines MergeHead(const Section& file, const Section& base, const Section& now) {
    if (base.body == now.body) return file.body;
    Lines lines;
    bool placed = false;
    for (const std::string& line : file.body) {
        if (!IsHeadLine(line)) {
            lines.push_back(line);
        } else if (!placed) {
            std::ranges::copy_if(now.body, std::back_inserter(lines), IsHeadLine);
            placed = true;
        }
    }
    if (!placed) std::ranges::copy_if(now.body, std::back_inserter(lines), IsHeadLine);
    return lines;
}

Orders OrdersOf(const SplitText& text) {
    Orders orders;
    for (const Section& section : text.sections) {
        if (!section.id.starts_with("floor#") && !section.id.starts_with("frame#")) continue;
        Lines& order = orders.emplace_back();
        for (const std::string& line : section.body) {
            const std::vector<Word> words = WordsOf(line);
            if (!IsComment(line) && !words.empty())
                order.push_back(line.substr(words.front().begin, words.front().end - words.front().begin));
        }
    }
    return orders;
}

class TextMerge {
public:
    explicit TextMerge(const KeptTexts& texts)
        : file_(Split(texts.file)),
          base_(Split(texts.baseline)),
          kinded_(Split(texts.baselineInKind)),
          now_(Split(texts.composed)),
          eventsReadInKind_(texts.eventsReadInKind) {}

    std::string Run() {
        Lines lines = MergeHead(file_.head, base_.head, now_.head);
        EmitNewSections(lines, -1);
        for (const Section& section : file_.sections) {
            MergeSection(lines, section);
            const auto inNow = std::ranges::find(now_.sections, section.id, &Section::id);
            if (inNow != now_.sections.end()) EmitNewSections(lines, inNow - now_.sections.begin());
        }
        Append(lines, file_.tail);
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text.append(i == 0 ? "" : "\n").append(lines[i]);
        return file_.endsWithBreak ? text + '\n' : text;
    }

private:
    void MergeSection(Lines& lines, const Section& file) {
        const Section* base = Find(base_, file.id);
        const Section* kinded = Find(kinded_, file.id);
        const Section* now = Find(now_, file.id);
        if (now == nullptr) {
            // Removed by an edit, or a section that the model of now does not write: then it stays.
            if (base != nullptr && kinded != nullptr) return Append(lines, file.lead);
            return AppendWhole(lines, file);
        }
        static const Section kNone{};
        const Section& inKind = kinded != nullptr ? *kinded : kNone;
        const bool eventReadInKind = eventsReadInKind_ && file.id.starts_with("event#") && kinded != nullptr;
        const Section& from = eventReadInKind ? inKind : base != nullptr ? *base : kNone;
        Append(lines, file.lead);
        const bool edited = from.body != now->body;
        const std::optional<Lines> weights = file.id.starts_with("node weight#") && edited
                                                 ? MergedWeights(file.body, from.body, now->body, OrdersOf(base_))
                                                 : std::nullopt;
        const std::optional<Lines> loads =
            IsLoadSection(file.id) && edited ? MergedLoads(file.body, from.body, inKind.body, now->body) : std::nullopt;
        // Lines that belong to the line above them cannot be told apart from it, and values in other units are
        // other values: such a section is written whole when it changed, behind the comments that open it.
        const bool writtenWhole = (IsLoadSection(file.id) && edited && !loads) ||
                                  (base != nullptr && UnitsOf(base->title) != UnitsOf(now->title)) ||
                                  (edited && UnitsOf(file.title) != UnitsOf(now->title));
        const bool sameTitle = base != nullptr ? base->title == now->title : inKind.title == now->title;
        const std::string& title = sameTitle && !writtenWhole ? file.title : now->title;
        lines.push_back(title);
        if (writtenWhole) {
            for (const std::string& line : file.body) {
                if (!IsComment(line)) break;
                lines.push_back(line);
            }
            Append(lines, now->body);
        } else if (loads) {
            Append(lines, *loads);
        } else if (weights) {
            Append(lines, *weights);
        } else if (IsNested(file.id)) {
            Append(lines, edited ? MergeGroups(file.body, from.body, now->body) : file.body);
        } else if (file.id.starts_with("event#")) {
            const bool isStatic = IsStaticTitle(now->title);
            const bool kindChanged = base != nullptr && IsStaticTitle(base->title) != isStatic;
            const Lines fileBody = TakenBack(file.body, isStatic);
            Append(lines, BodyMerge(fileBody, from.body, inKind.body, now->body, Form::Keywords)
                              .Run(kindChanged ? KeptForOtherKind(isStatic) : ""));
        } else {
            Append(lines, BodyMerge(file.body, from.body, inKind.body, now->body, FormOf(file.id)).Run(""));
        }
        if (file.close) {
            lines.push_back(*file.close);
        } else if (now->close && base == nullptr) {
            lines.push_back(*now->close);
        }
    }

    /// The sections of now behind the one at `after` that the file does not have, up to the next one it has.
    void EmitNewSections(Lines& lines, std::ptrdiff_t after) {
        for (std::size_t i = static_cast<std::size_t>(after + 1); i < now_.sections.size(); ++i) {
            const Section& section = now_.sections[i];
            if (Find(file_, section.id) != nullptr) return;
            const Section* base = Find(base_, section.id);
            const Section* kinded = Find(kinded_, section.id);
            // A section that the reader completed but nobody wrote stays unwritten while nobody changes it.
            if ((base != nullptr && *base == section) ||
                (base == nullptr && kinded != nullptr && *kinded == section && !section.id.starts_with("event#"))) {
                continue;
            }
            AppendWhole(lines, section);
        }
    }

    SplitText file_;
    SplitText base_;
    SplitText kinded_;
    SplitText now_;
    bool eventsReadInKind_ = false;
};

}  // namespace

std::string KeepSourceText(const KeptTexts& texts) {
    return TextMerge(texts).Run();
}

}  // namespace kovra::app
