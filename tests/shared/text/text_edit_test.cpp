/*
 * Exercises the helpers that clean, join and split text, paths and item lists. An item list is one
 * string whose items are parted by zero bytes, so its tests compare whole strings with their
 * lengths. The path tests cover both slash kinds, and the list tests build on them by naming files
 * relative to a folder.
 */
#include "shared/text/text_edit.h"

#include <gtest/gtest.h>

#include "shared/text/item_list.h"
#include "shared/text/path_parts.h"

namespace kovra {
namespace {

TEST(TextEdit, TrimsAndCollapsesBlanks) {
    EXPECT_EQ(Trim(" \ta b\t "), "a b");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(CopyLineCollapsed("  Time  history\tof \t floor 3\r\nnext", 48), "Time history of floor 3");
    // The limit of 48 leaves 47 characters of text.
    EXPECT_EQ(CopyLineCollapsed(std::string(60, 'x'), 48), std::string(47, 'x'));
}

TEST(TextEdit, CompactsOnlyNumbersBelowOne) {
    EXPECT_EQ(CompactNumbers("-0.0000012345, 0.0000000,0.00001 0.00000003"), "-0.12345e-5, 0.0,0.00001 0.3e-7");
    // Both numbers contain text such as 0.000000, so the digits ahead of it must be looked at
    // before anything is shortened.
    EXPECT_EQ(CompactNumbers("10.0000012 200.000000"), "10.0000012 200.000000");
}

TEST(TextEdit, AppendsBehindTheTextWithASeparatorUnlessItIsZero) {
    struct Case {
        std::string_view head;
        std::string_view text;
        char separator;
        std::string_view appended;
    };
    // The separator is written even when the head or the text is empty.
    for (const Case& c : {Case{"C:\\KOVRA", "EQ", '\\', "C:\\KOVRA\\EQ"}, Case{"Load", "A", '\0', "LoadA"},
                          Case{"", "x", ',', ",x"}, Case{"a,b", "", ',', "a,b,"}, Case{"", "", '\0', ""}}) {
        EXPECT_EQ(AppendText(c.head, c.text, c.separator), c.appended) << c.head << " + " << c.text;
    }
}

TEST(PathParts, SplitsAtEitherSeparator) {
    EXPECT_EQ(FolderPart("C:\\data/run1.kv3"), "C:\\data/");
    EXPECT_EQ(FileNamePart("D:x.txt"), "x.txt");
    EXPECT_EQ(FileNamePart("/runs/12:30.txt"), "12:30.txt");
    EXPECT_EQ(FolderPart("plain"), "");
}

TEST(PathParts, CutsOnlyKnownEndings) {
    EXPECT_EQ(StripExtension("a/Tower.v2.dat"), "a/Tower.v2");
    EXPECT_EQ(StripExtension("a/Tower.v2"), "a/Tower.v2");
    EXPECT_EQ(StripAnyExtension("a/wave.txt"), "a/wave");
    EXPECT_EQ(StripAnyExtension("a.DAT/wave"), "a.DAT/wave");
    EXPECT_EQ(StripEventSuffix("site_E1/A_Ex_E12"), "site_E1/A_Ex");
    // The suffix needs a number other than 0, must end the path and must not lie in a folder name.
    for (const char* path : {"A_E0", "A_E", "A_E1b", "site_E1/A"}) EXPECT_EQ(StripEventSuffix(path), path);
}

TEST(ItemList, ReplacesOneItem) {
    std::string list = ListItem({}, 3, " = wave \t, 2\n");
    // The length 15 is given because a plain literal would end at its first zero byte: three empty
    // items, four letters and eight zero bytes.
    EXPECT_EQ(list, std::string("\0\0\0wave\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(ListLength(list), 15u);
    list = ListItem(list, 1, ": ../a,b\r\n");
    list = ListItem(list, 10, "\xE5\x9C\xB0");
    EXPECT_EQ(ListItem(list, 1), "../a,b");
    EXPECT_EQ(ListLength(list, 10), 3u);
    // Text with nothing but blanks and a comma leaves the item alone, while an empty text clears
    // it.
    EXPECT_EQ(ListItem(list, 3, " , "), list);
    EXPECT_EQ(ListItem(ListItem(list, 3, ""), 3), "");
}

TEST(ItemList, NamesFilesRelativeToTheProjectOrTheRecordFolder) {
    const auto relative = [](const char* name, const char* project) {
        return std::string(ListItemRelative(ListItem({}, 0, name), 0, project));
    };
    EXPECT_EQ(relative("c:/work/a.txt", "C:\\Work\\Tower"), "a.txt");
    EXPECT_EQ(relative("c:\\kovra\\eq\\Kobe\\ns.txt", "C:\\Work\\Tower"), "Kobe\\ns.txt");
    // EQUAKE merely begins like the record folder's name, so the path stays whole.
    EXPECT_EQ(relative("C:\\KOVRA\\EQUAKE\\a", "C:\\Work\\Tower"), "C:\\KOVRA\\EQUAKE\\a");
    EXPECT_EQ(relative("/data/a.txt", "Tower"), "/data/a.txt");
}

}  // namespace
}  // namespace kovra
