#include "match/level_objects/StartDeadTest.h"

#include "match/characters/HumanBase.h"

void StartDeadTest::Start() {
    // Engine time: it runs even while the match waits behind the tap-to-play screen.
    Invoke(DelaySeconds, [this] { CatchAll(); });
}

void StartDeadTest::Update() {
    for (auto& h : beginSetDeadHumans)
        if (h) h->StopMove();
}

void StartDeadTest::CatchAll() {
    for (auto& h : beginSetDeadHumans)
        if (h) h->PlayerDead(h.Get());
    SetEnabled(false);
}
