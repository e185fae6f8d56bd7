#include "kv1/source/number_check.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace kovra::kv1 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::size_t> BadLineNumbers(const std::string& text) {
    std::vector<std::size_t> numbers;
    for (const NonFiniteLine& line : FindNonFiniteLines(SourceReader(text))) numbers.push_back(line.lineNumber);
    return numbers;
}

// The value that no float holds is refused wherever it stands in a data line, so that no reader takes it as 0, as
// infinity or as a value it passes over.
TEST(SourceNumbers, AValueNoRecordCanHoldIsFoundInItsLine) {
    const char* const refused[] = {
        "N2 W=nan",     "N2 W=NaN",           "N2 0 0 inf",    "N2 0 0 -Inf",           "N2 0 0 +infinity",
        "N2 W=1e999",   "N2 W=-1E+999",       "U1 BL2 3.5e38", "gravity accel = 4e+38", "factor 1.0,nan",
        "Y(300 -1e40)", "N2 0 0 1e999 // ok", "N2\tnan",
    };
    for (const char* line : refused) {
        EXPECT_THAT(BadLineNumbers(std::string("//node location\n") + line), ElementsAre(2)) << line;
    }
    const char* const kept[] = {
        "N2 W=1000",          "U1 BL2 3.4e38 Y(300 -300)",
        "N2 W=1e-999",        "TX file = nan.acc",
        "node INF1 at 0 0 0", "C1 Nan2 N3 BU1",
        "Ninf 0 0 0",         "X1E999 0 0 0",
        "N2 0 0 3 // inf",    "/* nan",
        "  / * 1e999",        "1.2.3 4e5 -0.5",
    };
    for (const char* line : kept) EXPECT_THAT(BadLineNumbers(std::string("//node\n") + line), IsEmpty()) << line;
}

TEST(SourceNumbers, LinesAreCountedFromTheTopOfTheFileAndOnlySectionsAreRead) {
    // The head, before the first title, holds the project's titles, which are free text.
    const std::string text =
        "Title=nan inf\r\nUnit system: kN m\r\n//node location\r\nN1 0 0 0\r\nN2 0 0 inf\r\n"
        "\r\n//node weight 1e999\r\nN2 W=nan\r\n//\r\n";
    EXPECT_THAT(BadLineNumbers(text), ElementsAre(5, 8));

    MessageLog log([](std::string_view) {});
    EXPECT_EQ(RefuseNonFiniteNumbers(SourceReader(text), "P/M.DAT", log), Kv1Message::NonFiniteNumber);
    EXPECT_EQ(log.Text(),
              "\n119 Error!! Value not a finite number: line 5 of P/M.DAT\nN2 0 0 inf"
              "\n119 Error!! Value not a finite number: line 8 of P/M.DAT\nN2 W=nan");

    MessageLog quiet([](std::string_view) {});
    EXPECT_EQ(RefuseNonFiniteNumbers(SourceReader("//node location\nN1 0 0 0\n"), "M.DAT", quiet), Kv1Message::None);
    EXPECT_THAT(quiet.Text(), IsEmpty());
}

}  // namespace
}  // namespace kovra::kv1
