/*
 * Turns the text of the settings file into a checked ServiceSettings, or into one error message.
 * LoadServiceSettings fetches the text and hands it to ParseServiceSettings, which runs one
 * reading function per section over the document's root. They share one Reader, whose first
 * recorded failure sticks and makes the later sections be skipped. Fields after a failure in the
 * same section may still be read, but what they yield is dropped, because settings are handed out
 * only when no failure was recorded.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <optional>
#include <set>

#include "platform/data/DataDocument.h"
#include "platform/data/Resources.h"

// The length is compared first, so an empty text passes only for a count of 0. Upper and lower
// case digits both pass.
bool IsHexDigits(std::string_view text, std::size_t count) {
    if (text.size() != count) return false;
    // isxdigit is undefined for negative values other than EOF, and a char from a UTF-8 text may
    // be negative, hence the cast to unsigned char.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// `at` is the reading position. A hyphen is wanted before each group but the first, so hyphens sit
// at offsets 8, 13, 18 and 23, and a full match ends at 36.
bool IsHexId8_4_4_4_12(std::string_view text) {
    constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '-') return false;
            ++at;
        }
        // Near the end substr returns what is left, so a group cut short has the wrong size and is
        // refused. `at` never passes text.size(), where substr would throw.
        if (!IsHexDigits(text.substr(at, kGroups[i]), kGroups[i])) return false;
        at += kGroups[i];
    }
    // Refuses an id with anything after its last group.
    return at == text.size();
}

namespace {

// Walks the document and keeps the first problem with the path of its field.
class Reader {
public:
    explicit Reader(std::string_view fileName) : file_(fileName) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Later calls change nothing, so callers can read on after a failure and the message still
    // names the first cause. The message is never empty, which lets failed() test the string
    // alone.
    void Fail(std::string_view field, std::string_view what) {
        if (error_.empty()) error_ = file_ + ": " + std::string(field) + ": " + std::string(what);
    }

    // A missing optional member gives nullopt without a failure; a missing required one also
    // records it. A parent that is not an object counts as lacking the member. The value's type is
    // left to the caller.
    std::optional<engine::DataValue> Member(const engine::DataValue& parent, std::string_view parentPath,
                                            std::string_view name, bool required = true) {
        if (!parent.IsObject() || !parent.HasMember(name)) {
            if (required) Fail(Path(parentPath, name), "is missing");
            return std::nullopt;
        }
        return parent.Member(name);
    }

    std::optional<engine::DataValue> Object(const engine::DataValue& parent, std::string_view parentPath,
                                            std::string_view name) {
        auto v = Member(parent, parentPath, name);
        if (v && !v->IsObject()) {
            Fail(Path(parentPath, name), "expected an object, found " + v->Describe());
            return std::nullopt;
        }
        return v;
    }

    // An empty result always comes with a recorded failure, since an empty text in the file is
    // itself refused.
    std::string Text(const engine::DataValue& parent, std::string_view parentPath, std::string_view name) {
        auto v = Member(parent, parentPath, name);
        if (!v) return {};
        if (!v->IsString() || v->AsString().empty()) {
            Fail(Path(parentPath, name), "expected a text that is not empty, found " + v->Describe());
            return {};
        }
        return v->AsString();
    }

    std::string Id(const engine::DataValue& parent, std::string_view parentPath, std::string_view name) {
        std::string id = Text(parent, parentPath, name);
        if (!failed() && !IsHexId8_4_4_4_12(id))
            Fail(Path(parentPath, name), "expected a 36-character id in the 8-4-4-4-12 hexadecimal form, found \"" + id + "\"");
        return id;
    }

    // Only a missing flag takes the fallback quietly; a value of another type, such as "true" in
    // quotes, is a failure.
    bool Flag(const engine::DataValue& parent, std::string_view parentPath, std::string_view name, bool fallback) {
        auto v = Member(parent, parentPath, name, false);
        if (!v) return fallback;
        if (!v->IsBool()) Fail(Path(parentPath, name), "expected true or false, found " + v->Describe());
        return v->IsBool() ? v->AsBool() : fallback;
    }

    float Number(const engine::DataValue& parent, std::string_view parentPath, std::string_view name, float fallback,
                 float min, float max) {
        auto v = Member(parent, parentPath, name, false);
        if (!v) return fallback;
        // Both bounds are allowed: with 0 to 60, 60 passes and 60.5 fails. IsNumber is tested
        // first so that AsNumber is asked of numbers only.
        if (!v->IsNumber() || v->AsNumber() < min || v->AsNumber() > max) {
            Fail(Path(parentPath, name), "expected a number from " + Short(min) + " to " + Short(max) + ", found " +
                                             (v->IsNumber() ? Short(static_cast<float>(v->AsNumber())) : v->Describe()));
            return fallback;
        }
        return static_cast<float>(v->AsNumber());
    }

    // A missing backend means Off. The words are matched exactly, so "Local" is a failure.
    engine::AdBackend Backend(const engine::DataValue& parent, std::string_view parentPath, std::string_view name) {
        auto v = Member(parent, parentPath, name, false);
        if (!v) return engine::AdBackend::Off;
        if (v->IsString() && v->AsString() == "off") return engine::AdBackend::Off;
        if (v->IsString() && v->AsString() == "local") return engine::AdBackend::Local;
        Fail(Path(parentPath, name), "expected \"off\" or \"local\", found " + v->Describe());
        return engine::AdBackend::Off;
    }

    // A top-level member has an empty parent path and becomes "ads", without a leading dot; one
    // below it becomes "ads.channel".
    static std::string Path(std::string_view parentPath, std::string_view name) {
        return parentPath.empty() ? std::string(name) : std::string(parentPath) + "." + std::string(name);
    }

private:
    // to_string writes six decimals: 60 gives "60.000000", loses its zeros to become "60.", then
    // loses the dot. 2.5 stays "2.5".
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string file_;
    std::string error_;
};

void ReadAds(Reader& r, const engine::DataValue& root, ServiceSettings::Ads& ads) {
    auto o = r.Object(root, "", "ads");
    if (!o) return;
    ads.applicationId = r.Id(*o, "ads", "applicationId");
    ads.channel = r.Text(*o, "ads", "channel");
    ads.bannerUnitId = r.Id(*o, "ads", "bannerUnitId");
    ads.interstitialUnitId = r.Id(*o, "ads", "interstitialUnitId");
    ads.rewardedVideoUnitId = r.Id(*o, "ads", "rewardedVideoUnitId");
    ads.splashUnitId = r.Id(*o, "ads", "splashUnitId");
    // For a missing field the fallback given here overwrites the initialiser in ServiceSettings,
    // so a changed default has to be changed in both places.
    ads.failLoads = r.Flag(*o, "ads", "failLoads", false);
    ads.videoSeconds = r.Number(*o, "ads", "videoSeconds", 5.0f, 0.0f, 60.0f);
    ads.backend = r.Backend(*o, "ads", "backend");
    ads.bonusSeconds = r.Number(*o, "ads", "bonusSeconds", 15.0f, 0.0f, 120.0f);
    ads.bonusSkipSeconds = r.Number(*o, "ads", "bonusSkipSeconds", 5.0f, 0.0f, 120.0f);
    // Equal times pass. The fallbacks take part too: a file with bonusSeconds 3 and no
    // bonusSkipSeconds fails, because the skip is then 5.
    if (!r.failed() && ads.bonusSkipSeconds > ads.bonusSeconds)
        r.Fail("ads.bonusSkipSeconds", "the skip comes after the bonus screen's end (bonusSeconds " + std::to_string(ads.bonusSeconds) + ")");
}

void ReadAnalytics(Reader& r, const engine::DataValue& root, ServiceSettings::Analytics& analytics) {
    auto o = r.Object(root, "", "analytics");
    if (!o) return;
    analytics.appKey = r.Text(*o, "analytics", "appKey");
    if (!r.failed() && !IsHexDigits(analytics.appKey, 24))
        r.Fail("analytics.appKey", "expected 24 hexadecimal digits, found \"" + analytics.appKey + "\"");
    analytics.channel = r.Text(*o, "analytics", "channel");
}

// Appends the pack even when one of its fields failed, but appends nothing when the entry is not
// an object. The caller must therefore look at failed() before it uses the last pack.
void ReadPack(Reader& r, const engine::DataValue& entry, int index, std::vector<engine::Product>& packs) {
    const std::string path = "purchases.products[" + std::to_string(index) + "]";
    if (!entry.IsObject()) {
        r.Fail(path, "expected an object, found " + entry.Describe());
        return;
    }
    // The entry at index 2 must be named "gems2". The name is only checked, not stored; afterwards
    // the position in `packs` identifies the pack.
    const std::string expectedPack = "gems" + std::to_string(index);
    const std::string pack = r.Text(entry, path, "pack");
    if (!r.failed() && pack != expectedPack)
        r.Fail(path + ".pack", "expected \"" + expectedPack + "\" (the packs come in order), found \"" + pack + "\"");
    engine::Product p;
    p.id = r.Text(entry, path, "id");
    p.title = r.Text(entry, path, "title");
    p.price = r.Text(entry, path, "price");
    // A missing value comes back as 0 without a failure, and 2.5 is in range and is cut to 2; the
    // two checks below catch these cases. Whole numbers up to 1000000 are exact in a float.
    p.gems = static_cast<int>(r.Number(entry, path, "gems", 0.0f, 1.0f, 1000000.0f));
    // Must precede the whole-number check, which reads the member and relies on it being there.
    if (!r.failed() && !entry.HasMember("gems")) r.Fail(path + ".gems", "is missing");
    if (!r.failed() && !entry.Member("gems").IsInteger()) r.Fail(path + ".gems", "expected a whole number");
    packs.push_back(std::move(p));
}

void ReadPurchases(Reader& r, const engine::DataValue& root, ServiceSettings::Purchases& purchases) {
    auto o = r.Object(root, "", "purchases");
    if (!o) return;
    purchases.failInitialize = r.Flag(*o, "purchases", "failInitialize", false);
    auto products = r.Member(*o, "purchases", "products");
    if (!products) return;
    if (!products->IsArray() || products->Size() != kGemPackCount) {
        r.Fail("purchases.products", "expected a list of " + std::to_string(kGemPackCount) + " gem packs, found " +
                                         products->Describe());
        return;
    }
    std::set<int> gemValues;
    std::set<std::string> ids;
    for (int i = 0; i < kGemPackCount && !r.failed(); ++i) {
        ReadPack(r, products->At(static_cast<std::size_t>(i)), i, purchases.packs);
        // Leaves before back() is called, since `packs` may still be empty if the first entry was
        // not an object.
        if (r.failed()) break;
        const engine::Product& p = purchases.packs.back();
        // A pack's gem value names its first-purchase mark, so two packs may not share one.
        if (!gemValues.insert(p.gems).second)
            r.Fail("purchases.products[" + std::to_string(i) + "].gems", "another pack already gives " + std::to_string(p.gems));
        else if (!ids.insert(p.id).second)
            r.Fail("purchases.products[" + std::to_string(i) + "].id", "another pack already has the id " + p.id);
    }
}

void ReadExperiments(Reader& r, const engine::DataValue& root, ServiceSettings::Experiments& e) {
    auto o = r.Object(root, "", "experiments");
    if (!o) return;
    e.Choose_Camp = r.Number(*o, "experiments", "Choose_Camp", 1.0f, -1e6f, 1e6f);
    e.Match_Feature = r.Number(*o, "experiments", "Match_Feature", 0.0f, -1e6f, 1e6f);
    e.KillerEffectAB = r.Number(*o, "experiments", "KillerEffectAB", 0.0f, -1e6f, 1e6f);
    // Text treats its member as required, so it is called only when the member is present;
    // otherwise GroupStr keeps its initial "not init".
    if (o->HasMember("GroupStr")) e.GroupStr = r.Text(*o, "experiments", "GroupStr");
}

}  // namespace

// Exactly one of the two results is filled: settings on success, error otherwise. A text that
// cannot be parsed has no field to name, so its error holds the file name and the parser's
// message.
ServiceSettingsRead ParseServiceSettings(std::string_view fileName, std::string_view text) {
    ServiceSettingsRead read;
    std::string parseError;
    const std::optional<engine::DataDocument> doc = engine::DataDocument::Parse(text, parseError);
    if (!doc) {
        read.error = std::string(fileName) + ": " + parseError;
        return read;
    }
    Reader r(fileName);
    const engine::DataValue root = doc->root();
    if (!root.IsObject()) r.Fail("(top)", "expected an object, found " + root.Describe());
    // Filled section by section and moved out only at the end, so a half-read set never reaches
    // the caller.
    ServiceSettings s;
    if (!r.failed()) ReadAds(r, root, s.ads);
    if (!r.failed()) ReadAnalytics(r, root, s.analytics);
    if (!r.failed()) ReadPurchases(r, root, s.purchases);
    if (!r.failed()) ReadExperiments(r, root, s.experiments);
    // The network section may be left out altogether; simulateOffline then stays false.
    if (!r.failed()) {
        if (auto network = r.Member(root, "", "network", false)) s.simulateOffline = r.Flag(*network, "network", "simulateOffline", false);
    }
    if (r.failed()) {
        read.error = r.error();
        return read;
    }
    read.settings = std::move(s);
    return read;
}

ServiceSettingsRead LoadServiceSettings() {
    // The extension is added for messages only; the resource is loaded by its path without it.
    const std::string name = std::string(kServiceSettingsPath) + ".json";
    const std::optional<std::string> text = engine::resources::LoadText(kServiceSettingsPath);
    if (!text) return {std::nullopt, name + ": the file is missing from the assets"};
    return ParseServiceSettings(name, *text);
}
