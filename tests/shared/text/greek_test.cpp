/*
 * Checks how ToGreek turns symbol-font bytes into UTF-8, first against a fixed table and then over
 * the labels the HD layouts really use. The second test walks the models from EL0 to VH3, takes
 * the label of each field and converts those marked as symbol text. It looks only for leftovers,
 * so a wrong Greek letter shows up in the table test alone.
 */
#include "shared/text/greek.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "formats/hd/hd_layout.h"

namespace kovra {
namespace {

TEST(Greek, MapsTheLettersOfTheLabels) {
    const struct {
        const char* symbol;
        const char* unicode;
    } cases[] = {
        // Single letters of the HD editor's labels.
        {"a", "α"},
        {"b", "β"},
        {"c", "χ"},
        {"d", "δ"},
        {"e", "ε"},
        {"f", "φ"},
        {"g", "γ"},
        {"h", "η"},
        {"k", "κ"},
        {"l", "λ"},
        {"m", "μ"},
        {"n", "ν"},
        {"p", "π"},
        {"q", "θ"},
        {"r", "ρ"},
        {"t", "τ"},
        {"w", "ω"},
        {"x", "ξ"},
        {"y", "ψ"},
        {"z", "ζ"},
        // Primes, digits and signs.
        {"a\xA2", "α′"},
        {"m\xA2", "μ′"},
        {"r\xA2", "ρ′"},
        {"g1", "γ1"},
        {"b2", "β2"},
        {"n1", "ν1"},
        {"t=", "τ="},
        {"x=", "ξ="},
        {"w=", "ω="},
        {"d\xB2", "δ″"},
        {"D", "Δ"},
        {"S", "Σ"},
        {"W", "Ω"},
        {"", ""},
        {"\x80", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToGreek(c.symbol), c.unicode) << c.symbol;
}

// Every symbol-font label of the U-type layouts turns into Greek letters without a Latin letter left over.
TEST(Greek, LeavesNoLatinLetterInAnyLayoutLabel) {
    // Counts the symbol labels met, so that the test cannot pass by having checked nothing.
    int labels = 0;
    for (std::size_t code = IndexOf(HdModel::EL0); code <= IndexOf(HdModel::VH3); ++code) {
        for (const HdFieldLayout& field : UniaxialLayout(static_cast<HdModel>(code)).fields) {
            const HdLabel label = LabelOf(field);
            if (!label.symbol) continue;
            ++labels;
            const std::string text = ToGreek(label.text);
            for (const char c : text) {
                EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << label.text;
                // The cast matters: where char is signed, the byte 0xA2 reads as -94 and would
                // never equal 162.
                EXPECT_NE(static_cast<unsigned char>(c), 0xA2) << label.text;
            }
        }
    }
    EXPECT_GT(labels, 0);
}

}  // namespace
}  // namespace kovra
