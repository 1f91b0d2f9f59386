/*
 * Words the notices for an online match that ends early and shows them over the main menu.
 */
#include "app/online/OnlineNotice.h"

#include "platform/services/PlayerNotice.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/hud/GameUI.h"
#include "ui/menu/SceneMainUI.h"

namespace online {

std::string HostWentAwayText() { return Tr("房主已经离开，这局联机对战结束了。", "The host went away: the online match is over."); }

std::string CannotReachText(const std::string& address) {
    return std::string(Tr("连接不上房主 ", "Cannot reach the host at ")) + address + Tr("。", ".");
}

std::string RefusedText(const std::string& hostsReason) {
    return std::string(Tr("房主拒绝了加入：", "The host refused to let you join: ")) + hostsReason;
}

// The match's UI is hidden first and the notice comes last, after the play tab has been opened.
void BackToMenuWithNotice(const std::string& text) {
    screen::SetShown(GameUI::Data.Get(), false);
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
    engine::TellPlayer(text);
}

}  // namespace online
