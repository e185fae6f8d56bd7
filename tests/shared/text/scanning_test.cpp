/*
 * Pins down the text scanners in three layers: finding a keyword, reading the number behind it,
 * and reading a list of values as a field pattern directs. The finders return the text that
 * follows the hit, which is what a number reader then works on. Field patterns join both steps and
 * can also report that something other than a number stood where a value belongs.
 */
#include <gtest/gtest.h>

#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"

namespace kovra {
namespace {

TEST(KeywordSearch, WholeWordsComeInThreeSpellings) {
    for (const char* text : {"load A", "Load A", "LOAD A", "loading, (load A"})
        EXPECT_EQ(FindKeyword(text, "load"), " A");
    // A letter or digit touching the word on either side rules it out, as do mixed spellings such
    // as LoAd.
    for (const char* text : {"loading", "unload", "load2", "LoAd", "LOad", "lOAD"})
        EXPECT_FALSE(FindKeyword(text, "load"));
    // An empty rest is still a hit, because the keyword ended the text; only a miss tests false.
    EXPECT_EQ(FindKeyword("h-STEEL", "H-steel"), "");
}

TEST(KeywordSearch, PlainSearchNeverStepsBack) {
    EXPECT_EQ(FindText("two Events", "event"), "s");
    EXPECT_FALSE(FindText("EVENT", "event"));
    EXPECT_FALSE(FindText("event", "Event"));
    EXPECT_TRUE(FindText("eVENT", "Event", LetterCase::Either));
    // The first e matches, the second fails against v, and the search goes on behind it without
    // trying that second e as a new start.
    EXPECT_FALSE(FindText("eevent", "event"));
}

TEST(KeywordSearch, ReadsTheFirstOccurrenceThatHasAValue) {
    EXPECT_EQ(ReadKeywordValue<int>("output at step interval = 95", "\astep interval%hu"), 95);
    EXPECT_EQ(ReadKeywordValue<int>("mode shape, mode 3", "\tmode"), 3);
    // Without a prefix the number must touch the keyword, so "h 1" is passed over and h0.05 is
    // read.
    EXPECT_EQ(ReadKeywordValue<float>("h 1 h0.05", "h"), 0.05f);
    // A value too large for the type is held at its maximum instead of wrapping round.
    EXPECT_EQ(ReadKeywordValue<std::uint16_t>("n70000", "n"), 65535);
    EXPECT_FALSE(ReadKeywordValue<int>("mode=3", "\tmode"));
}

TEST(NumberScan, FindsPassesAndReadsNumbers) {
    EXPECT_EQ(SkipToNumber("a-b. -.5x"), "-.5x");
    EXPECT_EQ(SkipToNumber("none-."), "");
    EXPECT_EQ(SkipNumber("-1.5e-3,2"), ",2");
    // A second point is passed as part of the number, but the exponent behind it is not.
    EXPECT_EQ(SkipNumber("1.2.3e5"), "e5");
    EXPECT_EQ(ReadNumber<double>("+.5e1x"), 5.0);
    EXPECT_EQ(ReadNumber<double>("1e-999"), 0.0);
    EXPECT_EQ(ReadNumber<int>("-12.9"), -12);
    EXPECT_EQ(ReadNumber<int>("99999999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_FALSE(ReadNumber<float>("nan"));
}

TEST(FieldPattern, ReadsTheValuesOfItsKeyword) {
    const struct {
        // A digit sets how many values are read at most, one if it is missing. A plus sign drops
        // the sign of each term before a sum is formed: "2-1" gives 1, but 3 with the plus.
        const char* pattern;
        const char* text;
        std::vector<float> values;
    } cases[] = {
        {"+2\aMS", "MS element tolerance (0.0001, 0.05)", {0.0001f, 0.05f}},
        {"\adestination", "Destination at -0.02", {-0.02f}},
        {"\adestination", "destination of top-floor -.5", {-0.5f}},
        {"\adestination", "destination .5", {0.5f}},
        {"\adestination", "destination none, increment 3", {}},
        {"+\agravity accel", "gravity acceleration = -9.8", {9.8f}},
        {"", "1.25+0.25 7", {1.5f}},
        {"", "2-1", {1}},
        {"+", "2-1", {3}},
        {"2", "1 2 3", {1, 2}},
        {"0", "1", {}},
        {"3", "2e5, 1e-3 -4", {2e5f, 1e-3f, -4}},
        {"+4\tF1", "F1x 3 F1(4)", {}},
        {"+4F1(", "F1(1, -2) F2(3)", {1, 2}},
        {"\tkf", "kf none, kf=0.5", {0.5f}},
        {"3\t", "(1.5, -2 ,3) 4", {1.5f, -2, 3}},
        {"2\n", "25, (10 20)", {10, 20}},
        {"2\f", " ,, 1,2", {1, 2}},
        {"2", ",1", {}},
        {"\a", "ends in -", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFieldPattern(c.text, c.pattern), c.values) << c.text;
}

TEST(FieldPattern, TellsOfAWordOrJunkWhereANumberStands) {
    const struct {
        const char* pattern;
        const char* text;
        bool malformed;
    } cases[] = {
        {"+\agravity accel", "gravity acceleration = abc", true},
        {"+\agravity accel", "gravity acceleration: abc 9.8", true},
        {"+\agravity accel", "gravity acceleration = 9.8m", true},
        {"+\agravity accel", "gravity acceleration = 9.8 m/s2", false},
        {"+\agravity accel", "gravity acceleration none", false},
        {"+\atolerance", "relative tolerance = 0.001 (to structural weight)", false},
        {"3\t", "0 0 3abc", true},
        {"3\t", "0 0 1.2.3", true},
        {"3\t", "(0, 0, 3) 5DOF", false},
        {"3\t", "0 0 3 5DOF", false},
        {"\tZ", "ZF Z=43", false},
        {"\tZ", "Z=abc", true},
        {"", "1.25+0.25 7", false},
        {"", "0.03[K]+0[M]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFieldValues(c.text, c.pattern).malformed, c.malformed) << c.text;
    // The 9.8 behind the junk word is not picked up as the value.
    EXPECT_TRUE(ReadFieldValues("gravity acceleration = abc 9.8", "+\agravity accel").values.empty());

    EXPECT_TRUE(SeekKeywordValue("required modes to extract = five", "\arequired mode").malformed);
    EXPECT_FALSE(SeekKeywordValue("overall iteration limit = 2", "\aiteration").malformed);
}

TEST(FieldPattern, LeavesTargetsWithoutAValue) {
    float first = 0;
    float second = 4;
    // The result counts the values found, here one of two, so the second target keeps the 4 it
    // held.
    EXPECT_EQ(ReadFieldPattern("U(0.2)", "+2U(", {&first, &second}), 1);
    EXPECT_EQ(first, 0.2f);
    EXPECT_EQ(second, 4);
}

}  // namespace
}  // namespace kovra
