/*
 * Takes source texts through preparation and back out as text, and checks that control data is
 * neither lost nor switched on along the way. Rewrite is the path the tests share: it prepares a
 * source into the project's model, composes a new text from that model and returns it without its
 * first line. The first test feeds such a text back in and wants the same text again. The others
 * look at damping flags and values in the model's header, and some change these by hand before
 * composing. Each test writes ground.txt before its first preparation.
 */
#include <gmock/gmock.h>

#include <memory>

#include "formats/material_table.h"
#include "kv1/run/sample_sources.h"
#include "kv1_support/test_project.h"
#include "main/source_writer/source_writer.h"

namespace kovra::app {
namespace {

using kv1::test::With;

/// The source data that the main program writes for the model that KV1 prepares from `source`, without its first
/// line, which holds the time.
std::string Rewrite(kv1::test::TestProject& project, std::string_view source) {
    // A result up to 9 passes; a higher one fails the test with what the project was told. EXPECT
    // does not return, so the composition is still tried on whatever the model then holds.
    EXPECT_LE(project.Prepare(source), 9) << project.told;
    // make_unique value-initialises the table and nothing fills it here, so differences between
    // two composed texts come from the model.
    const auto table = std::make_unique<MT_table>();
    // A composition that gives nothing becomes an empty string. The next check then fails on it,
    // and the last line still returns without an exception.
    const std::string text = ComposeSourceData({.model = project.model, .table = *table}).value_or("");
    // The leading newline makes the heading stand at the start of a line and behind at least one
    // other, so there is a first line to drop.
    EXPECT_THAT(text, testing::HasSubstr("\n//analysis control data\n"));
    // Cuts behind the first newline: "time\nabc" gives "abc". Without a newline find gives npos,
    // and npos + 1 wraps to 0, so the text comes back whole.
    return text.substr(text.find('\n') + 1);
}

/// A line that KV1 passed over would be missing from the model, and so from the second text.
TEST(ControlRoundTrip, PreparationReadsBackAllThatIsWritten) {
    const std::string portal = kv1::test::kPortal;
    // Also the base of two later sources. One of them replaces "damping constant 0.02[K]+0.01[M]",
    // so that line has to stay word for word as it is here.
    const std::string dynamic = kv1::test::DynamicPortal(
        "damping constant 0.02[K]+0.01[M]\nmode damping based on element damping data /h\nmode damping number 3\n"
        "time-varying damping coefficient\ndamping force in time history\nnondiagonal mass matrix\n"
        "dynamic equilibrium at massed DOFs only\nTX file = ground.txt");
    // Whole sources: a sample as it stands, or one with new words in place of old ones. One
    // replacement often brings in many lines, so that a single round trip covers many settings.
    // Where calls nest, the inner one runs first and the outer one works on its result: a portal
    // set to external loading then has its destination load replaced by a computation step and an
    // LD file. The words are input text, so their spelling belongs to the case.
    const std::string sources[] = {
        portal,
        With(portal, "static analysis automatic loading", "static analysis of fixed load"),
        With(portal, "static analysis automatic loading", "pushover static analysis\nmode extraction at every 7 steps"),
        With(portal, "static analysis automatic loading", "mode-based load pushover analysis (0.2, 0.02, 0.004)"),
        With(kv1::test::kGridBuilding, "pushover analysis",
             "pseudo danymic analysis\n//Dynamic event\ndamping constant 0.02[K]\nTX file = ground.txt\n//"),
        With(portal, "destination load 1 increment 0.25",
             "destination base shear 0.2 increment 0.05\ndestination displacement 0.1 increment 0.01\n"
             "destination displacement -0.1 increment 0.01"),
        With(With(portal, "static analysis automatic loading", "static analysis external loading"),
             "destination load 1 increment 0.25", "computation step = 5\nLD file = ground.txt"),
        dynamic,
        With(dynamic, "dynamic analysis", "dynamic analysis\nexcluding element damping\noutput wall elements"),
        With(dynamic, "damping constant 0.02[K]+0.01[M]", "mode damping in full matrix\nmode damping 0.05,0.04,0.03"),
        With(kv1::test::kGridBuilding, "pushover analysis",
             "pushover analysis\ncollect weight\noutput all shear-element"),
        With(kv1::test::kGridBuilding, "pushover analysis",
             "pushover analysis\ntreat node weight as element initial force"),
        kv1::test::PortalWithDofs("node N3 TX limited support 10 20\nnode N4 TZ limited gap, -1.0, 2.0, K0= 30.0\n"
                                  "multi-coupled TZ(N4)=0.5TZ(N3)+0.2RY(N3)"),
        With(kv1::test::PortalWithDofs("node N4 TDOF local LC1\nnode N3 N4 identical RY"), "//node DOF",
             "//local coordinate\nLC1 origin (0 0 0) angle (0 30)\n//node DOF"),
        With(With(kv1::test::kGridBuilding, "R2(TXTYRZ) 2F", "R2(TXTY) 2F G(3 2) Wx=50 Jz=900"), "//node DOF\n",
             "//node DOF\ncoplanar X1~X3 Y1~Y2 4F\nnode X1 Y1 3F eliminate RZ\n"),
        With(kv1::test::kGridBuilding, "4F Z=9 Lf=3", "4F Z=9 Lf=3 FCP(6 2)"),
        With(kv1::test::kGridBuilding, "pushover analysis",
             "pushover analysis\nloading direction 30\nP-Delta effect in equilibrium lateral load, in element, "
             "at initial axial force\nto rebuild HD after static load analysis\ninclude i0-element\n"
             "output damage info EMD NCD SFC support reactions unbalanced forces peak results\n"
             "output supernode displacement velocity\noutput selected beam column\noutput all wall\n"
             "output step interval 2\noutput direction 45\nstory eccentricity at base shear 5, 10, 20\n"
             "MS element (0.005, 0.02) equilibration step = 30\nterminate at column failure\n"
             "terminate at wall failure\noverall iteration limit = 5\nrelative tolerance = 0.002\n"
             "force tolerance = 2\nmoment tolerance = 3\nabsolute displacement limit = 0.5\n"
             "interstory displacement limit = 0.02\npeak displacement 0.3 for output\n"
             "master displacement TXTY at X1 Y1 4F\n"
             "modifying load pattern after stiffness reduced to less than 1/4\npushover speed 3\n"
             "mode extraction in time history\nmode extraction at fixed base 1.5"),
        With(
            With(With(kv1::test::kGridBuilding, "3F Z=6 Lf=2", "3F Z=6 Lf=2 UZ=0.2 DZ=0.1\nEF Z=7.5 /f(4F)\nGF Z=8 /f"),
                 "X1~X3 Y1~Y2 1F~4F", "X1~X3 Y1~Y2 1F~4F\nNA1 3 2.5 7.5 EF /o /m0\nNA2 3 2.5 8 /w0"),
            "//column\n", "//column\nC9 X2 Y1 3F NA1 BU1 TU1 AU2 JU3\nC10 NA1 NA2 BU1 TU1 AU2 JU3\n"),
        With(With(portal, "static analysis automatic loading",
                  "static analysis of fixed load\n"
                  "combination C1 = 1.2 LA - .5LB /d /i\ncombination C2=LB /f"),
             "//load factor", "//load A\nnode N3 Px=1\n//load B\nnode N4 Pz=-2\n//load factor"),
        With(portal, "static analysis automatic loading",
             "mode/displacement-based load pushover analysis (0.2, 0.02, 0.004)"),
        With(portal, "static analysis automatic loading",
             "pushover static analysis\nloading direction 180\nP-Delta in geometrical stiffness"),
        With(kv1::test::kGridBuilding, "pushover analysis",
             "pushover analysis\nP-Delta in equivalent load\nstory eccentricity at load step 3, 6\n"
             "output MS bond stress\nelement damping based on element initial stiffness\ninclude e0-element"),
        kv1::test::DynamicPortal("integration time interval 0.005\nBeta-value 0.3\nGamma-value 0.6\ntime scale 2\n"
                                 "start time at 0.01\ndamping constant 0.02, 0.03\ndamping mode 2 4\n"
                                 "TX file = ground.txt"),
        // Damping of a form that is not in force, marked off.
        kv1::test::DynamicPortal("damping constant 0.02[K]+0.5[M]+0[K0] /off\ndamping constant 0.04, 0.06 /off\n"
                                 "TX file = ground.txt"),
        kv1::test::DynamicPortal(
            "damping coefficient 0.001[K]+0.2[M]\ndamping constant 1, 0 /off\nTX file = ground.txt"),
        kv1::test::DynamicPortal("damping coefficient 0.001[K]+0.2[M]\nfactor 2 TX file = ground.txt\n"
                                 "factor 0.5 TZ file = ground.txt\nfactor 3 RY file = ground.txt"),
        With(With(portal, "static analysis automatic loading", "static analysis external loading"),
             "destination load 1 increment 0.25",
             "computation step = 5\nfactor 2 LD file = ground.txt\nLD point: N3 TX"),
        With(With(With(kv1::test::kGridBuilding, "R2(TXTYRZ) 2F", "R2(TXTYRZ) 2F\nR5(TXTY) G(6 0 7)"),
                  "node X1~X3 Y1~Y2 1F prescribed 6DOF",
                  "node X1~X3 Y1~Y2 1F prescribed 6DOF\nnode X1 Y1 4F free TX TY RZ\n"
                  "node X1 Y1 4F super-coupled R5 TX\nnode X2 Y1 1F add SX\nnode X3 Y2 2F eliminate RX\n"
                  "node X3 Y1 2F RX local LC1\nnode X2 Y2 2F TZ lower limited support -30\n"
                  "node X2 Y2 3F TZ upper limited support 40\nnode X1 Y2 3F TX limited gap, -0.01\n"
                  "R3 prescribed RZ\nnode X3 Y2 3F X3 Y2 4F identical RX"),
             "//floor", "//local coordinate\nLC1 origin (0 0 0) angle (45 10)\n//floor"),
        With(With(portal, "static analysis automatic loading",
                  "static analysis of fixed load\ncombination C1=LA\ncollect weight"),
             "//load factor", "//load A\nload factor 1, 1\nbeam B1 LZ(0 -6)\n//load factor"),
        With(With(portal, "static analysis automatic loading",
                  "static analysis of fixed load\ncombination C1=LA\ncollect weight only"),
             "//load factor", "//load A\nload factor 1, 1\nbeam B1 LZ(0 -6)\n//load factor"),
    };
    for (const std::string& source : sources) {
        // A new project for each source, so that no flag, value or message of one case reaches the
        // next.
        kv1::test::TestProject project;
        // Many of the sources name this file, so it has to be there before the first preparation.
        project.folder.Write("ground.txt", kv1::test::kGroundRecord);
        const std::string once = Rewrite(project, source);
        // The text goes in as Rewrite left it, without its first line, and into the same project,
        // whose model then comes from the written text instead of the source.
        const std::string twice = Rewrite(project, once);
        // Two written texts are compared, not the source with a written one: lines may be ordered
        // or spaced otherwise than in the source, but a written text has to come back unchanged.
        // The source is printed on failure, as the cases have no names.
        EXPECT_EQ(twice, once) << source;
    }
}

// Mode damping lines typed as comments stay comments: they leave mode damping off and give it no factors.
TEST(ControlRoundTrip, ModeDampingNotInForceStaysOff) {
    kv1::test::TestProject project;
    project.folder.Write("ground.txt", kv1::test::kGroundRecord);
    // Called for the model it leaves in the project and for the checks inside; the returned text
    // is not needed.
    Rewrite(project, kv1::test::DynamicPortal("damping constant 0.02[K]\n/*mode damping based on element damping data\n"
                                              "/*mode damping 0.05,0.04\nTX file = ground.txt"));
    // Each of the two lines typed as comments would leave a trace if it were read as a setting:
    // the first the flag for damping from the elements, the second the ratios 0.05 and 0.04.
    EXPECT_FALSE(project.model.header.Has(DampingFlag::ModeDamping));
    EXPECT_FALSE(project.model.header.Has(DampingFlag::ModeDampingFromElements));
    EXPECT_TRUE(project.model.modeDampingRatios.empty());
}

// Mode damping that is off and would be built from the members' damping leaves their damping to the element damping
// line: included as the file has it, and excluded once the engineer takes it out.
TEST(ControlRoundTrip, MembersDampingBesideModeDampingOffIsWhatTheEngineerSaid) {
    kv1::test::TestProject project;
    project.folder.Write("ground.txt", kv1::test::kGroundRecord);
    // Two changes meet in this source: mode damping from the elements is marked /off, and he=0.05
    // is added to the member line of C1, which the sample has without it.
    const std::string source = With(kv1::test::DynamicPortal("mode damping based on element damping data /off\n"
                                                             "TX file = ground.txt"),
                                    "C1 N1 N3 BU1 TU1 AU2", "C1 N1 N3 BU1 TU1 AU2 he=0.05");
    const std::string included = Rewrite(project, source);
    // Inclusion shows in the text by the missing exclusion line, and in the model by the flag, so
    // both are checked.
    EXPECT_THAT(included, testing::Not(testing::HasSubstr("excluding element damping")));
    EXPECT_TRUE(project.model.header.Has(DampingFlag::IncludeElementDamping));

    // Stands for the engineer's edit: one bit is cleared in the prepared model and nothing else is
    // touched.
    project.model.header.dampingWord.Clear(DampingFlag::IncludeElementDamping);
    const auto table = std::make_unique<MT_table>();
    // Composed directly and not through Rewrite, which would prepare a source first and so replace
    // the model that was just changed.
    const std::string unticked = ComposeSourceData({.model = project.model, .table = *table}).value_or("");
    EXPECT_THAT(unticked, testing::HasSubstr("\nexcluding element damping"));
    EXPECT_THAT(Rewrite(project, unticked), testing::HasSubstr("\nexcluding element damping"));
    EXPECT_FALSE(project.model.header.Has(DampingFlag::IncludeElementDamping));
    // Excluding the members' damping clears its own bit alone; the mode damping line marked /off
    // keeps its flag.
    EXPECT_TRUE(project.model.header.Has(DampingFlag::ModeDampingFromElements));
}

// Terms and constants of a form that is off are written marked off, read back as they were, and leave it off. So are
// terms beside Rayleigh's damping, which takes their place.
TEST(ControlRoundTrip, DampingValuesNotInForceAreKeptMarkedOff) {
    kv1::test::TestProject project;
    project.folder.Write("ground.txt", kv1::test::kGroundRecord);
    Rewrite(project, kv1::test::DynamicPortal("damping constant 0.04, 0.06\nTX file = ground.txt"));
    // Takes the form out of force but leaves 0.04 and 0.06 in dynamicControl. That is the state
    // under test: values without a form that uses them.
    project.model.header.dampingWord.Clear(DampingFlag::MatrixDamping);
    project.model.header.dynamicControl.stiffness = 0.02F;
    const std::string off = ComposeSourceData({.model = project.model, .table = MT_table{}}).value_or("");
    // One substring holds both lines, so it also fixes their order and that nothing stands between
    // them. The first line gives three terms though only the stiffness was set: 0.02 becomes
    // 0.02[K]+0[M]+0[K0].
    EXPECT_THAT(off,
                testing::HasSubstr("\ndamping constant 0.02[K]+0[M]+0[K0] /off\ndamping constant 0.04, 0.06 /off\n"));
    // The composed text still has its first line, so it is cut here by hand before the text goes
    // back in.
    Rewrite(project, off.substr(off.find('\n') + 1));
    // FieldsAre goes by position: initialStiffness, stiffness, mass, h1, h2. It needs one matcher
    // for each field, so a field added to the struct has to be added here. The values are floats
    // compared exactly, hence 0.02F; the double 0.02 is another number.
    EXPECT_THAT(project.model.header.dynamicControl, testing::FieldsAre(0, 0.02F, 0, 0.04F, 0.06F));
    EXPECT_FALSE(project.model.header.dampingWord.HasAny(DampingFlag::MatrixDamping));

    // Brings the constants back into force as Rayleigh's damping, while the terms stay in the
    // model beside them.
    project.model.header.dampingWord.Set(DampingFlag::AnyRayleigh);
    project.model.header.dynamicControl.initialStiffness = 0.005F;
    const std::string rayleigh = ComposeSourceData({.model = project.model, .table = MT_table{}}).value_or("");
    // Now only the terms carry /off, and their line begins with "damping coefficient" where the
    // text above had "damping constant".
    EXPECT_THAT(rayleigh, testing::HasSubstr("\ndamping coefficient 0.02[K]+0[M]+0.005[K0] /off\n"
                                             "damping constant 0.04, 0.06\n"));
    const std::string again = Rewrite(project, rayleigh.substr(rayleigh.find('\n') + 1));
    EXPECT_EQ(again, rayleigh.substr(rayleigh.find('\n') + 1));
    EXPECT_THAT(project.model.header.dynamicControl, testing::FieldsAre(0.005F, 0.02F, 0, 0.04F, 0.06F));
    // The mask leaves out bits of other kinds. Within it the bits must be exactly those of
    // AnyRayleigh, so a bit for the terms would fail here.
    EXPECT_EQ(project.model.header.dampingWord & DampingFlag::MatrixDamping, DampingFlag::AnyRayleigh);
    // The terms are still there as numbers, 0.02 and 0.005, yet must not count as damping.
    EXPECT_FALSE(project.model.header.DampsByTerms());
    EXPECT_FALSE(project.model.header.HasDampingMatrix());
}

// A pseudo-dynamic analysis keeps the terms beside Rayleigh's damping the same way: they damp nothing, and so are not
// refused for their [K0] term. Without a [K] or [M] term the preparation leaves Rayleigh's damping its own bit alone,
// and the [K0] term is still kept as a coefficient.
TEST(ControlRoundTrip, PseudoDynamicTermsBesideRayleighDampingAreKeptMarkedOff) {
    kv1::test::TestProject project;
    project.folder.Write("ground.txt", kv1::test::kGroundRecord);
    // The typed values are in the order of the struct's fields, initial stiffness first, while the
    // line has [K0] last: {0.001, 0.004, 0.5, 0.02, 0.05} is written as 0.004[K]+0.5[M]+0.001[K0]
    // and then 0.02, 0.05. The last member is the damping bits expected once the text is read
    // back.
    const struct {
        DynamicControl typed;
        std::string_view line;
        Flags<DampingFlag> read;
    } cases[] = {{{0.001F, 0.004F, 0.5F, 0.02F, 0.05F},
                  "\ndamping coefficient 0.004[K]+0.5[M]+0.001[K0] /off\ndamping constant 0.02, 0.05\n",
                  DampingFlag::AnyRayleigh},
                 {{0.001F, 0, 0, 0.02F, 0.05F},
                  "\ndamping coefficient 0[K]+0[M]+0.001[K0] /off\ndamping constant 0.02, 0.05\n",
                  DampingFlag::Rayleigh}};
    for (const auto& [typed, line, word] : cases) {
        // Names the case in failures, including those raised inside Rewrite.
        SCOPED_TRACE(line);
        // The same project serves both cases; this preparation gives the second one a new start.
        Rewrite(project, With(kv1::test::kGridBuilding, "pushover analysis",
                              "pseudo danymic analysis\n//Dynamic event\ndamping constant 0.02, 0.05\n"
                              "TX file = ground.txt\n//"));
        // Set in both cases, although the second expects just Rayleigh after reading: the
        // difference comes from the preparation.
        project.model.header.dampingWord.Set(DampingFlag::AnyRayleigh);
        project.model.header.dynamicControl = typed;
        const std::string composed = ComposeSourceData({.model = project.model, .table = MT_table{}}).value_or("");
        EXPECT_THAT(composed, testing::HasSubstr(line));

        const std::string text = composed.substr(composed.find('\n') + 1);
        EXPECT_EQ(Rewrite(project, text), text);
        // Taken after the last Rewrite, so the checks below see what was read from the composed
        // text and not what was typed into the model.
        const ModelHeader& read = project.model.header;
        EXPECT_THAT(read.dynamicControl,
                    testing::FieldsAre(typed.initialStiffness, typed.stiffness, typed.mass, typed.h1, typed.h2));
        EXPECT_EQ(read.dampingWord & DampingFlag::MatrixDamping, word);
        EXPECT_FALSE(read.DampsByTerms());
        // Rewrite lets results up to 9 pass, so this is where a message about the [K0] term would
        // show.
        EXPECT_THAT(project.Messages(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace kovra::app
