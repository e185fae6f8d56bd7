#pragma once

#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The external load file of a static analysis with external loading, its scale, and the computation steps in one
// of its load steps, as the user edits them. The file's head is read as the analysis reads it.

namespace kovra::app {

inline constexpr std::string_view kFileRequired = "Filename is required!";
inline constexpr std::string_view kFileNotExisting = "The file is not existing!";
inline constexpr std::string_view kFileNotReadable = "The file has no reading permission!";
inline constexpr std::string_view kFileCannotOpen = "The file cannot open!";
inline constexpr std::string_view kBadFileStructure = "The file has incorrect data structure!";
inline constexpr std::string_view kFileLacksUnits = "The file lacks unit information!";

class ExternalLoadDraft {
public:
    explicit ExternalLoadDraft(CKovraApp& app);

    std::string Caption() const;
    std::string BrowseFolder() const;

    std::string name;
    float scale = 1;
    std::uint32_t steps = 1;

    /// The message line's text when it stays.
    struct Outcome {
        ui::CommitResult result = ui::CommitResult::Stay;
        std::string message;
    };
    Outcome Commit();

private:
    CKovraApp& app_;
    float shownScale_ = 1;
    std::uint32_t shownSteps_ = 1;
};

}  // namespace kovra::app
