/*
 * Empties a whole store per call, preferences or records, and logs it afterwards; neither call
 * touches the other store.
 */
#include "foundation/settings/DebugErase.h"

#include "platform/core/Log.h"

#include "platform/store/PreferenceStore.h"

void DebugErase::ErasePreferences() {
    engine::Preferences().DeleteAll();
    engine::log::Write("debug: erased every preference");
}

void DebugErase::DeleteSaveFile() {
    engine::Records().DeleteAll();
    engine::log::Write("debug: deleted the save file");
}
