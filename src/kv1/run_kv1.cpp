#include "kv1/run_kv1.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "formats/data_file.h"
#include "formats/model_check.h"
#include "kv1/preparation.h"
#include "kv1/source/number_check.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/text/path_parts.h"

namespace kovra::kv1 {
namespace {

constexpr std::string_view kBanner = "KOVRA KV1: data preparation";

/// One run: it owns the project's files, and all that the stages work on.
class Kv1Object {
public:
    Kv1Object(std::string_view basePath, const MessageSink& caller)
        : projectPath_(StripExtension(basePath)), log_(caller) {}

    Kv1Message Run(ModelHeader* header, ModelBuffer* dataBlock, MT_table* table) {
        log_.Tell(fmt::format("\n{}", kBanner));
        if (const auto unopened = OpenProjectFiles()) {
            log_.Tell(MessageText(Kv1Message::CannotOpenFile) + *unopened);
            return Kv1Message::CannotOpenFile;
        }
        Kv1Message failure = Prepare(table ? *table : ownTable_);
        log_.Tell("\n");
        model_.header.statusWord.Set(StatusFlag::Messages, log_.TellProblems());
        const bool reportSaved = SaveText(reportFile_, report_.Text(), ".TOF");
        const bool messagesSaved = SaveText(messageFile_, log_.Text(), ".TMF");
        if (failure == Kv1Message::None) failure = reportSaved && messagesSaved ? SaveModel() : Kv1Message::FileAccess;
        if (failure != Kv1Message::None) return FailPreparation(failure);

        TellOutcome();
        if (header && dataBlock) {
            *header = model_.header;
            *dataBlock = std::move(model_);
        }
        return model_.header.Has(StatusFlag::Kv1Completed) ? Kv1Message::None : Kv1Message::Incomplete;
    }

private:
    std::string Path(std::string_view extension) const { return projectPath_ + std::string(extension); }

    /// Returns the path of a file that cannot be opened.
    std::optional<std::string> OpenProjectFiles() {
        sourcePath_ = Path(".SDF");
        auto text = ReadWholeFile(sourcePath_);
        if (!text) text = ReadWholeFile(sourcePath_ = Path(".DAT"));
        if (!text) return sourcePath_;
        source_.emplace(std::move(*text));
        // The data file is written last, but a run that could not do so need not begin. Found only at the end, a data
        // file that cannot be replaced (protected itself, or in a folder that takes no new file) would leave the
        // report and the messages of this run beside the data file of the run before, whose own would be gone.
        const std::string dataPath = DataFilePath(projectPath_);
        if (FileExists(dataPath) && !IsWritable(dataPath)) return dataPath;
        if (!ReplacementFile(dataPath, Path(".BEF")).IsOpen()) return dataPath;
        reportFile_ = File(Path(".TOF"), File::Mode::Create);
        if (!reportFile_.IsOpen()) return Path(".TOF");
        messageFile_ = File(Path(".TMF"), File::Mode::Create);
        if (!messageFile_.IsOpen()) return Path(".TMF");
        report_.Print("{}\nReport at {}\n", kBanner, DateText(Now()));
        return std::nullopt;
    }

    Kv1Message Prepare(MT_table& materials) {
        try {
            log_.Tell("\nReading control data ......");
            sections_.ScanSectionTitles(*source_, model_.header, log_);
            Kv1Message failure = RefuseNonFiniteNumbers(*source_, sourcePath_, log_);
            if (failure != Kv1Message::None) return failure;
            failure =
                PrepareData({model_, *source_, sections_, index_, flags_, log_, report_, projectPath_}, materials);
            // A default that stood in for a value the line failed to give may have led to the failure.
            const Kv1Message malformed = RefuseMalformedLines(*source_, flags_.malformedLines, sourcePath_, log_);
            if (malformed != Kv1Message::None) return malformed;
            if (failure != Kv1Message::None) return failure;
            // A file that the other modules would refuse must not take the place of a good one.
            ModelFault fault = FindModelFault(model_);
            if (!fault) fault = FindAnalysisFault(model_.header, model_);
            return fault ? RefuseData(*fault) : Kv1Message::None;
        } catch (const std::bad_alloc&) {
            return Kv1Message::InsufficientMemory;
        } catch (const std::exception& error) {
            return RefuseData(error.what());
        }
    }

    /// The data file is not written: the other modules would refuse it.
    Kv1Message RefuseData(std::string_view reason) {
        log_.PrintText(fmt::format("\nError!! The prepared data are inconsistent: {}", reason));
        unwrittenDataFile_ = DataFilePath(projectPath_);
        return Kv1Message::DataFileAccess;
    }

    bool SaveText(File& file, std::string_view text, std::string_view extension) const {
        if (file.WriteText(text) && file.Close()) return true;
        log_.Tell(MessageText(Kv1Message::FileAccess) + Path(extension));
        return false;
    }

    Kv1Message SaveModel() {
        model_.header.magic = kDataFileMagic;
        const std::string path = DataFilePath(projectPath_);
        if (WriteDataFile(path, model_, {.draftPath = Path(".BEF")})) return Kv1Message::None;
        unwrittenDataFile_ = path;
        return Kv1Message::DataFileAccess;
    }

    Kv1Message FailPreparation(Kv1Message failure) const {
        const bool namesFile = failure == Kv1Message::DataFileAccess && !unwrittenDataFile_.empty();
        log_.Tell(fmt::format("{}{}\nProgram KV1 failed in creating KOVRA data file!\nKOVRA message output in {}",
                              MessageText(failure), namesFile ? ": " + unwrittenDataFile_ : "", Path(".TMF")));
        return failure;
    }

    void TellOutcome() const {
        std::string text =
            model_.header.Has(StatusFlag::Kv1Completed) ? "\nKV1 completed" : "\nWarning!! KV1 incompleted";
        text += "\nData echo output in " + Path(".TOF");
        if (model_.header.Has(StatusFlag::Messages)) {
            text += "\nYou have got error/warning messages!\nKOVRA message output in " + Path(".TMF");
        }
        log_.Tell(text);
    }

    const std::string projectPath_;
    MessageLog log_;
    ReportWriter report_;
    File reportFile_;
    File messageFile_;
    std::string sourcePath_;
    std::string unwrittenDataFile_;  ///< the project's data file, when the run could not or would not write it
    std::optional<SourceReader> source_;
    SectionDirectory sections_;
    Model model_;
    StructureIndex index_{model_};
    RunFlags flags_;
    MT_table ownTable_;
};

}  // namespace

int RunKv1(std::string_view basePath, const MessageSink& caller, ModelHeader* header, ModelBuffer* dataBlock,
           MT_table* table) {
    if (basePath.empty()) {
        caller("\nProject filename is required to run KV1!");
        return static_cast<int>(Kv1Message::CannotOpenFile);
    }
    std::unique_ptr<Kv1Object> object;
    try {
        object = std::make_unique<Kv1Object>(basePath, caller);
        return static_cast<int>(object->Run(header, dataBlock, table));
    } catch (const std::bad_alloc&) {
        caller(object ? MessageText(Kv1Message::InsufficientMemory) : "\nFailed to create KV1 object!");
        return static_cast<int>(Kv1Message::InsufficientMemory);
    } catch (const std::exception& error) {
        caller(MessageText(Kv1Message::DataFileAccess) + ": " + error.what());
        return static_cast<int>(Kv1Message::DataFileAccess);
    }
}

}  // namespace kovra::kv1
