/*
 * Keeps one parsed json tree in a heap node and hands out DataValue views that are bare pointers
 * into it.
 */
#include "platform/data/DataDocument.h"

#include <nlohmann/json.hpp>

#include "platform/data/JsonText.h"

namespace engine {

struct DataDocument::Node {
    nlohmann::json json;
};

DataDocument::DataDocument(std::unique_ptr<Node> node) : node_(std::move(node)) {}
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;
// Defaulted here because unique_ptr needs the complete Node to delete it.
DataDocument::~DataDocument() = default;

std::optional<DataDocument> DataDocument::Parse(std::string_view text, std::string& error) {
    auto node = std::make_unique<Node>();
    try {
        node->json = data::ParseJson(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number out of range
        error = e.what();
        return std::nullopt;
    }
    return DataDocument(std::move(node));
}

// The view survives a move of the document, since the node stays put, but not its destruction.
DataValue DataDocument::root() const { return DataValue(&node_->json); }

}  // namespace engine
