/*
 * Lets the player pick a country by tapping a flag. A tap only writes the shared country index;
 * the marker moves through the subscription to that index, so a change made elsewhere, such as by
 * the first-run lookup, moves it too. Awake wires everything once and ends by hiding the picker.
 */
#include "ui/matchmaking/UserSelectPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/common/ScreenParts.h"
#include "ui/matchmaking/UserCountryData.h"

// Set-up ends with the close action, so the picker, live from its spawn, starts hidden.
void UserSelectPanel::Awake() {
    if (isinit_) return;
    isinit_ = true;
    UserCountryData* data = UserCountryData::Instance();
    Root = screen::Child(*this, "Root");
    selected = screen::Child(*this, "Root/selected");
    bg = screen::Child(*this, "Root/bg");
    screen::SetShown(Root.Get(), true);
    CloseBtn = screen::WireButton(*this, "Root/CloseBtn", [this] { Close(); });
    if (!bg.IsEmpty()) {
        const auto& flags = bg->transform().children();
        // A flag's place among the children of bg is its country index, so reordering the children
        // changes which country each one sets.
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
            engine::GameObject& flag = flags[i]->gameObject();
            if (auto* picture = flag.GetComponent<engine::ui::Image>())
                picture->sprite = i < static_cast<int>(data->CountrySprites1.size()) ? data->CountrySprites1[i] : "";
            auto* button = flag.GetComponent<engine::ui::Button>();
            // A child without a button still adds an empty entry, which keeps btns in step with
            // the country indices.
            btns.emplace_back(button);
            if (button) Own(button->onClick.Subscribe([data, i] { data->CountryIndex->SetValue(i); }));
        }
    }
    // Subscribed after btns is filled, since MarkChosen looks the index up there.
    Own(data->CountryIndex->Property.Subscribe([this](int index) { MarkChosen(index); }));
    Close();
}

void UserSelectPanel::OnEnter() { Show(); }

void UserSelectPanel::Close() { Hide(); }

// The marker goes to (25, -20) inside the chosen flag, in Root's space (the flags' frame "bg"
// covers Root), and is drawn last, above every flag.
void UserSelectPanel::MarkChosen(int index) {
    if (selected.IsEmpty()) return;
    const bool chosen = index >= 0 && index < static_cast<int>(btns.size()) && btns[index];
    screen::SetShown(selected.Get(), chosen);
    if (!chosen) return;
    auto* marker = selected->GetComponent<engine::ui::RectTransform>();
    auto* button = btns[index]->gameObject().GetComponent<engine::ui::RectTransform>();
    if (marker && button) {
        // With the same anchors both positions are measured from the same point: a flag at (100,
        // -50) puts the marker at (125, -70).
        marker->anchorMin = button->anchorMin;
        marker->anchorMax = button->anchorMax;
        marker->anchoredPosition = button->anchoredPosition + engine::Vector2{kMarkerX, kMarkerY};
    }
    selected->transform().SetAsLastSibling();
}
