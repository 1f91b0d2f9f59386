// The ladders file and the saved table: reading (with errors naming the file and field) and
// writing.
#include <string>

#include "platform/data/DataDocument.h"
#include "platform/data/FieldReaders.h"
#include "progression/achievements/AchievementSystem.h"

namespace {

// Reads a required whole number. On failure `out` stays as it was and the error gives the full
// path, for example "record achievementDic: achievementDic[2].curLevel: expected a whole number".
bool ReadIntField(const engine::DataValue& entry, std::string_view name, int& out, std::string& error,
                  const std::string& where) {
    // HasMember comes first, so that Member is asked only for a field that is there.
    if (!entry.HasMember(name) || !entry.Member(name).IsInteger()) {
        error = where + "." + std::string(name) + ": expected a whole number";
        return false;
    }
    out = static_cast<int>(entry.Member(name).AsInteger());
    return true;
}

// Accepts a list with at least one target, each larger than the one before and the first above 0.
// `a.targetLevels` must come in empty, as its last element serves as the previous target. A
// failure can leave some targets in `a`; ReadList then discards the entry.
bool ReadLadder(const engine::DataValue& entry, AchievementData& a, std::string& error, const std::string& where) {
    if (!entry.HasMember("targetLevels") || !entry.Member("targetLevels").IsArray() ||
        entry.Member("targetLevels").Size() == 0) {
        error = where + ".targetLevels: expected a list of targets";
        return false;
    }
    const engine::DataValue ladder = entry.Member("targetLevels");
    for (std::size_t i = 0; i < ladder.Size(); ++i) {
        const engine::DataValue t = ladder.At(i);
        // For [10, 30, 30] this is 0, then 10, then 30, so the third target fails with "expected a
        // whole number above 30".
        const int previous = a.targetLevels.empty() ? 0 : a.targetLevels.back();
        if (!t.IsInteger() || t.AsInteger() <= previous) {
            error = where + ".targetLevels[" + std::to_string(i) + "]: expected a whole number above " + std::to_string(previous);
            return false;
        }
        a.targetLevels.push_back(static_cast<int>(t.AsInteger()));
    }
    return true;
}

// The field's name is a parameter because ladders call it "achievementName" and the saved table
// calls it "key". The lookup stands last in the test, since it needs a string and fills in
// `a.achievementName` itself.
bool ReadName(const engine::DataValue& entry, std::string_view field, AchievementData& a, std::string& error,
              const std::string& where) {
    if (!entry.HasMember(field) || !entry.Member(field).IsString() ||
        !AchievementTypeFromName(entry.Member(field).AsString(), a.achievementName)) {
        error = where + "." + std::string(field) + ": expected an achievement name such as \"KillTarget\"";
        return false;
    }
    return true;
}

// Reads both formats; `withProgress` picks the name field and whether the three progress fields
// are required. The first fault ends the reading with its place in `error`, and `out` is then left
// unchanged.
bool ReadList(std::string_view fileName, std::string_view text, std::string_view listField, bool withProgress,
              std::vector<AchievementData>& out, std::string& error) {
    std::string parseError;
    const auto doc = engine::DataDocument::Parse(text, parseError);
    if (!doc) {
        error = std::string(fileName) + ": " + parseError;
        return false;
    }
    const engine::DataValue root = doc->root();
    if (!root.HasMember(listField) || !root.Member(listField).IsArray()) {
        error = std::string(fileName) + ": " + std::string(listField) + ": expected a list";
        return false;
    }
    const engine::DataValue list = root.Member(listField);
    // Checked before any entry is read, so an oversized list costs no further work.
    if (list.Size() > engine::kMaxListEntries) {
        error = std::string(fileName) + ": " + std::string(listField) + ": " + std::to_string(list.Size()) +
                " entries; at most " + std::to_string(engine::kMaxListEntries);
        return false;
    }
    std::vector<AchievementData> read;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string where = std::string(fileName) + ": " + std::string(listField) + "[" + std::to_string(i) + "]";
        const engine::DataValue entry = list.At(i);
        AchievementData a;
        if (!entry.IsObject()) {
            error = where + ": expected an object, found " + entry.Describe();
            return false;
        }
        if (!ReadName(entry, withProgress ? "key" : "achievementName", a, error, where) || !ReadLadder(entry, a, error, where))
            return false;
        if (withProgress) {
            if (!ReadIntField(entry, "curLevel", a.curLevel, error, where) || !ReadIntField(entry, "curNum", a.curNum, error, where))
                return false;
            if (!entry.HasMember("isFinished") || !entry.Member("isFinished").IsBool()) {
                error = where + ".isFinished: expected true or false";
                return false;
            }
            a.isFinished = entry.Member("isFinished").AsBool();
        }
        // One entry per type is a rule the system relies on: Find returns the first match, so a
        // second entry would never gain progress.
        for (const AchievementData& earlier : read)
            if (earlier.achievementName == a.achievementName) {
                error = where + ": " + std::string(AchievementTypeName(a.achievementName)) + " is listed twice";
                return false;
            }
        read.push_back(std::move(a));
    }
    // The result is handed over only when every entry has passed, so a caller never sees part of a
    // list.
    out = std::move(read);
    return true;
}

}  // namespace

// Ladder entries carry no progress, so curLevel, curNum and isFinished keep their defaults of 0, 0
// and false.
bool ParseAchievementLadders(std::string_view fileName, std::string_view text, std::vector<AchievementData>& out,
                             std::string& error) {
    return ReadList(fileName, text, "achievementList", false, out, error);
}

// There is no file behind the saved table, so a fixed label takes the file name's place in the
// errors.
bool ParseAchievementTable(std::string_view text, std::vector<AchievementData>& out, std::string& error) {
    return ReadList("record achievementDic", text, "achievementDic", true, out, error);
}

// Writes just the fields ParseAchievementTable requires, so the two must change together.
// KillTarget with targets 10 and 30, on its second rung with 4 done, gives
// {"key":"KillTarget","targetLevels":[10,30],"curLevel":1,"curNum":4,"isFinished":false}.
std::string AchievementTableJson(const std::vector<AchievementData>& table) {
    std::string json = "{\"achievementDic\":[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const AchievementData& a = table[i];
        if (i > 0) json += ",";
        json += "{\"key\":\"" + std::string(AchievementTypeName(a.achievementName)) + "\",\"targetLevels\":[";
        for (std::size_t t = 0; t < a.targetLevels.size(); ++t) json += (t ? "," : "") + std::to_string(a.targetLevels[t]);
        json += "],\"curLevel\":" + std::to_string(a.curLevel) + ",\"curNum\":" + std::to_string(a.curNum) +
                ",\"isFinished\":" + (a.isFinished ? "true" : "false") + "}";
    }
    return json + "]}";
}
