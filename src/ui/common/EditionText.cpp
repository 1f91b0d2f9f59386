/*
 * Picks the caption once, in Awake; an object without a Text is left alone.
 */
#include "ui/common/EditionText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"

void EditionText::Awake() {
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->text = IsChineseEdition() ? chinese : english;
}
