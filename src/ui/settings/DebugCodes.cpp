/*
 * Loads the developer codes and the marker from a settings asset, checks their number and form,
 * and keeps the result for later calls. Loaded fills a shared slot through ReadResource, which
 * hands the text to Parse. A failure is kept as an empty DebugCodes, so the file is not read or
 * reported again until Reload empties the slot.
 */
#include "ui/settings/DebugCodes.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "ui/settings/SettingsFile.h"

namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
    // The tests of <cctype> are undefined for negative values other than EOF, and a plain char can
    // be negative for bytes above 127, hence the cast.
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::optional<DebugCodes>& LoadedSlot() {
    static std::optional<DebugCodes> codes;
    return codes;
}

DebugCodes ReadResource() {
    const std::optional<std::string> text = engine::resources::LoadText(DebugCodes::kResource);
    if (!text) {
        engine::log::Writef("%s: missing; the developer codes are off", DebugCodes::kResource);
        // Empty strings switch everything off: ParseClipboardCode skips empty codes and
        // MarkerOpensDebug refuses an empty marker.
        return {};
    }
    std::string error;
    std::optional<DebugCodes> codes = DebugCodes::Parse(DebugCodes::kResource, *text, error);
    if (!codes) {
        engine::log::Writef("%s; the developer codes are off", error.c_str());
        return {};
    }
    return std::move(*codes);
}

}  // namespace

std::optional<DebugCodes> DebugCodes::Parse(std::string_view fileName, std::string_view text, std::string& error) {
    SettingsFile file;
    if (!file.Parse(fileName, text, error)) return std::nullopt;
    const std::optional<std::size_t> count = file.ArraySize("codes", error);
    if (!count) return std::nullopt;
    if (*count != kCodeCount) {
        error = file.FieldError("codes", "must hold " + std::to_string(kCodeCount) + " codes");
        return std::nullopt;
    }
    // Filled locally and returned only once each field has passed, so a bad file never yields a
    // half-read set.
    DebugCodes out;
    for (std::size_t i = 0; i < kCodeCount; ++i) {
        std::optional<std::string> code = file.StringAt("codes", i, error);
        if (!code) return std::nullopt;
        if (code->size() != kCodeLength || !AllOf(*code, std::isalnum)) {
            error = file.FieldError("codes[" + std::to_string(i) + "]",
                                    "must be " + std::to_string(kCodeLength) + " letters and digits");
            return std::nullopt;
        }
        out.codes[i] = std::move(*code);
    }
    std::optional<std::string> marker = file.String("marker", error);
    if (!marker) return std::nullopt;
    if (marker->size() != kMarkerLength || !AllOf(*marker, std::isdigit)) {
        error = file.FieldError("marker", "must be three digits");
        return std::nullopt;
    }
    out.marker = std::move(*marker);
    return out;
}

const DebugCodes& DebugCodes::Loaded() {
    std::optional<DebugCodes>& slot = LoadedSlot();
    if (!slot) slot = ReadResource();
    return *slot;
}

// Destroys the kept object, so a reference obtained from Loaded earlier must not be used after
// this.
void DebugCodes::Reload() { LoadedSlot().reset(); }
