/*
 * Runs the caller's changes inside one grouped store write; on refusal it resets memory first,
 * then logs and tells the player.
 */
#include "foundation/properties/SavedPurchase.h"

#include "foundation/properties/MyProperty.h"
#include "platform/core/Log.h"
#include "platform/services/PlayerNotice.h"
#include "platform/store/PreferenceStore.h"

bool SavePurchase(const std::function<void()>& payAndReceive) {
    if (engine::Preferences().WriteTogether(payAndReceive)) return true;
    // The callback's setters have already changed the live values and notified observers, so a
    // refused write must be undone here too.
    StoredValue::ReloadAll();
    engine::log::Write("purchase: refused, the store could not save it");
    engine::TellPlayer(kPurchaseNotSavedText);
    return false;
}
