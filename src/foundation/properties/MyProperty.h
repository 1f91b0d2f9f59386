#pragma once
// Observable values bound to one preference key: loaded when built, every change written
// back at once (the writer is the first observer, so the store is updated before anyone
// else hears of a change). Observers subscribe to `Property` directly.
#include <string>
#include <utility>

#include "platform/reactive/Observable.h"

// Every live property, so that a purchase the store refused can put each one back to its
// stored value (SavedPurchase.h) without writing it again.
class StoredValue {
public:
    StoredValue();
    virtual ~StoredValue();
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    // Reads every live property back from the store; observers hear of the values that change.
    static void ReloadAll();

protected:
    virtual void Reload() = 0;
    // True while ReloadAll runs: the writers skip the value they just read.
    static bool Reloading();
};

template <class T>
class MyProperty : public StoredValue {
public:
    MyProperty(std::string str, T defaultValue) : saveStr(std::move(str)), defaultValue_(std::move(defaultValue)) {}

    const T& Value() const { return Property.Value(); }
    void SetValue(const T& v) { Property.SetValue(v); }

    engine::ReactiveProperty<T> Property;
    std::string saveStr;

protected:
    T defaultValue_;
};

class IntProperty : public MyProperty<int> {
public:
    IntProperty(std::string str, int defaultValue);

protected:
    void Reload() override;
};

class FloatProperty : public MyProperty<float> {
public:
    FloatProperty(std::string str, float defaultValue);

protected:
    void Reload() override;
};

class StringProperty : public MyProperty<std::string> {
public:
    StringProperty(std::string str, std::string defaultValue);

protected:
    void Reload() override;
};

// Stored as 1 or 0; any nonzero stored integer reads as true.
class BoolProperty : public MyProperty<bool> {
public:
    BoolProperty(std::string str, bool defaultValue);

protected:
    void Reload() override;
};

// An integer with a persisted flag under key + "maxFlag", raised whenever a later value is a
// nonzero whole multiple of `Max`. Construction writes neither the integer nor the flag.
class IntPropertyMax : public MyProperty<int> {
public:
    IntPropertyMax(std::string str, int defaultValue, int max);

    bool IsMax() const { return maxProperty.Value(); }
    void SetIsMax(bool v) { maxProperty.SetValue(v); }

    BoolProperty maxProperty;
    int Max;

protected:
    void Reload() override;
};
