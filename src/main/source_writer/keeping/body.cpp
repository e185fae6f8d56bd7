#include "main/source_writer/keeping/internal.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>

namespace kovra::app::keeping {
namespace {

/// The lines of a section's body of the file after the changes from `before` (`kinded`) to `after`.
class BodyMerge {
public:
    BodyMerge(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now, Form form, const Grid* grid,
              std::string_view continuationMarks = {}, bool unitsOnly = false)
        : file_(file),
          base_(base),
          kinded_(kinded),
          now_(now),
          form_(form),
          grid_(grid),
          marks_(continuationMarks),
          unitsOnly_(unitsOnly) {
        fileInfo_ = InfosOf(file, form);
        // A line that goes on with the member above names its members by the words behind its mark.
        for (int f = 0; f < std::ssize(file); ++f) {
            if (IsContinuation(file[f])) fileInfo_[f] = InfoOf(Trimmed(file[f]).substr(1), form);
        }
        baseInfo_ = InfosOf(base, form);
        kindedInfo_ = InfosOf(kinded, form);
        nowInfo_ = InfosOf(now, form);
        fileOfBase_ = !IsRecordForm(form) ? PairKeywords()
                                          : PairInOrder(std::ssize(base), std::ssize(file), [this](int b, int f) {
                                                return SameItem(fileInfo_[f], baseInfo_[b], form_);
                                            });
        if (form == Form::Records || form == Form::Members) PairOwnNames();
        baseOfFile_ = Inverse(fileOfBase_, file.size());
        holders_.assign(file.size(), 0);
        for (const int f : fileOfBase_) {
            if (f >= 0) ++holders_[f];
        }
        kindedOfBase_ = Continuations(baseInfo_, kindedInfo_);
        baseOfKinded_ = Inverse(kindedOfBase_, kinded.size());
        // The kind's compositions before and after the edits differ by the edits alone; the one as read may hold
        // items that the kind of now does not write.
        nowOfKinded_ = Continuations(kindedInfo_, nowInfo_, IsRecordForm(form));
        kindedOfNow_ = Inverse(nowOfKinded_, now.size());
    }

    /// `byKindLead` goes in front of the lines that the kind of now does not write. Nothing where a line that goes
    /// on with the member above would take other properties and the members it names cannot be told.
    std::optional<Lines> Run(std::string_view byKindLead) {
        fates_.assign(file_.size(), Fate{});
        sharedEdited_.assign(file_.size(), false);
        anchorOfNow_.assign(now_.size(), -1);
        std::vector<bool> inGroup(now_.size(), false);
        std::vector<bool> toInsert(now_.size(), false);
        const bool needsGroup = FollowRecordsAsRead(byKindLead, inGroup, toInsert);
        FollowRecordsNotRead(toInsert);
        if (needsGroup) RewriteGroup(inGroup, toInsert);
        PlaceInsertions(toInsert);
        if (!marks_.empty() && !KeepContinuations()) return std::nullopt;
        return Assemble();
    }

private:
    struct Fate {
        bool dropped = false;
        std::optional<std::string> text;
        Lines before;
        Lines after;
        /// The lines that a line of many records gave way to, at the start of `before`, and whether the last of them
        /// is a record as it was read.
        std::size_t givenWay = 0;
        bool endsAsRead = false;
    };

    /// The name of the record that a line gives, as it is spelled: its first word, or, behind the keyword of its
    /// kind ("node N1 prescribed TX", "multi-coupled TZ(N3)=..."), the word that follows it; a place on the grid
    /// whole ("node X1 Y2 1F"). A name's own list in parentheses ("R3(TXTYRZ)", "R3(PDOF)") is what the record
    /// holds, spelled either way. Empty for none.
    static std::string RecordNameOf(const LineInfo& info) {
        if (info.words.empty() || info.key != Lower(info.words.front())) return {};
        std::size_t at = 0;
        const bool keyword =
            std::ranges::all_of(info.words.front(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
        std::string name;
        if (keyword) {
            if (info.words.size() < 2) return {};
            name = std::string(info.words.front()) + ' ';
            at = 1;
        }
        std::string_view word = info.words[at];
        if (const std::size_t open = word.find('('); open != std::string_view::npos && open > 0 && word.ends_with(')'))
            word = word.substr(0, open);
        name += word;
        if (!ParseLocationWord(word)) return name;
        for (std::size_t w = at + 1; w < info.words.size() && ParseLocationWord(info.words[w]); ++w) {
            name.append(" ").append(info.words[w]);
        }
        return name;
    }

    /// A record that the file spells in other words than the composition ("W=864" for "Wx=864 Wy=864", a member's
    /// offsets of both ends in one group, a shear spring's vector as typed where KV1 keeps its part across the line)
    /// is still the record of its name, where the name is the line's alone on both sides and the pair keeps the
    /// order. Names are told apart as the program tells them, case counting.
    void PairOwnNames() {
        std::map<std::string, int> fileCount;
        std::map<std::string, int> baseCount;
        std::map<std::string, int> fileOfKey;
        for (int f = 0; f < std::ssize(fileInfo_); ++f) {
            const std::string key = RecordNameOf(fileInfo_[f]);
            if (IsComment(file_[f]) || key.empty()) continue;
            ++fileCount[key];
            fileOfKey[key] = f;
        }
        for (const LineInfo& info : baseInfo_) {
            if (const std::string key = RecordNameOf(info); !key.empty()) ++baseCount[key];
        }
        std::vector<bool> paired(file_.size(), false);
        for (const int f : fileOfBase_) {
            if (f >= 0) paired[f] = true;
        }
        for (int b = 0; b < std::ssize(base_); ++b) {
            const std::string key = RecordNameOf(baseInfo_[b]);
            if (fileOfBase_[b] >= 0 || key.empty() || baseCount[key] != 1 || fileCount[key] != 1) continue;
            const int f = fileOfKey[key];
            if (paired[f]) continue;
            const auto before = std::find_if(std::make_reverse_iterator(fileOfBase_.begin() + b), fileOfBase_.rend(),
                                             [](int other) { return other >= 0; });
            const auto after =
                std::find_if(fileOfBase_.begin() + b + 1, fileOfBase_.end(), [](int other) { return other >= 0; });
            if ((before != fileOfBase_.rend() && *before >= f) || (after != fileOfBase_.end() && *after <= f)) continue;
            fileOfBase_[b] = f;
            paired[f] = true;
        }
    }

    /// Whether the line `f` of the file names the record `b` as read. A member line may hold its words in any order.
    bool Names(int f, int b) const {
        return NamesRecord(fileInfo_[f].words, baseInfo_[b].words, grid_, form_ == Form::Members);
    }

    /// A member line that takes the properties of the member above it: its mark and then its location.
    bool IsContinuation(std::string_view line) const {
        const std::string_view text = Trimmed(line);
        return !marks_.empty() && text.size() > 1 && marks_.find(text.front()) != std::string_view::npos &&
               !text.starts_with("//") && !text.starts_with("/*");
    }

    /// Setting lines hold no member, and leave the properties of the member above as they were.
    static bool IsMemberLine(std::string_view line) { return !IsComment(line) && !IsMemberSettingLine(line); }

    /// KV1 gives a line that goes on with the member above the properties of the member it read last. Where the
    /// merge changed that member, cut the line that made it or put a member between, the line names its members
    /// with their properties. False where its members cannot be told.
    bool KeepContinuations() {
        enum class Above { None, AsRead, Other };
        Above above = Above::None;
        for (int f = 0; f < std::ssize(file_); ++f) {
            Fate& fate = fates_[f];
            if (!IsMemberLine(file_[f])) {
                if (!fate.before.empty() || !fate.after.empty()) above = Above::Other;
                continue;
            }
            if (fate.before.size() > fate.givenWay) {
                above = Above::Other;
            } else if (fate.givenWay > 0) {
                above = fate.endsAsRead ? Above::AsRead : Above::Other;
            }
            if (fate.dropped) {
                // A line going on that is gone leaves the member above it last, with the properties it had.
                const bool goneOn = IsContinuation(file_[f]) && fate.before.empty();
                if (fate.givenWay == 0 && !goneOn) above = Above::Other;
            } else if (IsContinuation(fate.text ? *fate.text : file_[f])) {
                // An edit that it takes is one of its location: its members keep the properties read.
                if (above == Above::Other && !NameOwnProperties(f)) return false;
                above = Above::AsRead;
            } else {
                above = fate.text ? Above::Other : Above::AsRead;
            }
            if (!fate.after.empty()) above = Above::Other;
        }
        return true;
    }

    /// The records that the line `f` of the file names as read, in their order; nothing where another line names one.
    std::optional<std::vector<int>> RecordsOf(int f) const {
        if (baseOfFile_[f] >= 0) return std::vector{baseOfFile_[f]};
        std::vector<int> records;
        for (int b = 0; b < std::ssize(base_); ++b) {
            if (fileOfBase_[b] >= 0 || !Names(f, b)) continue;
            for (int other = 0; other < std::ssize(file_); ++other) {
                if (other != f && IsUnpairedData(other) && Names(other, b)) return std::nullopt;
            }
            records.push_back(b);
        }
        return records;
    }

    /// The line `f`, which goes on with the member above, with the properties of its members written out: one line
    /// in the file's words for its location, or a line per member. False where its members cannot be told.
    bool NameOwnProperties(int f) {
        Fate& fate = fates_[f];
        const std::optional<std::vector<int>> records = RecordsOf(f);
        if (!records) return false;
        std::vector<std::string_view> nows;
        for (const int b : *records) {
            const int k = kindedOfBase_[b];
            const int n = k < 0 ? -1 : nowOfKinded_[k];
            if (n >= 0) nows.push_back(now_[n]);
        }
        // A line that KV1 made no member of stays as it is.
        if (nows.empty()) return true;
        const std::string_view line = fate.text ? std::string_view(*fate.text) : std::string_view(file_[f]);
        if (std::optional<std::string> whole = WithPropertiesOf(line, nows)) {
            fate.text = std::move(*whole);
            return true;
        }
        fate.dropped = true;
        fate.text.reset();
        fate.before.insert(fate.before.end(), nows.begin(), nows.end());
        return true;
    }

    /// The line, which goes on with the member above, as a line of its own: its location words in the place of
    /// those of its first member, the member's other words as they are. Nothing where that line would not name each
    /// of the members word for word.
    std::optional<std::string> WithPropertiesOf(std::string_view line,
                                                const std::vector<std::string_view>& records) const {
        const std::size_t mark = line.find_first_not_of(" \t");
        const std::string_view located = line.substr(mark + 1);
        const std::vector<Word> places = WordsOf(located);
        std::vector<std::string_view> words;
        for (const Word w : places) words.push_back(located.substr(w.begin, w.end - w.begin));
        const LineInfo first = InfoOf(records.front(), Form::Records);
        const auto of = AlignWords(words, first.words, grid_);
        if (!of || words.empty()) return std::nullopt;
        std::vector<std::string_view> joined = first.words;
        for (std::size_t w = 0; w < words.size(); ++w) joined[(*of)[w]] = words[w];
        for (const std::string_view record : records) {
            const LineInfo info = InfoOf(record, Form::Records);
            if (info.words.size() != joined.size()) return std::nullopt;
            for (std::size_t w = 0; w < joined.size(); ++w) {
                const bool spans = grid_ != nullptr && grid_->Names(joined[w], info.words[w]).value_or(false);
                if (!SameWord(joined[w], info.words[w]) && !spans) return std::nullopt;
            }
        }
        std::string text(line.substr(0, mark));
        for (std::size_t w = 0; w < joined.size(); ++w) text.append(w == 0 ? "" : " ").append(joined[w]);
        return text + std::string(located.substr(places.back().end));
    }

    /// The fate of each line as read: kept, merged with its edit, dropped, or left to the lines of its group. True
    /// where a record that no line names alone was edited or removed.
    bool FollowRecordsAsRead(std::string_view byKindLead, std::vector<bool>& inGroup, std::vector<bool>& toInsert) {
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
            if (n < 0 && f >= 0 && holders_[f] > 1) {
                sharedEdited_[f] = true;
                continue;
            }
            if (n < 0) {
                if (f >= 0) fates_[f].dropped = true;
                needsGroup |= f < 0 && IsRecordForm(form_);
                continue;
            }
            const bool changed = now_[n] != base_[b];
            if (f >= 0 && holders_[f] > 1) {
                anchorOfNow_[n] = f;
                sharedEdited_[f] = sharedEdited_[f] || changed;
                continue;
            }
            if (f >= 0) {
                anchorOfNow_[n] = f;
                if (changed)
                    fates_[f].text = form_ == Form::NamedOnce ? MergeHdLine(file_[f], base_[b], now_[n], unitsOnly_)
                                     : unitsOnly_             ? MergeLineInUnits(file_[f], base_[b], now_[n])
                                     : form_ == Form::Members ? MergeMemberLine(file_[f], base_[b], now_[n])
                                                              : MergeLine(file_[f], base_[b], now_[n]);
            } else if (IsRecordForm(form_)) {
                inGroup[n] = true;
                toInsert[n] = changed;
                needsGroup |= changed;
            } else {
                toInsert[n] = changed;
            }
        }
        RewriteSharedLines(byKindLead);
        return needsGroup;
    }

    /// A line of the file that holds several items, one of them edited, takes the edits in its words; where it cannot,
    /// or where its items share its words, it gives way to the lines of all of its items, in their order. An item that
    /// the kind of now does not write stays in the file as it was read, behind `byKindLead`, as it would on a line of
    /// its own.
    void RewriteSharedLines(std::string_view byKindLead) {
        for (int f = 0; f < std::ssize(file_); ++f) {
            if (!sharedEdited_[f]) continue;
            std::optional<std::string> text;
            if (fileInfo_[f].editsInWords) text = file_[f];
            Lines composed;
            for (int b = 0; b < std::ssize(base_); ++b) {
                const int k = kindedOfBase_[b];
                if (fileOfBase_[b] != f) continue;
                if (k < 0) {
                    composed.push_back(std::string(byKindLead) + base_[b]);
                    continue;
                }
                const int n = nowOfKinded_[k];
                if (n >= 0) composed.push_back(now_[n]);
                if (text && (n < 0 || now_[n] != base_[b])) {
                    text = n < 0 ? std::nullopt : MergedWords(*text, base_[b], now_[n]);
                }
            }
            if (text) {
                fates_[f].text = std::move(*text);
            } else {
                fates_[f].dropped = true;
                fates_[f].before.insert(fates_[f].before.end(), composed.begin(), composed.end());
            }
        }
    }

    /// The lines composed now that the model as read did not compose: new items, or what the kind of now writes.
    void FollowRecordsNotRead(std::vector<bool>& toInsert) {
        for (int n = 0; n < std::ssize(now_); ++n) {
            const int k = kindedOfNow_[n];
            if (k >= 0 && baseOfKinded_[k] >= 0) continue;
            // What the kind of now writes of the model as it was read is what KV1 takes when the file does not say.
            const bool edited = k < 0 || now_[n] != kinded_[k];
            toInsert[n] = edited;
            if (IsRecordForm(form_)) continue;
            // A keyword that the file holds unpaired is the item itself, written for another kind or by hand.
            const int f = UnpairedWithKey(nowInfo_[n].key);
            if (f < 0) continue;
            toInsert[n] = false;
            anchorOfNow_[n] = f;
            taken_.push_back(f);
            if (edited) fates_[f].text = now_[n];
        }
    }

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
        // An item that no line holds alone is the line's that holds it beside its own.
        for (int b = 0; b < std::ssize(base_); ++b) {
            for (int f = 0; f < std::ssize(file_) && fileOfBase[b] < 0 && !baseInfo_[b].key.empty(); ++f) {
                if (std::ranges::find(fileInfo_[f].alsoKeys, baseInfo_[b].key) != fileInfo_[f].alsoKeys.end())
                    fileOfBase[b] = f;
            }
        }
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
        for (int f = 0; f < std::ssize(file_); ++f) {
            if (fates_[f].dropped && std::ranges::find(sources, f) != sources.end()) GiveWay(f, sources, toInsert);
        }
    }

    /// The lines of the records that the line `f` of the file named, in its place: cut from its ranges where the
    /// grid allows, else a line per record.
    void GiveWay(int f, const std::vector<int>& sources, std::vector<bool>& toInsert) {
        std::vector<RangeRecord> records;
        std::vector<int> nows;
        for (int b = 0; b < std::ssize(base_); ++b) {
            const int k = kindedOfBase_[b];
            if (fileOfBase_[b] >= 0 || k < 0 || sources[b] != f) continue;
            const int n = nowOfKinded_[k];
            records.push_back({base_[b], n < 0 ? std::nullopt : std::optional<std::string_view>(now_[n])});
            if (n >= 0) nows.push_back(n);
        }
        // Records that all changed alike take the change in the line's words, which then name them all as before.
        std::vector<WordChange> changes;
        for (const RangeRecord& record : records) {
            if (record.now) changes.push_back({record.base, *record.now});
        }
        if (changes.size() == records.size()) {
            if (std::optional<std::string> said = SaidInWords(file_[f], changes)) {
                fates_[f].dropped = false;
                fates_[f].text = std::move(*said);
                for (const int n : nows) {
                    toInsert[n] = false;
                    anchorOfNow_[n] = f;
                }
                return;
            }
        }
        // The pieces of a line that goes on with the member above would go on with the pieces before them.
        const std::optional<Lines> cut = grid_ != nullptr && !IsContinuation(file_[f])
                                             ? SplitRangeLine(file_[f], records, *grid_, form_ == Form::Members)
                                             : std::optional<Lines>();
        for (const int n : nows) {
            toInsert[n] = false;
            anchorOfNow_[n] = f;
            if (!cut) fates_[f].before.push_back(now_[n]);
        }
        if (cut) fates_[f].before = *cut;
        fates_[f].givenWay = fates_[f].before.size();
        fates_[f].endsAsRead = !records.empty() && records.back().now && *records.back().now == records.back().base;
    }

    /// For each record that no line names alone, the one unpaired line of the file that names it; none when some
    /// record has no such line or more than one.
    std::vector<int> SourcesOfUnpaired(const std::vector<int>& unpaired) const {
        std::vector<int> sources(base_.size(), -1);
        for (int b = 0; b < std::ssize(base_); ++b) {
            if (fileOfBase_[b] >= 0) continue;
            int count = 0;
            for (const int f : unpaired) {
                if (!Names(f, b)) continue;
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
    const Grid* grid_;
    std::string_view marks_;  ///< the marks of a line that goes on with the member above; none where there is none
    bool unitsOnly_ = false;  ///< `now` is `base` in other units
    std::vector<LineInfo> fileInfo_, baseInfo_, kindedInfo_, nowInfo_;
    std::vector<int> fileOfBase_, baseOfFile_, kindedOfBase_, baseOfKinded_, nowOfKinded_, kindedOfNow_;
    std::vector<int> holders_;  ///< how many items as read each line of the file holds
    std::vector<bool> sharedEdited_;
    std::vector<Fate> fates_;
    std::vector<int> anchorOfNow_;
    std::vector<int> taken_;
    Lines atEnd_;
};

}  // namespace

Lines MergeBody(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now, Form form,
                std::string_view byKindLead, const Grid* grid, bool unitsOnly) {
    return *BodyMerge(file, base, kinded, now, form, grid, {}, unitsOnly).Run(byKindLead);
}

std::optional<Lines> MergedMembers(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now,
                                   std::string_view continuationMarks, const Grid& grid) {
    return BodyMerge(file, base, kinded, now, Form::Members, &grid, continuationMarks).Run("");
}

}  // namespace kovra::app::keeping
