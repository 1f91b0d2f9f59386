#pragma once
// The balance sweep's report: a table for people and the same figures as CSV.
#include <cstdio>
#include <string>
#include <vector>

#include "app/balance/BalanceStats.h"

// The CSV's first line.
extern const char* const kBalanceCsvHeader;

// The table, one line per level and side, with a heading.
void PrintBalanceTable(std::FILE* out, const std::vector<BalanceSummary>& rows);
// The header line and one line per level and side.
std::string BalanceCsv(const std::vector<BalanceSummary>& rows);
