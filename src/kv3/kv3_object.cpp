/*
 * Runs the results output from the request to the result code. RunOutput chooses where messages go
 * and turns exceptions into codes, while Kv3Object opens the files, reads the model, finds the
 * instructions and works through them in passes. In a pass, one reader fills a shared Results
 * buffer record by record, and the writers whose outputs take the record write from it before the
 * next one replaces it. Output files are committed after their pass, so a pass that cannot read
 * the results leaves none of its files in place.
 */
#include "kv3/kv3_object.h"

#include <fmt/format.h>

#include <exception>
#include <new>
#include <utility>

#include "formats/data_file.h"
#include "kv3/instructions/instruction_reader.h"
#include "kv3/messages.h"
#include "kv3/reading/result_reader.h"
#include "kv3/reading/run_model.h"
#include "kv3/writing/output_writer.h"
#include "shared/text/path_parts.h"

namespace kovra::kv3 {
namespace {

/// The list of files in the closing message, cut short when it grows too long to be read.
class CreatedFileList {
public:
    void Add(std::string_view path) {
        // The heading has 32 characters, so with paths of 100 characters, each adding 101, 19 are
        // listed and the next one is replaced by the dots.
        if (text_.size() + path.size() < kMaxLength) {
            text_.append("\n").append(path);
        } else if (!std::exchange(cut_, true)) {
            text_ += "\n......";
        }
    }
    const std::string& Text() const { return text_; }

private:
    static constexpr std::size_t kMaxLength = 2048;

    std::string text_ = "\nOutput created following files:";
    bool cut_ = false;
};

/// The message names the file as the messages that have room for a path do.
std::string FileAccessText(std::string_view path) {
    return MessageText(Kv3Message::FileAccess, ": ").append(path);
}

// The same pointer holds either the lines themselves or, with AlternateFile, a path. Both the
// choice of instructions and the silence of the run depend on this test.
bool HasInstructionsInMemory(const Kv3Request& request) {
    return request.instructions && !request.mode.Has(Kv3Mode::AlternateFile);
}

/// One run: it owns the model and the files that are read.
class Kv3Object {
public:
    Kv3Object(const Kv3Request& request, const MessageSink& tell)
        : request_(request), tell_(tell), basePath_(StripExtension(request.basePath)) {}

    // Both files are tried before the model is read, so that the message can name the one that
    // does not open.
    Kv3Message Run() {
        tell_("\nKOVRA KV3: results output");
        const std::string dataPath = DataFilePath(basePath_);
        // The temporary file is closed again at once; this checks access, also when the request
        // brings its own model.
        if (!File(dataPath, File::Mode::Read).IsOpen()) return End(Kv3Message::CannotOpenDataFile, dataPath);
        resultsFile_ = File(resultsPath_, File::Mode::Read);
        if (!resultsFile_.IsOpen()) return End(Kv3Message::CannotOpenResults, resultsPath_);

        const Kv3Message outcome = ReadDataFileHeader(dataPath, request_.header, request_.dataBlock, model_);
        if (outcome == Kv3Message::CannotOpenResults) return End(outcome, resultsPath_);
        if (outcome != Kv3Message::Completed) return End(outcome);

        if (HasInstructionsInMemory(request_)) {
            const std::vector<std::string> lines = SplitInstructionList(request_.instructions);
            // An empty list in memory is a completed run with nothing to do, whereas lines that
            // open no output end as Failed in WriteOutputs.
            return lines.empty() ? Kv3Message::Completed : WriteOutputs(lines);
        }
        File instructions = OpenInstructionFile();
        if (!instructions.IsOpen()) return End(Kv3Message::CannotOpenInstructions, CommonInstructionPath());
        return WriteOutputs(ReadInstructionLines(instructions));
    }

private:
    Kv3Message End(Kv3Message message, std::string_view subject = {}) const {
        tell_(MessageText(message, subject));
        return message;
    }

    std::string CommonInstructionPath() const {
        return std::string(FolderPart(basePath_)).append(kCommonInstructionFile);
    }

    /// All events of a project share its instructions.
    File OpenInstructionFile() const {
        std::string project(model_.header.IsMultiEvent() ? StripEventSuffix(basePath_) : basePath_);
        File file(project.append(kInstructionFileExtension), File::Mode::Read);
        // The project's own file comes first, then the given path, then the common file in the
        // project's folder. A list in memory does not get here, so `instructions` is a path at
        // this point.
        if (!file.IsOpen() && request_.instructions) file = File(request_.instructions, File::Mode::Read);
        if (!file.IsOpen()) file = File(CommonInstructionPath(), File::Mode::Read);
        return file;
    }

    /// Only the files that have been written whole are listed; each of the others is named with the message.
    Kv3Message WriteOutputs(const std::vector<std::string>& lines) {
        InstructionReader instructions(lines, model_, basePath_, request_.mode.Has(Kv3Mode::AddExtremes), tell_);
        CreatedFileList created;
        std::string failures;
        bool opened = false;
        // Each round reads the instructions of one pass, and an empty answer ends the loop. The
        // settings are taken after that reading, so they are the ones that hold for the pass.
        for (std::vector<OpenOutput> outputs; !(outputs = instructions.ReadOutputInstructions()).empty();) {
            opened = true;
            const bool read = RunPass(outputs, instructions.Settings());
            // After a failed reading, the results file is named once in place of all outputs of
            // the pass.
            if (!read) failures += FileAccessText(resultsPath_);
            for (const OpenOutput& output : outputs) {
                // `read` comes first so that no file is committed from incomplete results. An
                // output whose writer failed has lost its file by now and is reported below.
                if (read && output.file && output.file->Commit()) {
                    created.Add(output.path);
                } else if (read) {
                    failures += FileAccessText(output.path);
                }
            }
        }
        // One failure decides the result code, but the files completed in any pass are still
        // listed.
        if (!failures.empty()) {
            tell_(created.Text() + failures);
            return Kv3Message::FileAccess;
        }
        const Kv3Message result = opened ? Kv3Message::Completed : Kv3Message::Failed;
        tell_(created.Text() + MessageText(result));
        return result;
    }

    /// A file that cannot be written does not keep the others from being completed. False when the results could
    /// not be read: then no file of the pass is whole. A file whose writer fails is left out of place, so its
    /// `Commit` fails.
    bool RunPass(std::vector<OpenOutput>& outputs, const OutputSettings& settings) {
        // Reader and writers share this buffer, which starts afresh for each pass.
        Results results(model_);
        std::vector<const OutputDescriptor*> descriptors;
        std::vector<std::unique_ptr<OutputWriter>> writers;
        // Descriptors and writers keep the order of `outputs`, so one index serves all three. The
        // descriptors are pointers into its elements, so the vector must not grow during the pass.
        for (OpenOutput& output : outputs) {
            descriptors.push_back(&output.descriptor);
            writers.push_back(MakeWriter(results, settings, output));
        }
        ResultReader reader(resultsFile_, results, settings, descriptors);
        // Each pass starts its progress on a new line.
        progressShown_ = false;
        while (reader.ReadResultStep()) {
            TellProgress(results.values.head);
            for (std::size_t i = 0; i < writers.size(); ++i) {
                // The reader returns a record if one of the outputs wants it, so each writer still
                // has to be asked for its own.
                if (descriptors[i]->Takes(results.values.head.kind)) writers[i]->WriteRecord();
            }
        }
        // Every writer is finished, even after a failed one or a failed reading. Dropping the file
        // marks the failure for WriteOutputs.
        for (std::size_t i = 0; i < writers.size(); ++i) {
            if (!writers[i]->Finish()) outputs[i].file.reset();
        }
        return !reader.Failed();
    }

    std::unique_ptr<OutputWriter> MakeWriter(Results& results, const OutputSettings& settings,
                                             OpenOutput& output) const {
        if (!IsBinaryMode(request_.mode)) {
            return MakeTextWriter({results, settings, output.descriptor, OutputForm::Text}, *output.file);
        }
        return MakeExtractionWriter({results, settings, output.descriptor, OutputForm::Binary}, *output.file,
                                    !request_.mode.Has(Kv3Mode::AddExtremes));
    }

    /// The first line of a pass is a new one; the caller shows each later one in its place.
    void TellProgress(const ResultRecordHead& record) {
        if (request_.mode.Has(Kv3Mode::NoProgress)) return;
        // Step 40 gives "40", or "40 maximum" for a record of extremes; the first text of the pass
        // has a line break in front.
        const std::string_view start = std::exchange(progressShown_, true) ? "" : "\n";
        tell_(fmt::format("{}{}{}{}", start, record.step, record.kind == ResultRecordKind::Extreme ? " maximum" : "",
                          record.kind == ResultRecordKind::MaxMin ? " minimum" : ""));
    }

    // Both references must outlive the object; RunOutput holds the request and the sink for the
    // whole run.
    const Kv3Request& request_;
    const MessageSink& tell_;
    const std::string basePath_;
    // Built from `basePath_`, which has to stay declared before it, since members are initialised
    // in the order of declaration.
    const std::string resultsPath_ = basePath_ + ".BRF";
    Model model_;
    File resultsFile_;
    bool progressShown_ = false;
};

}  // namespace

int RunOutput(const Kv3Request& request) {
    // This message goes to the callback itself, so it is sent even when instructions in memory
    // would silence the run.
    if (request.basePath.empty()) {
        request.callback("\nProject filename is required to run KV3!");
        return static_cast<int>(Kv3Message::Failed);
    }
    // With instructions in memory, the result code is the caller's only news of the run.
    const MessageSink tell = HasInstructionsInMemory(request) ? SinkTo(nullptr) : request.callback;
    Kv3Message failure{};
    try {
        return static_cast<int>(Kv3Object(request, tell).Run());
    } catch (const std::bad_alloc&) {
        failure = Kv3Message::InsufficientMemory;
    } catch (const std::exception&) {
        failure = Kv3Message::IncorrectDataFile;
    }
    tell(MessageText(failure));
    return static_cast<int>(failure);
}

}  // namespace kovra::kv3
