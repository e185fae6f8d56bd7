/*
 * Passes a text file line by line through a fixed chain of tests and edits and writes what is
 * left. RunTextTransform first clears the options that have no texts, then lets MayRun check the
 * names and ask about a plain copy, and reads the whole input before the output is opened.
 * TransformLine depends on nothing but the state and its line, so no line affects another.
 * EscapeText and UnescapeText take no part in the run; they turn replace texts into their shown
 * form and back.
 */
#include "viewer/transform/text_transform.h"

#include <fmt/format.h>

#include <ranges>

#include "shared/text/characters.h"
#include "viewer/data/text_data_file.h"
#include "viewer/transform/transform_output.h"

namespace kovra::viewer {

namespace {

// The order of the arguments counts: '#' is special in the pattern only. "Chn.#" finds "Chn.7",
// and also a literal "Chn.#".
bool Matches(char inLine, char inPattern) {
    return inLine == inPattern || (inPattern == '#' && IsDigit(inLine));
}

// Empty texts must be passed over: an empty head would fit every line, and an empty keyword is
// never found, so that AllKeywords would drop every line.
constexpr auto kGiven = std::views::filter([](const auto& text) { return !text.Empty(); });

bool HasKeywords(const TextTransformState& state, std::string_view line) {
    const auto found = [&](const auto& keyword) { return !std::ranges::search(line, keyword.View(), Matches).empty(); };
    return state.optionFlags.Has(TextOption::AllKeywords) ? std::ranges::all_of(state.keywords | kGiven, found)
                                                          : std::ranges::any_of(state.keywords | kGiven, found);
}

// A line shorter than the head does not match, as the lengths then differ.
bool BeginsWithAny(std::string_view line, std::span<const FixedText<8>> heads) {
    return std::ranges::any_of(heads | kGiven, [&](const FixedText<8>& head) {
        return std::ranges::equal(line.substr(0, head.View().size()), head.View(), Matches);
    });
}

void ReplaceAll(std::string& line, std::string_view from, std::string_view to) {
    // An empty text is found at every place, so the loop would not end.
    if (from.empty()) return;
    // The search goes on behind the inserted text. Replacing "a" by "aa" thus turns "ba" into
    // "baa" and stops.
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size())) {
        line.replace(at, from.size(), to);
    }
}

// The line break is cut off with the rest and put back as a bare line feed: "1, 2,;\r\n" becomes
// "1, 2\n". A line of nothing but these characters stays as it is.
void Truncate(std::string& line) {
    const std::size_t last = line.find_last_not_of("\n\r \t,;");
    if (last != std::string::npos) line.replace(last + 1, std::string::npos, "\n");
}

void ShrinkBlanks(std::string& line) {
    line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }), line.end());
}

bool MayRun(const TextTransformState& state, MessageList& messages, ui::Prompter& prompter) {
    if (state.inputFile.Empty()) messages.Warn("Input text filename must be given!");
    if (state.outputFile.Empty()) messages.Warn("Output text filename must be given!");
    if (state.inputFile.Empty() || state.outputFile.Empty()) return false;
    // AllKeywords only says how keywords combine and changes nothing alone. DropIdleOptions must
    // have run, or an option without texts would pass for work to do.
    if (state.optionFlags.Without(TextOption::AllKeywords).Any()) return true;
    messages.Warn("Only to make file copy!");
    return prompter.Confirm("No keyword!\nDo you wish to make file copy?", ui::Icon::Warning);
}

}  // namespace

// The order of the three passes is free, since no substitute contains a character that another
// pass looks for.
std::string EscapeText(std::string_view stored) {
    std::string shown(stored);
    ReplaceAll(shown, "\n", "\\n");
    ReplaceAll(shown, "\t", "\\t");
    ReplaceAll(shown, " ", "\\s");
    return shown;
}

std::string UnescapeText(std::string_view shown) {
    std::string stored;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            stored += shown[i];
            continue;
        }
        const char letter = CharAt(shown, ++i);
        // Any letter but 'n' and 't' gives a blank, not only 's'.
        stored += letter == 'n' ? '\n' : letter == 't' ? '\t' : ' ';
    }
    return stored;
}

void DropIdleOptions(TextTransformState& state) {
    const auto dropUnless = [&](TextOption option, auto&& texts) {
        if (std::ranges::empty(texts | kGiven)) state.optionFlags.Clear(option);
    };
    dropUnless(TextOption::ExcludeHeads, state.excludeHeads);
    dropUnless(TextOption::OutputHeads, state.outputHeads);
    dropUnless(TextOption::Keywords, state.keywords);
    // Only `from` counts here: a pair with an empty `to` is valid and deletes what it finds.
    dropUnless(TextOption::Replace, state.replacePairs | std::views::transform(&TextTransformState::ReplacePair::from));
}

std::optional<std::string> TransformLine(const TextTransformState& state, std::string_view line) {
    const auto has = [&](TextOption option) { return state.optionFlags.Has(option); };
    // Keywords are sought in the line as read, but heads are compared after the leading blanks
    // have gone. A line that fits both kinds of heads is dropped.
    if (has(TextOption::Keywords) && !HasKeywords(state, line)) return std::nullopt;
    if (has(TextOption::RemoveHeadBlanks)) line = SkipAnyOf(line, kBlanks);
    if (has(TextOption::ExcludeHeads) && BeginsWithAny(line, state.excludeHeads)) return std::nullopt;
    if (has(TextOption::OutputHeads) && !BeginsWithAny(line, state.outputHeads)) return std::nullopt;

    std::string edited(line);
    if (has(TextOption::Replace)) {
        // Each pair works on the result of the one before: "a" to "b" and then "b" to "c" turns
        // "a" into "c".
        for (const auto& [from, to] : state.replacePairs) ReplaceAll(edited, from.View(), to.View());
    }
    if (has(TextOption::Truncate)) Truncate(edited);
    if (has(TextOption::RemoveQuotes)) std::erase(edited, '"');
    // Comes after the quotes are removed, since that can bring blanks together: `a " b` ends as `a
    // b`.
    if (has(TextOption::ShrinkBlanks)) ShrinkBlanks(edited);
    return edited;
}

void PreviewInputFile(const TextTransformState& state, MessageList& messages) {
    if (!state.inputFile.Empty() && !messages.Preview(state.inputFile.View())) {
        messages.AddListText("Cannot open input file: " + state.inputFile.Text());
    }
}

// Takes the state by value, so that the options cleared here stay set for the caller.
void RunTextTransform(TextTransformState state, MessageList& messages, ui::Prompter& prompter) {
    DropIdleOptions(state);
    if (!MayRun(state, messages, prompter)) return;
    const auto text = ReadWholeFile(state.inputFile.View());
    if (!text) return messages.Warn("Cannot open input file: " + state.inputFile.Text());
    File output = OpenOutput(state.outputFile.View(), {state.inputFile.View()});
    if (!output.IsOpen()) return messages.Warn(kCannotOpenOutput);

    messages.Clear();
    std::size_t read = 0;
    std::size_t written = 0;
    // A dropped line still counts as read: of 10 lines with 4 dropped, the totals are 10 and 6.
    for (std::string_view rest = *text; !rest.empty() && output.Good(); ++read) {
        const auto line = TransformLine(state, TakeLine(rest));
        if (!line) continue;
        messages.AddListText(*line);
        written += output.WriteText(*line);
    }
    messages.Warn(output.Close() ? "Text transformation normal end!" : kWritingError);
    messages.AddListText(fmt::format("Total {}-line read from {}", read, state.inputFile.View()));
    messages.AddListText(fmt::format("Total {}-line output to {}", written, state.outputFile.View()));
}

}  // namespace kovra::viewer
