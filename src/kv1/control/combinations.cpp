/*
 * Rebuilds the model's list of load combinations from the control section. Each line with the
 * combination keyword is split into options, name and formula, and the formula is rewritten term
 * by term into a compact form. A term that cannot be read empties the whole formula, which
 * ReadCombinations then reports and leaves out of the list.
 */
#include <algorithm>
#include <limits>

#include "kv1/control/control_data.h"
#include "kv1/control/control_line.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {
namespace {

// Bound by the header's count field, so that the list cannot outgrow it.
constexpr std::size_t kMostCombinations = std::numeric_limits<decltype(ModelHeader::combinationCount)>::max();

/// The coefficient that the text consists of, with a digit before its point and an exponent without leading zeros.
/// Nothing when it is zero or malformed.
std::optional<std::string> ReadCoefficient(Scanner scanner) {
    std::string text(scanner.TakeDigits());
    // A missing digit before the point is filled in: ".5" becomes "0.5".
    if (scanner.Take('.')) text = fmt::format("{}.{}", text.empty() ? "0" : text, scanner.TakeDigits());
    if (ToLower(scanner.Peek()) == 'e') {
        text += scanner.TakeChar();
        if (IsSign(scanner.Peek())) text += scanner.TakeChar();
        if (!IsDigit(scanner.Peek())) return std::nullopt;
        // Passing through a number drops leading zeros: "1.5E+03" becomes "1.5E+3".
        text += std::to_string(scanner.TakeCount());
    }
    scanner.SkipBlanks();
    const double value = ReadNumber<double>(text).value_or(0);
    // The lower bound is the smallest normal float, so this refuses zero, tinier values and text
    // that gave no number.
    const bool fits = value >= std::numeric_limits<float>::min() && value <= std::numeric_limits<float>::max();
    return scanner.AtEnd() && fits ? std::optional(text) : std::nullopt;
}

/// The sign and the coefficient that stand before a load case.
std::optional<std::string> ReadFactor(std::string_view text) {
    std::size_t start = std::min(text.find_first_of(kDigits), text.size());
    // One minus anywhere before the digits decides; two do not cancel out.
    const std::string sign = Contains(text.substr(0, start), "-") ? "-" : "+";
    if (start == text.size()) return sign;
    // Steps back over the point, which the search for a digit has passed, so that ".5" is not read
    // as 5.
    if (text.substr(0, start).ends_with('.')) --start;
    const auto coefficient = ReadCoefficient(Scanner(text.substr(start)));
    return coefficient ? std::optional(sign + *coefficient) : std::nullopt;
}

/// "1.2LA-LB" from "= 1.2 LA - lB"; empty when there is no term, or a term is not acceptable.
std::string ReadFormula(std::string_view text, const SectionDirectory& sections) {
    std::string formula;
    std::size_t termStart = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (ToUpper(text[at]) != 'L' || !IsLetter(text[at + 1])) continue;
        const auto factor = ReadFactor(text.substr(termStart, at - termStart));
        // Moving past this letter keeps a load case named L from being taken for the start of the
        // next term.
        const char loadCase = text[++at];
        if (!factor || !sections.HasLoadCase(loadCase)) return {};
        formula += *factor + 'L' + loadCase;
        termStart = at + 1;
    }
    // In "= 1.2 LA - lB" the terms give "+1.2LA" and "-LB"; only a leading plus is dropped.
    return formula.starts_with('+') ? formula.substr(1) : formula;
}

/// From the text behind the keyword. Without a name that begins with C, name and formula stay empty.
LoadCombination ReadCombination(std::string_view text, const SectionDirectory& sections) {
    LoadCombination combination;
    SetSpelledFlags(text, kCombinationKeywords, combination.options);
    combination.name = CombinationName(text);
    if (combination.name.empty()) return combination;
    Scanner scanner(text);
    scanner.NextWord();
    combination.formula = ReadFormula(scanner.Rest(), sections);
    return combination;
}

}  // namespace

void ReadCombinations(const StageContext& context) {
    Model& model = context.model;
    model.combinations.clear();
    SectionReader section = context.BeginSection(SourceSection::Control);
    while (const auto line = ReadControlLine(section)) {
        const auto text = FindText(line->text, kCombinationKeyword);
        if (!text) continue;
        const LoadCombination combination = ReadCombination(*text, context.sections);
        const bool acceptable = !combination.formula.empty() && model.combinations.size() < kMostCombinations;
        // Compares with accepted combinations only, so a name whose earlier line was rejected can
        // still be used. A line can be both unacceptable and repeated, and then gets both
        // messages.
        const bool repeated = std::ranges::any_of(model.combinations, [&](const LoadCombination& earlier) {
            return EqualsIgnoringCase(earlier.name, combination.name);
        });
        if (!acceptable) context.log.PrintMessageAt(line->text, Kv1Message::BadCombinationFormula);
        if (repeated) context.log.PrintMessageAt(line->text, Kv1Message::RepeatedCombinationName);
        if (acceptable && !repeated) model.combinations.push_back(combination);
    }
    // Comes after the loop, when the list is final, and also runs when it is empty.
    UpdateEventCounts(model.header, model);
    if (model.combinations.empty() && model.header.IsFixedLoad()) {
        context.log.AnnounceMessage(Kv1Message::NoCombinations);
    }
}

}  // namespace kovra::kv1
