#pragma once
// The publisher's addresses and the rating popup's threshold: the file "Settings/links".
// A missing or bad file is logged with the field; its addresses are then empty (nothing
// opens) and the threshold is 4 stars.
#include <optional>
#include <string>
#include <string_view>

struct PublisherLinks {
    static constexpr const char* kResource = "Settings/links";

    std::string storeListing, privacyPolicy, termsOfUse;
    std::string facebook, instagram, twitter, website, youtube;
    int minStarsToSend = 4;

    static std::optional<PublisherLinks> Parse(std::string_view fileName, std::string_view text, std::string& error);
    // The links of the resource, read on first use.
    static const PublisherLinks& Loaded();
};
