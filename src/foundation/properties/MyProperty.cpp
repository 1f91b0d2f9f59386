/*
 * Ties values to the preference store: each property loads its saved value when built, then writes
 * changes back through a subscription to itself. Every property also enters a process-wide list,
 * which ReloadAll walks to read the store again. While it does, the reloading flag keeps the
 * subscriptions from writing back what was just read.
 */
#include "foundation/properties/MyProperty.h"

#include <algorithm>
#include <vector>

#include "platform/store/PreferenceStore.h"

using engine::Preferences;

namespace {
// Never destroyed: properties held by statics go at exit, in no order we control.
std::vector<StoredValue*>& LiveValues() {
    static auto* values = new std::vector<StoredValue*>();
    return *values;
}
bool reloading = false;
}  // namespace

StoredValue::StoredValue() { LiveValues().push_back(this); }

StoredValue::~StoredValue() { std::erase(LiveValues(), this); }

bool StoredValue::Reloading() { return reloading; }

void StoredValue::ReloadAll() {
    reloading = true;
    // A copy: an observer told of a change may make or drop properties.
    const std::vector<StoredValue*> values = LiveValues();
    // The search compares addresses only, since an earlier observer may have destroyed the value;
    // a property created meanwhile is not in the copy but has already loaded itself in its
    // constructor.
    for (StoredValue* value : values)
        if (std::find(LiveValues().begin(), LiveValues().end(), value) != LiveValues().end()) value->Reload();
    reloading = false;
}

IntProperty::IntProperty(std::string str, int defaultValue) : MyProperty(std::move(str), defaultValue) {
    SetValue(Preferences().GetInt(saveStr, defaultValue));
    // Subscribing notifies at once, so outside a reload, building the property already stores the
    // loaded value or the default; IntPropertyMax skips that.
    Property.Subscribe([this](const int& v) {
        if (!Reloading()) Preferences().SetInt(saveStr, v);
    }).Forever();
}

void IntProperty::Reload() { SetValue(Preferences().GetInt(saveStr, defaultValue_)); }

FloatProperty::FloatProperty(std::string str, float defaultValue) : MyProperty(std::move(str), defaultValue) {
    SetValue(Preferences().GetFloat(saveStr, defaultValue));
    Property.Subscribe([this](const float& v) {
        if (!Reloading()) Preferences().SetFloat(saveStr, v);
    }).Forever();
}

void FloatProperty::Reload() { SetValue(Preferences().GetFloat(saveStr, defaultValue_)); }

StringProperty::StringProperty(std::string str, std::string defaultValue)
    : MyProperty(std::move(str), defaultValue) {
    SetValue(Preferences().GetString(saveStr, defaultValue));
    Property.Subscribe([this](const std::string& v) {
        if (!Reloading()) Preferences().SetString(saveStr, v);
    }).Forever();
}

void StringProperty::Reload() { SetValue(Preferences().GetString(saveStr, defaultValue_)); }

BoolProperty::BoolProperty(std::string str, bool defaultValue) : MyProperty(std::move(str), defaultValue) {
    // Kept as an int, 1 or 0; any other non-zero number also reads as true.
    SetValue(Preferences().GetInt(saveStr, defaultValue ? 1 : 0) != 0);
    Property.Subscribe([this](const bool& v) {
        if (!Reloading()) Preferences().SetInt(saveStr, v ? 1 : 0);
    }).Forever();
}

void BoolProperty::Reload() { SetValue(Preferences().GetInt(saveStr, defaultValue_ ? 1 : 0) != 0); }

IntPropertyMax::IntPropertyMax(std::string str, int defaultValue, int max)
    : MyProperty(str, defaultValue), maxProperty(str + "maxFlag", false), Max(max) {
    SetValue(Preferences().GetInt(saveStr, defaultValue));
    // The first notification is the immediate one of the subscription itself: skipping it is
    // what keeps construction from writing.
    Property.Skip(1)
        .Subscribe([this](const int& v) {
            if (Reloading()) return;
            // With Max 5, a value of 10 sets the flag while 7 and 0 clear it; testing Max first
            // avoids a division by zero.
            maxProperty.SetValue(v != 0 && Max > 0 && v % Max == 0);
            Preferences().SetInt(saveStr, v);
        })
        .Forever();
}

// The flag is not recomputed here; maxProperty reloads its own stored value.
void IntPropertyMax::Reload() { SetValue(Preferences().GetInt(saveStr, defaultValue_)); }
