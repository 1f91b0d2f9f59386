#pragma once
// The box that invites the player to follow the publisher ("ConnectUsUI"): a headline in the
// device language ("Text") and five buttons under "groups" that open the publisher's pages.
#include <string_view>

#include "platform/services/SystemLanguage.h"
#include "ui/panels/BasePanel.h"

class ConnectUsUI : public BasePanel {
public:
    static constexpr const char* kServices[] = {"facebook", "instagram", "twitter", "website", "youtube"};

    void Awake() override;
};

// The headline for a device language.
const char* ConnectUsHeadline(engine::SystemLanguage language, bool chineseEdition);
