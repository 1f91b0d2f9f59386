#pragma once
// A fixed caption of a template in both editions: sets the Text on its object to the
// edition's text when it is created.
#include <string>

#include "platform/core/Component.h"

class EditionText : public engine::Component {
public:
    std::string chinese;
    std::string english;

    void Awake() override;
};
