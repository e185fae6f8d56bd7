#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };
enum class Icon { None, Information, Question, Warning, Error };
enum class Sound { Information, Warning, Error };

struct Question {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::Warning;
    std::string caption{};  ///< empty: the program's usual one
};

struct FileFilter {
    std::string description;
    std::string patterns;  ///< separated by ';', and matched in either case
};

struct FileChoice {
    enum class Purpose {
        Open,       ///< a file that exists
        OpenOrNew,  ///< a file to open, or the name of one that the caller is to create
        Name,       ///< a file to save into; the caller asks before it replaces a file
        Folder,
    };

    Purpose purpose = Purpose::Open;
    std::string title;
    std::vector<FileFilter> filters{};
    std::string folder{};
    std::string defaultExtension{};  ///< without the point; added to a name that has none
};

/// All that code without windows needs of the user. Tests script it.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer Ask(const Question& question) = 0;
    /// Nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) = 0;
    /// Several files that exist; none when the user cancels.
    virtual std::vector<std::string> ChooseFiles(const FileChoice& choice) = 0;
    virtual void Beep(Sound sound) = 0;

    void Tell(std::string text, Icon icon = Icon::Warning) { Ask({std::move(text), Buttons::Ok, icon}); }
    bool Confirm(std::string text, Icon icon = Icon::Question) {
        return Ask({std::move(text), Buttons::YesNo, icon}) == Answer::Yes;
    }
    bool Retry(std::string text, Icon icon = Icon::Warning) {
        return Ask({std::move(text), Buttons::RetryCancel, icon}) == Answer::Retry;
    }
};

}  // namespace kovra::ui
