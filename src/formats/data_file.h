#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "formats/run_state.h"

// The binary data file of a project:
//     header, data block, section data, material part, load data, load vectors, [restart state]
// and that of an event, which is made with its first two parts and gets the rest of the data block when it is opened:
//     header, event part, [rest of the data block, [restart state or end state]]
//
// A reader checks all it reads (model_check.h) and changes nothing when it fails. A writer derives the magic and
// the counts of the header it stores, and keeps the old file when it fails. The status bits are the caller's to test.

namespace kovra {

enum class DataFileStatus {
    Ok,
    CannotOpen,
    AccessError,   ///< a write failed, or the file ends too early
    ForeignMagic,  ///< no binary data file of this version
    Corrupt,       ///< a count, an offset or an index is impossible
};

struct [[nodiscard]] DataFileResult {
    DataFileStatus status = DataFileStatus::Ok;
    std::string detail{};  ///< what was wrong, for diagnosis

    explicit operator bool() const { return status == DataFileStatus::Ok; }
};

enum class DataFileKind { Project, Event };

/// A run of KV2 or KV3 on a multi-event project is given an event's file.
inline DataFileKind RunFileKind(const ModelHeader& header) {
    return header.IsMultiEvent() ? DataFileKind::Event : DataFileKind::Project;
}

inline constexpr int kMaxEvents = 500;

/// The base path with ".BDF", or for an event (from 1) with "_E<event>.BDF".
std::string DataFilePath(std::string_view basePath, int event = 0);

DataFileResult ReadDataFileHeader(std::string_view path, ModelHeader& header);

/// Overwrites the header of an existing file as it is given, so its counts must be those of the file.
DataFileResult RewriteDataFileHeader(std::string_view path, const ModelHeader& header);

/// Reads a project's file into the model, or a completed event's file into its header and its `DataBlock`.
DataFileResult ReadDataFile(std::string_view path, Model& model, DataFileKind kind = DataFileKind::Project);

struct DataFileOptions {
    DataFileKind kind = DataFileKind::Project;
    const RunState* tail = nullptr;  ///< KV2's restart state or end state
    std::string_view draftPath{};    ///< the file's name while it is being written
};

DataFileResult WriteDataFile(std::string_view path, const Model& model, const DataFileOptions& options = {});

/// Reads no more of an event's file than its header and its event part, whose nodes are not checked.
DataFileResult ReadEventPartFile(std::string_view path, ModelHeader& header, EventData& event);

/// Writes an event's file with those two alone, and so without `StatusFlag::Kv1Completed`.
DataFileResult WriteEventPartFile(std::string_view path, const ModelHeader& header, const EventData& event);

/// Reads what a stopped run left behind the blocks of its file.
DataFileResult ReadRestartState(std::string_view path, DataFileKind kind, RunState& state);

/// Reads the end state of a calculated event.
DataFileResult ReadEventEndState(std::string_view path, RunState& state);

}  // namespace kovra
