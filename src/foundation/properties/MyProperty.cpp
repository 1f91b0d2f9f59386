/*
 * Each constructor binds a value to its preference key by loading the stored value, or the
 * default, into Property and only then subscribing the observer that writes changes back. The
 * order matters because a subscription notifies at once: subscribed first, the writer would put
 * the type's initial value over the stored one before it was read.
 */
#include "foundation/properties/MyProperty.h"

#include "platform/store/PreferenceStore.h"

using engine::Preferences;

IntProperty::IntProperty(std::string str, int defaultValue) : MyProperty(std::move(str)) {
    SetValue(Preferences().GetInt(saveStr, defaultValue));
    Property.Subscribe([this](const int& v) { Preferences().SetInt(saveStr, v); }).Forever();
}

FloatProperty::FloatProperty(std::string str, float defaultValue) : MyProperty(std::move(str)) {
    SetValue(Preferences().GetFloat(saveStr, defaultValue));
    Property.Subscribe([this](const float& v) { Preferences().SetFloat(saveStr, v); }).Forever();
}

StringProperty::StringProperty(std::string str, std::string defaultValue)
    : MyProperty(std::move(str)) {
    SetValue(Preferences().GetString(saveStr, defaultValue));
    Property.Subscribe([this](const std::string& v) { Preferences().SetString(saveStr, v); })
        .Forever();
}

BoolProperty::BoolProperty(std::string str, bool defaultValue) : MyProperty(std::move(str)) {
    SetValue(Preferences().GetInt(saveStr, defaultValue ? 1 : 0) != 0);
    Property.Subscribe([this](const bool& v) { Preferences().SetInt(saveStr, v ? 1 : 0); })
        .Forever();
}

// `str` is copied into the base, not moved, because the flag's key is still to be built from it.
IntPropertyMax::IntPropertyMax(std::string str, int defaultValue, int max)
    : MyProperty(str), maxProperty(str + "maxFlag", false), Max(max) {
    SetValue(Preferences().GetInt(saveStr, defaultValue));
    // The first notification is the immediate one of the subscription itself: skipping it is
    // what keeps construction from writing.
    Property.Skip(1)
        .Subscribe([this](const int& v) {
            // With Max 5, 10 raises the flag while 7 and 0 lower it. Testing Max > 0 before the
            // modulo keeps a Max of 0 from dividing by zero.
            maxProperty.SetValue(v != 0 && Max > 0 && v % Max == 0);
            Preferences().SetInt(saveStr, v);
        })
        .Forever();
}
