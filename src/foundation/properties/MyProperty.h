#pragma once
// Observable values bound to one preference key: loaded when built, every change written
// back at once (the writer is the first observer, so the store is updated before anyone
// else hears of a change). Observers subscribe to `Property` directly.
#include <string>
#include <utility>

#include "platform/reactive/Observable.h"

template <class T>
class MyProperty {
public:
    explicit MyProperty(std::string str) : saveStr(std::move(str)) {}
    virtual ~MyProperty() = default;
    MyProperty(const MyProperty&) = delete;
    MyProperty& operator=(const MyProperty&) = delete;

    const T& Value() const { return Property.Value(); }
    void SetValue(const T& v) { Property.SetValue(v); }

    engine::ReactiveProperty<T> Property;
    std::string saveStr;
};

class IntProperty : public MyProperty<int> {
public:
    IntProperty(std::string str, int defaultValue);
};

class FloatProperty : public MyProperty<float> {
public:
    FloatProperty(std::string str, float defaultValue);
};

class StringProperty : public MyProperty<std::string> {
public:
    StringProperty(std::string str, std::string defaultValue);
};

// Stored as 1 or 0; any nonzero stored integer reads as true.
class BoolProperty : public MyProperty<bool> {
public:
    BoolProperty(std::string str, bool defaultValue);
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
};
