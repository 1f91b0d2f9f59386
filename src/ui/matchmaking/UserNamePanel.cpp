/*
 * Binds a name field and a flag image to the properties of UserCountryData. Edits pass through
 * EndEdit into the store, and the subscriptions made in Awake carry stored changes back to the
 * widgets.
 */
#include "ui/matchmaking/UserNamePanel.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "ui/common/ScreenParts.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserName.h"
#include "ui/matchmaking/UserSelectPanel.h"

void UserNamePanel::Awake() {
    UserCountryData* data = UserCountryData::Instance();
    icon = screen::Part<engine::ui::Image>(*this, "icon");
    inputField = screen::Part<engine::ui::InputField>(*this, "InputField");
    userSelectPanel = screen::Part<UserSelectPanel>(*this, "CountryPicker");
    // The handle is captured instead of the panel, so the callback can test whether the image
    // still exists.
    engine::Handle<engine::ui::Image> flag = icon;
    Own(data->CountryIndex->Property.Subscribe([flag, data](int) {
        if (flag) flag->sprite = data->SlotFlag(data->ShownCountry());
    }));
    engine::Handle<engine::ui::InputField> field = inputField;
    Own(data->CountryUserName->Property.Subscribe([field](const std::string& name) {
        if (field) field->SetText(name);
    }));
    if (inputField) Own(inputField->onEndEdit.Subscribe([this](const std::string& entry) { EndEdit(entry); }));
    iconBtn = screen::WireButton(*this, "icon", [this] {
        if (userSelectPanel) userSelectPanel->OnEnter();
    });
    screen::WireButton(*this, "Card/close", [this] { OnExit(); });
}

void UserNamePanel::OnEnter() { Show(); }

void UserNamePanel::EndEdit(const std::string& entry) {
    StringProperty& stored = *UserCountryData::Instance()->CountryUserName;
    const std::string name = CutUserName(entry);
    // Nothing usable was typed: the stored name goes back into the field and the store is not
    // written.
    if (name.empty()) {
        if (inputField) inputField->SetText(stored.Value());
        return;
    }
    // The field is set directly, so the cut shows even if the stored name does not change:
    // "abcdefghijkl" becomes "abcdefghij".
    if (inputField) inputField->SetText(name);
    stored.SetValue(name);
}
