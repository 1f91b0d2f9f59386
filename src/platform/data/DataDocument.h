#pragma once
// A whole data file parsed once and kept, for game code that reads its own settings files
// through DataValue views without seeing the JSON library.
//
//   engine::DataDocument doc = engine::DataDocument::Parse(text);
//   if (!doc.ok()) report(doc.error());   // "line 3, column 7: ..."
//   engine::DataValue root = doc.Root();
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/DataValue.h"

namespace engine {

class DataDocument {
public:
    static DataDocument Parse(std::string_view text);

    bool ok() const { return json_ != nullptr; }
    // Why the text is not a data file; empty when ok().
    const std::string& error() const { return error_; }
    // The top value; only when ok(). Views stay valid while the document lives.
    DataValue Root() const { return DataValue(json_.get()); }

private:
    std::shared_ptr<const void> json_;
    std::string error_;
};

}  // namespace engine
