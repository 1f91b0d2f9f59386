/*
 * Holds what the prop kinds share: the cooldown, the interruption and the booking of uses. A kind
 * calls NoteUse once it has accepted a use.
 */
#include "combat/props/GamePropBase.h"

#include "match/characters/HumanBase.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GamePropBase::GamePropBase(HumanBase* owner, float cdTime) : CDTimer(cdTime), human(owner) { CDTimer.SetFinish(); }

void GamePropBase::BreakOut() {
    engine::log::Writef("%s。。技能中断", TypeName());
    OnOverUsing();
}

void GamePropBase::Execute(float unscaledDelta) { CDTimer.OnUpdate(unscaledDelta); }

void GamePropBase::NoteUse() {
    ++acceptedUses;
    HumanBase* user = User();
    // The use is already counted; only the log and the timeline need a living owner.
    if (!user) return;
    engine::log::Writef("%s 使用道具 %s", user->gameObject().name.c_str(), TypeName());
    MatchTimeline::RecordInMatch(MatchEventKind::PropUse, user, TypeName());
}
