#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main/app/source_files.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "support/files.h"

// The line ends of the user's file are the user's: whatever editor wrote it, an untouched save gives it back byte for
// byte, and an edit changes the bytes of the edited lines alone, each new line ended as most of the file's lines are.

namespace kovra::test {
namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";

/// The lines of a file with their ends, as the bytes stand.
std::vector<std::string> EndedLines(std::string_view file) {
    std::vector<std::string> lines;
    while (!file.empty()) {
        const std::size_t end = std::min(file.find('\n'), file.size() - 1);
        lines.emplace_back(file.substr(0, end + 1));
        file.remove_prefix(end + 1);
    }
    return lines;
}

/// The file with the lines `crlf` chooses ended by a carriage return and a line feed; the last line's end kept or
/// dropped.
std::string Ended(std::string_view lf, const std::function<bool(std::size_t)>& crlf, bool lastEnds = true) {
    std::string file;
    std::size_t k = 0;
    for (const std::string& line : EndedLines(lf)) {
        const std::string text = line.substr(0, line.size() - 1);
        file += text + (crlf(k++) ? "\r\n" : "\n");
    }
    if (!lastEnds) file.resize(file.size() - (file.ends_with("\r\n") ? 2 : 1));
    return file;
}

struct Form {
    std::string name;
    std::string file;
    std::string newLineEnd;  ///< what a line that an edit adds ends with: the end that most lines have
};

/// The oscillator without its subtitle, in each form: a subtitle given is a line added.
std::vector<Form> Forms() {
    std::string lf = SourceFileText("data/Sample/Sample_SDOF.DAT");
    const std::string subtitle = "Title=Bilinear column under a synthetic ground motion\n";
    lf.erase(lf.find(subtitle), subtitle.size());
    const auto all = [](std::size_t) { return true; };
    const auto none = [](std::size_t) { return false; };
    // Files pasted together from two editors: the node lines from the one that ends fewer lines.
    const auto nodeLines = [](std::size_t line) { return line >= 40 && line < 55; };
    const auto allButNodeLines = [](std::size_t line) { return line < 40 || line >= 55; };
    return {
        {"CRLF", Ended(lf, all), "\r\n"},
        {"CRLF without a final end", Ended(lf, all, false), "\r\n"},
        {"mark and CRLF", std::string(kMark) + Ended(lf, all), "\r\n"},
        {"LF without a final end", Ended(lf, none, false), "\n"},
        {"mark and LF", std::string(kMark) + lf, "\n"},
        {"CRLF at the nodes, LF elsewhere", Ended(lf, nodeLines), "\n"},
        {"LF at the nodes, CRLF elsewhere", Ended(lf, allButNodeLines, false), "\r\n"},
    };
}

/// The end of the line of the file that begins with `text`.
std::string EndOfLine(std::string_view file, std::string_view text) {
    for (const std::string& line : EndedLines(file)) {
        if (line.starts_with(text)) return line.ends_with("\r\n") ? "\r\n" : line.ends_with('\n') ? "\n" : "";
    }
    return "(no line)";
}

/// The lines of `after` that are not those of `before` at the same distance from the start or from the end, and
/// those of `before` that they take the place of.
std::pair<std::vector<std::string>, std::vector<std::string>> ChangedLines(const std::string& before,
                                                                           const std::string& after) {
    std::vector<std::string> was = EndedLines(before), now = EndedLines(after);
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    return {{was.begin() + head, was.end() - tail}, {now.begin() + head, now.end() - tail}};
}

std::string Saved(TestApp& app, app::Change change) {
    app->store.MarkChanged(change);
    return WrittenSource(*app);
}

// An untouched save, a subtitle added, an edit of a node and both undone, on the oscillator in each form: an added
// line ends as most lines of the file end, a line edited keeps its own end.
TEST(SourceLineEnds, AnEditChangesTheBytesOfItsLinesAloneAndAnUntouchedSaveNone) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TestApp app;
        app.Open("P", form.file);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(Saved(app, app::Change::ModelData), form.file);

        app->Header().subtitle.Assign("Edited");
        const std::string titled = Saved(app, app::Change::ControlData);
        const auto [wasTitle, nowTitle] = ChangedLines(form.file, titled);
        EXPECT_TRUE(wasTitle.empty()) << testing::PrintToString(wasTitle);
        EXPECT_EQ(nowTitle, std::vector<std::string>{"Title=Edited" + form.newLineEnd});

        NodeRecord& top = app->store.model.nodes.back();
        top.position[2] += 1;
        const std::string nodeEnd = EndOfLine(form.file, "N2 0 0 3");
        const auto [wasNode, nowNode] = ChangedLines(titled, Saved(app, app::Change::ModelData));
        EXPECT_EQ(wasNode, std::vector<std::string>{"N2 0 0 3" + nodeEnd});
        EXPECT_EQ(nowNode, std::vector<std::string>{"N2 0 0 4.0" + nodeEnd});

        top.position[2] -= 1;
        app->Header().subtitle.Assign("");
        EXPECT_EQ(Saved(app, app::Change::ModelData), form.file);
    }
}

/// The end of each line of a file, in order.
std::vector<std::string> Ends(std::string_view file) {
    std::vector<std::string> ends;
    for (const std::string& line : EndedLines(file))
        ends.emplace_back(line.ends_with("\r\n") ? "\r\n" : line.ends_with('\n') ? "\n" : "");
    return ends;
}

// A change of units, which rewrites the values of many lines, and its undoing; a save, which keeps the file as it was
// as the backup; a Save As: each way of writing the file keeps the end of each of its lines.
TEST(SourceLineEnds, EveryWayOfWritingTheFileKeepsTheEndsOfItsLines) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        TestApp app;
        app.Open("P", form.file);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();

        ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
        const std::string converted = Saved(app, app::Change::ModelData);
        EXPECT_NE(converted, form.file);
        EXPECT_EQ(Ends(converted), Ends(form.file));
        EXPECT_EQ(converted.starts_with(kMark), form.file.starts_with(kMark));
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        EXPECT_EQ(Saved(app, app::Change::ModelData), form.file);

        app->Header().subtitle.Assign("Edited");
        app->store.MarkChanged(app::Change::ControlData);
        ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
        EXPECT_EQ(app.folder.Read("P.BAK"), form.file);
        const std::string titled = app.folder.Read("P.DAT");
        EXPECT_EQ(ChangedLines(form.file, titled).second, std::vector<std::string>{"Title=Edited" + form.newLineEnd});

        app.user.files = {app.folder.Path("Copy.DAT")};
        ASSERT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();
        EXPECT_EQ(app.folder.Read("Copy.DAT"), titled);
    }
}

}  // namespace
}  // namespace kovra::test
