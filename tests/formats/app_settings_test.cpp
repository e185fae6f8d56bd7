#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "formats/app_settings.h"

namespace kovra {
namespace {

SettingsFile Sample() {
    SettingsFile file;
    file.projectPath = "/home/user/KOVRA/Office";
    file.settings.generatorParams.floors = 4;
    file.settings.windowRects[WindowKind::Main] = {10, 20, 810, 620};
    return file;
}

TEST(SettingsFile, ReadsBackWhatWasWritten) {
    const auto read = DecodeSettings(EncodeSettings(Sample()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->projectPath, "/home/user/KOVRA/Office");
    EXPECT_EQ(read->settings.generatorParams.floors, 4u);
    EXPECT_EQ(read->settings.windowRects[WindowKind::Main].right, 810);
}

TEST(SettingsFile, ABrokenFileIsNoSettings) {
    const std::string bytes = EncodeSettings(Sample());
    EXPECT_FALSE(DecodeSettings(bytes.substr(0, bytes.size() - 1)));
    std::string otherVersion = bytes;
    otherVersion[0] = 'X';
    EXPECT_FALSE(DecodeSettings(otherVersion));
}

// Of a file that is of another version, or too short, only the source folder is kept, if it is whole.
TEST(SettingsFile, TheSourceFolderOfARefusedFileIsKept) {
    SettingsFile file = Sample();
    file.sourceFolder = "/home/user/KOVRA/Jobs";
    std::string otherVersion = EncodeSettings(file);
    otherVersion.replace(0, 15, "KOVRA.DATA.V071");
    EXPECT_EQ(DecodeSourceFolder(otherVersion), "/home/user/KOVRA/Jobs");
    EXPECT_EQ(DecodeSourceFolder(otherVersion.substr(0, 144)), "/home/user/KOVRA/Jobs");
    EXPECT_EQ(DecodeSourceFolder(otherVersion.substr(0, 143)), std::nullopt);
    otherVersion.replace(16, 128, 128, 'f');
    EXPECT_EQ(DecodeSourceFolder(otherVersion), std::nullopt);
}

// A path that fills its field may have lost its end, and would name another file.
TEST(SettingsFile, APathIsStoredWholeOrNotAtAll) {
    SettingsFile file = Sample();
    file.projectPath = "/" + std::string(300, 'p');
    EXPECT_EQ(DecodeSettings(EncodeSettings(file))->projectPath, "");

    constexpr std::size_t kFieldSize = 256;
    std::string bytes = EncodeSettings(Sample());
    bytes.replace(bytes.find(Sample().projectPath), kFieldSize, kFieldSize, 'q');
    EXPECT_EQ(DecodeSettings(bytes)->projectPath, "");
}

// The records of the graphs keep their choices, but not the state of the last run.
TEST(SettingsFile, AGraphBeginsWithoutDataOrAnimation) {
    SettingsFile file = Sample();
    ResultGraphSettings& element = file.settings.graphSettings.element;
    element.flags.Set(
        {GraphOption::DataLoaded, GraphOption::Animating, GraphOption::DraggingSecond, GraphOption::GridLines});
    element.yAxis.axisMax = std::numeric_limits<float>::quiet_NaN();
    element.xAxis.axisMax = 20;
    element.fontSize = 1000;
    const auto read = DecodeSettings(EncodeSettings(file));
    ASSERT_TRUE(read);
    const ResultGraphSettings& back = read->settings.graphSettings.element;
    EXPECT_EQ(back.flags, Flags<GraphOption>(GraphOption::GridLines) | ResultGraphs{}.element.flags);
    EXPECT_EQ(back.yAxis.axisMax, 0);
    EXPECT_EQ(back.xAxis.axisMax, 20);
    EXPECT_EQ(back.fontSize, 256);
}

// The values of the file are the user's last choices, but a corrupt one must not reach a window or the generator.
TEST(SettingsFile, ValuesOutOfTheirRangesAreReplaced) {
    SettingsFile file = Sample();
    file.settings.windowRects[WindowKind::Main] = {500, 20, 100, 620};
    file.settings.generatorParams.floors = 0;
    file.settings.generatorParams.units.length = 99;
    file.settings.importSettings.units.force = -1;
    const auto read = DecodeSettings(EncodeSettings(file));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->settings.windowRects[WindowKind::Main].left, DefaultWindowRects()[WindowKind::Main].left);
    EXPECT_EQ(read->settings.generatorParams.floors, GeneratorParams().floors);
    EXPECT_EQ(read->settings.generatorParams.units.length, GeneratorParams().units.length);
    EXPECT_TRUE(read->settings.importSettings.units.IsValid());
}

}  // namespace
}  // namespace kovra
