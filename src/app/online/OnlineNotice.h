#pragma once
// What the window tells a player whose online match ends before its result: the main menu
// again, with a notice in the edition's language over it.
#include <string>

namespace online {

// The edition's texts.
std::string HostWentAwayText();
std::string CannotReachText(const std::string& address);
std::string RefusedText(const std::string& hostsReason);

// Leaves the match's screens for the main menu's play tab and puts `text` in front of the
// player (the log has it as "notice: ...").
void BackToMenuWithNotice(const std::string& text);

}  // namespace online
