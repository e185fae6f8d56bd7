/*
 * Runs an area's dialogs, described by an `AreaKind`, against whole models and compares the model
 * in memory with what KV1 reads back from the saved file. Each trial builds its own `TestApp`,
 * opens or generates a model, calls the kind's callbacks, then saves and reopens through the same
 * app, which replaces `app->store.model`. So whatever is compared later, the edited model or the
 * source text, is copied before that step. The two public checks loop over models and ways and
 * count the trials, while the helpers above them do one trial.
 */
#include "main_support/area_round_trip.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <type_traits>

#include "formats/data_block_layout.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main_support/edit_scope.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

/// Saves the model, opens the saved file as the user would, and tells whether KV1 prepared it again.
bool SavedAndReopened(TestApp& app) {
    if (!app::SaveSourceData(*app)) return false;
    // Only a model that KV1 has prepared again from the file has the mark, so the edited one cannot pass for it.
    app->Header().statusWord.Clear(StatusFlag::Kv1Completed);
    // The file to open is the one just saved, and this has to be set before `OnFileOpen` runs.
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    return app->Header().statusWord.Has(StatusFlag::Kv1Completed);
}

// Vectors go to the overload below, which is the more specialized one; a vector that came here
// would fail the assertion.
template <typename Value>
void AppendBytes(Bytes& bytes, const Value& value) {
    // Raw bytes say everything only of a record without pointers.
    static_assert(std::is_trivially_copyable_v<Value>);
    const auto* first = reinterpret_cast<const std::byte*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof(Value));
}

template <typename Record>
void AppendBytes(Bytes& bytes, const std::vector<Record>& records) {
    // The count goes first so that records cannot pass from one block to the next unnoticed:
    // without it, blocks {a} {b, c} and {a, b} {c} would give the same bytes.
    AppendBytes(bytes, records.size());
    for (const Record& record : records) AppendBytes(bytes, record);
}

// The snapshot is taken anew for each record, so a failure names the record whose dialog made the
// change.
void CheckUntouched(const AreaKind& kind, TestApp& app, const std::string& file) {
    const std::int32_t count = kind.count(app->store.model);
    for (std::int32_t index = 0; index < count; ++index) {
        const Bytes before = ModelBytes(app->store.model);
        const Flags<app::Change> changes = app->store.changes;
        EXPECT_EQ(kind.okUntouched(*app, index), ui::CommitResult::Unchanged) << file << ' ' << kind.name << index;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole models.
        EXPECT_TRUE(ModelBytes(app->store.model) == before) << file << ' ' << kind.name << index;
        EXPECT_EQ(app->store.changes, changes) << file << ' ' << kind.name << index;
    }
}

// Needs at least one record, since the index is the count less one; the caller skips models that
// have none.
void CheckEdit(const AreaKind& kind, TestApp& app, const std::string& file) {
    const std::int32_t index = kind.count(app->store.model) - 1;
    ASSERT_EQ(kind.edit(*app, index), ui::CommitResult::Written) << file << ' ' << kind.name << index;
    EXPECT_TRUE(app->store.changes.HasAny(kind.editMarks)) << file;
    // A copy, because reopening replaces the model in the store.
    const Model edited = app->store.model;
    ASSERT_TRUE(SavedAndReopened(app)) << file << '\n' << app.Log();
    kind.expectSame(edited, app->store.model, index);
}

void CheckNewRecord(const AreaKind& kind, const NewRecordWay& way, TestApp& app, const std::string& file) {
    const std::string where = file + ' ' + kind.name + ' ' + way.name;
    // Must be taken before the record is added, as it is the side that the saved file is compared
    // with.
    const std::string before = WrittenSource(*app);
    // Cleared so that the marks checked below can only come from this addition.
    app->store.changes = {};
    const std::int32_t count = kind.count(app->store.model);
    const AddedRecord added = way.add(*app);
    ASSERT_EQ(added.result, ui::CommitResult::Written) << where << ' ' << added.name << '\n' << app.LastQuestion();
    ASSERT_EQ(kind.count(app->store.model), count + 1) << where;
    EXPECT_TRUE(app->store.changes.HasAny(kind.editMarks)) << where;
    const Model edited = app->store.model;
    ASSERT_TRUE(SavedAndReopened(app)) << where << '\n' << app.Log();
    const std::string after = SavedSource(app);
    const LineHunk changes = LineChanges(before, after);
    EXPECT_FALSE(changes.added.empty()) << where << ": the new record " << added.name << " is not written";
    // Beside the new record's lines, the lines that the kind's rule of the file brings with them.
    const auto spread = added.ofOneItem ? SpreadOf(before, after) : NewRecordSpreadOf(before, after, added.name);
    // A rule that returns nothing accepts the change and excuses the spread; a kind without a rule
    // excuses none.
    const bool ruled = kind.newRecordRule && !kind.newRecordRule(before, after, {{}, added.name});
    if (spread && !ruled) ADD_FAILURE() << where << '\n' << *spread;
    // Counted again after reading back, so that a lost or doubled record is reported before
    // `expectSame` looks at its index.
    ASSERT_EQ(kind.count(app->store.model), count + 1) << where << '\n' << Differences(before, after);
    kind.expectSame(edited, app->store.model, added.index);
}

}  // namespace

// Copies only the regular files beside the source, not subfolders, into the app's own folder, so
// saving never writes to the original. Callers take an empty path as a failure to open.
std::string OpenModelCopy(TestApp& app, const std::string& source) {
    const fs::path from(source);
    for (const auto& entry : fs::directory_iterator(from.parent_path())) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
    }
    app.user.files = {app.folder.Path(from.filename().string())};
    app::OnFileOpen(*app);
    return app->projectPath;
}

std::vector<std::string> AreaModelFiles() {
    std::vector<std::string> files;
    for (const auto& folder : {SourcePath("data/Sample"), SourcePath("tests/verification/models"),
                               SourcePath("tests/main_support/models")}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".DAT") files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no fixed order; sorting makes each run try the models in the same
    // one.
    std::ranges::sort(files);
    return files;
}

Bytes ModelBytes(const Model& model) {
    Bytes bytes;
    AppendBytes(bytes, model.header);
    Bytes event;
    AppendEventPart(event, model);
    bytes.insert(bytes.end(), event.begin(), event.end());
    ForEachModelBlock(model.header, model, [&](const auto& block, std::int64_t) {
        const auto& stored = StoredRecords(block);
        AppendBytes(bytes, stored);
    });
    // The mass closes the data block; the material part is carried whether or not the file stores it.
    AppendBytes(bytes, model.equationMass);
    AppendBytes(bytes, model.materialPart.head);
    AppendBytes(bytes, model.materialPart.materials);
    AppendBytes(bytes, model.materialPart.rebars);
    // These two parts are compared in their encoded form, not record by record.
    for (const Bytes& part : {EncodeSectionData(model.sectionData), EncodeLoadData(model.loads)}) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    AppendBytes(bytes, model.loadVectors);
    return bytes;
}

void CheckAreaRoundTrip(const AreaKind& kind) {
    int tried = 0;
    std::vector<std::string> files = AreaModelFiles();
    const std::size_t samples = files.size();
    // From here the list holds two kinds of string: paths below `samples`, source texts from there
    // on. With 5 paths and 2 extra sources, k = 5 is the first text, which is opened by `Open` and
    // not printed in messages.
    files.insert(files.end(), kind.extraSources.begin(), kind.extraSources.end());
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string& file = files[k];
        TestApp app;
        const bool opened = k < samples ? !OpenModelCopy(app, file).empty() : !app.Open("Extra", file).empty();
        if (!opened || !app->Header().statusWord.Has(StatusFlag::Kv1Completed)) {
            ADD_FAILURE() << (k < samples ? file : "an extra source") << " does not open\n" << app.Log();
            continue;
        }
        if (kind.count(app->store.model) == 0) continue;
        ++tried;
        // The untouched check comes first, on the model as opened; the edit then changes it and
        // reopens it.
        CheckUntouched(kind, app, file);
        CheckEdit(kind, app, file);
    }
    // Fails a kind that no model has, which would otherwise pass without a single trial.
    EXPECT_GT(tried, 0) << kind.name;
}

std::vector<std::uint32_t> NewFrameFloors() {
    // Floors are counted with the ground floor, so 2 makes one story.
    return {GeneratorParams().floors, 2U};
}

// The floors must be set before File New, which generates from them; the file name is for the save
// that follows.
bool OpenNewFrame(TestApp& app, std::uint32_t floors) {
    app->settings.generatorParams.floors = floors;
    app::OnFileNew(*app);
    app.user.files = {app.folder.Path("Frame.DAT")};
    return !app->store.model.beams.empty();
}

void CheckNewRecordRoundTrip(const AreaKind& kind) {
    ASSERT_FALSE(kind.adds.empty()) << kind.name;
    std::vector<std::string> files = AreaModelFiles();
    const std::size_t samples = files.size();
    files.insert(files.end(), kind.extraSources.begin(), kind.extraSources.end());
    int tried = 0;
    std::string summary = kind.name + ':';
    for (const NewRecordWay& way : kind.adds) {
        const int before = tried;
        for (std::size_t k = 0; k < files.size(); ++k) {
            // A new app for each way and model, so no way sees a record that another has added.
            TestApp app;
            const std::string& file = files[k];
            const bool opened = k < samples ? !OpenModelCopy(app, file).empty() : !app.Open("Extra", file).empty();
            if (!opened || !app->Header().statusWord.Has(StatusFlag::Kv1Completed)) {
                ADD_FAILURE() << (k < samples ? file : "an extra source") << " does not open\n" << app.Log();
                continue;
            }
            // Unlike the check above, a model without records of the kind is still tried, since a
            // first record can be added to it.
            if (!kind.addsToModel(app->store.model)) continue;
            ++tried;
            CheckNewRecord(kind, way, app, k < samples ? file : "an extra source");
        }
        for (const std::uint32_t floors : NewFrameFloors()) {
            TestApp app;
            if (!OpenNewFrame(app, floors)) {
                ADD_FAILURE() << "File New makes no frame of " << floors << " floors\n" << app.Log();
                continue;
            }
            if (!kind.addsToModel(app->store.model)) continue;
            ++tried;
            CheckNewRecord(kind, way, app, "a frame of " + std::to_string(floors) + " floors");
        }
        // `before` is the total when the way began: if it was 12 and is now 20, this way ran on 8
        // models.
        summary += fmt::format(" {} on {} models", way.name, tried - before);
    }
    std::cout << summary << '\n';
    EXPECT_GT(tried, 0) << kind.name;
}

}  // namespace kovra::test
