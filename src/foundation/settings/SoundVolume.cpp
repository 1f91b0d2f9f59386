/*
 * Keeps one provider for the whole process in a function-local static and calls it anew on each
 * request, so the manager it returns is never cached here.
 */
#include "foundation/settings/SoundVolume.h"

namespace {
SoundManagerProvider& ProviderSlot() {
    static SoundManagerProvider provider;
    return provider;
}
}  // namespace

void SetSoundManagerProvider(SoundManagerProvider provider) { ProviderSlot() = std::move(provider); }

ISoundVolume* ProvidedSoundManager() { return ProviderSlot() ? ProviderSlot()() : nullptr; }
