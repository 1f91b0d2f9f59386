/*
 * Turns finished summaries into two forms of one report: an aligned table written straight to a
 * stream, and CSV text returned for the caller to save. Both take the rows in the order given and
 * compute no statistics of their own. A row without matches gets a notice in the table but is left
 * out of the CSV.
 */
#include "app/balance/BalanceReport.h"

const char* const kBalanceCsvHeader =
    "level,side,matches,wins,win_rate,win_low95,win_high95,median_seconds,catches,rescues,escapes,clock_outs,"
    "failed";

namespace {

// Rows where the player never stood on that side (a level without a killer) carry no figures.
bool Played(const BalanceSummary& s) { return s.matches > 0; }

}  // namespace

void PrintBalanceTable(std::FILE* out, const std::vector<BalanceSummary>& rows) {
    std::fprintf(out, "%5s %-8s %7s %7s %15s %8s %7s %7s %7s %9s\n", "level", "side", "matches", "win %",
                 "95 % interval", "median s", "catches", "rescues", "escapes", "clock-outs");
    for (const BalanceSummary& s : rows) {
        if (!Played(s)) {
            std::fprintf(out, "%5d %-8s %7d    (the player cannot play this side here)\n", s.level,
                         BalanceSideName(s.side), 0);
            continue;
        }
        // The interval's two numbers and the dash between them fill 6 + 3 + 6 = 15 columns, the
        // width of its heading. Rates become percentages here: 0.625 prints as 62.5, where the CSV
        // has 0.6250.
        std::fprintf(out, "%5d %-8s %7d %7.1f %6.1f - %6.1f %8.1f %7.2f %7.2f %7.2f %9.2f", s.level,
                     BalanceSideName(s.side), s.matches, 100 * s.winRate, 100 * s.interval.low,
                     100 * s.interval.high, s.medianSeconds, s.catches, s.rescues, s.escapes, s.clockOuts);
        if (s.failed > 0) std::fprintf(out, "  (%d failed)", s.failed);
        std::fputc('\n', out);
    }
}

std::string BalanceCsv(const std::vector<BalanceSummary>& rows) {
    std::string csv = std::string(kBalanceCsvHeader) + "\n";
    char line[256];
    for (const BalanceSummary& s : rows) {
        if (!Played(s)) continue;
        // The fields must keep the order of kBalanceCsvHeader. A row longer than the buffer would
        // be cut, newline included, so new columns may need a larger one.
        std::snprintf(line, sizeof line, "%d,%s,%d,%d,%.4f,%.4f,%.4f,%.2f,%.3f,%.3f,%.3f,%.3f,%d\n", s.level,
                      BalanceSideName(s.side), s.matches, s.wins, s.winRate, s.interval.low, s.interval.high,
                      s.medianSeconds, s.catches, s.rescues, s.escapes, s.clockOuts, s.failed);
        csv += line;
    }
    return csv;
}
