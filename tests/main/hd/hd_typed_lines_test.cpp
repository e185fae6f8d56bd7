#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "main/app/source_files.h"
#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/model_table.h"
#include "support/files.h"

// HD lines as a user types them, with commas and with values left out that KV1 completes, through an edit in the
// dialog: the saved line keeps its words but for what the edit changes, and KV1 reads back what the dialog held.

namespace kovra::app {
namespace {

using F = HdField;

constexpr std::string_view kSampleLine = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";

/// The line of the saved source data file that begins with `start`.
std::string SavedLine(CKovraApp& app, std::string_view start) {
    const std::string file = test::SourceFileText(app.projectPath + ".DAT");
    const std::size_t at = file.find("\n" + std::string(start));
    return at == std::string::npos ? std::string() : file.substr(at + 1, file.find('\n', at + 1) - at - 1);
}

/// The entries of the dialog of the record `name`, as it shows them.
HdFieldValues Entries(CKovraApp& app, std::string_view name) {
    const HdRecord* record = FindHd(app.store.model.hdTable, name);
    EXPECT_NE(record, nullptr) << name;
    HdRecordBuffer copy = record ? HdRecordBuffer::CopyOf(*record) : HdRecordBuffer{};
    return UTypeHdDraft(app, copy).fields;
}

/// One value typed into the dialog of the record `name` and OK, with the answers given to its questions; the record
/// goes back into the model when the dialog takes it.
ui::CommitResult Typed(CKovraApp& app, std::string_view name, F field, float value) {
    const std::int32_t offset = HdOffsetOf(app.store.model.hdTable, name);
    HdRecordBuffer record = HdRecordBuffer::CopyOf(app.store.model.hdTable.At(offset));
    UTypeHdDraft draft(app, record);
    draft.fields[field] = value;
    draft.FieldChanged();
    std::string message;
    const ui::CommitResult result = draft.Validate(app.prompter, message);
    EXPECT_TRUE(message.empty()) << message;
    if (result == ui::CommitResult::Written)
        EditModel(app.store, [&](Model& model) { ReplaceHd(model, offset, record); });
    return result;
}

// KV1 forms a value that a line leaves out from others: WP5 the force factor of its second stretch from the first
// stretch (0.8 while its ratio is at most 0.6, else half of one plus its factor) and LY3 its slope after yield from
// half the elastic range factor. ST3 takes 0.75 for the turning factor p3 where its P group is left out, and holds the
// pivot factor p1 at least p3. An edit of what such a value is formed from writes it out as the dialog held it.
// A ratio after WP5's ultimate point that is cleared in the dialog starts at -0.1, less steep than the slope after
// yield of -0.3, so it stands; it is written out, for KV1 would form half that slope for a ratio left out.
TEST(HdTypedLines, AnEditOfWhatAValueLeftOutIsFormedFromKeepsItAsHeld) {
    const struct {
        std::string_view what;
        std::string_view typed;
        F field;
        float value;
        bool asks;  ///< the dialog tells of its repair, and is answered Yes; only WP5's cleared ratio
        std::string_view saved;
    } cases[] = {
        {"WP5's second stretch, through its first", "U1 WP5 36200 A(0.5,0.3) B(0.2) W(300,0.3) U(0.8)", F::Alpha, 0.7F,
         false, "U1 WP5 36200 A(0.7,0.3) B(0.2 0.8) W(300,0.3) U(0.8)"},
        {"WP5's second stretch, through the factor of its first", "U1 WP5 36200 A(0.7,0.3) B(0.2) W(300,0.3)",
         F::AlphaPrime, 0.4F, false, "U1 WP5 36200 A(0.7,0.4) B(0.2 0.65) W(300,0.3)"},
        {"WP5's ratio after the ultimate point, cleared", "U1 WP5 36200 W(300,0.3) U(0.8,0.05)", F::Gamma, 0, true,
         "U1 WP5 36200 W(300,0.3) U(0.8,0.1)"},
        {"LY3's slope after yield, through the elastic range", "U1 LY3 36200 Y(300,-300) G(0.04,0.04)", F::Gamma, 0.06F,
         false, "U1 LY3 36200 Y(300,-300) B(0.02 0.02) G(0.06,0.04)"},
        {"ST3's turning factor, through the pivot factor", "U1 ST3 36200 C(100,-100) Y(300,-300)", F::P1, 0.8F, false,
         "U1 ST3 36200 C(100,-100) Y(300,-300) P(0.8 0 0.75)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
        source.replace(source.find(kSampleLine), kSampleLine.size(), c.typed);
        test::TempFolder folder;
        test::TestApp app;
        ASSERT_TRUE(test::OpenInUnits(app, folder.Write("sdof/sdof.DAT", source), kKilonewtonMetre)) << app.Log();
        // What KV1 says of the line as typed; the saved line may say less, never more.
        const std::vector<std::string> typedFindings = test::FindingsNaming(app.Log(), "U1");
        if (c.asks) app.user.answers.push_back(ui::Answer::Yes);
        ASSERT_EQ(Typed(*app, "U1", c.field, c.value), ui::CommitResult::Written);
        EXPECT_EQ(app.user.texts.size(), c.asks ? 1U : 0U);
        const HdFieldValues held = Entries(*app, "U1");
        if (c.asks) {
            EXPECT_FLOAT_EQ(held[c.field], -0.1F);
        }
        const std::size_t logged = app.Log().size();
        ASSERT_TRUE(test::SaveAndReopen(app));
        EXPECT_EQ(SavedLine(*app, "U1 "), c.saved);
        EXPECT_EQ(Entries(*app, "U1").values, held.values);
        for (const std::string& finding : test::FindingsNaming(app.Log().substr(logged), "U1"))
            EXPECT_TRUE(std::ranges::find(typedFindings, finding) != typedFindings.end()) << finding;
    }
}

/// The line with the values of each group parted by commas.
std::string WithCommas(std::string_view line) {
    std::string typed;
    bool inGroup = false;
    for (const char c : line) {
        if (c == '(') inGroup = true;
        if (c == ')') inGroup = false;
        if (inGroup && c == ' ') {
            if (!typed.ends_with(',') && !typed.ends_with('(')) typed += ',';
            continue;
        }
        typed += c;
    }
    return typed;
}

/// The line as a user may type it: with commas, and the last value of a group of two or more left out, which KV1
/// completes: of the last such group, or of the `earlier`-th before it; nothing where the line has no such group.
std::optional<std::string> ShortForm(std::string_view line, int earlier) {
    std::string typed = WithCommas(line);
    for (std::size_t close = typed.rfind(')'); close != std::string::npos && close > 0;
         close = typed.rfind(')', close - 1)) {
        const std::size_t open = typed.rfind('(', close);
        const std::size_t comma = typed.rfind(',', close);
        if (comma == std::string::npos || comma < open) continue;
        if (earlier-- == 0) return typed.erase(comma, close - comma);
    }
    return std::nullopt;
}

/// The parts of a line: numbers behind the name and the model, words, and each separator.
struct Token {
    std::string text;
    bool number = false;
};
std::vector<Token> TokensOf(std::string_view line) {
    std::vector<Token> tokens;
    int word = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find_first_of(" ,()", at), line.size());
        if (end == at) {
            if (line[at] == ' ') ++word;
            tokens.push_back({std::string(1, line[at++])});
            continue;
        }
        const std::string_view text = line.substr(at, end - at);
        float value = 0;
        const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
        const auto [stop, error] = std::from_chars(first, text.data() + text.size(), value);
        tokens.push_back({std::string(text), word >= 2 && error == std::errc() && stop == text.data() + text.size()});
        at = end;
    }
    return tokens;
}

/// Whether `saved` keeps every part of `typed` in its order, but for one number that it changes: the values that the
/// edit writes out besides (a copy of the value edited, a value formed from it) come between them.
bool KeepsWordsButOneNumber(std::string_view typed, std::string_view saved) {
    const std::vector<Token> a = TokensOf(typed);
    const std::vector<Token> b = TokensOf(saved);
    constexpr int kNever = 1000;
    // changes[i][j]: the least numbers changed to keep the first i parts of `a` within the first j of `b`.
    std::vector<std::vector<int>> changes(a.size() + 1, std::vector<int>(b.size() + 1, kNever));
    for (std::size_t j = 0; j <= b.size(); ++j) changes[0][j] = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int best = changes[i][j - 1];
            if (a[i - 1].text == b[j - 1].text) best = std::min(best, changes[i - 1][j - 1]);
            if (a[i - 1].number && b[j - 1].number) best = std::min(best, changes[i - 1][j - 1] + 1);
            changes[i][j] = best;
        }
    }
    return typed != saved && changes[a.size()][b.size()] <= 1;
}

/// What a record's dialog holds: the entries of a U-type record; of a ring, its counts, entries and strengths.
std::vector<float> Held(CKovraApp& app, std::string_view name) {
    const HdRecord* record = FindHd(app.store.model.hdTable, name);
    if (record == nullptr) return {};
    HdRecordBuffer copy = HdRecordBuffer::CopyOf(*record);
    if (record->Kind() == HdKind::Uniaxial) {
        const UTypeHdDraft draft(app, copy);
        return {draft.fields.values.begin(), draft.fields.values.end()};
    }
    const STypeHdDraft draft(app, copy);
    std::vector<float> held{static_cast<float>(draft.springCount), static_cast<float>(draft.modelIndex)};
    held.insert(held.end(), draft.values.begin(), draft.values.end());
    for (const RingStrengths& direction : draft.strengths) held.insert(held.end(), direction.begin(), direction.end());
    return held;
}

/// One entry of the record's dialog, the first that takes a quarter more with no question, typed and OK; the record
/// goes back into the model. Which entry, or nothing where none does.
template <typename Draft, typename Field>
std::optional<Field> EditedOnce(CKovraApp& app, std::string_view name, std::span<const Field> fields,
                                const std::function<float&(Draft&, Field)>& entry) {
    const std::int32_t offset = HdOffsetOf(app.store.model.hdTable, name);
    for (const Field field : fields) {
        HdRecordBuffer record = HdRecordBuffer::CopyOf(app.store.model.hdTable.At(offset));
        Draft draft(app, record);
        if (!draft.Enabled(field) || entry(draft, field) == 0) continue;
        entry(draft, field) = test::AsWritten(1.25F * entry(draft, field));
        if constexpr (std::is_same_v<Draft, UTypeHdDraft>) {
            draft.FieldChanged();
        } else {
            draft.changed = true;
        }
        test::ScriptedPrompter nobody;
        std::string message;
        if (draft.Validate(nobody, message) != ui::CommitResult::Written || !nobody.texts.empty()) continue;
        EditModel(app.store, [&](Model& model) { ReplaceHd(model, offset, record); });
        return field;
    }
    return std::nullopt;
}

/// The entries that a user types into a U-type record's dialog, in the order of its layout.
std::vector<F> TypedFields(HdModel model) {
    std::vector<F> fields;
    for (const HdFieldLayout& entry : UniaxialLayout(model).fields) {
        if (entry.field == F::Derived || entry.store == HdFieldStore::ShownOnly) continue;
        if (std::ranges::find(fields, entry.field) == fields.end()) fields.push_back(entry.field);
    }
    return fields;
}

constexpr std::string_view kRingLine = "S3 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)";

/// The names and composed lines of a record of every U-type model of the model table, as its dialog stores it with
/// the model's defaults, and of a ring of every spring model of the S-type dialog, as the program writes them.
std::map<std::string, std::string> ComposedLines(const std::string& source) {
    test::TempFolder folder;
    test::TestApp app;
    EXPECT_TRUE(test::OpenInUnits(app, folder.Write("sdof/sdof.DAT", source), kKilonewtonMetre)) << app.Log();
    std::vector<std::string> names;
    for (std::size_t code = 0; code < kHdModelCount; ++code) {
        const HdModel model = RowOf(static_cast<HdModel>(code)).model;
        if (!IsUniaxialModel(model)) continue;
        std::optional<HdRecordBuffer> record = test::DefaultUniaxialRecord(*app, model);
        if (!record) {
            ADD_FAILURE() << HdModelCatalogue[code].code << ": its defaults are not accepted";
            continue;
        }
        names.push_back("U" + std::to_string(100 + code));
        record->name.Assign(names.back(), kMaxHdNameLength);
        EditModel(app->store, [&](Model& m) { AddHd(m, *record); });
    }
    for (std::size_t spring = 0; spring < STypeHdDraft::ModelList().size(); ++spring) {
        HdRecordBuffer record = HdRecordBuffer::CopyOf(*FindHd(app->store.model.hdTable, "S3"));
        STypeHdDraft draft(*app, record);
        draft.modelIndex = static_cast<int>(spring);
        draft.ChangeModel();
        draft.name = "S" + std::to_string(100 + spring);
        draft.changed = true;
        test::ScriptedPrompter keeper;
        keeper.answers = {ui::Answer::Yes};
        std::string message;
        if (draft.Validate(keeper, message) != ui::CommitResult::Written) {
            ADD_FAILURE() << STypeHdDraft::ModelList()[spring] << ": a ring of it is not accepted " << message;
            continue;
        }
        names.push_back(draft.name);
        EditModel(app->store, [&](Model& m) { AddHd(m, record); });
    }
    EXPECT_TRUE(SaveSourceData(*app));
    std::map<std::string, std::string> lines;
    for (const std::string& name : names) lines[name] = SavedLine(*app, name + " ");
    return lines;
}

// Every U-type model of the model table and a ring of every spring model, each typed in a short form (commas, the
// last value of a group left out), take one edit of one entry in the dialog: the saved line keeps its words but for
// that value, KV1 reads back what the dialog held, and says nothing of the line that it did not say of it as typed.
TEST(HdTypedLines, EveryModelTypedShortTakesOneEditInItsOwnWords) {
    std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
    source.replace(source.find(kSampleLine), kSampleLine.size(),
                   std::string(kSampleLine) + "\n" + std::string(kRingLine));
    const std::map<std::string, std::string> composed = ComposedLines(source);
    // Each line left short in its last group that KV1 reads without it, else in the one before, and so on.
    std::map<std::string, int> earlier;
    std::map<std::string, std::string> typed;
    std::optional<test::TestApp> opened;
    test::TempFolder folder;
    for (int round = 0;; ++round) {
        std::string lines;
        for (const auto& [name, line] : composed) {
            typed[name] = ShortForm(line, earlier[name]).value_or(WithCommas(line));
            lines += "\n" + typed[name];
        }
        std::string file = source;
        file.replace(file.find(kRingLine), kRingLine.size(), std::string(kRingLine) + lines);
        opened.emplace();
        test::TestApp& app = *opened;
        ASSERT_TRUE(
            test::OpenInUnits(app, folder.Write("r" + std::to_string(round) + "/sdof.DAT", file), kKilonewtonMetre))
            << app.Log();
        bool again = false;
        for (const auto& [name, line] : composed) {
            if (FindHd(app->store.model.hdTable, name) != nullptr || !ShortForm(line, earlier[name])) continue;
            ++earlier[name];
            again = true;
        }
        if (!again) break;
    }
    test::TestApp& app = *opened;
    const std::string typedLog = app.Log();
    std::map<std::string, std::vector<float>> held;
    int edited = 0;
    for (const auto& [name, line] : typed) {
        SCOPED_TRACE(line);
        const HdRecord* record = FindHd(app->store.model.hdTable, name);
        if (record == nullptr) {
            ADD_FAILURE() << "KV1 does not read it\n" << testing::PrintToString(test::LinesNaming(typedLog, name));
            continue;
        }
        bool done = false;
        if (record->Kind() == HdKind::Uniaxial) {
            const std::vector<F> fields = TypedFields(record->Model());
            done = EditedOnce<UTypeHdDraft, F>(*app, name, fields, [](UTypeHdDraft& d, F f) -> float& {
                       return d.fields[f];
                   }).has_value();
        } else {
            std::vector<SField> fields;
            for (std::size_t k = 0; k < kSFieldCount; ++k) fields.push_back(static_cast<SField>(k));
            done = EditedOnce<STypeHdDraft, SField>(*app, name, fields, [](STypeHdDraft& d, SField f) -> float& {
                       return d[f];
                   }).has_value();
        }
        if (!done) {
            ADD_FAILURE() << "no entry of its dialog takes an edit";
            continue;
        }
        ++edited;
        held[name] = Held(*app, name);
    }
    int leftOut = 0, rings = 0;
    for (const auto& [name, line] : composed) {
        leftOut += ShortForm(line, earlier[name]) ? 1 : 0;
        rings += name.starts_with('S') ? 1 : 0;
    }
    std::cout << typed.size() << " lines typed (" << rings << " rings), " << leftOut << " with a value left out, "
              << edited << " edited\n";
    EXPECT_EQ(edited, static_cast<int>(typed.size()));
    const std::size_t logged = app.Log().size();
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string savedLog = app.Log().substr(logged);
    for (const auto& [name, entries] : held) {
        SCOPED_TRACE(typed[name]);
        const std::string saved = SavedLine(*app, name + " ");
        EXPECT_TRUE(KeepsWordsButOneNumber(typed[name], saved)) << saved;
        const std::vector<float> readBack = Held(*app, name);
        ASSERT_EQ(readBack.size(), entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k)
            EXPECT_EQ(readBack[k], entries[k])
                << "entry " << k << std::setprecision(9) << ": " << readBack[k] << " in " << saved;
        const std::vector<std::string> before = test::FindingsNaming(typedLog, name);
        for (const std::string& finding : test::FindingsNaming(savedLog, name))
            EXPECT_TRUE(std::ranges::find(before, finding) != before.end()) << finding;
    }
}

}  // namespace
}  // namespace kovra::app
