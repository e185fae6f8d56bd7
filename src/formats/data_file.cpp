#include "formats/data_file.h"

#include <algorithm>
#include <utility>

#include "formats/byte_stream.h"
#include "formats/data_block_layout.h"
#include "formats/model_check.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace kovra {
namespace {

constexpr std::int64_t kHeaderLength = sizeof(ModelHeader);

/// Ends a read or a write; never leaves this file.
struct Failure {
    DataFileResult result;
};

void Require(bool condition, DataFileStatus status, std::string_view detail) {
    if (!condition) throw Failure{{status, std::string(detail)}};
}

void RequireSound(const ModelFault& fault) {
    if (fault) throw Failure{{DataFileStatus::Corrupt, *fault}};
}

template <typename Work>
DataFileResult Attempt(Work&& work) {
    try {
        work();
        return {};
    } catch (const Failure& failure) {
        return failure.result;
    }
}

/// An open file, positioned behind its checked header.
class Source {
public:
    explicit Source(std::string_view path) : file_(path, File::Mode::Read) {
        Require(file_.IsOpen(), DataFileStatus::CannotOpen, path);
        Require(file_.ReadRecord(header_), DataFileStatus::AccessError, "header");
        Require(header_.magic == kDataFileMagic, DataFileStatus::ForeignMagic, path);
        RequireSound(FindHeaderFault(header_));
    }

    const ModelHeader& Header() const { return header_; }

    void Skip(std::int64_t length) { Require(file_.Seek(file_.Tell() + length), DataFileStatus::AccessError, "seek"); }

    /// Allocates no more than the file holds, whatever `count` claims.
    template <typename Record = std::byte>
    std::vector<Record> Read(std::int64_t count, std::string_view what) {
        Require(count >= 0, DataFileStatus::Corrupt, what);
        Require(count * std::int64_t{sizeof(Record)} <= file_.Remaining(), DataFileStatus::AccessError, what);
        std::vector<Record> records(count);
        Require(file_.ReadRecords(records), DataFileStatus::AccessError, what);
        return records;
    }

    /// A run state is the last thing in its file, so that bytes to spare show that the header does not fit it.
    RunState ReadRunState(RunStateSize size) {
        RunState state{Read<float>(size.floats, "run state"), Read<double>(size.doubles, "run state")};
        Require(file_.Remaining() == 0, DataFileStatus::Corrupt, "the run state does not end the file");
        return state;
    }

private:
    File file_;
    ModelHeader header_;
};

template <typename Record>
void ReadBlock(ByteReader& reader, std::vector<Record>& block, std::int64_t count) {
    block = reader.ReadVector<Record>(count);
}

template <typename ByteBlock>
void ReadBlock(ByteReader& reader, ByteBlock& block, std::int64_t length) {
    block = ByteBlock(reader.ReadVector<std::byte>(length));
}

void ReadDataBlock(Source& source, DataBlock& block) {
    const ModelHeader& header = source.Header();
    const Bytes bytes = source.Read(header.dataLength, "data block");
    ByteReader reader(bytes);
    Require(ReadEventPart(reader, header, block), DataFileStatus::Corrupt, "event part");
    ForEachModelBlock(header, block,
                      [&reader](auto& records, std::int64_t count) { ReadBlock(reader, records, count); });
    block.equationMass = reader.ReadVector<float>(reader.Remaining() / std::int64_t{sizeof(float)});
    Require(reader.Good() && reader.AtEnd(), DataFileStatus::Corrupt, "the counts do not fit the data block");
}

MaterialPart ReadMaterialPart(Source& source) {
    MaterialPart part{.head = source.Read<MaterialTableHead>(1, "material part")[0]};
    part.materials = source.Read<MaterialRecord>(part.head.materialCount, "materials");
    part.rebars = source.Read<RebarRecord>(part.head.rebarCount, "reinforcing bars");
    return part;
}

void ReadProjectBlocks(Source& source, ModelBuffer& buffer) {
    const ModelHeader& header = source.Header();
    auto sectionData = DecodeSectionData(source.Read(header.sectionDataLength, "section data"));
    Require(sectionData.has_value(), DataFileStatus::Corrupt, "section data");
    buffer.sectionData = std::move(*sectionData);
    if (header.Has(StatusFlag::MaterialPart)) buffer.materialPart = ReadMaterialPart(source);
    // KV2 steps over the material part by its stored length to reach a restart state.
    const std::int32_t materialLength = header.Has(StatusFlag::MaterialPart) ? buffer.materialPart.Length() : 0;
    Require(header.materialDataLength == materialLength, DataFileStatus::Corrupt, "length of the material part");
    auto loads = DecodeLoadData(source.Read(header.loadDataLength, "load data"));
    Require(loads.has_value(), DataFileStatus::Corrupt, "load data");
    buffer.loads = std::move(*loads);
    buffer.loadVectors = source.Read<float>(header.loadVectorLength / std::int64_t{sizeof(float)}, "load vectors");
}

// A record that lies in the project's folder is stored by its name in that folder, so that a copy of the folder runs
// on the records beside it; any other is stored by its full path, and one of the user's data folder by the name
// "C:\KOVRA\..." that every machine finds it by. A stored name without a folder is found in the folder of the file
// that holds it, and nowhere else. A file of an earlier version, which holds full paths alone, reads as it was
// written.

/// The folder of a data file, which is the project's, from the root and with its closing '/'.
std::string FolderOf(std::string_view dataPath) {
    const std::string path = AbsolutePath(dataPath);
    return path.substr(0, path.rfind('/') + 1);
}

bool IsFullPath(std::string_view name) {
    const bool hasDrive = name.size() >= 2 && name[1] == ':';
    return hasDrive || name.starts_with('/') || name.starts_with('\\');
}

EventData WithStoredNames(const EventData& event, std::string_view dataPath) {
    const std::string folder = FolderOf(dataPath);
    EventData stored = event;
    for (std::string& name : stored.inputFileNames) {
        if (!name.starts_with('/')) continue;
        const std::string path = AbsolutePath(name);
        if (path.size() > folder.size() && path.starts_with(folder)) name = path.substr(folder.size());
    }
    return stored;
}

void TakeFullNames(EventData& event, std::string_view dataPath) {
    const std::string folder = FolderOf(dataPath);
    for (std::string& name : event.inputFileNames) {
        if (!name.empty() && !IsFullPath(name)) name.insert(0, folder);
    }
}

/// The counts of `header` for the event part `event`, the rest of the data block staying as long as it was.
void CountEventPart(ModelHeader& header, const EventData& event) {
    const std::int64_t before = EventPartLength(header);
    UpdateEventCounts(header, event);
    header.dataLength = static_cast<std::int32_t>(header.dataLength + EventPartLength(header) - before);
}

void WriteEventPart(File& file, const EventData& event) {
    Bytes bytes;
    AppendEventPart(bytes, event);
    file.WriteBytes(bytes);
}

/// The DOF arrays of a model that KV1 has not numbered may be shorter than their counts, and are filled with zeros.
void WriteDataBlock(File& file, const ModelHeader& header, const EventData& eventPart, const DataBlock& block) {
    WriteEventPart(file, eventPart);
    ForEachModelBlock(header, block, [&file](const auto& part, std::int64_t count) {
        const auto& records = StoredRecords(part);
        Require(std::ssize(records) <= count, DataFileStatus::Corrupt, "more records than the header can count");
        file.WriteRecords(records);
        file.WriteBytes(Bytes((count - records.size()) * sizeof(records[0])));
    });
    file.WriteRecords(block.equationMass);
    Require(file.Good(), DataFileStatus::AccessError, "data block");
    Require(file.Tell() == kHeaderLength + header.dataLength, DataFileStatus::Corrupt, "the data block is too long");
}

void WriteMaterialPart(File& file, const MaterialPart& part) {
    MaterialTableHead head = part.head;
    head.materialCount = static_cast<std::int32_t>(part.materials.size());
    head.rebarCount = static_cast<std::int32_t>(part.rebars.size());
    file.WriteRecord(head);
    file.WriteRecords(part.materials);
    file.WriteRecords(part.rebars);
}

void WriteProjectBlocks(File& file, const Model& model) {
    file.WriteBytes(EncodeSectionData(model.sectionData));
    if (model.header.Has(StatusFlag::MaterialPart)) WriteMaterialPart(file, model.materialPart);
    file.WriteBytes(EncodeLoadData(model.loads, static_cast<std::int32_t>(file.Tell())));
    file.WriteRecords(model.loadVectors);
}

/// Writes a new file of `header` and of what `writeRest` adds, and puts it in the place of the old one.
template <typename WriteRest>
DataFileResult Replace(std::string_view path, std::string_view draftPath, ModelHeader header, WriteRest&& writeRest) {
    return Attempt([&] {
        ReplacementFile file(path, draftPath);
        Require(file.IsOpen(), DataFileStatus::CannotOpen, path);
        header.magic = kDataFileMagic;
        file.WriteRecord(header);
        writeRest(file);
        Require(file.Commit(), DataFileStatus::AccessError, path);
    });
}

}  // namespace

std::string DataFilePath(std::string_view basePath, int event) {
    return std::string(basePath) + (event == 0 ? "" : "_E" + std::to_string(event)) + ".BDF";
}

DataFileResult ReadDataFileHeader(std::string_view path, ModelHeader& header) {
    return Attempt([&] { header = Source(path).Header(); });
}

DataFileResult RewriteDataFileHeader(std::string_view path, const ModelHeader& header) {
    File file(path, File::Mode::Update);
    if (!file.IsOpen()) return {DataFileStatus::CannotOpen, std::string(path)};
    // The names in memory may be longer than those stored, but the file's blocks stay where they are.
    ModelHeader stored = header;
    ModelHeader old;
    if (!file.ReadRecord(old) || !file.Seek(0)) return {DataFileStatus::AccessError, std::string(path)};
    stored.namesLength = old.namesLength;
    stored.dataLength = old.dataLength;
    if (!file.WriteRecord(stored) || !file.Close()) return {DataFileStatus::AccessError, std::string(path)};
    return {};
}

DataFileResult ReadDataFile(std::string_view path, Model& model, DataFileKind kind) {
    return Attempt([&] {
        Source source(path);
        Model read;
        read.header = source.Header();
        ReadDataBlock(source, read);
        UpdateDataBlockCounts(read.header, read);
        if (kind == DataFileKind::Event) {
            RequireSound(FindDataBlockFault(read.header, read));
            TakeFullNames(read, path);
            CountEventPart(read.header, read);
            model.header = read.header;
            static_cast<DataBlock&>(model) = std::move(read);
            return;
        }
        ReadProjectBlocks(source, read);
        UpdateCounts(read);
        RequireSound(FindModelFault(read));
        TakeFullNames(read, path);
        CountEventPart(read.header, read);
        model = std::move(read);
    });
}

DataFileResult WriteDataFile(std::string_view path, const Model& model, const DataFileOptions& options) {
    const bool isProject = options.kind == DataFileKind::Project;
    ModelHeader header = model.header;
    if (isProject) {
        UpdateCounts(header, model);
    } else {
        UpdateDataBlockCounts(header, model);
    }
    const EventData eventPart = WithStoredNames(model, path);
    CountEventPart(header, eventPart);
    return Replace(path, options.draftPath, header, [&](File& file) {
        WriteDataBlock(file, header, eventPart, model);
        if (isProject) WriteProjectBlocks(file, model);
        if (options.tail == nullptr) return;
        file.WriteRecords(options.tail->floats);
        file.WriteRecords(options.tail->doubles);
    });
}

DataFileResult ReadEventPartFile(std::string_view path, ModelHeader& header, EventData& event) {
    return Attempt([&] {
        Source source(path);
        const Bytes bytes = source.Read(EventPartLength(source.Header()), "event part");
        ByteReader reader(bytes);
        EventData read;
        Require(ReadEventPart(reader, source.Header(), read), DataFileStatus::Corrupt, "event part");
        header = source.Header();
        TakeFullNames(read, path);
        CountEventPart(header, read);
        event = std::move(read);
    });
}

DataFileResult WriteEventPartFile(std::string_view path, const ModelHeader& header, const EventData& event) {
    const EventData storedEvent = WithStoredNames(event, path);
    ModelHeader stored = header;
    UpdateEventCounts(stored, storedEvent);
    const std::int64_t modelPart = std::max<std::int64_t>(header.dataLength - EventPartLength(header), 0);
    stored.dataLength = static_cast<std::int32_t>(EventPartLength(stored) + modelPart);
    stored.statusWord.Clear(StatusFlag::Kv1Completed);
    return Replace(path, {}, stored, [&storedEvent](File& file) { WriteEventPart(file, storedEvent); });
}

DataFileResult ReadRestartState(std::string_view path, DataFileKind kind, RunState& state) {
    return Attempt([&] {
        Source source(path);
        const ModelHeader& header = source.Header();
        source.Skip(header.dataLength);
        if (kind == DataFileKind::Project) {
            source.Skip(std::int64_t{header.sectionDataLength} + header.materialDataLength + header.loadDataLength +
                        header.loadVectorLength);
        }
        state = source.ReadRunState(RestartStateSize(header));
    });
}

DataFileResult ReadEventEndState(std::string_view path, RunState& state) {
    return Attempt([&] {
        Source source(path);
        // What follows the data block of a stopped event is its restart state, which is laid out differently.
        Require(!source.Header().IsRestartable(), DataFileStatus::Corrupt, "the event has not run to its end");
        source.Skip(source.Header().dataLength);
        state = source.ReadRunState(EventEndStateSize(source.Header()));
    });
}

}  // namespace kovra
