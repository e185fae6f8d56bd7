/*
 * Checks how control lines and event lines end up in the header, model, messages and listing of a
 * run. A ControlRun has read its whole text by the time its constructor returns, so damping,
 * factors and file names can be asserted at once. The heads of the input files are read in a
 * second step, by ReadDynamicControl or ReadLdInput on the context of the same run, which is why
 * the runs that take this step are not const. File lookup works on real files, so the fixture
 * writes them to a temporary folder and places the project path inside it.
 */
#include <array>
#include <cstdlib>

#include "kv1/control/control_fixture.h"
#include "kv1/control/dynamic_control.h"
#include "kv1/control/input_files.h"
#include "support/files.h"

namespace kovra::kv1 {
namespace {

using test::ControlRun;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum Kv1Message;

class Events : public testing::Test {
protected:
    // This file has an interval and two samples but no unit line and no channel line. Tests below
    // depend on both gaps: it passes as a ground motion, yet is refused as an LD file.
    Events() { folder_.Write("wave.txt", "time interval = 0.01\n1\n2\n"); }

    // The control lines stand before the event heading and the event lines after it, so a test
    // chooses the section a line is read in by the argument it uses. The project path lies in the
    // temporary folder, where plain file names are then found.
    ControlRun Read(const std::string& control, const std::string& event) const {
        return ControlRun(control + "\n//Dynamic event\n" + event, folder_.Path("Project"));
    }

    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by another.
    kovra::test::TempFolder folder_;
};

// The five fields of dynamicControl are the factors of [K0], [K] and [M], then Rayleigh's h1 and
// h2. A run keeps one form in force: the first one given wins, and a later line of the other form
// is reported and leaves the fields as they were.
TEST_F(Events, DampingTermsOfOneFormExcludeTheOther) {
    const ControlRun coefficients =
        Read("", "damping coefficient 0.02[K]+.01[M]+ h1=3e-3 [K0]\ndamping constant 0.05[K]");
    EXPECT_THAT(coefficients.header.dynamicControl, testing::FieldsAre(0.003F, 0.02F, 0.01F, 0, 0));
    EXPECT_EQ(coefficients.header.dampingWord & DampingFlag::MatrixDamping, DampingFlag::Coefficients);
    // The refused line is quoted after its message.
    EXPECT_THAT(coefficients.log.Text(), "\n27 Warning!! Improper damping data\ndamping constant 0.05[K]");

    // No blank is needed before the first number, and modes given as 5 3 are stored in rising
    // order. The last line is of the other form, so it is refused and h1 and h2 stay at 0.02 and
    // 0.03.
    const ControlRun rayleigh = Read("", "damping constant0.02, 0.03\ndamping mode 5 3\ndamping factor 0.1 0.1");
    EXPECT_THAT(rayleigh.header.dynamicControl, testing::FieldsAre(0, 0, 0, 0.02F, 0.03F));
    EXPECT_EQ(rayleigh.header.dampingWord & DampingFlag::MatrixDamping, DampingFlag::AnyRayleigh);
    // The unary plus yields promoted copies of the modes, which match the pair of ints they are
    // compared with.
    EXPECT_EQ(std::pair(+rayleigh.header.dampingMode1, +rayleigh.header.dampingMode2), std::pair(3, 5));
    EXPECT_THAT(rayleigh.Messages(), ElementsAre(ImproperDamping));

    // Terms that are all zero switch no damping form on and cause no message.
    const ControlRun none =
        Read("excluding element damping", "damping constant 0[K]+0[M]+0[K0]\ndynamic equilibrium at massed DOFs only");
    using enum DampingFlag;
    // HasAny is false only if all three flags are clear, so this one check covers the zero terms,
    // the excluded element damping and the restriction to massed DOFs.
    EXPECT_FALSE(none.header.dampingWord.HasAny({MatrixDamping, IncludeElementDamping, EquilibriumAtAllDofs}));
    EXPECT_THAT(none.Messages(), IsEmpty());
}

// With /off the numbers are still stored, but the form's flag stays clear. As no form is in force
// after the first line, the second one does not clash with it.
TEST_F(Events, DampingLinesMarkedOffKeepTheirValuesAndSwitchNoFormOn) {
    using enum DampingFlag;
    const ControlRun terms = Read("", "damping constant 0.02[K]+0.5[M]+0[K0] /off\ndamping constant 0.04, 0.06 /off");
    EXPECT_THAT(terms.header.dynamicControl, testing::FieldsAre(0, 0.02F, 0.5F, 0.04F, 0.06F));
    EXPECT_FALSE(terms.header.dampingWord.HasAny(MatrixDamping));
    EXPECT_THAT(terms.Messages(), IsEmpty());

    // Constants marked off stand beside coefficients in force, which a Rayleigh line in force may not.
    const ControlRun beside = Read("", "damping coefficient 0.004[K]+0.625[M]\ndamping constant 1, 0 /off");
    EXPECT_THAT(beside.header.dynamicControl, testing::FieldsAre(0, 0.004F, 0.625F, 1, 0));
    EXPECT_EQ(beside.header.dampingWord & MatrixDamping, Coefficients);
    EXPECT_THAT(beside.Messages(), IsEmpty());
}

TEST_F(Events, ModeDampingIsRead) {
    using enum DampingFlag;
    // The second list is appended to the first: 10 + 3 values make the 13 modes of the listing.
    // Zeros inside a list count as modes too.
    ControlRun given =
        Read("", "mode damping in full matrix\nmode damping 0.01,0.02,0,0,0,0,0,0,0,0.1\nmode damping 0.11,0.12,0.13");
    EXPECT_TRUE(given.header.dampingWord.Has({ModeDamping, ModeDampingFullMatrix}));
    ReadDynamicControl(given.context);
    EXPECT_THAT(given.report.Text(),
                HasSubstr("\nmode damping number = 13\nmode damping constant 0.01,0.02,0,0,0,0,0,0,0,0.1"
                          "\nmode damping constant 0.11,0.12,0.13\n"));

    // Damping derived from the elements takes only a number of modes, so the list of ratios stays
    // empty. The scaled variant is off unless the line ends in /h.
    const ControlRun derived = Read("", "mode damping based on element damping data\nmode damping number 7");
    EXPECT_TRUE(derived.header.dampingWord.Has({ModeDamping, ModeDampingFromElements}));
    EXPECT_FALSE(derived.header.Has(ModeDampingScaled));
    EXPECT_EQ(derived.header.modeCount, 7);
    EXPECT_THAT(derived.model.modeDampingRatios, IsEmpty());
    EXPECT_TRUE(Read("", "mode damping based on element damping data /h").header.Has(ModeDampingScaled));
}

// The listing names each term for what it is: damping factors h beside Rayleigh's damping are in force, and are no
// coefficients; coefficients kept beside it damp nothing, and are not listed.
TEST_F(Events, TheListingNamesTheDampingInForce) {
    // In the second case one "damping mode 2" serves both forms: the constant on [K] is listed
    // with mode 2 alone, Rayleigh's damping with modes 2 and 3. In the third case the heading of
    // the coefficients still appears, with no terms after it, because the line was marked off.
    const struct {
        const char* control;
        const char* lines;
        const char* listed;
    } cases[] = {
        {"", "damping coefficient 0.004[K]+0.6[M]", "\nuser-input damping coefficients, [C] = 0.004[K]+0.6[M]\n"},
        {"", "damping constant 0.03[K]\ndamping mode 2\ndamping constant 0.05, 0.1",
         "\ndamping constant h1=0.03 to instantaneous stiffness [K]\ndamping mode = 2\nRayleigh's damping h1=0.05, "
         "h2=0.1\ndamping mode = 2, 3\n"},
        {"", "damping coefficient 0.01[K]+0.02[K0] /off\ndamping constant 0.05, 0.1",
         "\nuser-input damping coefficients, [C] = \nRayleigh's damping h1=0.05, h2=0.1\n"},
        {"pseudo danymic analysis", "damping constant 0.03[K]\ndamping mode 2\ndamping constant 0.05, 0.1",
         "\ndamping constant h1=0.03 to instantaneous stiffness [K]\ndamping mode = 2"},
    };
    for (const auto& [control, lines, listed] : cases) {
        SCOPED_TRACE(lines);
        ControlRun run = Read(control, lines);
        // Messages are checked before ReadDynamicControl runs, so whatever that step reports does
        // not count here. The ASSERT ends the test at the first case with a refused line, whose
        // listing would mean nothing.
        ASSERT_THAT(run.Messages(), IsEmpty());
        ReadDynamicControl(run.context);
        EXPECT_THAT(run.report.Text(), HasSubstr(listed));
    }
}

TEST_F(Events, FileNamesAreTakenWhole) {
    // The path is made of words that are keywords elsewhere: pushover, factor 9 and end time 3.
    // Taken as keywords they would change the kind of analysis, a factor or the end time.
    const std::string tricky = folder_.Write("pushover/factor 9/end time 3.txt", "");
    const ControlRun run = Read("factor 2 TX file = pushover//factor 9/end time 3.txt // factor 7",
                                "TY file = \\WAVE.txt, factor 3\nTY file = other.txt\nRX file = wave.txt//old\n"
                                "LD file = " +
                                    tricky + "\n/* RZ file = wave.txt\nRY file = gone.txt");
    // Neither "pushover" nor "end time 3" in the path has taken effect: the run is dynamic and the
    // end time is the 10 that holds when none is given.
    EXPECT_TRUE(run.header.IsDynamic());
    EXPECT_EQ(run.header.endTime, 10);
    // TX has the 2 before its name, not the 9 inside the path or the 7 after the comment sign. TY
    // has the 3 that follows its comma.
    EXPECT_THAT(run.header.inputFactors, ElementsAre(2, 3, 1, 1, 1, 1));
    // The double slash inside the path belongs to the name, while the one after a blank ends it.
    // In the RX line the "//old" is cut off and wave.txt remains.
    EXPECT_EQ(run.model.inputFileNames[InputFile::TX], folder_.Path("pushover//factor 9/end time 3.txt"));
    EXPECT_EQ(run.model.inputFileNames[InputFile::RX], folder_.Path("wave.txt"));
    EXPECT_EQ(run.model.inputFileNames[InputFile::LD], tricky);
    // Only gone.txt is reported. \WAVE.txt is therefore found despite its backslash and capitals,
    // and the second TY line, which names a file that does not exist, causes no message.
    EXPECT_EQ(run.log.Text(), "\n8 Warning!! Cannot open dynamic input data file: gone.txt");
}

// A line that names several files gives each the factor of its own pieces between ',' and ';', else the line's first
// factor; a line that names one file takes the line's first factor wherever its own stands.
TEST_F(Events, EachFileOfAJoinedLineTakesItsOwnFactor) {
    // In the second case the ';' closes the piece of TX, so 2 goes to TX and 0.5 to TY. In the
    // third TY has no factor of its own and takes the line's first, 0.5. In the fifth the 0.5
    // follows the file name without a ',' and is not counted, so TZ falls back to 3. The last line
    // names one file and takes 2, although 3 stands nearer its end.
    const struct {
        std::string_view line;
        std::array<float, 6> ground;  // TX ... RZ
        float support;
    } cases[] = {
        {"factor 1.0 TX file = wave.txt, factor 0.5 TY file = wave.txt", {1, 0.5F, 1, 1, 1, 1}, 1},
        {"TX file = wave.txt, factor 2; factor 0.5 TY file = wave.txt", {2, 0.5F, 1, 1, 1, 1}, 1},
        {"factor 0.5 TX file = wave.txt, TY file = wave.txt", {0.5F, 0.5F, 1, 1, 1, 1}, 1},
        {"TX file = wave.txt, factor 2, TY file = wave.txt, factor 0.5", {2, 0.5F, 1, 1, 1, 1}, 1},
        {"factor 3 TX file = wave.txt, TZ file = wave.txt factor 0.5", {3, 1, 3, 1, 1, 1}, 1},
        {"factor 2 RV file = wave.txt, factor 3 RX file = wave.txt", {1, 1, 1, 3, 1, 1}, 2},
        {"factor 2, TY file = wave.txt, factor 3", {1, 2, 1, 1, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ControlRun run = Read("", std::string(c.line));
        EXPECT_THAT(run.header.inputFactors, testing::ElementsAreArray(c.ground));
        EXPECT_EQ(run.header.rFactor, c.support);
    }
}

// The header has a single rFactor for the support motions. The first factor, 2, stands, and a
// different one on a later line is reported and dropped.
TEST_F(Events, SupportMotionsShareOneFactor) {
    const ControlRun run = Read("", "factor 2 RA file = wave.txt\nfactor 3 RV file = wave.txt");
    EXPECT_EQ(run.header.rFactor, 2);
    EXPECT_THAT(run.Messages(), ElementsAre(UnequalSupportInputFactors));
    EXPECT_EQ(Read("", "RV file = wave.txt").header.rFactor, 1);
}

TEST_F(Events, TheFilesOfAStaticEventDecideItsKind) {
    // Builds the run directly because Read would put a dynamic heading before the lines.
    const auto kindOf = [&](const std::string& lines) {
        return ControlRun("//Static event\n" + lines, folder_.Path("P")).header.Kind();
    };
    EXPECT_EQ(kindOf(""), AnalysisFlag::AutomaticLoading);
    EXPECT_EQ(kindOf("LD file = wave.txt"), AnalysisFlag::ExternalLoading);
    // A support motion makes the event dynamic even under a static heading.
    EXPECT_EQ(kindOf("RD file = wave.txt"), AnalysisFlag::Dynamic);
    EXPECT_FALSE(Read("pushover", "//event").header.IsMultiEvent());
    // The end time belongs to the event it is given in: after a second heading the header holds
    // 10, the value used when no end time is given.
    EXPECT_EQ(Read("", "end time 30\n//event").header.endTime, 10);
}

TEST_F(Events, GroundMotionIsScaledAndBeginsAtTheStartTime) {
    std::string record = "El Centro\r\ndata sample 10/sec, unit: gal\r\nPA = 300\r\n";
    // Each sample's value is its own index, seven to a line, so the text at a file position tells
    // which sample comes next.
    for (int i = 0; i < 60; ++i) record += fmt::format("+{}{}", i, i % 7 == 6 ? "\r\n" : " ");
    folder_.Write("gal.txt", record);
    ControlRun run = Read(
        "output peak results",
        "start time at 5\nend time at 6\ndamping constant 0.05[K]\ncomputation step = 4\nfactor 2 TX file = gal.txt");
    ReadDynamicControl(run.context);

    EXPECT_THAT(run.Messages(), IsEmpty());
    // At 10 samples per second the start time of 5 sec skips 50 samples, and reading goes on right
    // behind +49, at the blank before +50.
    EXPECT_THAT(record.substr(run.header.inputPositions[InputFile::TX]), testing::StartsWith(" +50 "));
    // The scale is the factor times the unit: 2 x 0.01 m/sec2 per gal = 0.02. The maximum in the
    // listing comes from the PA line of the head, 300 x 0.02 = 6.0, not from the samples, which
    // end at 59.
    EXPECT_FLOAT_EQ(run.header.GroundScale(Dof::TX), 0.02F);
    EXPECT_FALSE(run.header.Has(OutputFlag::Peaks));
    // Four computation steps to a record interval of 0.1 sec give 0.025 sec, and the one second
    // from 5.0 to 6.0 then takes 40 steps.
    EXPECT_EQ(
        run.report.Text(),
        "\n\nTX-input\nEl Centro\ndata sample 10/sec, unit: gal\nPA = 300\nRecord time interval = 0.1 sec"
        "\nScale factor = 2.0\nUnit conversion = 0.01 m/sec2\nMaximum input acceleration = 6.0 m/sec2"
        "\n\nintegration time interval =0.025 sec\ncomputation steps in an acceleration data record =4"
        "\nduring time 5.0 to 6.0 sec\ntotal integration steps =40\nno output for peak-responses"
        "\nDynamic equlibrium at all massed and mass-less DOFs\nnumerical integration parameter Beta =0.25, Gamma = 0.5"
        "\ndamping constant h1=0.05 to instantaneous stiffness [K]\nincluding element damping if the damping is "
        "specified");
}

TEST_F(Events, UnusableFilesCountAsAbsent) {
    // The files lack, in turn, any samples, a time interval and an accepted unit. As each is the
    // only input file of its run, the message on the file is followed by the one that no valid
    // file is left.
    const std::pair<const char*, std::vector<Kv1Message>> cases[] = {
        {"time interval 0.01\n", {BadInputFileStructure, NoValidInputFile}},
        {"no interval\n1\n", {BadInputFileStructure, NoValidInputFile}},
        {"time interval 0.01\nunit: g\n1\n", {NoUnitInInputFile, NoValidInputFile}},
    };
    for (const auto& [content, messages] : cases) {
        folder_.Write("bad.txt", content);
        ControlRun run = Read("", "TX file = bad.txt");
        ReadDynamicControl(run.context);
        EXPECT_EQ(run.Messages(), messages) << content;
    }
    // Each file is usable alone, but 0.02 sec does not agree with the 0.01 sec of wave.txt, so the
    // message is joined by a flag in the run.
    folder_.Write("coarse.txt", "time interval 0.02\n1\n");
    ControlRun run = Read("", "TX file = wave.txt\nTY file = coarse.txt");
    ReadDynamicControl(run.context);
    EXPECT_THAT(run.Messages(), ElementsAre(IncompatibleTimeIntervals));
    EXPECT_TRUE(run.flags.intervalsDiffer);
}

TEST_F(Events, ChannelFilesKeepTheirUnits) {
    folder_.Write("channels.txt", "time interval 0.01\nunit: MN cm\ndata channel 3\n1 2 3\n");
    // The same head is read differently for each file: LD takes a force and a length from "MN cm",
    // RV only the length, as a velocity.
    ControlRun run = Read("", "LD file = channels.txt\nRV file = channels.txt");
    ReadDynamicControl(run.context);
    EXPECT_THAT(run.report.Text(), HasSubstr("\nUnit conversion = 1000.0 kN, 0.01 m\nNumber of data channel = 3"));
    EXPECT_THAT(run.report.Text(), HasSubstr("\nUnit conversion = 0.01 m/sec\nNumber of data channel = 3"));
    EXPECT_THAT(run.header.inputLengthScales, ElementsAre(0.01F, 1, 1, 0.01F));
    EXPECT_THAT(run.header.inputChannels, ElementsAre(0, 0, 3));
}

TEST_F(Events, PseudoDynamicAnalysisReadsItsEventAndOneGroundMotion) {
    ControlRun both =
        Read("pseudo danymic analysis", "TX file = wave.txt\nTY file = wave.txt\ndamping constant 0.02[K0]");
    ReadDynamicControl(both.context);
    // Masking with InputFiles leaves just the file bits. TX remains and TY is dropped without a
    // message.
    EXPECT_EQ(both.header.statusWord & StatusFlag::InputFiles, StatusFlag::TxFile);
    EXPECT_THAT(both.Messages(), ElementsAre(InitialStiffnessDampingRefused));
    EXPECT_FALSE(both.header.Has(DampingFlag::Constants));

    ControlRun inY = Read("pseudo danymic analysis", "TY file = wave.txt");
    ReadDynamicControl(inY.context);
    // The one motion sets the direction of loading, so a motion in Y has a sine of 1.
    EXPECT_EQ(inY.header.directionSin, 1);
}

TEST_F(Events, InputFilesAreSoughtBesideTheProjectAndThenInTheRecordFolder) {
    const kovra::test::TempFolder data;
    // The variable applies to the whole process and has to be set before the first lookup, since
    // the record folder is sought below it.
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    data.Write("KOVRA/EQ/quake.txt", "");
    // A second wave.txt in the record folder shows that the one beside the project is taken first.
    data.Write("KOVRA/EQ/wave.txt", "");
    MessageLog log([](std::string_view) {});
    const std::string project = folder_.Path("Project");

    std::string beside = "wave.txt";
    EXPECT_TRUE(FindInputFile(beside, project, log));
    EXPECT_EQ(beside, folder_.Path("wave.txt"));
    std::string recorded = "\\quake.txt";
    EXPECT_TRUE(FindInputFile(recorded, project, log));
    // FindInputFile rewrites the name in place. A record is given its C:\KOVRA form and not the
    // path it has on the host.
    EXPECT_EQ(recorded, "C:\\KOVRA\\EQ\\quake.txt");
    EXPECT_EQ(log.Text(), "");

    // A failed lookup leaves the name as it was given, and the message quotes it in that form.
    std::string missing = "\\gone.txt";
    EXPECT_FALSE(FindInputFile(missing, project, log));
    EXPECT_EQ(missing, "\\gone.txt");
    EXPECT_EQ(log.Text(), "\n8 Warning!! Cannot open dynamic input data file: \\gone.txt");
    // EXPECT lets a test go on after a failure, so this line is still reached and later tests do
    // not look in this folder.
    unsetenv("XDG_DATA_HOME");
}

TEST_F(Events, ExternalLoadingReadsTheHeadOfTheLdFile) {
    folder_.Write("load.txt", "data channel 2\nunit: cm\n-.5 1\n");
    ControlRun run = Read("static analysis external loading", "LD file = load.txt");
    ReadLdInput(run.context);
    EXPECT_TRUE(run.header.HasInput(InputFile::LD));
    // The samples begin after the two lines of the head, 15 + 9 = 24 characters with their line
    // ends.
    EXPECT_EQ(run.header.inputPositions[InputFile::LD], 24);
    // A length without a force unit is reported, yet the file stays in use.
    EXPECT_THAT(run.Messages(), ElementsAre(NoUnitInInputFile));
    EXPECT_THAT(run.report.Text(),
                testing::EndsWith("Scale factor = 1.0\nUnit conversion = 0.01 m\nNumber of data channel = 2"
                                  "\nNumber of computation steps in one load step = 10"));

    // An LD file must state its data channels. Without them the file is dropped and the run has no
    // input left.
    ControlRun noChannels = Read("static analysis external loading", "LD file = wave.txt");
    ReadLdInput(noChannels.context);
    EXPECT_THAT(noChannels.Messages(), ElementsAre(BadInputFileStructure));
    EXPECT_FALSE(noChannels.header.HasAnyInput());

    ControlRun missing = Read("static analysis external loading", "LD file = gone.txt");
    ReadLdInput(missing.context);
    EXPECT_THAT(missing.Messages(), ElementsAre(CannotOpenInputFile, NoExternalLoadFile));
}

}  // namespace
}  // namespace kovra::kv1
