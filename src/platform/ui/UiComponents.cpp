/*
 * Fills the ComponentTypes registry so that layout files can name the toolkit's components and set
 * their members. Each registration pairs a data name with a member pointer, and the member's type
 * picks the ReadField overload that converts the DataValue. The overloads here cover what the
 * toolkit adds: the reactive bool, the enumerations, which share ReadNamed, and Padding. Bad data
 * is reported through ctx.Fail, whose result is returned up the chain of readers. Fields common to
 * several components are added by two small templates.
 */
#include "platform/ui/UiComponents.h"

#include <string>

#include "platform/data/ComponentTypes.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// Readers the data loader finds by argument type. Kept in this file: only the
// registrations below use them.
namespace engine {

// A toggle's state in a layout file is a plain bool.
static bool ReadField(const DataValue& v, ReactiveProperty<bool>& out, LoadContext& ctx) {
    // Read into a local first: when the bool reader fails, the property keeps its value and
    // SetValue is not called.
    bool value = false;
    if (!ReadField(v, value, ctx)) return false;
    out.SetValue(value);
    return true;
}

}  // namespace engine

namespace engine::ui {
namespace {

// Turns a number or a name into an enumerator, taking the index in names as the value. This holds
// only while names lists the enumerators in order of value, from 0 and without gaps. N is deduced
// from the array, so the range check follows the list. On failure out is left untouched.
template <class E, std::size_t N>
bool ReadNamed(const DataValue& v, E& out, LoadContext& ctx, const char* const (&names)[N]) {
    if (v.IsInteger()) {
        const auto i = v.AsInteger();
        // With two names, 0 and 1 pass while -1 and 2 fail. The cast keeps both sides of the
        // comparison signed.
        if (i < 0 || i >= static_cast<std::int64_t>(N)) return ctx.Fail("value " + std::to_string(i) + " out of range");
        out = static_cast<E>(i);
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a name or a number, got " + v.Describe());
    const std::string name = v.AsString();
    std::string known;
    // The match is exact, case included. known gathers the names passed over, so it is complete
    // just when the loop ends without a match and the message needs it.
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
        known += (i ? ", " : "") + std::string(names[i]);
    }
    return ctx.Fail("unknown value '" + name + "' (one of " + known + ")");
}

}  // namespace

// "WorldSpace" sits at index 1, so that name and the number 1 read the same. A new enumerator
// needs its name here at the matching position.
static bool ReadField(const DataValue& v, RenderMode& out, LoadContext& ctx) {
    static const char* const names[] = {"ScreenSpaceOverlay", "WorldSpace"};
    return ReadNamed(v, out, ctx, names);
}
static bool ReadField(const DataValue& v, ScaleMode& out, LoadContext& ctx) {
    static const char* const names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    return ReadNamed(v, out, ctx, names);
}
static bool ReadField(const DataValue& v, ScreenMatchMode& out, LoadContext& ctx) {
    static const char* const names[] = {"MatchWidthOrHeight", "Expand"};
    return ReadNamed(v, out, ctx, names);
}
static bool ReadField(const DataValue& v, ImageType& out, LoadContext& ctx) {
    static const char* const names[] = {"Simple", "Filled"};
    return ReadNamed(v, out, ctx, names);
}
// Three names, so the numbers 0 to 2 are accepted; "Radial360" and 2 read the same.
static bool ReadField(const DataValue& v, FillMethod& out, LoadContext& ctx) {
    static const char* const names[] = {"Horizontal", "Vertical", "Radial360"};
    return ReadNamed(v, out, ctx, names);
}
// The names run in rows of three like TextAnchor itself, so the index is row * 3 + column:
// "MiddleCenter" is 1 * 3 + 1 = 4.
static bool ReadField(const DataValue& v, TextAnchor& out, LoadContext& ctx) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    return ReadNamed(v, out, ctx, names);
}
// One number sets all four sides, so 8 gives 8 all round; [1, 2, 3, 4] gives left 1, right 2, top
// 3 and bottom 4. An array of another length fails.
static bool ReadField(const DataValue& v, Padding& out, LoadContext& ctx) {
    if (v.IsNumber()) {
        float p = 0;
        if (!engine::ReadField(v, p, ctx)) return false;
        out = {p, p, p, p};
        return true;
    }
    if (!v.IsArray() || v.Size() != 4) return ctx.Fail("expected [left, right, top, bottom], got " + v.Describe());
    // The pointers stand in the order of the data array, so the loop does not depend on the order
    // in which Padding declares its members.
    float* sides[4] = {&out.left, &out.right, &out.top, &out.bottom};
    for (std::size_t i = 0; i < 4; ++i)
        if (!engine::ReadField(v.At(i), *sides[i], ctx)) return false;
    return true;
}

namespace {

// Adds the members that Button, Toggle and InputField share through Selectable, which keeps their
// data names alike. T has to derive from Selectable, because the pointers refer to its members.
template <class T>
void SelectableFields(ComponentTypes::Builder<T>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

// Does the same for Image and Text with the members of Graphic.
template <class T>
void GraphicFields(ComponentTypes::Builder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

// The strings are the vocabulary of the layout files: changing one breaks the files that use it,
// while a C++ member can be renamed without touching the data.
void RegisterUiComponents() {
    auto& types = ComponentTypes::Get();
    types.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
    types.Register<Canvas>("Canvas").Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
    types.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    types.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

    // The builder stays in a local so that GraphicFields can add the shared fields before Image's
    // own are chained on.
    auto image = types.Register<Image>("Image");
    GraphicFields(image);
    image.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in data files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);

    auto text = types.Register<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("font", &Text::font);

    auto button = types.Register<Button>("Button");
    SelectableFields(button);

    types.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("insetTop", &ScrollRect::insetTop)
        .Field("insetBottom", &ScrollRect::insetBottom)
        .Field("wheelStep", &ScrollRect::wheelStep);

    auto toggle = types.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // isOn goes through the ReactiveProperty reader above and so through SetValue. group is bound
    // as a plain member, without SetGroup. onValueChanged gets no field, being a stream for code
    // to subscribe to.
    toggle.Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic).Field("group", &Toggle::group);
    types.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    auto field = types.Register<InputField>("InputField");
    SelectableFields(field);
    // Bound to the stored string itself, so a loaded text does not pass through InsertText as
    // typed text does.
    field.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("caretColor", &InputField::caretColor)
        .Field("caretWidth", &InputField::caretWidth);

    types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", &HorizontalLayoutGroup::padding)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .Field("controlChildWidth", &HorizontalLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

}  // namespace engine::ui
