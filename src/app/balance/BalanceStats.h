#pragma once
// What a balance sweep keeps of one match, and what it says of a level and side: the
// player's win rate with its 95 % interval, the median match length and the mean counts of
// catches, rescues, escapes and clock-outs. Plain data: the records cross a pipe as bytes.
#include <cstdint>
#include <vector>

enum class BalanceSide : std::uint8_t { Survivor = 0, Killer = 1 };

const char* BalanceSideName(BalanceSide side);

// One match's result. Trivially copyable: a worker writes it to its pipe as it is.
struct BalanceMatchRecord {
    std::int32_t level = 0;
    BalanceSide side = BalanceSide::Survivor;
    std::uint32_t seed = 0;
    bool started = false;    // the level loaded and the match ran
    bool over = false;       // the result was shown within the frame budget
    bool playerWon = false;
    bool playedSide = false;  // the player really was on the forced side
    float seconds = 0;       // match time from the first tap to the result
    std::int16_t catches = 0;
    std::int16_t rescues = 0;
    std::int16_t escapes = 0;
    std::int16_t clockOuts = 0;
};

// The 95 % Wilson score interval of `wins` out of `n` (0 to 1); [0, 1] when n is 0.
struct Interval {
    double low = 0;
    double high = 1;
};
Interval WilsonInterval(int wins, int n);

// The median of `values` (the mean of the middle two for an even count); 0 when empty.
// Reorders `values`.
double Median(std::vector<float>& values);

struct BalanceSummary {
    int level = 0;
    BalanceSide side = BalanceSide::Survivor;
    int matches = 0;     // matches that ran
    int failed = 0;      // matches that could not start, or never showed a result
    int offSide = 0;     // matches where the player could not take the side (no killer)
    int wins = 0;
    double winRate = 0;
    Interval interval;
    double medianSeconds = 0;
    double catches = 0;  // per match
    double rescues = 0;
    double escapes = 0;
    double clockOuts = 0;
};

// One summary per (level, side) present in `records`, ordered by level, survivor first.
std::vector<BalanceSummary> Summarise(const std::vector<BalanceMatchRecord>& records);
