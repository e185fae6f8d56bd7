/*
 * Builds the shared spellings of load combinations, MS element parameters and mode damping ratios
 * from the values held.
 */
#include "shared/control/control_texts.h"

#include "formats/source_keywords.h"
#include "shared/text/number_text.h"

namespace kovra {

std::string CombinationText(const LoadCombination& combination) {
    std::string text = combination.Title();
    // Options follow in table order, whatever order they were given in.
    for (const auto& keyword : kCombinationKeywords) {
        if (combination.options.Has(keyword.flag)) text += keyword.written;
    }
    return text;
}

std::string MsElementText(const ModelHeader& header) {
    if (header.msSteps == 0 && header.msTol1 == 0 && header.msTol2 == 0) return {};
    // A tolerance of 0 counts as not given and is written as its default.
    std::string text = "MS element (" + (header.msTol1 == 0 ? "0.0001" : FormatNumber(header.msTol1)) + ", " +
                       (header.msTol2 == 0 ? "0.05" : FormatNumber(header.msTol2)) + ")";
    if (header.msSteps != 0) text += " equilibration step = " + std::to_string(header.msSteps);
    return text;
}

std::vector<std::string> ModeDampingTexts(std::span<const float> ratios) {
    std::vector<std::string> texts;
    while (!ratios.empty()) {
        // 22 ratios give texts of 10 and 12; 23 give 10, 10 and 3.
        const std::size_t count = ratios.size() > 12 ? 10 : ratios.size();
        std::string text;
        for (float ratio : ratios.first(count)) text += FormatCommaNumber(ratio);
        // Drops the comma in front of the first ratio.
        texts.push_back(text.substr(1));
        ratios = ratios.subspan(count);
    }
    return texts;
}

}  // namespace kovra
