#pragma once
// The new-character trial: at the start of levels 5, 9, 13, 17 ... (every fourth from 5) the
// popup shows a character the player does not own yet, turning on the menus' model stage, and
// lets the player play it for this level after a rewarded video. The offers cycle through the
// first three entries of `characterDatas`; an owned character, or one of the side the player
// did not pay for in the menu, is not offered (and no other entry is offered in its place).
//
// It is not a panel of the stack: it listens to "OpenNewCharacterUI" (the reveal countdown
// broadcasts it once, 0.05 s after the first tap) and shows and hides itself. While it is up
// the match is held, even when another popup of the same moment closes and resumes it. It
// lives across scene loads, so it runs at most once per level number until the game restarts.
#include <vector>

#include "platform/core/Handle.h"
#include "progression/upgrades/CharacterData.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class DataValue;
class LoadContext;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class ModelParameter;

class NewCharacterUI : public BasePanel {
public:
    static constexpr const char* kTemplate = "ui/NewCharacterUI";
    static constexpr int kFirstLevel = 5;
    static constexpr int kEveryLevels = 4;
    static constexpr int kOfferedEntries = 3;

    // ---- editor values ----
    std::vector<CharacterData> characterDatas;

    // ---- state ----
    int lastLoadLevel = -1;  // the level the popup last ran for
    int index = -1;          // the entry shown; -1 none
    engine::Handle<engine::ui::Button> button_closeBtn, button_TryItBtn;
    bool isinit = false;

    // The entry `level` offers before ownership and the chosen side are looked at; -1 none.
    static int EntryForLevel(int level);
    // The entry the popup shows at `level` now; -1 when it shows nothing.
    int OfferFor(int level) const;
    // The character `level` offers is owned already.
    bool IsBuy(int level) const;

    void Awake() override;
    void Update() override;
    ~NewCharacterUI() override;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}
    void ShowCharacterData(int entry);
    void CloseAllModel();
    void OncloseBtnClicked() { OnExit(); }
    void OnTryItBtnClicked();
    void InitUI();
    void AddEvent();

private:
    const CharacterData* Entry(int entry) const;
    ModelParameter* ModelOf(const CharacterData& data) const;
    void HoldMatch();
    void StackStageCamera(bool over);
    void GrantTrial(const CharacterData& data);
    void ShowTexts(const CharacterData& data);

    bool listening_ = false;
    engine::Handle<engine::GameObject> closeObject_, tryObject_;
    engine::Handle<engine::ui::Text> name_, skill_;
};

// A trial entry in data: {"fbMsg": ..., "model": ..., "ishuman": ..., "index": ...}.
bool ReadField(const engine::DataValue& v, CharacterData& out, engine::LoadContext& ctx);
