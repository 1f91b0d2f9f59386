#include "platform/data/DataDocument.h"

#include <nlohmann/json.hpp>

namespace engine {

DataDocument DataDocument::Parse(std::string_view text) {
    DataDocument doc;
    auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
    if (json->is_discarded()) {
        // Parse again with exceptions only to learn where it broke; bad files are rare.
        try {
            const nlohmann::json unused = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            doc.error_ = e.what();
        }
        if (doc.error_.empty()) doc.error_ = "not a JSON document";
        return doc;
    }
    doc.json_ = std::move(json);
    return doc;
}

}  // namespace engine
