/*
 * Edits a damper's sub-elements as a list held by `editor_` and copies the result into the
 * damper's draft. The editor calls `Show` to load an entry into the HD lists and the angle, and
 * `Apply` to read them back; `entryChanged_` decides whether there is anything to read. The
 * actions that can alter the list end in `Done`, which updates the damper only when the entries
 * differ.
 */
#include "main/elements/damper_sub_elements.h"

#include <fmt/format.h>

#include <array>

#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

constexpr std::string_view kNoSpring = "No spring";
constexpr std::string_view kNoDashpot = "No dashpot";
constexpr std::string_view kUnavailable = "unavailable";

/// The HDs that can serve the use, and then the entry that chooses none.
ComboList ListOf(const Model& model, HdComponent use, std::string_view none) {
    ComboList list = FillHdCombo(model, Flags(use).ToWord(), kNoHd, false);
    // The combo's own text for an empty result is swapped for one that `ChoosesNone` recognises;
    // left as it is, `Apply` would look it up as the name of an HD. The entry that chooses none is
    // not added in this case.
    if (list.entries == std::vector<std::string>{"Unavailable"}) return {.entries = {std::string(kUnavailable)}};
    list.entries.emplace_back(none);
    return list;
}

bool ChoosesNone(std::string_view entry) {
    return entry == kNoSpring || entry == kNoDashpot || entry == kUnavailable;
}

}  // namespace

DamperSubElementDraft::DamperSubElementDraft(DamperDraft& damper)
    : damper_(damper),
      seriesSpring_(damper.HasSeriesSpring()),
      editor_(damper.subElements, {}, kMaxDamperSubElements,
              {.store = [this](std::size_t, DamperSubElement& entry) { return Apply(entry); },
               .show = [this](const DamperSubElement* entry) { Show(entry); },
               .edited = [this] { return entryChanged_; },
               .message = [this](std::string_view text) { message = text; }}) {
    // Both lists must be filled before `ShowCurrent`, because `Show` searches their rows for the
    // names of the entry's HDs.
    springs.list = ListOf(damper.model(), damper.SpringUse(), kNoSpring);
    dashpots.list = ListOf(damper.model(), damper.DashpotUse(), kNoDashpot);
    editor_.ShowCurrent();
}

std::string DamperSubElementDraft::ElementText() const {
    return "Element: " + damper_.name.substr(0, MemberName::kMaxLength);
}

std::string DamperSubElementDraft::CurrentText() const {
    // Without a current entry this gives "Sub-1", the number that the first entry added will have.
    return fmt::format("Sub-{}", editor_.Current().value_or(0) + 1);
}

// The second branch of a composite damper, a spring with HD A in series with a dashpot with HD B,
// reads "Sub-2 S(A) C(B)"; a sub-damper has its angle behind that. An index past the end throws.
std::string DamperSubElementDraft::Line(std::size_t index) const {
    const DamperSubElement& entry = editor_.Entries().at(index);
    std::string line = fmt::format("Sub-{}", index + 1);
    if (entry.HasSpring() && entry.spring != kNoHd) line += fmt::format(" S({})", damper_.HdText(entry.spring));
    if (entry.HasDashpot() && entry.dashpot != kNoHd) line += fmt::format(" C({})", damper_.HdText(entry.dashpot));
    if (IsMultiDirection()) line += ' ' + FormatNumber(entry.angle);
    return line;
}

ui::StoreResult DamperSubElementDraft::Apply(DamperSubElement& entry) {
    // An untouched entry is accepted without reading the lists. `Show` leaves row -1 for an HD
    // that a list does not offer, and reading that row back would drop the HD.
    if (!entryChanged_) return ui::StoreResult::Stored;
    bool failed = false;
    const auto chosen = [&](const HdChoice& choice) {
        if (choice.row < 0 || choice.row >= std::ssize(choice.list.entries)) return kNoHd;
        const std::string& item = choice.list.entries[static_cast<std::size_t>(choice.row)];
        if (ChoosesNone(item)) return kNoHd;
        const std::int32_t hd = damper_.HdOf(HdNameOfEntry(item));
        // A row that names an HD which the lookup does not find is a failure, kept apart from
        // choosing none so that the message can tell the two apart.
        failed |= hd == kNoHd;
        return hd;
    };
    const std::int32_t spring = chosen(springs);
    const std::int32_t dashpot = chosen(dashpots);
    if (failed || (spring == kNoHd && dashpot == kNoHd)) {
        message = failed ? "Undefined HD!" : "HD is required!";
        return ui::StoreResult::Refused;
    }
    // A sub-damper's record holds one HD, so a spring in series with a dashpot would lose its spring.
    if (IsMultiDirection() && spring != kNoHd && dashpot != kNoHd) {
        message = kOneHdPerSubDamper;
        return ui::StoreResult::Refused;
    }
    // The entry is written only from here on, so a refusal leaves it as it was.
    entry.spring = spring;
    entry.dashpot = dashpot;
    // At least one HD is set by now. A dashpot alone gives the empty word, which `HasDashpot`
    // reads as a dashpot because `SpringType` is not set; both HDs give `Maxwell`.
    entry.kind = spring == kNoHd    ? Flags<DeviceFlag>{}
                 : dashpot == kNoHd ? Flags<DeviceFlag>(DeviceFlag::SpringType)
                                    : Flags<DeviceFlag>(DeviceFlag::Maxwell);
    if (IsMultiDirection()) entry.angle = angle;
    entryChanged_ = false;
    message.clear();
    return ui::StoreResult::Stored;
}

void DamperSubElementDraft::Show(const DamperSubElement* entry) {
    // Rows hold text, so the HD is found by its name. The result is -1 when there is no entry,
    // when its kind does not use this HD, or when the list does not offer it.
    const auto rowOf = [&](const HdChoice& choice, bool has, std::int32_t hd) {
        if (!entry || !has || hd == kNoHd) return -1;
        const std::string name = damper_.HdText(hd);
        for (std::size_t row = 0; row < choice.list.entries.size(); ++row) {
            const std::string& item = choice.list.entries[row];
            if (!ChoosesNone(item) && HdNameOfEntry(item) == name) return static_cast<int>(row);
        }
        return -1;
    };
    springs.row = entry ? rowOf(springs, entry->HasSpring(), entry->spring) : -1;
    dashpots.row = entry ? rowOf(dashpots, entry->HasDashpot(), entry->dashpot) : -1;
    if (entry && IsMultiDirection()) angle = entry->angle;
    // Loading the fields is not an edit; with the flag left set, the next move would apply them
    // again.
    entryChanged_ = false;
    message.clear();
}

bool DamperSubElementDraft::Add() {
    if (editor_.Count() >= kMaxDamperSubElements) {
        message = kNoMoreSubElement;
        return Done(false);
    }
    // Pending edits go into the current entry first, so that the copy below includes them.
    if (!editor_.Enter()) return Done(false);
    std::vector<DamperSubElement>& entries = editor_.MutableEntries();
    if (const std::optional<std::size_t> current = editor_.Current()) {
        // `push_back` may be given an element of the same vector, even when the storage has to
        // grow.
        entries.push_back(entries[*current]);
    } else {
        // The first entry takes what the lists hold, which must name an HD.
        DamperSubElement first;
        // Without the flag `Apply` would return at once, and an entry without HDs would be
        // appended.
        entryChanged_ = true;
        if (Apply(first) != ui::StoreResult::Stored) return Done(false);
        entries.push_back(first);
    }
    return Done(editor_.Select(entries.size() - 1));
}

bool DamperSubElementDraft::Close() {
    return Done(editor_.Close());
}

// Refused actions pass through here too, since an entry may have been applied before the refusal.
// Equal entries leave `changed` alone.
bool DamperSubElementDraft::Done(bool went) {
    if (editor_.Entries() != damper_.subElements) {
        damper_.subElements = editor_.Entries();
        damper_.changed = true;
    }
    return went;
}

}  // namespace kovra::app
