// Persisted properties: loaded when built, written on every real change, writer first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/properties/MyProperty.h"
#include "platform/store/MemoryStores.h"

namespace {

// An in-memory store that also remembers the key of every write, in order.
class RecordingStore final : public engine::IPreferenceStore {
public:
    // Reads go straight to the inner store and leave no trace in the list of writes.
    int GetInt(std::string_view k, int d) const override { return inner.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return inner.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override {
        return inner.GetString(k, d);
    }
    void SetInt(std::string_view k, int v) override {
        // The key is noted even when the stored value stays the same, so a redundant write is
        // visible to the tests.
        Note(k);
        inner.SetInt(k, v);
    }
    void SetFloat(std::string_view k, float v) override {
        Note(k);
        inner.SetFloat(k, v);
    }
    void SetString(std::string_view k, std::string_view v) override {
        Note(k);
        inner.SetString(k, v);
    }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    // Deletions are not noted, so writes holds keys from the setters alone.
    void DeleteKey(std::string_view k) override { inner.DeleteKey(k); }
    void DeleteAll() override { inner.DeleteAll(); }

    engine::MemoryPreferenceStore inner;
    std::vector<std::string> writes;

private:
    void Note(std::string_view key) { writes.emplace_back(key); }
};

class PropertyTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty store and no
    // recorded writes.
    PropertyTest() {
        auto owned = std::make_unique<RecordingStore>();
        // The raw pointer is taken before the move, after which owned is null.
        store = owned.get();
        engine::SetPreferenceStore(std::move(owned));
    }
    ~PropertyTest() override { engine::SetPreferenceStore(nullptr); }

    // Not owned: ownership was handed over in the constructor, so this is usable only while that
    // store stays installed.
    RecordingStore* store;
};

TEST_F(PropertyTest, FirstRunWritesTheDefaultAtOnce) {
    IntProperty level("Level", 1);
    EXPECT_EQ(level.Value(), 1);
    EXPECT_TRUE(store->HasKey("Level"));
    // The fallback -1 differs from the default 1, so a missing entry could not pass for a written
    // one.
    EXPECT_EQ(store->GetInt("Level", -1), 1);
}

TEST_F(PropertyTest, StoredValueWinsOverTheDefault) {
    // The entries must exist before the properties are built, because loading happens in the
    // constructor.
    store->SetInt("Level", 7);
    store->SetFloat("SoundVolume", 0.25f);
    store->SetString("CountryUserName", "Ann");
    IntProperty level("Level", 1);
    FloatProperty sound("SoundVolume", 1.0f);
    StringProperty name("CountryUserName", "Player");
    EXPECT_EQ(level.Value(), 7);
    EXPECT_EQ(sound.Value(), 0.25f);
    EXPECT_EQ(name.Value(), "Ann");
}

TEST_F(PropertyTest, EntryOfAnotherTypeLoadsTheDefault) {
    store->SetString("Level", "seven");
    IntProperty level("Level", 1);
    EXPECT_EQ(level.Value(), 1);
    EXPECT_EQ(store->GetInt("Level", -1), 1) << "the writer replaces the foreign entry";
}

TEST_F(PropertyTest, SameValueAgainWritesNothingAndTellsNobody) {
    IntProperty money("Money", 0);
    money.SetValue(5);
    int calls = 0;
    money.Property.Subscribe([&](const int&) { ++calls; }).Forever();
    // Counted after construction and the first SetValue, since both of those write.
    const auto writesBefore = store->writes.size();
    money.SetValue(5);
    EXPECT_EQ(store->writes.size(), writesBefore);
    EXPECT_EQ(calls, 1) << "only the call made on subscribing";

    StringProperty name("CountryUserName", "Ann");
    const auto nameWrites = store->writes.size();
    name.SetValue(std::string("Ann"));
    EXPECT_EQ(store->writes.size(), nameWrites);
}

TEST_F(PropertyTest, LateObserverHearsTheCurrentValueThenEachChangeAfterTheStore) {
    IntProperty money("Money", 10);
    std::vector<int> heard;
    std::vector<int> storedWhenHeard;
    // Each notification also reads the store. Were the observer called before the writer, hearing
    // 11 would find the old 10 there.
    money.Property
        .Subscribe([&](const int& v) {
            heard.push_back(v);
            storedWhenHeard.push_back(store->GetInt("Money", -1));
        })
        .Forever();
    money.SetValue(11);
    money.SetValue(11);
    money.SetValue(4);
    EXPECT_EQ(heard, (std::vector<int>{10, 11, 4}));
    EXPECT_EQ(storedWhenHeard, heard) << "the writer is the first observer";
}

TEST_F(PropertyTest, BoolIsStoredAsOneOrZeroAndAnyNonzeroReadsTrue) {
    const struct {
        const char* label;
        // No value means that the key is absent, which is different from a stored 0.
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
        int storedAfter;
    } cases[] = {
        {"empty store, default true", std::nullopt, true, true, 1},
        {"empty store, default false", std::nullopt, false, false, 0},
        {"stored 0", 0, true, false, 0},
        {"stored 1", 1, false, true, 1},
        {"stored 7", 7, false, true, 1},
        {"stored -1", -1, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one store, so the entry written by the previous row has to go first.
        store->DeleteAll();
        if (c.stored) store->SetInt("IsFirstUse", *c.stored);
        BoolProperty flag("IsFirstUse", c.defaultValue);
        EXPECT_EQ(flag.Value(), c.expected);
        // Loading also normalises the entry: a stored 7 or -1 reads as true and is written back as
        // 1.
        EXPECT_EQ(store->GetInt("IsFirstUse", -99), c.storedAfter);
    }
    BoolProperty flag("IsFirstUse", true);
    // The last row left 1 in the store, so the flag loads as true and this is a real change that
    // writes 0.
    flag.SetValue(false);
    EXPECT_EQ(store->GetInt("IsFirstUse", -99), 0);
}

// Each property keeps the value it loaded or was given and does not follow later writes to its
// key, so a stays at 3 while the store holds 9.
TEST_F(PropertyTest, TwoPropertiesOnOneKeyAreIndependentAndTheLastWriterWins) {
    IntProperty a("Coin", 0);
    IntProperty b("Coin", 0);
    a.SetValue(3);
    EXPECT_EQ(b.Value(), 0);
    b.SetValue(9);
    EXPECT_EQ(a.Value(), 3);
    EXPECT_EQ(store->GetInt("Coin", -1), 9);
}

TEST_F(PropertyTest, IntPropertyMaxRaisesItsFlagOnWholeMultiples) {
    store->SetInt("Stage", 2);
    // 2 is no multiple of 3, so a flag of 1 does not fit the stored value. Recomputing it during
    // construction would turn it to 0 and fail the checks below.
    store->SetInt("StagemaxFlag", 1);
    // Drops the keys noted while seeding, so that the loop below sees writes made by the
    // constructor only.
    store->writes.clear();

    IntPropertyMax stage("Stage", 0, 3);
    EXPECT_EQ(stage.Value(), 2);
    EXPECT_TRUE(stage.IsMax()) << "construction leaves the stored flag as it was";
    EXPECT_EQ(store->GetInt("StagemaxFlag", -1), 1);
    for (const auto& key : store->writes) EXPECT_NE(key, "Stage") << "construction writes no value";

    const struct {
        int value;
        bool flag;
    } steps[] = {{3, true}, {4, false}, {5, false}, {6, true}, {0, false}, {-3, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value);
        store->writes.clear();
        // Read before SetValue because the flag is written only when it changes. Going from 2 to 3
        // keeps the seeded flag and writes just "Stage"; going on to 4 lowers it and writes both
        // keys.
        const bool flagWas = stage.IsMax();
        stage.SetValue(step.value);
        EXPECT_EQ(stage.IsMax(), step.flag);
        EXPECT_EQ(store->GetInt("StagemaxFlag", -1), step.flag ? 1 : 0);
        EXPECT_EQ(store->GetInt("Stage", -1), step.value);
        // The flag is settled before the value is written.
        const std::vector<std::string> expected =
            flagWas != step.flag ? std::vector<std::string>{"StagemaxFlag", "Stage"}
                                 : std::vector<std::string>{"Stage"};
        EXPECT_EQ(store->writes, expected);
    }
}

// Unlike IntProperty, which stores its default at once, this one keeps the default 5 in memory and
// writes only its flag, as 0.
TEST_F(PropertyTest, IntPropertyMaxOnAnEmptyStoreCreatesOnlyTheFlag) {
    IntPropertyMax stage("Stage", 5, 3);
    EXPECT_EQ(stage.Value(), 5);
    EXPECT_FALSE(stage.IsMax());
    EXPECT_FALSE(store->HasKey("Stage"));
    EXPECT_EQ(store->GetInt("StagemaxFlag", -1), 0);
}

}  // namespace
