/*
 * Makes interface pieces by creating rect transforms and adding images, texts and buttons to their
 * objects. Rect places a piece by size and offset, while Stretch ties it to its parent's edges;
 * Box and Label dress a rectangle they are given, and Button and Dim combine these steps. The
 * returned references let the caller adjust a piece afterwards.
 */
#include "content/UiKit.h"

#include "engine/GameObject.h"
#include "game/level/ButtonFeedback.h"

engine::RectTransform& UiKit::Rect(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                                   engine::Vec2 offset) {
    auto& rect = engine::RectTransform::Create(name, &parent);
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return rect;
}

engine::RectTransform& UiKit::Stretch(const std::string& name, engine::Transform& parent) {
    auto& rect = engine::RectTransform::Create(name, &parent);
    rect.anchorMin = engine::Vec2(0.f);
    rect.anchorMax = engine::Vec2(1.f);
    rect.sizeDelta = engine::Vec2(0.f);
    return rect;
}

engine::Image& UiKit::Box(engine::RectTransform& rect, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.sprite = "RoundedRect";
    // Slicing keeps the rounded corners their own size however far the box is stretched.
    image.type = engine::Image::Type::Sliced;
    return image;
}

engine::Text& UiKit::Label(engine::RectTransform& rect, const std::string& text, float size, engine::Color color,
                           engine::TextAnchor alignment) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

engine::Button& UiKit::Button(const std::string& name, engine::Transform& parent, const std::string& text,
                              engine::Color color, engine::Vec2 size, engine::Vec2 offset) {
    auto& rect = Rect(name, parent, size, offset);
    // A darker lip under the face gives the button some depth.
    auto& lip = Stretch("Lip", rect.transform());
    // Moved down 8 units, the lip shows as a strip below the face, which covers the rest of it.
    lip.anchoredPosition = engine::Vec2(0.f, -8.f);
    // Only the colour channels are scaled, and alpha is set to 1: Green (0.27, 0.76, 0.4) gives
    // about (0.16, 0.46, 0.24).
    Box(lip, engine::Color(engine::Vec3(color) * 0.6f, 1.f)).raycastTarget = false;
    engine::Image& face = Box(Stretch("Face", rect.transform()), color);
    // The font follows the button's height: 120 units give 120 * 0.42 = 50.4.
    Label(Stretch("Label", rect.transform()), text, size.y * 0.42f);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    rect.gameObject().AddComponent<ButtonFeedback>().image = face;
    return button;
}

engine::Image& UiKit::Dim(engine::Transform& parent, float alpha) {
    auto& rect = Stretch("Dim", parent);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = engine::Color(0.f, 0.f, 0.f, alpha);
    return image;
}
