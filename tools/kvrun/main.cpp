// kvrun PROJECT
// Prepares and analyses a project, each event in turn, and writes the text results that its output instructions
// ask for. Exits with 0, or with the result code of the module that failed. The preparation goes on past a faulty
// line of the source data file: when it reported errors, the last lines list them and the exit status is 65 unless
// a module failed. Progress lines are shown on a terminal only: a log or a pipe gets the modules' messages alone.
// The materials, bars and shapes that the sections name come from the working folder's material table, as in the
// main program: the current folder's when it has one, else the one of the user's data folder.
// A project that another program has open is not run: exit status 75, with the program named. Beside the project
// the run records which source data file its binary data file was prepared from, as the main program does.

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "formats/kv2_options.h"
#include "formats/material_table_file.h"
#include "formats/module_entries.h"
#include "formats/prepared_record.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/project_mark.h"
#include "shared/control/event_opening.h"
#include "shared/control/instruction_file.h"
#include "shared/text/path_parts.h"

namespace kovra {
namespace {

// Beyond the modules' own codes; the values of sysexits.h.
constexpr int kUsageError = 64;
constexpr int kUnreadableData = 65;
constexpr int kModuleMissing = 69;
constexpr int kPreparationErrors = 65;  // the data are faulty, as when they cannot be read
constexpr int kProjectInUse = 75;

bool PrintsOnTerminal() {
    static const bool onTerminal = isatty(STDOUT_FILENO) != 0;
    return onTerminal;
}

/// Only a terminal can replace a line, so a text that would replace one goes nowhere else.
void PrintMessage(const char* text) {
    const bool onTerminal = PrintsOnTerminal();
    if (text[0] == '\n') {
        std::fputs(text, stdout);
    } else if (onTerminal) {
        fmt::print("\r\033[K{}", text);
    }
    if (onTerminal) std::fflush(stdout);
}

template <typename Entry>
Entry Load(ModuleName module) {
    const auto entry = LoadModuleEntry<Entry>(module.file, module.entry);
    if (!entry) fmt::print(stderr, "Cannot load the {}\n", module.file);
    return entry;
}

/// The working folder's table; the default table when no folder has one yet, as a first start of the main program
/// writes it. Null, with the reason told, when the file cannot be used.
std::unique_ptr<MT_table> ReadWorkFolderTable() {
    std::string path = CurrentFolder() + std::string(kMaterialTableFile);
    if (!FileExists(path)) path = UserDataFolder() + std::string(kMaterialTableFile);
    auto table = std::make_unique<MT_table>();
    if (!FileExists(path)) {
        *table = DefaultMaterialTable();
        fmt::print(stderr, "No {} in the current folder nor in {}: the default table is used\n", kMaterialTableFile,
                   UserDataFolder());
        return table;
    }
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        fmt::print(stderr, "{} file cannot open!\n", path);
        return nullptr;
    }
    if (std::string fault; !DecodeMaterialTable(*bytes, *table, &fault)) {
        fmt::print(stderr, "{} file invalid format!{}\n", path, fault);
        return nullptr;
    }
    return table;
}

/// The lines of the preparation's message file that report an error.
std::vector<std::string> PreparationErrors(const std::string& messagePath) {
    std::vector<std::string> errors;
    const std::string text = ReadWholeFile(messagePath).value_or("");
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.find("Error!!") != std::string_view::npos) errors.emplace_back(line);
        start = end + 1;
    }
    return errors;
}

/// An exit status has eight bits; a failure must not wrap round to success.
int ExitStatus(int code) {
    return code < 0 ? 255 : std::min(code, 255);
}

class ProjectRun {
public:
    explicit ProjectRun(std::string_view path) : basePath_(StripExtension(path)) {}

    /// The exit status of a run that ended with `code`. A run whose preparation reported errors does not pass for a
    /// clean one: its last lines say so.
    int Conclude(int code) const {
        if (preparationErrors_.empty()) return code;
        fmt::print("\nThe preparation reported {} error{}, in {}.TMF:", preparationErrors_.size(),
                   preparationErrors_.size() == 1 ? "" : "s", basePath_);
        for (const std::string& error : preparationErrors_) fmt::print("\n{}", error);
        return code != 0 ? code : kPreparationErrors;
    }

    int Run() {
        if (!kv1_ || !kv2_ || !kv3_) return kModuleMissing;
        const MarkAttempt hold = HoldProject();
        if (hold.outcome == ProjectMark::Outcome::HeldByOther) return kProjectInUse;
        const std::unique_ptr<MT_table> table = ReadWorkFolderTable();
        if (!table) return kUnreadableData;
        ModelHeader header;
        {
            // KV1 takes the table only from a caller that also takes the prepared model back.
            auto prepared = std::make_unique<Model>();
            // What KV1 reads is digested before it runs: an edit made while the run goes on leaves results of the
            // file as it was, which the main program must not take as current.
            const std::optional<FileDigest> source = DigestOfPreparationSource(basePath_);
            const int code = kv1_(basePath_.c_str(), PrintMessage, &header, prepared.get(), table.get());
            preparationErrors_ = PreparationErrors(basePath_ + ".TMF");
            origin_.source = code == 0 && header.Has(StatusFlag::Kv1Completed) ? source : std::nullopt;
            RecordDataFile();
            if (code != 0) return code;
        }
        if (!ReadHeader(0, header)) return kUnreadableData;
        if (!header.IsMultiEvent()) {
            const int code = Analyse(basePath_);
            // The run has left its state in the binary data file.
            RecordDataFile();
            return code;
        }

        for (int event = 1; event <= kMaxEvents; ++event) {
            if (!PrepareEvent(event)) return kUnreadableData;
            if (const int code = Analyse(fmt::format("{}_E{}", basePath_, event))) return code;
            if (!ReadHeader(event, header)) return kUnreadableData;
            if (header.Has(StatusFlag::LastEvent)) break;
        }
        return 0;
    }

private:
    /// The project is this run's while the result lives; one that another program has open is not run.
    MarkAttempt HoldProject() const {
        MarkAttempt hold = ProjectMark::Take(basePath_, "kvrun");
        switch (hold.outcome) {
            case ProjectMark::Outcome::HeldByOther:
                fmt::print(stderr,
                           "{}.DAT is open in {}: it is not run while that program has it open. If that program has "
                           "ended, remove the file {}\n",
                           basePath_, hold.holder.Text(), hold.path);
                break;
            case ProjectMark::Outcome::TakenOver:
                if (hold.ofAnotherProject) {
                    fmt::print(stderr, "{} of {}, which came with a copy of the project, is replaced\n", hold.path,
                               hold.holder.Text());
                } else {
                    fmt::print(stderr, "{} was left by {}, which has ended: the project is taken over\n", hold.path,
                               hold.holder.Text());
                }
                break;
            case ProjectMark::Outcome::NotWritten:
                fmt::print(stderr, "{} cannot be created: other programs are not told that the project is open\n",
                           hold.path);
                break;
            case ProjectMark::Outcome::Taken: break;
        }
        return hold;
    }

    void RecordDataFile() const {
        if (!WritePreparedRecord(basePath_, origin_)) {
            fmt::print(stderr, "{}{} cannot be written: which source data file the results are of is not recorded\n",
                       basePath_, kPreparedRecordExtension);
        }
    }

    bool ReadHeader(int event, ModelHeader& header) const {
        const std::string path = DataFilePath(basePath_, event);
        const DataFileResult result = ReadDataFileHeader(path, header);
        if (!result) fmt::print(stderr, "Cannot read {}\n", path);
        return static_cast<bool>(result);
    }

    bool PrepareEvent(int event) const {
        Model model;
        const bool opened = OpenEventFile(basePath_, event, model);
        if (!opened) fmt::print(stderr, "Cannot open event {}\n", event);
        return opened;
    }

    /// A progress line begins with a line break, as a message does, so only the modules can keep it back.
    int Analyse(const std::string& runName) const {
        const Kv2Options kv2Options = PrintsOnTerminal() ? Kv2Options{} : Kv2Option::NoProgressToCallback;
        if (const int code =
                kv2_(runName.c_str(), PrintMessage, nullptr, nullptr, nullptr, kv2Options.ToWord(), nullptr)) {
            return code;
        }
        const Flags<Kv3Mode> kv3Mode =
            PrintsOnTerminal() ? Kv3Mode::Text : Flags<Kv3Mode>{Kv3Mode::Text, Kv3Mode::NoProgress};
        return HasOutputInstructions(basePath_)
                   ? kv3_(runName.c_str(), PrintMessage, nullptr, nullptr, nullptr, kv3Mode.ToWord())
                   : 0;
    }

    std::string basePath_;
    /// What the project's binary data file was prepared from.
    DataFileOrigin origin_;
    std::vector<std::string> preparationErrors_;
    Kv1Entry kv1_ = Load<Kv1Entry>(kKv1Module);
    Kv2Entry kv2_ = Load<Kv2Entry>(kKv2Module);
    Kv3Entry kv3_ = Load<Kv3Entry>(kKv3Module);
};

}  // namespace
}  // namespace kovra

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: kvrun PROJECT\n", stderr);
        return kovra::kUsageError;
    }
    kovra::ProjectRun run(argv[1]);
    const int code = run.Conclude(run.Run());
    std::putchar('\n');
    return kovra::ExitStatus(code);
}
