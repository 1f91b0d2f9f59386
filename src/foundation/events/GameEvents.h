#pragma once
// The catalogue of the game's events: every name broadcast on EventCenter, spelled exactly as both
// sides use it (misspellings included). Each comment gives the listeners' exact signature: game
// objects travel as pointers, numbers and enums by value. A broadcast with other types reaches
// nobody, so raisers name these types.
namespace GameEvents {

// (int amount) -> gem balance `Coin`; nobody raises it.
inline constexpr const char* AddCoin = "AddCoin";
// (int amount) -> coin balance `Money`.
inline constexpr const char* AddMoney = "AddMoney";
// () an interstitial for the "AppStart" placement was not shown or was closed.
inline constexpr const char* AppStart = "AppStart";
// (HumanBase* presser, ButtonProp* button) a switch was pressed.
inline constexpr const char* ButtonDown = "ButtonDown";
// (int gems) a gem pack was bought; the pack's gem value.
inline constexpr const char* BuyCoin = "BuyCoin";
// (int level) a character level was raised; the new level.
inline constexpr const char* CharcterUpgrade = "CharcterUpgrade";
// () the chest-opening screen closed.
inline constexpr const char* CloseOpenChestUI = "CloseOpenChestUI";
// (HumanBase* victim) a character was hit and has health left.
inline constexpr const char* Damage = "Damage";
// () a hidden debug command; nobody listens.
inline constexpr const char* FuckingABTest = "FuckingABTest";
// () a win or a defeat is shown.
inline constexpr const char* GameOver = "GameOver";
// (IHideable* target) the killer's vision saw the target; nobody listens.
inline constexpr const char* HumanBeDiscovered = "HumanBeDiscovered";
// (float volume) the killer's model asks for its secondary sound.
inline constexpr const char* KillerOtherAudio = "KillerOtherAudio";
// (HumanBase* killer) the killer is revealed, 2 s after the morph starts.
inline constexpr const char* KillerShow = "KillerShow";
// () a new skin was obtained.
inline constexpr const char* OnSkinStoreChange = "OnSkinStoreChange";
// () the survivor player has been seen.
inline constexpr const char* OpenBloodEffectUI = "OpenBloodEffectUI";
// () the reveal countdown gives the new-character popup its chance.
inline constexpr const char* OpenNewCharacterUI = "OpenNewCharacterUI";
// (HumanBase* shooter) the shotgun fired.
inline constexpr const char* PlayEffect = "PlayEffect";
// (HumanBase* killer, HumanBase* victim) a survivor was caught.
inline constexpr const char* PlayerDead = "PlayerDead";
// (Door* door, HumanBase* escaper) a survivor walked out through a door.
inline constexpr const char* PlayerGoOut = "PlayerGoOut";
// (HumanBase* rescued, HumanBase* rescuer) a rescue completed; the rescuer is null for a revive.
inline constexpr const char* PlayerRebone = "PlayerRebone";
// (PropType kind) a prop was gained; nobody listens.
inline constexpr const char* PropNumAdd = "PropNumAdd";
// () a level scene was loaded.
inline constexpr const char* Searching = "Searching";
// (ModelParameter* model, SkinType skin) a model's skin changed.
inline constexpr const char* SkinPanelRefresh = "SkinPanelRefresh";
// () the skin data was saved.
inline constexpr const char* SkinUpdate = "SkinUpdate";
// (HumanBase* victim) a melee swing started.
inline constexpr const char* WillKillPlayer = "WillKillPlayer";
// (IHideable* target) within the killer's range but not seen; nobody listens.
inline constexpr const char* ZombieLossVision = "ZombieLossVision";
// (HumanBase* killer) the killer was chosen.
inline constexpr const char* ZombieShow = "ZombieShow";

}  // namespace GameEvents
