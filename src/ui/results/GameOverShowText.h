#pragma once
// The tally of the win screen: what the player did, one row per deed, with the coins each
// row earns. A killer player's rows: caught, and "nobody escaped" (30 coins, shown only when
// nobody did); a survivor's: switches pressed, team mates rescued, escaped (30 coins).
#include <array>
#include <string>

#include "match/controller/GameDataCount.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The configured texts of the Chinese edition.
struct TheStr {
    std::string LevelChinese = "闯关成功";
    std::string CatchChinese = "抓捕";
    std::string EscapeChinese = "逃脱";
    std::string SaveChinese = "营救";
    std::string UnlockChinese = "开关";
};

struct StrData {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::ui::Text> head, value, money;
    engine::Handle<engine::ui::Image> image, cha;
};

class GameOverShowText {
public:
    static constexpr int kRows = 3;
    static constexpr int kCoinsPerDeed = 10;
    static constexpr int kCoinsForTheResult = 30;

    GameOverShowText() = default;
    GameOverShowText(engine::GameObject* rowParent, TheStr texts) : root(rowParent), str(std::move(texts)) {}

    // The coins a match earns: a killer 30 + 10 per survivor caught, a survivor 30 + 10 per
    // switch pressed and team mate rescued.
    static int GetMoney(const GameDataCount& deeds, bool playerIsKiller);

    void Init();
    // Fills the rows for this match and shows them one after another.
    void Show(const GameDataCount& deeds, bool playerIsKiller, int escaped);
    // After the doubled reward: every row's coins read twice what they did.
    void DoubleMoney();
    void DelayShow(float delay, int size);
    void SetDataOther(int i, const std::string& title, int size);
    void SetData2(const std::string& title, int value);

    const StrData& row(int i) const { return strDatas[i]; }

private:
    void SetMarks(int i, bool success);

    engine::Handle<engine::GameObject> root;
    TheStr str;
    std::array<StrData, kRows> strDatas;
    bool isInit = false;
};
