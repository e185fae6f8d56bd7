#include "kv1/source/number_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/text/characters.h"
#include "shared/text/number_scan.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

/// Characters that a name, a file name or a number goes on with; a word beside one is part of something longer.
bool ContinuesWord(char c) {
    return IsLetterOrDigit(c) || IsOneOf(c, "_.\\");
}

bool IsFiniteAsFloat(double value) {
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

/// The length of a word "nan", "inf" or "infinity" at the start of the text, in any case; 0 when there is none.
std::size_t NonFiniteWordLength(std::string_view text) {
    for (const std::string_view word : {"infinity", "nan", "inf"}) {
        if (EqualsIgnoringCase(text.substr(0, word.size()), word) && !ContinuesWord(CharAt(text, word.size()))) {
            return word.size();
        }
    }
    return 0;
}

bool HoldsNonFiniteValue(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::string_view rest = line.substr(at);
        const bool startsWord = at == 0 || !ContinuesWord(line[at - 1]);
        if (!startsWord) {
            ++at;
        } else if (const auto number = ScanDouble(rest)) {
            if (!IsFiniteAsFloat(number->value)) return true;
            at = line.size() - std::min(number->rest.size(), SkipNumber(rest).size());
        } else if (NonFiniteWordLength(IsSign(rest[0]) ? rest.substr(1) : rest) != 0) {
            return true;
        } else {
            ++at;
        }
    }
    return false;
}

/// Of a line that is a view into the text, counted from 1.
std::size_t LineNumberOf(std::string_view text, std::string_view line) {
    const auto before = static_cast<std::size_t>(line.data() - text.data());
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + before, '\n')) + 1;
}

/// "119 Error!! Value not a finite number: line 54 of P.DAT", and the line below it.
void PrintLineFault(Kv1Message message, std::size_t lineNumber, std::string_view line, std::string_view path,
                    MessageLog& log) {
    log.PrintText(fmt::format("{}: line {} of {}", MessageText(message), lineNumber, path));
    log.PrintLine(line);
}

}  // namespace

std::vector<NonFiniteLine> FindNonFiniteLines(const SourceReader& source) {
    std::vector<NonFiniteLine> found;
    for (const SectionOffset offset : source.SectionOffsets()) {
        SectionReader section = source.BeginSection(offset);
        while (const auto line = section.ReadDataLine()) {
            if (HoldsNonFiniteValue(*line)) found.push_back({LineNumberOf(source.Text(), *line), *line});
        }
    }
    return found;
}

Kv1Message RefuseNonFiniteNumbers(const SourceReader& source, std::string_view path, MessageLog& log) {
    const std::vector<NonFiniteLine> lines = FindNonFiniteLines(source);
    for (const NonFiniteLine& line : lines) {
        PrintLineFault(Kv1Message::NonFiniteNumber, line.lineNumber, line.line, path, log);
    }
    return lines.empty() ? Kv1Message::None : Kv1Message::NonFiniteNumber;
}

Kv1Message RefuseMalformedLines(const SourceReader& source, std::span<const std::string_view> lines,
                                std::string_view path, MessageLog& log) {
    for (const std::string_view line : lines) {
        PrintLineFault(Kv1Message::NotANumber, LineNumberOf(source.Text(), line), line, path, log);
    }
    return lines.empty() ? Kv1Message::None : Kv1Message::NotANumber;
}

}  // namespace kovra::kv1
