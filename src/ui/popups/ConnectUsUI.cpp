/*
 * Prepares the box once, in Awake: it picks the headline for the device language and gives each
 * service button the page address read from PublisherLinks. Later changes of language do not reach
 * a box that already exists.
 */
#include "ui/popups/ConnectUsUI.h"

#include <string>

#include "platform/services/UrlOpener.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/popups/PublisherLinks.h"

using engine::SystemLanguage;

// Returns a string literal, so the caller has nothing to free. French, for example, has no case
// and gets the English line, or the simplified Chinese one when chineseEdition is true.
const char* ConnectUsHeadline(SystemLanguage language, bool chineseEdition) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "-----------请联系我们！-----------";
        case SystemLanguage::ChineseTraditional: return "-----------與我們連結！-----------";
        case SystemLanguage::German: return "-Setze dich mit uns in Verbindung!-";
        case SystemLanguage::Japanese: return "------私達と繋がりましょう！------";
        case SystemLanguage::Korean: return "--------우리와 연결하세요!--------";
        case SystemLanguage::Russian: return "--Свяжитесь с нами!--";
        case SystemLanguage::Spanish: return "-----¡Síguenos en las redes!-----";
        default:
            // The Chinese edition speaks Chinese on a device whose language has no line here.
            return chineseEdition ? "-----------请联系我们！-----------" : "---------Connect with us!---------";
    }
}

void ConnectUsUI::Awake() {
    if (auto* headline = screen::Part<engine::ui::Text>(*this, "Text")) headline->text = ConnectUsHeadline(engine::DeviceLanguage(), IsChineseEdition());
    const PublisherLinks& links = PublisherLinks::Loaded();
    // The order must match kServices, because the loop pairs the two by index: i = 2 joins
    // groups/twitter with links.twitter.
    const std::string* pages[] = {&links.facebook, &links.instagram, &links.twitter, &links.website, &links.youtube};
    for (std::size_t i = 0; i < std::size(kServices); ++i)
        screen::WireButton(*this, std::string("groups/") + kServices[i], [url = *pages[i]] { engine::OpenUrl(url); });
    // Calls OnExit directly, which hides the box without touching the panel stack.
    screen::WireButton(*this, "close", [this] { OnExit(); });
}
