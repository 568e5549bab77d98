/*
 * Checks the run table, the SVG charts and the Markdown page built from a list of run records,
 * comparing exact text and plot coordinates. TwoRuns supplies one lost and one won run to the
 * table, page and file tests, while the chart tests pass their own short series. Text goes out
 * through RunsCsv and back through ReadRunsCsv, and Write puts the files into a folder, answering
 * with an empty string or an error that names the file. The tests that touch the disk clear their
 * own temporary folder before and after, so leftovers of a broken run do not change the result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/bot/ProgressReport.h"

using app::BotRunRecord;
using app::ProgressReport;

namespace {

// The values are positional and follow the table's columns: run, stage, won, runners, coins,
// balance, team size level, income level, seconds. Reordering the record's fields would shift them
// without an error wherever the types still convert.
std::vector<BotRunRecord> TwoRuns() {
    BotRunRecord lost{1, 1, false, 0, 4, 0, 1, 1, 12.3f};
    BotRunRecord won{2, 1, true, 37, 19, 21, 2, 2, 31.0f};
    return {lost, won};
}

// Collects the first capture group of every match, in text order, so a pattern needs one pair of
// brackets around the wanted part.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The iterators keep a pointer to the expression, so it has to be a named object that outlives
    // the loop.
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str(1));
    }
    return found;
}

// A file that cannot be opened reads as an empty string, so a missing report fails the caller's
// comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ProgressReport, TableHasARowPerRunWithEveryColumn) {
    EXPECT_EQ(ProgressReport::RunsCsv(TwoRuns()),
              "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds\n"
              "1,1,lost,0,4,0,1,1,12.3\n"
              "2,1,won,37,19,21,2,2,31.0\n");
    // Without runs the header still stands, which keeps the empty table readable.
    EXPECT_EQ(ProgressReport::RunsCsv({}),
              "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds\n");
}

TEST(ProgressReport, TheTableReadsBackAndADamagedOneIsRefused) {
    std::string error;
    const auto runs = ProgressReport::ReadRunsCsv(ProgressReport::RunsCsv(TwoRuns()), error);
    ASSERT_TRUE(runs) << error;
    // Comparing the printed tables avoids comparing the seconds as floats, which the table keeps
    // to one decimal only.
    EXPECT_EQ(ProgressReport::RunsCsv(*runs), ProgressReport::RunsCsv(TwoRuns()));
    // A header alone is a valid table of no runs, which differs from the empty optional that a
    // refusal gives.
    EXPECT_TRUE(ProgressReport::ReadRunsCsv(ProgressReport::RunsCsv({}), error)->empty());
    const std::string header = "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds\n";
    // In order: a wrong header, numbering that starts at 2, an unknown result, a column too few, a
    // column too many, a negative count, seconds with two decimals, and a last line without its
    // newline, as a cut-off file would have.
    for (const std::string& damaged :
         std::vector<std::string>{"run,stage\n1,1\n", header + "2,1,lost,0,4,0,1,1,12.3\n",
                                  header + "1,1,drawn,0,4,0,1,1,12.3\n", header + "1,1,lost,0,4,0,1,1\n",
                                  header + "1,1,lost,0,4,0,1,1,12.3,\n", header + "1,1,lost,0,-4,0,1,1,12.3\n",
                                  header + "1,1,lost,0,4,0,1,1,12.34\n", header + "1,1,lost,0,4,0,1,1,12.3"}) {
        EXPECT_FALSE(ProgressReport::ReadRunsCsv(damaged, error)) << damaged;
    }
}

TEST(ProgressReport, ABandChartShadesFromTheLowToTheHighLineUnderItsMedian) {
    // The three lists are low, median and high. The plot spans x 64 to 616 and y 312 (value 0) up
    // to 48 (value 100), so the median's 60 lands at 312 - 0.6 * 264 = 153.6.
    const std::string svg =
        ProgressReport::BandChartSvg("Stage", "stage", {"stage", "#3A86FF", {0, 50}, {50, 60}, {100, 100}});
    const auto paths = Matches(svg, " d=\"([^\"]*)\"");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "M64.0,48.0 L616.0,48.0 L616.0,180.0 L64.0,312.0 Z") << "high to the right, low back";
    EXPECT_EQ(paths[1], "M64.0,180.0 L616.0,153.6") << "the median";
    EXPECT_NE(svg.find("10-90 % of players"), std::string::npos);
    // One run gives no width to shade and no line to draw, so a circle stands for it.
    const std::string one = ProgressReport::BandChartSvg("Stage", "stage", {"stage", "#3A86FF", {1}, {2}, {3}});
    EXPECT_EQ(one.find("<path"), std::string::npos);
    EXPECT_NE(one.find("<circle"), std::string::npos);
}

TEST(ProgressReport, ChartPlotsEachRunFromTheBottomToTheTopOfItsScale) {
    const std::string svg = ProgressReport::LineChartSvg("Coins <&>", "coins", {{"balance", "#FF9F1C", {0, 50, 100}}});
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("Coins &lt;&amp;&gt;"), std::string::npos) << "the title is escaped";
    // Three points, left to right: 0 on the plot's bottom edge, 100 (the scale's top) on its top.
    const auto points = Matches(svg, " d=\"([^\"]*)\"");
    ASSERT_EQ(points.size(), 1u);
    // 50 is half the scale, hence y 180, midway between 312 and 48; the second of three runs sits
    // at x 340, midway between 64 and 616.
    EXPECT_EQ(points[0], "M64.0,312.0 L340.0,180.0 L616.0,48.0");
    // One run is a point; no runs, bare axes.
    const std::string one = ProgressReport::LineChartSvg("Stage", "stage", {{"stage", "#3A86FF", {3}}});
    EXPECT_NE(one.find("<circle cx=\"64.0\""), std::string::npos);
    EXPECT_EQ(one.find("<path"), std::string::npos);
    const std::string none = ProgressReport::LineChartSvg("Stage", "stage", {{"stage", "#3A86FF", {}}});
    EXPECT_EQ(none.find("<path"), std::string::npos);
    EXPECT_EQ(none.find("<circle"), std::string::npos);
    // With no values there is neither a largest value nor a spacing between points, and a division
    // by zero there would show up as nan in the markup.
    EXPECT_EQ(none.find("nan"), std::string::npos);
}

TEST(ProgressReport, WritesTheTableBothChartsAndThePageThatShowsThem) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "chibi_progress_report_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Write expects the folder to exist already, and an empty string means success.
    ASSERT_EQ(ProgressReport::Write(folder, TwoRuns(), {}), "");
    EXPECT_EQ(ReadFile(folder / "runs.csv"), ProgressReport::RunsCsv(TwoRuns()));
    EXPECT_NE(ReadFile(folder / "stage.svg").find("<path"), std::string::npos);
    // The pattern stays within one tag and needs a hex stroke colour, so it counts the coloured
    // lines.
    EXPECT_EQ(Matches(ReadFile(folder / "coins.svg"), "<path[^>]*stroke=\"(#[0-9A-F]+)\"").size(), 2u)
        << "balance and coins picked up";
    const std::string page = ReadFile(folder / "report.md");
    for (const char* expected :
         {"2 runs from a new save: 1 won, 1 lost", "](stage.svg)", "](coins.svg)", "](runs.csv)"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    std::filesystem::remove_all(folder);

    // The context's first text tells where the simulation started and its second why it stopped;
    // left empty, as in the Write above, the page says "from a new save".
    const std::string stopped = ProgressReport::ReportMarkdown(TwoRuns(), {"the save in s", "run 3 does not end"});
    EXPECT_NE(stopped.find("2 runs from the save in s: 1 won"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("stopped early:** run 3 does not end."), std::string::npos) << stopped;

    // The folder was just removed and Write does not create it, so the table has nowhere to go.
    const std::string error = ProgressReport::Write(folder / "missing", TwoRuns(), {});
    EXPECT_NE(error.find("runs.csv could not be written"), std::string::npos) << error;
}

TEST(ProgressReport, ThePageSaysWhenItsSaveCouldNotBeKept) {
    ProgressReport::Context context;
    // A context with no reason set leaves the sentence out, so the text found below comes from the
    // reason alone.
    EXPECT_EQ(ProgressReport::ReportMarkdown(TwoRuns(), context).find("could not be kept"), std::string::npos);
    context.unsaved = "no space left on device";
    const std::string page = ProgressReport::ReportMarkdown(TwoRuns(), context);
    EXPECT_NE(page.find("**Its save could not be kept:** no space left on device."), std::string::npos) << page;
}

namespace {

// A report file that is a FIFO would block the end of the simulation for ever; one that is a
// link would overwrite the file it names.
TEST(ProgressReport, AReportFileThatIsAFifoOrALinkIsRefusedAndLeftAlone) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "chibi_progress_report_hostile";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path precious = folder / "precious.txt";
    std::ofstream(precious) << "keep me";
    for (const char* kind : {"fifo", "link"}) {
        SCOPED_TRACE(kind);
        // Clears the FIFO of the round before; on a link this would remove the link itself and not
        // the file it points to.
        std::filesystem::remove(folder / "coins.svg");
        if (std::string(kind) == "fifo") {
            // Opening a FIFO for writing waits for a reader, so a regression here would hang the
            // test rather than fail it.
            ASSERT_EQ(::mkfifo((folder / "coins.svg").c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink(precious, folder / "coins.svg");
        }
        const std::string error = ProgressReport::Write(folder, TwoRuns(), {});
        EXPECT_NE(error.find((folder / "coins.svg").string() + " could not be written"), std::string::npos) << error;
    }
    // Read after both rounds: had the link been followed, the chart would have replaced this text.
    EXPECT_EQ(ReadFile(precious), "keep me");
    std::filesystem::remove_all(folder);
}

}  // namespace
