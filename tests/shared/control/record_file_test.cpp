#include "shared/control/record_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/file.h"
#include "support/files.h"

namespace kovra {
namespace {

constexpr std::string_view kHead = "ground acceleration\ntime interval = 0.02 sec\n";

// Each bad line stands as the third line of data, behind the head's two lines: it is line 5 of the file.
TEST(FindRecordFault, NamesTheFirstLineWithAValueThatARecordCannotHold) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"nan", "not a number"},
        {"inf", "not a number"},
        {"-inf", "not a number"},
        {"1e999", "beyond any double"},
        {"1e39", "beyond single precision"},
        {"-4e38", "beyond single precision"},
        {"abc", "no number at all"},
        {"0.017abc", "junk behind a number"},
        {"0.017 0.02x", "junk behind the second number of a line"},
        {"0.017,0.02", "a comma between numbers"},
        {"1.2.3", "two points"},
        {"0x1A", "a hexadecimal number"},
        {"0.5e", "an exponent without digits"},
        {"end of record", "a line of text among the data"},
        {"\x1a", "a control character"},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(why);
        const std::string text = std::string(kHead) + "0.000\n0.006 -0.024\n" + line + "\n0.5\n";
        const auto fault = FindRecordFault(text, kHead.size());
        ASSERT_TRUE(fault.has_value()) << line;
        EXPECT_EQ(fault->line, 5);
        EXPECT_EQ(fault->text, line);
    }
}

TEST(FindRecordFault, AcceptsTheWaysNumbersAreWrittenAndBlankLines) {
    const std::string text = std::string(kHead) + "0\n-0.5 +.25\t1e-3  -2.5E+02\r\n\n   \n.5\n-1e-999\n3.4e38";
    EXPECT_EQ(FindRecordFault(text, kHead.size()), std::nullopt);
    EXPECT_EQ(FindRecordFault("", 0), std::nullopt);
}

// A line is counted from the start of the file, also when the search starts inside it, and is shown without the
// carriage return of a CRLF file.
TEST(FindRecordFault, CountsLinesFromTheStartOfTheFileWhereverTheSearchBegins) {
    const std::string text = "head\r\n1 2\r\n3 nan\r\n4\r\n";
    const std::size_t inLineThree = text.find('3') + 1;
    const auto fault = FindRecordFault(text, inLineThree);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->line, 3);
    EXPECT_EQ(fault->text, "3 nan");
    EXPECT_EQ(FindRecordFault(text, text.find("4")), std::nullopt) << "what lies before the position is not read";
}

// The records that come with the system are read whole.
TEST(FindRecordFault, FindsNothingInTheShippedRecords) {
    for (const char* name : {"ElCentro.NS", "ElCentro.EW", "ElCentro.UD"}) {
        SCOPED_TRACE(name);
        const std::string path = test::SourcePath(std::string("data/EQ/ElCentro1940/") + name);
        File file(path, File::Mode::Read);
        const auto data = FindFirstDataLine(file);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(FindRecordFault(ReadWholeFile(path).value(), static_cast<std::size_t>(*data)), std::nullopt);
    }
}

}  // namespace
}  // namespace kovra
