/*
 * Reduces raw match records to one summary per level and side. Summarise groups the records, adds
 * up their counts and collects the match lengths, then divides the sums into means and gets the
 * rest from WilsonInterval and Median. Nothing is kept between calls.
 */
#include "app/balance/BalanceStats.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {
constexpr double kZ95 = 1.959963984540054;  // the normal quantile of 97.5 %
}

const char* BalanceSideName(BalanceSide side) { return side == BalanceSide::Killer ? "killer" : "survivor"; }

// The interval keeps a width even at 0 or n wins. For 0 of 10, centre and half are both about
// 0.139, which gives 0 to 0.278.
Interval WilsonInterval(int wins, int n) {
    if (n <= 0) return {};
    const double p = static_cast<double>(wins) / n;
    const double z2 = kZ95 * kZ95;
    const double denominator = 1 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Median(std::vector<float>& values) {
    if (values.empty()) return 0;
    const std::size_t mid = values.size() / 2;
    // This puts the upper middle value at mid with nothing larger before it, so the lower middle
    // is the largest of the first half. For {4, 1, 3, 2}, mid is 2, upper is 3, lower is 2 and the
    // median 2.5.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

std::vector<BalanceSummary> Summarise(const std::vector<BalanceMatchRecord>& records) {
    struct Totals {
        BalanceSummary summary;
        std::vector<float> seconds;
    };
    // The map's key order is the order of the result, and Survivor (0) sorts before Killer (1).
    std::map<std::pair<int, int>, Totals> groups;
    for (const BalanceMatchRecord& r : records) {
        Totals& t = groups[{r.level, static_cast<int>(r.side)}];
        t.summary.level = r.level;
        t.summary.side = r.side;
        // Failed and off-side matches are only counted; they stay out of the win rate, the means
        // and the median.
        if (!r.started || !r.over) {
            ++t.summary.failed;
            continue;
        }
        if (!r.playedSide) {
            ++t.summary.offSide;
            continue;
        }
        ++t.summary.matches;
        t.summary.wins += r.playerWon;
        t.summary.catches += r.catches;
        t.summary.rescues += r.rescues;
        t.summary.escapes += r.escapes;
        t.summary.clockOuts += r.clockOuts;
        t.seconds.push_back(r.seconds);
    }
    std::vector<BalanceSummary> out;
    for (auto& [key, t] : groups) {
        BalanceSummary s = t.summary;
        if (s.matches > 0) {
            const double n = s.matches;
            s.winRate = s.wins / n;
            s.catches /= n;
            s.rescues /= n;
            s.escapes /= n;
            s.clockOuts /= n;
        }
        s.interval = WilsonInterval(s.wins, s.matches);
        s.medianSeconds = Median(t.seconds);
        out.push_back(s);
    }
    return out;
}
