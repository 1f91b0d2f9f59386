// The balance sweep: its figures (the win rate's interval, the median), its command line,
// and a small real sweep whose table and CSV keep their shape and whose results do not
// depend on how many worker processes play them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceStats.h"
#include "app/balance/BalanceWorkers.h"

namespace {

// Checks the balance sweep at three depths. The statistics and the command line are called
// directly with small inputs worked out by hand. RunInWorkers gets a made-up play function, so
// that a dying worker can be staged. The whole sweep runs as a child process through RunGame,
// which collects the exit status and the printed table, while ReadFile and Lines take the CSV
// apart.
struct GameRun {
    // Stays -1 when the command could not be started or did not exit by itself.
    int status = -1;
    std::string out;
};

GameRun RunGame(const std::string& args) {
    GameRun r;
    // Error output is dropped, so `out` holds the printed table alone and its lines can be
    // counted.
    const std::string command = std::string(NC_GAME_BINARY) + " " + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end of the text adds no empty last entry, so the size is the number of printed
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// Sets the three flags of a match that counts towards the win rate. Tests clear one of them to get
// a failed or an off-side match.
BalanceMatchRecord Match(int level, BalanceSide side, bool won, float seconds) {
    BalanceMatchRecord r;
    r.level = level;
    r.side = side;
    r.started = r.over = r.playedSide = true;
    r.playerWon = won;
    r.seconds = seconds;
    return r;
}

}  // namespace

TEST(BalanceStats, WilsonIntervalMatchesTheTextbook) {
    struct Case {
        int wins, n;
        double low, high;
    };
    // The Wilson interval with z = 1.96. For 0 of 10, z * z / n = 0.38416, and the upper end is
    // 0.38416 / 1.38416 = 0.2775: no wins in ten matches still leave room for a real rate above
    // zero.
    const Case cases[] = {
        {0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0}, {160, 200, 0.7391, 0.8498},
    };
    for (const Case& c : cases) {
        const Interval i = WilsonInterval(c.wins, c.n);
        // The expected values are rounded to four digits, hence the tolerance.
        EXPECT_NEAR(i.low, c.low, 5e-4) << c.wins << "/" << c.n;
        EXPECT_NEAR(i.high, c.high, 5e-4) << c.wins << "/" << c.n;
    }
    // No matches give the whole range from 0 to 1 instead of a division by zero.
    const Interval none = WilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0);
    EXPECT_EQ(none.high, 1);
}

TEST(BalanceStats, MedianOfOddAndEvenCounts) {
    std::vector<float> odd{5, 1, 3};
    EXPECT_EQ(Median(odd), 3);
    std::vector<float> even{40, 10, 30, 20};
    // The input is out of order on purpose: the middle pair after sorting is 20 and 30, and their
    // mean is 25.
    EXPECT_EQ(Median(even), 25);
    std::vector<float> none;
    EXPECT_EQ(Median(none), 0);
}

TEST(BalanceStats, SummaryKeepsFailuresAndOffSideMatchesOutOfTheRate) {
    std::vector<BalanceMatchRecord> records = {
        Match(2, BalanceSide::Killer, true, 48), Match(2, BalanceSide::Killer, false, 20),
        Match(2, BalanceSide::Survivor, true, 30), Match(1, BalanceSide::Survivor, true, 10)};
    BalanceMatchRecord crashed = Match(2, BalanceSide::Killer, true, 1);
    // The record says it was won in 1 second, so counting it by mistake would change both the rate
    // and the median.
    crashed.started = false;
    BalanceMatchRecord noKiller = Match(1, BalanceSide::Killer, true, 1);
    noKiller.playedSide = false;
    records.push_back(crashed);
    records.push_back(noKiller);
    const std::vector<BalanceSummary> rows = Summarise(records);
    // Two levels with two sides each. Level 1 as killer has a row although its only match was off
    // side.
    ASSERT_EQ(rows.size(), 4u);
    // Ordered by level, the survivor first.
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].side, BalanceSide::Survivor);
    EXPECT_EQ(rows[1].side, BalanceSide::Killer);
    EXPECT_EQ(rows[1].matches, 0);
    EXPECT_EQ(rows[1].offSide, 1);
    const BalanceSummary& killer2 = rows[3];
    EXPECT_EQ(killer2.matches, 2);
    EXPECT_EQ(killer2.failed, 1);
    EXPECT_DOUBLE_EQ(killer2.winRate, 0.5);
    // The mean of 48 and 20. With the crashed match included the values would be 1, 20 and 48, the
    // median 20 and the rate 2/3.
    EXPECT_DOUBLE_EQ(killer2.medianSeconds, 34);
    // A side the player never played gives no CSV line.
    EXPECT_EQ(Lines(BalanceCsv(rows)).size(), 4u);
}

TEST(BalanceCommandLine, BadSweepsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--balance", "0"}, "bad value '0' for --balance"},
        {{"--balance", "ten"}, "bad value 'ten' for --balance"},
        {{"--balance", "5", "--levels", "3-2"}, "bad value '3-2' for --levels"},
        {{"--balance", "5", "--levels", "0-2"}, "bad value '0-2' for --levels"},
        {{"--balance", "5", "--levels", "2-"}, "bad value '2-' for --levels"},
        {{"--balance", "5", "--levels", "a-b"}, "bad value 'a-b' for --levels"},
        {{"--balance", "5", "--jobs", "0"}, "bad value '0' for --jobs"},
        {{"--levels", "2-4"}, "--levels goes with --balance N"},
        {{"--csv", "out.csv"}, "--csv goes with --balance N"},
        {{"--balance", "5", "--level", "3"}, "--balance plays its own levels: give them with --levels A-B, not --level"},
        {{"--balance", "5", "--side", "killer"}, "--balance plays both sides: it cannot go with --side"},
        {{"--side", "killer"}, "--side goes with --level N"},
        {{"--headless", "--level", "2", "--side", "zombie"}, "bad value 'zombie' for --side"},
    };
    // The whole message is compared, so a change of wording in the parser must be made here too.
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    const ParseResult good = ParseCommandLine({"--balance", "7", "--levels", "2-5", "--csv", "b.csv", "--jobs", "3"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.balance, 7);
    EXPECT_EQ(good.options.firstLevel, 2);
    EXPECT_EQ(good.options.lastLevel, 5);
    EXPECT_EQ(good.options.jobs, 3);
    EXPECT_TRUE(good.options.headless);  // a sweep never opens a window
    // A single number is a range of one level.
    EXPECT_EQ(ParseCommandLine({"--balance", "1", "--levels", "4"}).options.lastLevel, 4);
    EXPECT_NE(Usage().find("--balance N"), std::string::npos);
    // The program itself turns a parse error into exit status 2.
    EXPECT_EQ(RunGame("--balance 2 --levels 9-x").status, 2);
}

TEST(BalanceSweep, SmallSweepReportsEveryLevelAndSideTheSameWithAnyWorkerCount) {
    const std::string csvOne = testing::TempDir() + "balance_one.csv";
    const std::string csvThree = testing::TempDir() + "balance_three.csv";
    // The two runs differ only in the number of jobs and the file they write, so any difference
    // between the CSV files comes from how the work was shared.
    const GameRun one = RunGame("--balance 4 --levels 1-3 --seed 11 --jobs 1 --csv " + csvOne);
    const GameRun three = RunGame("--balance 4 --levels 1-3 --seed 11 --jobs 3 --csv " + csvThree);
    ASSERT_EQ(one.status, 0) << one.out;
    ASSERT_EQ(three.status, 0) << three.out;

    // The table: a heading, survivor and killer for each level, and the speed line.
    const std::vector<std::string> table = Lines(one.out);
    ASSERT_EQ(table.size(), 8u) << one.out;
    EXPECT_NE(table[0].find("95 % interval"), std::string::npos);
    EXPECT_NE(table[1].find("    1 survivor       4   100.0"), std::string::npos) << table[1];
    // Level 1 cannot be played as killer. The table keeps a line that says so, while the CSV has
    // none, which is why it has five data rows and not six.
    EXPECT_NE(table[2].find("cannot play this side"), std::string::npos) << table[2];
    // Rows 3 to 6 are levels 2 and 3: odd rows are the survivor's, even rows the killer's.
    for (int row = 3; row < 7; ++row)
        EXPECT_NE(table[static_cast<std::size_t>(row)].find(row % 2 ? "survivor" : "killer"), std::string::npos);
    EXPECT_NE(table[7].find("matches/s with 1 workers"), std::string::npos) << table[7];

    const std::string csv = ReadFile(csvOne);
    const std::vector<std::string> rows = Lines(csv);
    ASSERT_EQ(rows.size(), 6u) << csv;  // the header and five played levels and sides
    EXPECT_EQ(rows[0], kBalanceCsvHeader);
    // rfind with position 0 can match only at the start, so this tests for a prefix. The row reads
    // four matches, four wins, rate 1.
    EXPECT_EQ(rows[1].rfind("1,survivor,4,4,1.0000,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("2,survivor,4,", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind("2,killer,4,", 0), 0u) << rows[3];
    // Twelve commas are thirteen columns, in the header as in the data.
    for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 12) << row;
    // Each match's result depends on its seed alone, not on the worker that played it.
    EXPECT_EQ(csv, ReadFile(csvThree));
}

// A worker plays many matches; one that dies during a match loses only that match: a new
// worker plays the rest of its share.
TEST(BalanceWorkers, AWorkerThatDiesLosesOnlyTheMatchItWasPlaying) {
    std::vector<BalanceMatchRecord> jobs(9);
    // The seed repeats the job's index, so each result can be traced to the job it came from.
    for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i].seed = static_cast<std::uint32_t>(i);
    const auto play = [](const BalanceMatchRecord& job) {
        // Ends the worker process on the spot, before it can hand back a record for this job.
        if (job.seed == 4) _exit(1);
        BalanceMatchRecord r = job;
        r.started = true;
        // A value worked out from the job, to show that the result came back from the worker and
        // into the right place.
        r.level = static_cast<int>(job.seed) * 10;
        return r;
    };
    int reported = 0;
    const std::vector<BalanceMatchRecord> records = RunInWorkers(jobs, 2, play, [&](int done) { reported = done; });
    ASSERT_EQ(records.size(), jobs.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The lost match keeps its place in the results with `started` false, so the jobs after it
        // do not shift.
        EXPECT_EQ(records[i].started, i != 4) << "job " << i;
        if (i != 4) {
            EXPECT_EQ(records[i].level, static_cast<int>(i) * 10) << "job " << i;
        }
    }
    // The progress count takes in the lost match as well and ends at the full number of jobs.
    EXPECT_EQ(reported, 9);
}

TEST(BalanceSweep, AnUnwritableCsvFailsBeforeTheSweep) {
    const GameRun r = RunGame("--balance 50 --levels 2-2 --csv /nonexistent-folder/b.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");  // no table: the sweep never ran
}
