#pragma once
// Messages the game must put in front of the player, over whatever screen is showing: a
// notice they acknowledge (a purchase that could not be saved) and a yes/no question (before
// the developer code that erases the profile). The window installs a presenter
// (ui/ServiceOverlays); without one (headless) a notice is logged and a question is
// answered no, so nothing is ever erased unasked. Main thread only.
#include <functional>
#include <string_view>

namespace engine {

class IPlayerNotice {
public:
    virtual ~IPlayerNotice() = default;
    virtual void Tell(std::string_view text) = 0;
    // `answer` runs once, with true only when the player chose `yes`.
    virtual void Ask(std::string_view question, std::string_view yes, std::function<void(bool)> answer) = 0;
};

// The presenter is owned by its installer, which takes it out again before it goes.
void SetPlayerNotice(IPlayerNotice* presenter);
IPlayerNotice* PlayerNotice();

// Each logs "notice: <text>" or "question: <text>", then shows it when a presenter is installed.
void TellPlayer(std::string_view text);
void AskPlayer(std::string_view question, std::string_view yes, std::function<void(bool)> answer);

}  // namespace engine
