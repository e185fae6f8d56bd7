#pragma once

#include "ui/prompter.h"

namespace kovra::ui {

/// Message boxes and file dialogs over the active window.
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(std::string usualCaption) : usualCaption_(std::move(usualCaption)) {}

    Answer Ask(const Question& question) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    std::vector<std::string> ChooseFiles(const FileChoice& choice) override;
    void Beep(Sound sound) override;

private:
    std::string usualCaption_;
};

}  // namespace kovra::ui
