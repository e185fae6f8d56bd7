#include "main/source_writer/keeping/keeping.h"

#include "main/source_writer/keeping/internal.h"
#include "main/source_writer/keeping/member_sections.h"

#include "formats/model.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "shared/control/control_rows.h"
#include "shared/text/field_pattern.h"
#include "shared/text/text_edit.h"
#include "shared/units/unit_text.h"

namespace kovra::app {
namespace {

using namespace keeping;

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

/// A composed title without its unit list: "//floor" of "//floor, unit(kN m)".
std::string WithoutUnitList(std::string_view title) {
    std::string text(title);
    const std::size_t at = text.find(", unit(");
    if (at == std::string::npos) return text;
    const std::size_t close = text.find(')', at);
    return text.erase(at, close == std::string::npos ? std::string::npos : close + 1 - at);
}

/// The words of a line up to its comment.
std::vector<std::string_view> DataWords(std::string_view line) {
    std::vector<std::string_view> words;
    for (const Word word : WordsOf(line)) words.push_back(line.substr(word.begin, word.end - word.begin));
    return words;
}

/// The composition of a section with each item that the file gives another value, whatever the spelling of its
/// numbers, as the file gives it: against it, what the file says other than the composition is an edit. Lines of
/// the file that no item of the composition has stay the file's own.
Lines AsSaidInFile(const Lines& file, const Lines& composed) {
    const auto same = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(DataWords(a), DataWords(b), SameWord);
    };
    std::vector<const std::string*> others;
    for (const std::string& line : file) {
        if (IsComment(line)) continue;
        if (std::ranges::none_of(composed, [&](const std::string& c) { return !IsComment(c) && same(line, c); }))
            others.push_back(&line);
    }
    Lines lines = composed;
    for (std::string& line : lines) {
        if (IsComment(line) ||
            std::ranges::any_of(file, [&](const std::string& f) { return !IsComment(f) && same(f, line); }))
            continue;
        const std::string key = InfoOf(line, Form::Keywords).key;
        const auto said = std::ranges::find_if(others, [&](const std::string* f) {
            return f != nullptr && !key.empty() && InfoOf(*f, Form::Keywords).key == key;
        });
        if (said == others.end()) continue;
        line = **said;
        *said = nullptr;
    }
    return lines;
}

class TextMerge {
public:
    explicit TextMerge(const KeptTexts& texts)
        : file_(Split(texts.file)),
          base_(Split(texts.baseline)),
          kinded_(Split(texts.baselineInKind)),
          now_(Split(texts.composed)),
          grid_(GridOf(base_)),
          nowGrid_(GridOf(now_)),
          eventsReadInKind_(texts.eventsReadInKind),
          eventTitlesUnread_(texts.eventTitlesUnread),
          unitsOnly_(texts.unitsOnly),
          head_(texts.headUnits),
          newHead_(texts.newHeadUnits),
          model_(texts.model),
          readModel_(texts.readModel),
          hasNodesOfNewNames_(model_ != nullptr && readModel_ != nullptr &&
                              !NodesOfNewNames(*readModel_, *model_).empty()) {
        for (const auto& [before, after] : texts.inOtherKinds) otherKinds_.push_back({Split(before), Split(after)});
    }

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
    /// What a section of the file is measured against: its composition as read (none where the model as read did
    /// not compose it), in the kind of now, the one the edit is measured from, and now.
    struct Versions {
        const Section* base;
        const Section& inKind;
        const Section& from;
        const Section& now;
    };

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
        std::optional<Lines> body = KeptBody(file, {base, inKind, from, *now});
        if (unitsOnly_ && body && base != nullptr)
            *body = InFormsOfFile(WithUnreadValuesMarked(*body, file, *base), file.body, base->body);
        const bool titleUnread = eventTitlesUnread_ && file.id.starts_with("event#");
        const bool sameTitle =
            titleUnread || (base != nullptr ? base->title == now->title : inKind.title == now->title);
        if (unitsOnly_ && body && base != nullptr) {
            // A title of units of its own stays; one of the composition's takes their change in its words, and names
            // them where the model's no longer are.
            const std::string merged = MergeLine(file.title, base->title, now->title);
            if (UnitChangeOf(file.title, base->title, head_, newHead_) == UnitChange::OwnUnits) {
                lines.push_back(file.title);
            } else if (UnitsNamedIn(file.title, head_) == head_ && UnitsNamedIn(file.title, newHead_) == newHead_ &&
                       NamesUnitsOf(file.title, now->title, newHead_)) {
                // A title that names none of the units that the change changes is read in the model's, and so are its
                // values now: it stays without them.
                lines.push_back(MergeLine(file.title, WithoutUnitList(base->title), WithoutUnitList(now->title)));
            } else {
                lines.push_back(NamesUnitsOf(merged, now->title, newHead_) ? merged : now->title);
            }
        } else {
            lines.push_back(sameTitle && body ? file.title : now->title);
        }
        if (body) {
            Append(lines, *body);
        } else {
            for (const std::string& line : file.body) {
                if (!IsComment(line)) break;
                lines.push_back(line);
            }
            Append(lines, now->body);
        }
        if (file.close) {
            lines.push_back(*file.close);
        } else if (now->close && base == nullptr) {
            lines.push_back(*now->close);
        }
    }

    /// The body of a section of the file after the edit; nothing where the section is written whole, behind the
    /// comments that open it: lines that belong to the line above them cannot be told apart from it, and values in
    /// other units are other values.
    std::optional<Lines> KeptBody(const Section& file, const Versions& v) const {
        const bool edited = v.from.body != v.now.body;
        // A line that names floors or frames by their place names others once one is put between them: the
        // compositions, which name each record, tell what the model holds.
        if (grid_ != nowGrid_ && std::ranges::any_of(file.body, [this](const std::string& line) {
                return NamesOtherPlaces(line, grid_, nowGrid_);
            })) {
            return std::nullopt;
        }
        if (std::optional<Lines> sections = MemberSectionInNewUnits(file, v.base, v.now)) return sections;
        if (unitsOnly_ && v.base != nullptr) {
            // Each value of the model's units changes in its words; a section in units of its own is as it was.
            switch (UnitChangeOf(file.title, v.base->title, head_, newHead_)) {
                case UnitChange::OwnUnits: return file.body;
                case UnitChange::Mixed: return std::nullopt;
                case UnitChange::Follows: break;
            }
        } else if ((v.base != nullptr && UnitsOf(v.base->title) != UnitsOf(v.now.title)) ||
                   (edited && !InUnitsOf(file.title, v.now.title))) {
            return std::nullopt;
        }
        if (IsLoadSection(file.id) && edited) {
            const WordOrder order = InComposedOrder(file.body);
            const std::optional<Lines> loads = MergedLoads(order.lines, v.from.body, v.inKind.body, v.now.body, grid_);
            return loads ? std::optional(InTypedOrder(*loads, file.body, order)) : std::nullopt;
        }
        if (file.id.starts_with("node weight#") && edited) {
            const WordOrder order = InComposedOrder(file.body);
            std::optional<Lines> weights =
                MergedWeights(order.lines, v.from.body, v.now.body, OrdersOf(base_), grid_,
                              unitsOnly_ ? std::optional(std::pair(head_, newHead_)) : std::nullopt);
            if (weights) weights = InTypedOrder(*weights, file.body, order);
            if (!weights) {
                weights = MergeBody(file.body, v.from.body, v.inKind.body, v.now.body, FormOf(file.id), "", &grid_,
                                    unitsOnly_);
            }
            // A kept line that names an edited node in words that the merge did not see gives it its values again.
            if (model_ != nullptr && !GivesWeightsOf(*weights, v.now.body, *model_)) return std::nullopt;
            return weights;
        }
        if (file.id.starts_with("member section#") && edited)
            return MergeGroups(file.body, v.from.body, WithRemovedHdsNamed(v.from.body, v.now.body),
                               MergeSectionGroupLine);
        if (IsNested(file.id)) return edited ? MergeGroups(file.body, v.from.body, v.now.body) : file.body;
        if (file.id.starts_with("event#")) {
            const bool isStatic = IsStaticTitle(v.now.title);
            const bool kindChanged = v.base != nullptr && IsStaticTitle(v.base->title) != isStatic;
            const Lines body = TakenBack(file.body, isStatic);
            const std::string_view forOtherKind = kindChanged ? KeptForOtherKind(isStatic) : "";
            // Each event of a multi-event project runs on the control data of its own file, which KV1 reads in place
            // of the section's: what the section says other than its event file did when it was read gives way to
            // what the event file says, in whatever units and kind the save writes it.
            if (readModel_ != nullptr && readModel_->header.IsMultiEvent() && v.base != nullptr) {
                const Lines asRead = AsSaidInFile(body, v.from.body);
                const Lines inKind = &v.inKind == &v.from ? asRead : AsSaidInFile(body, v.inKind.body);
                return MergeBody(body, asRead, inKind, v.now.body, Form::Keywords, forOtherKind);
            }
            return MergeBody(body, v.from.body, v.inKind.body, v.now.body, Form::Keywords, forOtherKind);
        }
        if (file.id.starts_with("material property#") && edited)
            return MergedMaterials(file.body, v.from.body, v.inKind.body, v.now.body);
        if (file.id.starts_with("floor#") && edited) {
            std::vector<TypedFactor> typed;
            const Lines lines =
                AsNormalised(WithCompletedFactors(file.body, v.from.body, v.now.body), v.from.body, typed);
            return WithTypedFactors(MergeBody(lines, v.from.body, v.inKind.body, v.now.body, Form::Records, "", &grid_),
                                    v.from.body, v.now.body, typed);
        }
        if (const std::string_view marks = ContinuationMarks(file.id); !marks.empty())
            return MergedMembers(file.body, v.from.body, v.inKind.body, v.now.body, marks, grid_);
        Lines merged =
            MergeBody(file.body, v.from.body, v.inKind.body, v.now.body, FormOf(file.id), "", &grid_, unitsOnly_);
        if (FormOf(file.id) == Form::Control)
            return WithModePushoverKept(merged, file.body, v.from.body, v.now.body, model_);
        // The compositions name no node that has the default components, so they cannot tell that one of a new
        // name is left out of a range that the file gives its components by.
        if (file.id.starts_with("node dof#") && (edited || hasNodesOfNewNames_) && model_ != nullptr)
            return PlacedNodeDofs(file.body, v.from.body, merged, v.now.body, *model_, readModel_);
        return merged;
    }

    /// The body after a change of units, in which the lines of the file that the model as read does not hold in its
    /// kind (those of another analysis kind) and that give values in the file's units take the change from that
    /// kind's compositions, line by line in order; where no kind writes them so, they are comments that name their
    /// units: KV1, reading them in another kind, would take their values in the new units.
    Lines WithUnreadValuesMarked(const Lines& body, const Section& file, const Section& base) const {
        const Form form = FormOf(file.id);
        if (IsRecordForm(form)) return body;
        const std::vector<LineInfo> held = InfosOf(base.body, form);
        const auto isHeld = [&](const LineInfo& info) {
            return std::ranges::any_of(held, [&](const LineInfo& b) {
                return b.text == info.text || (!b.key.empty() && b.key == info.key) ||
                       std::ranges::find(info.alsoKeys, b.key) != info.alsoKeys.end();
            });
        };
        // The lines to convert, by the kind of values they give, in order.
        std::map<std::string, std::vector<std::size_t>> unread;
        for (std::size_t k = 0; k < body.size(); ++k) {
            const std::string_view data = DataOf(body[k]);
            if (std::ranges::find(file.body, body[k]) == file.body.end() || ValuesInUnitsOf(data).empty()) continue;
            if (!isHeld(InfoOf(data, form))) unread[std::string(ValuesInUnitsOf(data))].push_back(k);
        }
        const std::string mark = fmt::format("/*in {} {}: ", head_.ForceName(), head_.LengthName());
        Lines lines = body;
        for (const auto& [values, at] : unread) {
            const std::optional<Lines> converted = InAnotherKind(body, at, values, file.id);
            for (std::size_t n = 0; n < at.size(); ++n) {
                std::string& line = lines[at[n]];
                // Where no kind holds the lines kept for another kind, which KV1 does not read in this one (the kind
                // was left before the file was last read), their values change by the rule that KV1 reads them by. A
                // line that it reads, which the model holds otherwise, is only marked: it must not be read twice.
                std::optional<std::string> inUnits;
                if (converted) {
                    inUnits = (*converted)[n];
                } else if (!KindLeadOf(Trimmed(line)).empty()) {
                    inUnits = ValuesInUnits(DataOf(line), head_, newHead_);
                }
                line = inUnits ? std::string(KindLeadOf(Trimmed(line))) + *inUnits : mark + std::string(Trimmed(line));
            }
        }
        return lines;
    }

    /// A line of the file as it stands, or behind the lead of another kind.
    static std::string_view DataOf(std::string_view line) {
        line = Trimmed(line);
        line.remove_prefix(KindLeadOf(line).size());
        return line;
    }

    /// The lines `at` of the body, which give values of the kind `values` ("destination"), converted as the
    /// composition of another kind that holds as many such lines converts them, in order; nothing where no kind does.
    std::optional<Lines> InAnotherKind(const Lines& body, const std::vector<std::size_t>& at, const std::string& values,
                                       const std::string& id) const {
        const auto ofKey = [&](const Section& section) {
            Lines lines;
            for (const std::string& composed : section.body) {
                if (ValuesInUnitsOf(composed) == values) lines.push_back(composed);
            }
            return lines;
        };
        for (const auto& [before, after] : otherKinds_) {
            const Section* was = Find(before, id);
            const Section* is = Find(after, id);
            if (was == nullptr || is == nullptr) continue;
            const Lines from = ofKey(*was);
            const Lines to = ofKey(*is);
            if (from.size() != at.size() || to.size() != at.size()) continue;
            Lines converted;
            for (std::size_t n = 0; n < at.size(); ++n) {
                // KV1 read a line as it stands in any kind; one behind a lead it did not read, and it is the kind's
                // only where it gives the values that the model holds.
                const std::string_view data = DataOf(body[at[n]]);
                if (!KindLeadOf(Trimmed(body[at[n]])).empty() && !NamesSameValues(data, from[n])) break;
                converted.push_back(MergeLine(data, from[n], to[n]));
            }
            if (converted.size() == at.size()) return converted;
        }
        return std::nullopt;
    }

    /// The sections of now behind the one at `after` that the file does not have, up to the next one it has.
    void EmitNewSections(Lines& lines, std::ptrdiff_t after) {
        for (std::size_t i = static_cast<std::size_t>(after + 1); i < now_.sections.size(); ++i) {
            const Section& section = now_.sections[i];
            if (Find(file_, section.id) != nullptr) return;
            const Section* base = Find(base_, section.id);
            const Section* kinded = Find(kinded_, section.id);
            // A section that the reader completed but nobody wrote stays unwritten while nobody changes it; other
            // units change nothing of that.
            if ((base != nullptr && (*base == section || unitsOnly_)) ||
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
    Grid grid_;
    Grid nowGrid_;
    bool eventsReadInKind_ = false;
    bool eventTitlesUnread_ = false;
    bool unitsOnly_ = false;
    UnitPair head_;
    UnitPair newHead_;
    const Model* model_ = nullptr;
    const Model* readModel_ = nullptr;
    bool hasNodesOfNewNames_ = false;
    struct KindTexts {
        SplitText before;
        SplitText after;
    };
    std::vector<KindTexts> otherKinds_;
};

}  // namespace

std::string KeepSourceText(const KeptTexts& texts) {
    return TextMerge(texts).Run();
}

bool StatesRelativeLimit(std::string_view text) {
    const SplitText split = Split(text);
    const Section* control = Find(split, "analysis control data#0");
    if (control == nullptr) return false;
    bool kindNamed = false;
    for (const std::string& line : control->body) {
        if (IsComment(line)) continue;
        const std::string_view data = WithoutComment(Trimmed(line));
        const std::vector<ControlSetting> settings = ControlSettingsOf(data, kindNamed);
        kindNamed = kindNamed || std::ranges::find(settings, ControlSetting::Kind) != settings.end();
        const bool isRelative =
            std::ranges::find(settings, ControlSetting::RelativeDisplacementLimit) != settings.end();
        // KV1 takes no limit from a line whose value is 0.
        if (isRelative && ReadField(data, kDisplacementLimitField).value_or(0) != 0) return true;
    }
    return false;
}

float GivenLoadingDirection(std::string_view text) {
    const SplitText split = Split(text);
    float degrees = 0;
    const auto read = [&](const Section& section, bool isEvent) {
        bool kindNamed = false;
        for (const std::string& line : section.body) {
            if (IsComment(line)) continue;
            const std::string_view data = WithoutComment(Trimmed(line));
            if (isEvent) {
                if (ReadField(data, "\adestination") || Names(data, kFloorLateralLoadKeyword)) continue;
            } else {
                const std::vector<ControlSetting> settings = ControlSettingsOf(data, kindNamed);
                kindNamed = kindNamed || std::ranges::find(settings, ControlSetting::Kind) != settings.end();
                if (std::ranges::find(settings, ControlSetting::LoadingDirection) == settings.end()) continue;
            }
            if (const std::optional<float> value = ReadField(data, kLoadingDirectionField)) degrees = *value;
        }
    };
    if (const Section* control = Find(split, "analysis control data#0")) read(*control, false);
    // The first event follows the control data, as the loading steps are read.
    if (const Section* event = Find(split, "event#0")) read(*event, true);
    return degrees;
}

}  // namespace kovra::app
