#pragma once

#include <string>
#include <string_view>

// The mark that a program leaves beside a project's source data file while it has the project open, so that a second
// program does not calculate or save the same project at the same time.

namespace kovra {

/// The mark lies beside the source data file, under the project's base path.
inline constexpr std::string_view kProjectMarkExtension = ".LCK";

/// The program that a mark names: its name, its process and the machine that the process runs on.
struct MarkHolder {
    std::string program;
    long process = 0;
    std::string machine;
    /// The base path of the project that it marks, as the holder named it: a mark copied or moved with a project's
    /// files names another.
    std::string project;

    /// "KOVRA (process 4711 on machine hal)", or what is known of a mark that cannot be read.
    std::string Text() const;
};

struct MarkAttempt;

/// A project marked as this program's. The mark goes when the object does, unless another program has replaced it.
class ProjectMark {
public:
    enum class Outcome {
        Taken,        ///< nobody had the project open
        TakenOver,    ///< the mark of a process that has ended on this machine, or of another project, was replaced
        HeldByOther,  ///< a live process has it open, or a process of another machine, which cannot be asked
        NotWritten,   ///< the folder takes no mark: the project is not marked
    };

    ProjectMark() = default;
    ~ProjectMark();
    ProjectMark(ProjectMark&& other) noexcept;
    ProjectMark& operator=(ProjectMark&& other) noexcept;
    ProjectMark(const ProjectMark&) = delete;
    ProjectMark& operator=(const ProjectMark&) = delete;

    /// Marks the project of `basePath` (its path without extension) for `program` of this process.
    static MarkAttempt Take(std::string_view basePath, std::string_view program);

    bool Holds() const { return !path_.empty(); }
    /// Whether this marks the project of `basePath`.
    bool Marks(std::string_view basePath) const;
    /// Removes the mark, where it is still this one's.
    void Release();

private:
    ProjectMark(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

    std::string path_;
    std::string text_;
};

struct MarkAttempt {
    ProjectMark::Outcome outcome = ProjectMark::Outcome::NotWritten;
    /// Holds the project after `Taken` and `TakenOver`.
    ProjectMark mark;
    /// The other program: the one that holds the project, or the one whose mark was taken over.
    MarkHolder holder;
    /// The mark taken over was that of another project, copied or moved with this one's files.
    bool ofAnotherProject = false;
    /// The mark's file.
    std::string path;
};

/// The text of a mark for `holder`.
std::string MarkText(const MarkHolder& holder);

}  // namespace kovra
