/*
 * Resolves the player's country once and keeps it, with the name, in stored properties that
 * screens subscribe to. Awake creates both properties, so they can be used only after it has run.
 * Start then launches ReadCountry, which writes CountryIndex from the network answer or from the
 * device language. A screen gets its flag by passing ShownCountry to SlotFlag.
 */
#include "ui/matchmaking/UserCountryData.h"

#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/services/Http.h"
#include "platform/services/SystemLanguage.h"
#include "ui/common/Edition.h"
#include "ui/matchmaking/CountryLookupSettings.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/UserName.h"

namespace {

engine::Handle<UserCountryData>& InstanceSlot() {
    static engine::Handle<UserCountryData> instance;
    return instance;
}

void FillWithBuiltinFlags(std::vector<std::string>& sprites) {
    if (!sprites.empty()) return;
    for (int i = 0; i < engine::kCountryFlagCount; ++i) sprites.push_back(engine::FlagSpriteName(i));
}

}  // namespace

UserCountryData* UserCountryData::Instance() {
    engine::Handle<UserCountryData>& slot = InstanceSlot();
    // A component already in the world is preferred; one is built only if the search finds
    // nothing. If the template yields no object, a bare one carries the component instead.
    if (slot.IsEmpty()) slot = engine::World::Current().FindObjectOfType<UserCountryData>();
    if (slot.IsEmpty()) {
        engine::World& world = engine::World::Current();
        engine::GameObject* holder = world.Instantiate(kTemplate, nullptr, {}, engine::Quaternion::Identity());
        if (!holder) holder = world.CreateObject("UserCountryData");
        UserCountryData* data = holder->GetComponent<UserCountryData>();
        if (!data) data = holder->AddComponent<UserCountryData>();
        world.MarkPersistent(holder);
        slot = data;
    }
    return slot.Get();
}

void UserCountryData::Awake() {
    FillWithBuiltinFlags(CountrySprites1);
    FillWithBuiltinFlags(CountrySprites2);
    CountryUserName = std::make_unique<StringProperty>(std::string(PrefKeys::CountryUserName.name),
                                                       DefaultUserName(LocalClock::Now()));
    CountryIndex = std::make_unique<IntProperty>(std::string(PrefKeys::CountryIndex.name),
                                                 PrefKeys::CountryIndex.defaultValue);
}

// Routines start once the component is live, before its first frame.
void UserCountryData::Start() { StartRoutine(ReadCountry()); }

const std::string& UserCountryData::SlotFlag(int index) const {
    // Returned by reference, so the empty answer has to outlive the call.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(CountrySprites2.size()) ? CountrySprites2[index] : none;
}

int UserCountryData::ShownCountry() const {
    // Nothing is stored here: while CountryIndex is unset or holds kNoCountry, the fallback is
    // worked out again on each call.
    if (CountryIndex && CountryIndex->Value() != kNoCountry) return CountryIndex->Value();
    if (const std::optional<int> index = CountryIndexOfLanguage(engine::DeviceLanguage())) return *index;
    return IsChineseEdition() ? kChinaFlag : kUnitedStatesFlag;
}

engine::Routine UserCountryData::ReadCountry() {
    BoolProperty firstRead(std::string(PrefKeys::firstReadCountry.name), PrefKeys::firstReadCountry.defaultValue != 0);
    // Despite the name, true means that an earlier run has already begun the lookup.
    if (firstRead.Value()) {
        countryRead_ = true;
        co_return;
    }
    // Set before the first wait, so a run that ends in mid-request does not ask again next time.
    firstRead.SetValue(true);

    bool failed = true;
    if (const std::optional<CountryLookupSettings> settings = CountryLookupSettings::Load()) {
        std::unique_ptr<engine::IHttpRequest> request = engine::Http().Get(settings->endpoint, settings->limits);
        while (!request->Poll().done()) co_await engine::NextFrame();
        const engine::HttpResult& result = request->Poll();
        if (result.ok() && !result.body.empty()) {
            failed = false;
            if (const std::optional<int> index = CountryIndexFromAnswer(result.body)) CountryIndex->SetValue(*index);
        } else {
            engine::log::Writef("联网获取国家失败 (%s)", result.error.c_str());
        }
    } else {
        engine::log::Write("联网获取国家失败");
    }
    // An answer without a listed code clears `failed` but may leave kNoCountry in place; the
    // second test sends that case to the device language too.
    if (failed || CountryIndex->Value() == kNoCountry) ReadSystemLanguage();
    countryRead_ = true;
}

void UserCountryData::ReadSystemLanguage() {
    if (const std::optional<int> index = CountryIndexOfLanguage(engine::DeviceLanguage()))
        CountryIndex->SetValue(*index);
}
