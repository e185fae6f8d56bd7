/*
 * Checks the lowest layer of reading: cutting the source text into sections and data lines,
 * matching titles to sections, and finding keywords and values within a line. The fixture scans
 * the titles when it is built, after which BeginSection opens a reader on one section and
 * ReadDataLine goes through it until the next title. Messages of that first scan are dropped, so
 * tests that look at them, or at what they leave in the log, scan again through Rescan. The
 * keyword tests need no fixture and call the functions on plain text.
 */
#include "kv1/source/keywords.h"
#include "kv1/source_fixture.h"

namespace kovra::kv1 {
namespace {

using test::SourceFixture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Takes the reader by value, so the caller's own position does not move. The lines are views that
// outlast this copy of the reader, but not the source text held by the fixture.
std::vector<std::string_view> LinesOf(SectionReader section) {
    std::vector<std::string_view> lines;
    while (const auto line = section.ReadDataLine()) lines.push_back(*line);
    return lines;
}

// Repeats the constructor's scan, this time into the log that Messages and told are taken from.
void Rescan(SourceFixture& run) {
    run.sections.ScanSectionTitles(run.source, run.header, run.log);
}

TEST(SourceReader, DataLinesLoseTheirCommentsAndEndAtTheNextTitle) {
    const std::string longLine(3000, 'x');
    SourceFixture run("head\r\n//floor\r\n \t1 2 3 // three\r\n\r\n  /* all\n/ * all\n  // indented\n4 /* b // c\n" +
                      longLine + "\n//\nstray\n//beam\nlast");
    // Blanks before the data go, but the one in front of a comment stays, hence "1 2 3 " and "4 ".
    // The long line must come through whole.
    EXPECT_THAT(LinesOf(run.context.BeginSection(SourceSection::Floor)), ElementsAre("1 2 3 ", "", "4 ", longLine));
    EXPECT_THAT(LinesOf(run.context.BeginSection(SourceSection::Beam)), ElementsAre("last"));
    EXPECT_THAT(LinesOf(run.context.BeginSection(SourceSection::Wall)), IsEmpty());
    EXPECT_THAT(LinesOf(run.source.BeginHead()), ElementsAre("head"));

    // The room that the readers reserve: every line up to the next title, blank and comment lines too, and the
    // last line of the file without its line end; nothing for a section that is absent.
    SectionReader floor = run.context.BeginSection(SourceSection::Floor);
    // The seven are the line with 1 2 3, the blank one, three comments, the line with 4 and the
    // long one.
    EXPECT_EQ(floor.LinesLeft(), 7);
    floor.ReadDataLine();
    EXPECT_EQ(floor.LinesLeft(), 6);
    EXPECT_EQ(run.context.BeginSection(SourceSection::Beam).LinesLeft(), 1);
    EXPECT_EQ(run.context.BeginSection(SourceSection::Wall).LinesLeft(), 0);
}

// A keyword typed with a tab between its words is the keyword; a tab that begins a line still says that it does.
TEST(SourceReader, ATabInsideALineReadsAsABlank) {
    // The title has a tab as well and must still be found as node location.
    SourceFixture run("Title=A\tB\n//node\tlocation\nN1\t0\t0 0\n\tdamping\tconstant 0.05\n");
    Rescan(run);
    SectionReader section = run.context.BeginSection(SourceSection::NodeLocation);
    EXPECT_EQ(section.ReadDataLine(), "N1 0 0 0");
    EXPECT_FALSE(section.IsLineIndentedByTab());
    EXPECT_EQ(section.ReadDataLine(), "damping constant 0.05");
    EXPECT_TRUE(section.IsLineIndentedByTab());
    // The head is free text, so its tab is kept.
    EXPECT_EQ(run.source.BeginHead().ReadDataLine(), "Title=A\tB");
}

TEST(SourceReader, TitleUnitsOverrideThoseOfTheModel) {
    const UnitPair model{6, 5};
    // The word unit, in any case shown here, has to come before the units; kN cm alone or after
    // units is ignored. The first unit of each kind counts, so the m and kN after the bracket
    // change nothing. A title that gives just a length leaves the force at the model's 6.
    const std::pair<const char*, UnitPair> cases[] = {
        {"//floor, unit: kN cm", {kKilonewton, kCentimetre}},
        {"//floor UNIT(mm,n) m kN", kNewtonMillimetre},
        {"//floor, Unit system sec mm", {6, kMillimetre}},
        {"//floor kN cm", model},
        {"//floor, units kN cm", model},
    };
    for (const auto& [title, units] : cases) {
        SourceFixture run(title);
        // The titles were scanned before this call, so the expected values also show that the
        // model's units are looked up when the section is opened.
        run.header.SetUnits(model);
        EXPECT_EQ(run.context.BeginSection(SourceSection::Floor).Units(), units) << title;
    }
}

TEST(SectionDirectory, EveryTitleOfTheMainProgramFitsExactlyOneSection) {
    using enum SourceSection;
    const std::pair<std::string, SourceSection> titles[] = {{"analysis control data", Control},
                                                            {"local coordinate", Coordinate},
                                                            {"floor", Floor},
                                                            {"frame", Frame},
                                                            {"supernode", Supernode},
                                                            {"node DOF", NodeDof},
                                                            {"node location", NodeLocation},
                                                            {"node weight", NodeWeight},
                                                            {"beam", Beam},
                                                            {"column", Column},
                                                            {"wall", Wall},
                                                            {"shear element", ShearElement},
                                                            {"link", Link},
                                                            {"cable", Cable},
                                                            {"spring", Spring},
                                                            {"toggle", Toggle},
                                                            {"damper", Damper},
                                                            {"isolation", Isolator},
                                                            {"panel", Panel},
                                                            {"material property", Material},
                                                            {"member section", MemberSection},
                                                            {"HD", Hd}};
    std::string text =
        "//Static serial event EL+X\n//Dynamic event\n//initial force\n//load A\n//Load case b, unit(N m)\n//load "
        "factor\n";
    // Each title is followed by one made of blanks, which closes the section and must not be
    // reported as unknown.
    for (const auto& [title, section] : titles) text += "//" + title + ", unit(kN m)\n// \t\n";

    SourceFixture run(text);
    Rescan(run);
    EXPECT_EQ(run.log.Text(), "");
    for (const auto& [title, section] : titles)
        EXPECT_EQ(run.context.BeginSection(section).Title(), title + ", unit(kN m)");
    // Both kinds of event title are collected in one list, and two of them make the run a
    // multi-event one.
    EXPECT_EQ(run.sections.Events().size(), 2U);
    EXPECT_TRUE(run.header.IsMultiEvent());
    std::vector<int> slots;
    // The case of the letter sets the slot: A is 1 and b is 26 + 2 = 28. The initial force has 0,
    // and the load factor comes after both alphabets at 53.
    for (int slot = 0; slot <= 53; ++slot) {
        if (run.sections.LoadSection(slot) != kNoSection) slots.push_back(slot);
    }
    EXPECT_THAT(slots, ElementsAre(0, 1, 28, 53));
}

TEST(SectionDirectory, WarnsOfTitlesThatItCannotPlaceAndKeepsTheFirstOfTwo) {
    // The text has no control data title, which is what the last message is about.
    SourceFixture run("//beam and column\n//load Ab\n//initial load\nfirst\n//load case D\n//event\n");
    Rescan(run);
    using enum Kv1Message;
    EXPECT_THAT(run.Messages(), ElementsAre(AmbiguousTitle, UnrecognizableTitle, AmbiguousTitle, NoControlData));
    EXPECT_THAT(run.log.Text(), HasSubstr("title line\n//load Ab\n"));
    // The caller is shown that last message alone; the warnings about titles go to the log.
    EXPECT_EQ(run.told, MessageText(NoControlData));
    // An ambiguous title is not thrown away: this one opens both sections.
    EXPECT_TRUE(run.sections.Has(SourceSection::Beam) && run.sections.Has(SourceSection::Column));
    // The section opened is the one under the earlier title, not the later //load case D.
    EXPECT_THAT(LinesOf(run.context.BeginSection(run.sections.LoadSection(4))), ElementsAre("first"));
    EXPECT_FALSE(run.header.IsMultiEvent());
}

TEST(SectionDirectory, DropsEventsBeyondTheLimit) {
    // With control data present, the limit is the one thing left to report, and it is told once
    // however the excess arises.
    std::string text = "//control data\n";
    for (int i = 0; i < 501; ++i) text += "//event\n";
    SourceFixture run(text);
    Rescan(run);
    EXPECT_EQ(run.sections.Events().size(), 500U);
    EXPECT_THAT(run.Messages(), ElementsAre(Kv1Message::EventOverLimit));
}

TEST(Keywords, DofNamesAndGroups) {
    // Names may be written together without a separator. A group and a single name add up, so 5DOF
    // with RZ gives all six, but lower case is not recognized.
    EXPECT_EQ(ParseDofMask("TXRZ"), DofSet({Dof::TX, Dof::RZ}));
    EXPECT_EQ(ParseDofMask("default node DOFs: 5DOF RZ"), kSixDofSet);
    EXPECT_EQ(ParseDofMask("PDOF"), kFloorPlaneSet);
    EXPECT_EQ(ParseDofMask("RDOF,TZ"), kRotationSet | Dof::TZ);
    EXPECT_TRUE(ParseDofMask("txrz DOF").None());
}

TEST(Keywords, PairsAndValues) {
    // The keywords may stand in either order in the text, and the result is what follows the later
    // one, here the s of Nodes. A capital is accepted in Nodes but not in Location.
    EXPECT_EQ(FindKeywordPair("location of Nodes", "node", "location"), "s");
    EXPECT_FALSE(FindKeywordPair("node Location", "node", "location"));
    // The control characters in the second argument change what is skipped: with them the number
    // and the bracket go too, without them the bracket stays in front of BL2.
    EXPECT_EQ(SkipToValue("12, (BL2", "\n\t"), "BL2");
    EXPECT_EQ(SkipToValue(", (BL2"), "(BL2");
    EXPECT_FALSE(SkipToValue(" abc -", "\a-"));

    float value = 0;
    // The plus sign in the format drops the sign of the value, so -300 is stored as 300; the next
    // call has no plus and stores -300. The result is the text after the value.
    EXPECT_EQ(ScanKeywordValue("2F UZ=-300, 4", "+\tUZ", value), ", 4");
    EXPECT_EQ(value, 300);
    EXPECT_EQ(ScanKeywordValue("2F UZ=-300), 4", "\t\aUZ%f", value), "4");
    EXPECT_EQ(value, -300);
    // The failed calls must leave value alone, which the last check relies on.
    EXPECT_FALSE(ScanKeywordValue("UZ=5", "UZ", value));
    EXPECT_FALSE(ScanKeywordValue(", 5", "\v", value));
    // Here the text is found but D25 is no number: the rest is returned all the same, and value
    // still holds -300 from before.
    EXPECT_EQ(ScanKeywordValue(" (D25", "+\t\f\r%hu", value), "D25");
    EXPECT_EQ(value, -300);
}

}  // namespace
}  // namespace kovra::kv1
