/*
 * Finds, for number entries of a dialog, where OK stops keeping a typed value, and checks both
 * sides of that boundary. One Prober keeps a single model open and types candidates into it,
 * putting back the model, changes and other kinds after each commit so that the tries stay
 * independent. MapLimits drives that search through Prober::Keeps, starting from a sorted list of
 * probes. Values just inside a limit and the ends of the kept range are then written to a freshly
 * opened model, saved and reopened, and what KV1 reports is compared with a baseline taken from
 * the untouched source. Failures are recorded without stopping the run.
 */
#include "main_support/entry_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "main_support/area_round_trip.h"
#include "shared/text/number_text.h"

namespace kovra::test {
namespace {

/// What a commit may change, so that the next value is typed into the model as it was opened.
struct Snapshot {
    Model model;
    Flags<app::Change> changes;
    std::map<AnalysisFlag, app::OtherKindData> otherKinds;
};

// Copies by value just the three store members that Restore puts back; an entry whose commit
// changes anything else would carry that over to the next value.
Snapshot Take(app::CKovraApp& app) {
    return {app.store.model, app.store.changes, app.store.otherKinds};
}

void Restore(app::CKovraApp& app, const Snapshot& snapshot) {
    app.store.model = snapshot.model;
    app.store.changes = snapshot.changes;
    app.store.otherKinds = snapshot.otherKinds;
}

/// A source data file by its path, in a copy of its folder, so that the records beside it are found; or its text.
bool OpenSource(TestApp& app, const std::string& source) {
    // The test is case-sensitive: a path ending in ".dat" would be opened as if it were the source
    // text itself.
    if (source.ends_with(".DAT")) return !OpenModelCopy(app, source).empty();
    return !app.Open("Limits", source).empty();
}

/// As typed: the same float, or the same to the last digit that a unit's factor may move.
bool AsTyped(float typed, float held, float resolution) {
    const float off = std::fabs(typed - held);
    // The bounds are alternatives, so the looser one decides: at 1000 the relative one allows
    // about 0.001, while near zero only equality or the entry's resolution helps.
    return typed == held || off <= resolution || off <= 1e-6F * std::max(std::fabs(typed), std::fabs(held));
}

std::vector<float> Probes(const NumberEntry& entry, float own) {
    // The set sorts the probes and drops duplicates; -0 compares equal to 0, so zero is tried
    // once.
    std::set<float> values{0};
    const auto both = [&](float m) {
        // Doubling a very large own value overflows to infinity, and a NaN would break the
        // ordering of the set.
        if (!std::isfinite(m)) return;
        values.insert(m);
        values.insert(-m);
    };
    for (float m : {1e-4F, 0.01F, 0.5F, 1.0F, 2.0F, 100.0F, 1e4F, 1e6F, 1e10F, 1e20F, 1e30F, 3e38F}) both(m);
    for (float m : entry.magnitudes) both(m);
    // Values around the one shown: an own value of 3 adds 1.5, 3 and 6 with their negatives,
    // subject to the rounding of AsWritten.
    for (float k : {0.5F, 1.0F, 2.0F}) both(AsWritten(own * k));
    return {values.begin(), values.end()};
}

/// The form's refusal of a number outside the field's range.
std::optional<Typed> OutOfRange(const NumberEntry& entry, float value, float shown) {
    if (!entry.range) return std::nullopt;
    // The shown value stretches the range: with 0 to 10 and 12 shown, 11 passes and 13 is refused.
    const float least = std::min(entry.range->first, shown);
    const float most = std::max(entry.range->second, shown);
    if (least <= value && value <= most) return std::nullopt;
    return Typed{ui::CommitResult::Stay,
                 fmt::format("Please enter a number between {} and {}.", FormatNumber(least), FormatNumber(most))};
}

class Prober {
public:
    // Only a reference to the source is kept, so the string must outlive the Prober.
    Prober(const std::string& source, std::set<std::string> baseline)
        : source_(source), baseline_(std::move(baseline)) {
        EXPECT_TRUE(OpenSource(app_, source)) << app_.Log();
    }

    app::CKovraApp& App() { return *app_; }
    /// What the last value typed was held as.
    float Held() const { return last_; }

    /// OK on the value typed alone, on the model as opened.
    Typed Type(const NumberEntry& entry, float value) {
        if (const std::optional<Typed> refused = OutOfRange(entry, value, entry.read(*app_))) return *refused;
        const Snapshot snapshot = Take(*app_);
        // Counted beforehand so that only a box raised by this commit supplies the message, never
        // one left from an earlier value.
        const std::size_t asked = app_.user.texts.size();
        Typed typed = entry.type(app_, value);
        if (typed.message.empty() && app_.user.texts.size() > asked) typed.message = app_.user.texts.back();
        // Must be read before Restore, which brings the opened value back. NAN marks a value not
        // written, as it equals nothing.
        last_ = typed.result == ui::CommitResult::Written ? entry.read(*app_) : NAN;
        Restore(*app_, snapshot);
        // Answers left unused by this commit must not reach the next one.
        app_.user.answers.clear();
        return typed;
    }

    // Unchanged counts as kept only if the model already holds the value typed, so a dialog that
    // silently ignores a different number does not pass.
    bool Keeps(const NumberEntry& entry, float value) {
        const ui::CommitResult result = Type(entry, value).result;
        if (result == ui::CommitResult::Unchanged)
            return AsTyped(entry.held(value), entry.read(*app_), entry.resolution);
        return result == ui::CommitResult::Written && AsTyped(entry.held(value), last_, entry.resolution);
    }

    /// The value written on a model of its own, saved and prepared by KV1 from the file.
    void ThroughKv1(const NumberEntry& entry, float value) {
        const std::string what = fmt::format("{} {}", entry.name, FormatNumber(value));
        TestApp app;
        if (!OpenSource(app, source_)) {
            ADD_FAILURE() << what << ": the model does not open\n" << app.Log();
            return;
        }
        if (OutOfRange(entry, value, entry.read(*app))) return;
        const Typed typed = entry.type(app, value);
        // Nothing was changed, so a save would only repeat the baseline run.
        if (typed.result == ui::CommitResult::Unchanged) return;
        if (typed.result != ui::CommitResult::Written) {
            ADD_FAILURE() << what << ": not written: " << typed.message;
            return;
        }
        // Marks the end of the log so that findings from opening the model are not charged to the
        // value.
        const std::size_t before = app.Log().size();
        const testing::AssertionResult reopened = SaveAndReopen(app);
        if (!reopened) {
            ADD_FAILURE() << what << ": " << reopened.message();
            return;
        }
        for (const std::string& line : FindingsOf(app.Log().substr(before))) {
            // A consequence matches as part of a line, whereas a baseline finding must match the
            // whole line.
            const bool follows = std::ranges::any_of(
                entry.consequences, [&](const std::string& text) { return line.find(text) != std::string::npos; });
            if (!baseline_.contains(line) && !follows) ADD_FAILURE() << what << ": KV1 says " << line;
        }
        const float read = entry.read(*app);
        if (entry.derived) {
            EXPECT_TRUE(std::isfinite(read)) << what << ": read back as " << read;
        } else if (!AsTyped(entry.held(value), read, entry.resolution)) {
            // Reached only when AsTyped fails, so a value read back passes if either comparison
            // accepts it.
            EXPECT_PRED2(Near, entry.held(value), read) << what << ": read back as " << read;
        }
    }

private:
    const std::string& source_;
    std::set<std::string> baseline_;
    TestApp app_;
    float last_ = 0;
};

// Saves and reopens the source with nothing typed; findings it already causes are later excused in
// ThroughKv1.
std::set<std::string> BaselineFindings(const std::string& source) {
    TestApp app;
    EXPECT_TRUE(OpenSource(app, source)) << app.Log();
    EXPECT_TRUE(SaveAndReopen(app));
    const std::vector<std::string> lines = FindingsOf(app.Log());
    return {lines.begin(), lines.end()};
}

}  // namespace

float AsLowerLimit(float typed) {
    // Both 5 and -5 give -5, so the sign typed does not matter.
    return -std::fabs(typed);
}

float AsUpperLimit(float typed) {
    return std::fabs(typed);
}

std::string Typing(float value) {
    return FormatNumber(value);
}

EntryLimits ProbeEntryLimits(const std::string& source, std::span<const NumberEntry> entries) {
    EntryLimits found;
    Prober prober(source, BaselineFindings(source));
    for (const NumberEntry& entry : entries) {
        ++found.entries;
        const auto start = std::chrono::steady_clock::now();
        // Still the opened value for later entries too, since Type restores the model after each
        // commit.
        const float own = entry.read(prober.App());
        const KeepsValue keeps = [&](float value) { return prober.Keeps(entry, value); };
        const LimitMap map = MapLimits(keeps, Probes(entry, own));
        std::vector<float> kept;
        // Keeps the order of the probes; the front and back serve below as smallest and largest,
        // which needs them ascending.
        for (std::size_t i = 0; i < map.probes.size(); ++i) {
            if (map.kept[i]) kept.push_back(map.probes[i]);
        }
        if (kept.empty()) {
            ADD_FAILURE() << entry.name << ": no value is kept, not even the one shown, " << FormatNumber(own);
            // The entry stays counted but gets no report line.
            continue;
        }
        std::string line = entry.name + ":";
        for (const Limit& limit : map.limits) {
            ++found.limits;
            line += fmt::format(" [{} | {}]", FormatNumber(limit.inside), FormatNumber(limit.outside));
            prober.ThroughKv1(entry, limit.inside);
            ++found.throughKv1;
            // Typed on the shared model, as a refused value leaves nothing to save.
            const Typed outside = prober.Type(entry, limit.outside);
            EXPECT_EQ(outside.result, ui::CommitResult::Stay)
                << entry.name << " " << FormatNumber(limit.outside) << ": not refused, though a limit lies between; "
                << prober.Held() << " held";
            if (outside.result == ui::CommitResult::Stay) {
                EXPECT_FALSE(outside.message.empty())
                    << entry.name << " " << FormatNumber(limit.outside) << ": refused without a message";
            }
        }
        // The ends of what is kept, which are no limit when nothing beyond them is refused.
        for (float end : {kept.front(), kept.back()}) {
            prober.ThroughKv1(entry, end);
            ++found.throughKv1;
            // With a single kept value both ends are the same, so one run is enough.
            if (kept.size() == 1) break;
        }
        if (map.limits.empty())
            line += fmt::format(" none, {} to {} kept", FormatNumber(kept.front()), FormatNumber(kept.back()));
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        found.lines.push_back(line + fmt::format(" ({:.1f} s)", seconds));
    }
    return found;
}

}  // namespace kovra::test
