#pragma once
// Small level maps the tests share.
namespace testmaps {

// The player alone with a switch and no killer.
inline constexpr const char* kAlone =
    "name: Alone\nkiller: no\ndoor A: a\nmap:\n"
    "#########\n"
    "#.a.....#\n"
    "#...@...#\n"
    "#.......#\n"
    "####A####\n";

}  // namespace testmaps
