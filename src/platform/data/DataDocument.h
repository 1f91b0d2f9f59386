#pragma once
// A whole data file held in memory, read through DataValue. For the game's own small JSON
// resources (the panel catalogue) that are records rather than scenes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataValue.h"

namespace engine {

class DataDocument {
public:
    // The parsed text; nothing and `error` set (with the line and column) when it is not JSON.
    static std::optional<DataDocument> Parse(std::string_view text, std::string& error);

    DataDocument(DataDocument&&) noexcept;
    DataDocument& operator=(DataDocument&&) noexcept;
    ~DataDocument();

    DataValue root() const;

private:
    struct Node;
    explicit DataDocument(std::unique_ptr<Node> node);
    std::unique_ptr<Node> node_;
};

}  // namespace engine
