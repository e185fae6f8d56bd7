/*
 * Runs the program behind scripted dialogs. A file is opened by putting its path in user.files and
 * calling OnFileOpen, so the list must be set before the call.
 */
#include "main_support/test_app.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/app/workspace.h"
#include "platform/file.h"
#include "platform/module.h"

namespace kovra::test {
namespace {

template <typename Entry>
Entry Built(ModuleName module) {
    return LoadModuleEntry<Entry>(fmt::format("{}/{}", BinFolder(), module.file), module.entry);
}

}  // namespace

TestApp::TestApp() {
    // Set before Start, so that the program already finds the test's own folder as its data home.
    // The variable belongs to the whole process.
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    Start();
}

void TestApp::Start() {
    // On a second Start the new program is built before the old one is destroyed; user and windows
    // carry over with their contents.
    app_ = std::make_unique<app::CKovraApp>(user, windows);
    app_->modules = {Built<Kv1Entry>(kKv1Module), Built<Kv2Entry>(kKv2Module), Built<Kv3Entry>(kKv3Module)};
    if (!app::InitInstance(*app_)) throw std::runtime_error("the program does not start: " + user.texts.back());
    app::OpenFirstModel(*app_);
}

std::string TestApp::Open(std::string_view name, std::string_view source) {
    user.files = {folder.Write(fmt::format("{}.DAT", name), source)};
    app::OnFileOpen(*app_);
    return folder.Path(name);
}

std::string TestApp::Log() const {
    return fmt::format("{}", fmt::join(app_->messageText.Lines(), "\n"));
}

void OpenFolderCopy(TestApp& app, const std::filesystem::path& from) {
    // A source Frame.DAT lands in Frame/Frame.DAT. copy_file throws where the target exists, so
    // one TestApp can take a file only once.
    const std::filesystem::path to = std::filesystem::path(app.folder.Path()) / from.stem();
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from.parent_path())) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
    }
    app.user.files = {(to / from.filename()).string()};
    app::OnFileOpen(*app);
}

std::string SavedSource(const app::CKovraApp& app) {
    // The project path carries no extension, so it is added here.
    return ReadWholeFile(app.projectPath + std::string(app::kSourceExtension)).value_or("");
}

std::string WrittenSource(app::CKovraApp& app) {
    EXPECT_TRUE(app::SaveSourceData(app));
    return SavedSource(app);
}

}  // namespace kovra::test
