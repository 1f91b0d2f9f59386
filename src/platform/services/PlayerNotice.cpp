/*
 * Logs each message before passing it to the installed presenter, so it's recorded even when there
 * is none.
 */
#include "platform/services/PlayerNotice.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
IPlayerNotice* presenter = nullptr;
}

void SetPlayerNotice(IPlayerNotice* p) { presenter = p; }

IPlayerNotice* PlayerNotice() { return presenter; }

void TellPlayer(std::string_view text) {
    log::Write("notice: " + std::string(text));
    if (presenter) presenter->Tell(text);
}

void AskPlayer(std::string_view question, std::string_view yes, std::function<void(bool)> answer) {
    log::Write("question: " + std::string(question));
    // Without a presenter `answer` runs before this call returns, so callers must have their state
    // ready first.
    if (presenter)
        presenter->Ask(question, yes, std::move(answer));
    else if (answer)
        answer(false);
}

}  // namespace engine
