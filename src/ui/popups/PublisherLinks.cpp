/*
 * Reads the publisher's page addresses and a star threshold from a text resource, all or nothing,
 * and shares one result for the whole run.
 */
#include "ui/popups/PublisherLinks.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "ui/settings/SettingsFile.h"

std::optional<PublisherLinks> PublisherLinks::Parse(std::string_view fileName, std::string_view text,
                                                    std::string& error) {
    SettingsFile file;
    if (!file.Parse(fileName, text, error)) return std::nullopt;
    PublisherLinks links;
    // Ties each key in the file to the field it fills, so a further address needs one more row
    // here. The first key that yields no string ends the parse.
    const std::pair<const char*, std::string*> fields[] = {
        {"storeListing", &links.storeListing}, {"privacyPolicy", &links.privacyPolicy},
        {"termsOfUse", &links.termsOfUse},     {"facebook", &links.facebook},
        {"instagram", &links.instagram},       {"twitter", &links.twitter},
        {"website", &links.website},           {"youtube", &links.youtube},
    };
    for (const auto& [name, out] : fields) {
        std::optional<std::string> value = file.String(name, error);
        if (!value) return std::nullopt;
        *out = std::move(*value);
    }
    const std::optional<std::int64_t> stars = file.Integer("minStarsToSend", 1, 5, error);
    if (!stars) return std::nullopt;
    links.minStarsToSend = static_cast<int>(*stars);
    return links;
}

const PublisherLinks& PublisherLinks::Loaded() {
    // The lambda runs once, on the first call. A failure is kept as well: later calls get the same
    // default links without another read or log line.
    static const PublisherLinks links = [] {
        const std::optional<std::string> text = engine::resources::LoadText(kResource);
        // Preset for the case where no text is found; Parse gets the same string to report its own
        // errors in.
        std::string error = std::string(kResource) + ": missing";
        std::optional<PublisherLinks> parsed = text ? Parse(kResource, *text, error) : std::nullopt;
        if (!parsed) engine::log::Writef("%s; no publisher pages open", error.c_str());
        return parsed.value_or(PublisherLinks{});
    }();
    return links;
}
