/*
 * Fills and reveals the coin rows of the win screen. Show writes the texts and marks for the
 * player's side, then DelayShow hides the rows and brings them back one at a time. The rows are
 * display only: GetMoney works out the sum from the deeds without reading them, so a change to the
 * coin rules has to be made in both places. Parts that were not found stay as empty handles, which
 * the text setter skips.
 */
#include "ui/results/GameOverShowText.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"

namespace {
constexpr float kRowGrowSeconds = 0.3f;

// Gives nullptr both when the named child is missing and when it lacks the component, so a row may
// leave parts out.
template <class T>
T* On(engine::Transform& row, std::string_view name) {
    engine::Transform* t = row.Find(name);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->text = value;
}
}  // namespace

// A killer who caught 3 earns 30 + 10 * 3 = 60; a survivor with 4 switches and 1 rescue earns 30 +
// 10 * 5 = 80.
int GameOverShowText::GetMoney(const GameDataCount& deeds, bool playerIsKiller) {
    const int count = playerIsKiller ? deeds.killHuman : deeds.clickTrigger + deeds.helpHuman;
    return kCoinsForTheResult + kCoinsPerDeed * count;
}

void GameOverShowText::Init() {
    if (isInit) return;
    engine::GameObject* parent = root.Get();
    if (!parent) return;
    // Set only after the parent was found, so a call without one can be repeated later.
    isInit = true;
    const auto& rows = parent->transform().children();
    // Rows are matched by child order, not by name: the first three children become rows 0 to 2,
    // and reordering them in the layout would move the texts. With fewer children the remaining
    // rows stay empty.
    for (int i = 0; i < kRows && i < static_cast<int>(rows.size()); ++i) {
        engine::Transform& row = *rows[i];
        strDatas[i].root = &row.gameObject();
        strDatas[i].head = On<engine::ui::Text>(row, "head");
        strDatas[i].value = On<engine::ui::Text>(row, "value");
        strDatas[i].money = On<engine::ui::Text>(row, "money");
        strDatas[i].image = On<engine::ui::Image>(row, "Image");
        strDatas[i].cha = On<engine::ui::Image>(row, "cha");
    }
}

void GameOverShowText::SetMarks(int i, bool success) {
    screen::SetShown(strDatas[i].image.Get(), success);
    screen::SetShown(strDatas[i].cha.Get(), !success);
}

void GameOverShowText::SetDataOther(int i, const std::string& title, int size) {
    SetText(strDatas[i].head, title);
    SetText(strDatas[i].value, size == -1 ? std::string() : std::to_string(size));
    SetMarks(i, true);
    SetText(strDatas[i].money, std::to_string(kCoinsPerDeed * size));
}

// The row for the result itself: it has no count, so the value is blank and the number given is
// already in coins, unlike the count SetDataOther multiplies by 10.
void GameOverShowText::SetData2(const std::string& title, int value) {
    SetText(strDatas[2].head, title);
    SetText(strDatas[2].value, std::string());
    SetMarks(2, true);
    SetText(strDatas[2].money, std::to_string(value));
}

void GameOverShowText::Show(const GameDataCount& deeds, bool playerIsKiller, int escaped) {
    Init();
    const bool chinese = IsChineseEdition();
    if (playerIsKiller) {
        SetDataOther(0, chinese ? str.CatchChinese : "CAUGHT", deeds.killHuman);
        SetText(strDatas[1].head, chinese ? str.EscapeChinese : "ESCAPED");
        SetText(strDatas[1].value, "0");
        // With nobody escaped the row gets the success mark and reads 30; with even one escape it
        // gets the other mark and blank coins.
        const bool nobodyEscaped = escaped == 0;
        SetMarks(1, nobodyEscaped);
        SetText(strDatas[1].money, nobodyEscaped ? std::to_string(kCoinsForTheResult) : std::string());
        // A killer has two rows. The third is hidden here because DelayShow(0.5f, 2) touches only
        // the first two.
        screen::SetShown(strDatas[2].root.Get(), false);
        DelayShow(0.5f, 2);
        return;
    }
    SetDataOther(0, chinese ? str.UnlockChinese : "UNLOCKED", deeds.clickTrigger);
    SetDataOther(1, chinese ? str.SaveChinese : "SAVED", deeds.helpHuman);
    SetData2(chinese ? str.EscapeChinese : "ESCAPED", kCoinsForTheResult);
    DelayShow(0.5f, 3);
}

void GameOverShowText::DoubleMoney() {
    for (StrData& row : strDatas) {
        engine::ui::Text* money = row.money.Get();
        // Blank coins stay blank instead of turning into a number. Text that does not start with a
        // number is left as it is too.
        if (!money || money->text.empty()) continue;
        int coins = 0;
        const auto [end, error] = std::from_chars(money->text.data(), money->text.data() + money->text.size(), coins);
        // Doubles what the text reads now, 30 to 60, so a second call would double it again to
        // 120.
        if (error == std::errc()) money->text = std::to_string(2 * coins);
    }
}

void GameOverShowText::DelayShow(float delay, int size) {
    // Hidden before the world is checked, so without a current world the rows stay hidden.
    for (int i = 0; i < size; ++i) screen::SetShown(strDatas[i].root.Get(), false);
    if (!engine::World::HasCurrent()) return;
    for (int i = 0; i < size; ++i) {
        engine::Handle<engine::GameObject> row = strDatas[i].root;
        // Delays grow with the index: at 0.5 the rows appear after 0.5, 1 and 1.5 seconds. The
        // handle lets a row destroyed in the meantime be skipped.
        engine::World::Current().Invoke(delay * (i + 1), [row] {
            engine::GameObject* shown = row.Get();
            if (!shown) return;
            screen::SetShown(shown, true);
            screen::SetScale(shown, 0);
            engine::DoScale(shown->transform(), {1, 1, 1}, kRowGrowSeconds);
        });
    }
}
