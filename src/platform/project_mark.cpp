#include "platform/project_mark.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace kovra {
namespace {

constexpr std::string_view kHead = "KOVRA project in use\n";

/// The value of the line "`key` = value"; empty where there is none.
std::string_view ValueOf(std::string_view text, std::string_view key) {
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (line.starts_with(key) && line.substr(key.size()).starts_with(" = ")) return line.substr(key.size() + 3);
    }
    return {};
}

/// The holder that a mark's text names; a text that is not a mark names no program.
MarkHolder HolderOf(std::string_view text) {
    MarkHolder holder;
    if (!text.starts_with(kHead)) return holder;
    const std::string_view process = ValueOf(text, "process");
    long id = 0;
    const auto [end, error] = std::from_chars(process.data(), process.data() + process.size(), id);
    if (process.empty() || error != std::errc() || end != process.data() + process.size() || id <= 0) return holder;
    holder.program = ValueOf(text, "program");
    holder.process = id;
    holder.machine = ValueOf(text, "machine");
    holder.project = ValueOf(text, "project");
    return holder;
}

bool IsOfThisMachine(const MarkHolder& holder) {
    return !holder.program.empty() && holder.machine == MachineName();
}

bool HasEnded(const MarkHolder& holder) {
    return IsOfThisMachine(holder) && holder.process != CurrentProcessId() && !IsProcessRunning(holder.process);
}

/// A mark of this machine that names another project came with a copy of its files. Another machine may name the
/// same folder by another path, and its marks are taken as they are.
bool IsOfAnotherProject(const MarkHolder& holder, const std::string& markPath) {
    return IsOfThisMachine(holder) && !holder.project.empty() &&
           !IsSameFile(holder.project + std::string(kProjectMarkExtension), markPath);
}

enum class Creation { Created, Exists, Failed };

/// Writes `text` to a file created at `path`, which must not exist.
bool WriteNewFile(const std::string& path, std::string_view text) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(descriptor) == 0 && written;
}

/// Creates `path` with `text`, unless it exists. The text is written whole under another name first and then linked to
/// `path`, which fails where `path` exists: a reader never finds half a mark.
Creation CreateExclusively(const std::string& path, std::string_view text) {
    const std::string draft = fmt::format("{}.{}.new", path, CurrentProcessId());
    // The draft is a new file of this process: whatever lies under its name, a link to another file included, goes
    // rather than being written through.
    std::remove(draft.c_str());
    if (!WriteNewFile(draft, text)) {
        std::remove(draft.c_str());
        return Creation::Failed;
    }
    const int linked = link(draft.c_str(), path.c_str());
    const int error = errno;
    std::remove(draft.c_str());
    if (linked == 0) return Creation::Created;
    return error == EEXIST ? Creation::Exists : Creation::Failed;
}

/// Moves aside the mark at `path` whose text is `stale`. Another program may have taken it over since it was read:
/// what was moved aside is then put back, unless a third has marked the project meanwhile.
void RemoveStaleMark(const std::string& path, std::string_view stale) {
    const std::string aside = fmt::format("{}.{}.old", path, CurrentProcessId());
    if (std::rename(path.c_str(), aside.c_str()) != 0) return;
    if (ReadWholeFile(aside) != stale) std::ignore = link(aside.c_str(), path.c_str());
    std::remove(aside.c_str());
}

}  // namespace

std::string MarkHolder::Text() const {
    if (program.empty()) return "a program that the mark does not name";
    return fmt::format("{} (process {} on machine {})", program, process, machine);
}

std::string MarkText(const MarkHolder& holder) {
    return fmt::format("{}program = {}\nprocess = {}\nmachine = {}\nproject = {}\n", kHead, holder.program,
                       holder.process, holder.machine, holder.project);
}

ProjectMark::~ProjectMark() {
    Release();
}

ProjectMark::ProjectMark(ProjectMark&& other) noexcept
    : path_(std::exchange(other.path_, {})), text_(std::exchange(other.text_, {})) {}

ProjectMark& ProjectMark::operator=(ProjectMark&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, {});
        text_ = std::exchange(other.text_, {});
    }
    return *this;
}

bool ProjectMark::Marks(std::string_view basePath) const {
    const std::string path = std::string(basePath).append(kProjectMarkExtension);
    // However the project is named: a second name of it is not a second opener.
    return Holds() && (path_ == path || IsSameFile(path_, path));
}

void ProjectMark::Release() {
    if (!Holds()) return;
    // A mark that another program took over is that program's.
    if (ReadWholeFile(path_) == text_) std::remove(path_.c_str());
    path_.clear();
    text_.clear();
}

MarkAttempt ProjectMark::Take(std::string_view basePath, std::string_view program) {
    MarkAttempt attempt;
    attempt.path = std::string(basePath).append(kProjectMarkExtension);
    const std::string text =
        MarkText({std::string(program), CurrentProcessId(), MachineName(), AbsolutePath(basePath)});
    bool tookOver = false;
    // Each turn either marks, finds a holder, or removes an ended one's mark; a few turns settle any race.
    for (int turn = 0; turn < 4; ++turn) {
        const Creation creation = CreateExclusively(attempt.path, text);
        if (creation == Creation::Created) {
            attempt.outcome = tookOver ? Outcome::TakenOver : Outcome::Taken;
            attempt.mark = ProjectMark(attempt.path, text);
            return attempt;
        }
        if (creation == Creation::Failed) {
            attempt.outcome = Outcome::NotWritten;
            return attempt;
        }
        const std::optional<std::string> found = ReadWholeFile(attempt.path);
        // Gone since: its holder has just closed the project.
        if (!found) continue;
        const MarkHolder holder = HolderOf(*found);
        attempt.holder = holder;
        attempt.ofAnotherProject = IsOfAnotherProject(holder, attempt.path);
        if (!attempt.ofAnotherProject && !HasEnded(holder)) {
            attempt.outcome = Outcome::HeldByOther;
            return attempt;
        }
        tookOver = true;
        RemoveStaleMark(attempt.path, *found);
    }
    attempt.outcome = Outcome::HeldByOther;
    return attempt;
}

}  // namespace kovra
