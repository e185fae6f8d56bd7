#pragma once

#include <deque>
#include <functional>

#include "support/recorded.h"
#include "ui/prompter.h"

namespace kovra::test {

/// A user who gives prepared answers, and cancels or says no when they have run out.
class ScriptedPrompter : public ui::Prompter {
public:
    ui::Answer Ask(const ui::Question& question) override {
        texts.push_back(question.text);
        icons.push_back(question.icon);
        buttons.push_back(question.buttons);
        if (beforeAnswer) beforeAnswer();
        if (question.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        return Next(answers).value_or(question.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel);
    }
    std::optional<std::string> ChooseFile(const ui::FileChoice& choice) override {
        choices.push_back(choice);
        return Next(files);
    }
    std::vector<std::string> ChooseFiles(const ui::FileChoice& choice) override {
        choices.push_back(choice);
        std::vector<std::string> all(files.begin(), files.end());
        files.clear();
        return all;
    }
    void Beep(ui::Sound sound) override { sounds.push_back(sound); }

    std::deque<ui::Answer> answers;
    std::deque<std::string> files;
    /// What the user does while a message box is open, before answering it.
    std::function<void()> beforeAnswer;
    Recorded<std::string> texts;       ///< of every message box so far
    Recorded<ui::Icon> icons;          ///< likewise
    Recorded<ui::Buttons> buttons;     ///< likewise
    Recorded<ui::FileChoice> choices;  ///< of every file dialog so far
    Recorded<ui::Sound> sounds;

private:
    template <typename T>
    static std::optional<T> Next(std::deque<T>& prepared) {
        if (prepared.empty()) return std::nullopt;
        T next = prepared.front();
        prepared.pop_front();
        return next;
    }
};

}  // namespace kovra::test
