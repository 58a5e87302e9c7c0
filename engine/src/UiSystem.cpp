#include "engine/UiSystem.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/IPointerHandler.h"
#include "engine/Input.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// A handler component that may get events now: enabled (if it is a behaviour) on an active object.
IPointerHandler* LiveHandler(Component& component) {
    auto* handler = dynamic_cast<IPointerHandler*>(&component);
    if (!handler || !component.gameObject().activeInHierarchy()) return nullptr;
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && !b->enabled()) return nullptr;
    return handler;
}

GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

/// Drawn later first: higher sortingOrder, then enabled later.
bool OnTop(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->enableSerial() > b->enableSerial();
}

}  // namespace

UiSystem::UiSystem() {
    // The UI-events stage is the first of the frame after Start, so listeners see this frame's input
    // before any Update. The first canvas may be made at any point of a frame (even from another stage
    // hook); made after this stage has run, it gets its first events on the next frame.
    Engine::Current().AddStageHook(Engine::Stage::UiEvents, [this] { Process(); });
}

UiSystem& UiSystem::Current() { return Engine::Current().Module<UiSystem>(); }

void UiSystem::Register(Canvas& canvas) {
    canvas.serial_ = ++nextSerial_;
    for (const Ref<Canvas>& c : canvases_)
        if (c == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // A hole rather than an erase, so that a walk over the list stays valid.
    for (Ref<Canvas>& c : canvases_)
        if (c == &canvas) c = nullptr;
}

void UiSystem::Compact() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.IsNone(); });
}

std::size_t UiSystem::canvasCount() const {
    return static_cast<std::size_t>(
        std::count_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c.IsNone(); }));
}

void UiSystem::SortCanvasesTopFirst() {
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled()) sorted_.push_back(c);
    std::sort(sorted_.begin(), sorted_.end(), OnTop);
}

void UiSystem::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return OnTop(b, a); });
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) {
    SortCanvasesTopFirst();
    for (const Canvas* canvas : sorted_) {
        graphics_.clear();
        canvas->GetGraphics(graphics_);
        for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
            if ((*it)->Raycast(screenPoint)) return &(*it)->gameObject();
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi() { return Raycast(Input::pointerPosition()) != nullptr; }

bool UiSystem::HasLiveHandler(const GameObject& object) {
    for (const auto& component : object.components())
        if (LiveHandler(*component)) return true;
    return false;
}

GameObject* UiSystem::ReceiverOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = ParentOf(*o))
        if (HasLiveHandler(*o)) return o;
    return nullptr;
}

void UiSystem::Send(GameObject& object, HandlerCall call) {
    // Index loop with the count taken first: a handler may add components; one added now waits.
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        if (!object.activeInHierarchy()) return;
        if (IPointerHandler* handler = LiveHandler(*object.components()[i])) (handler->*call)(data_);
    }
}

void UiSystem::Process() {
    Compact();
    const bool down = Input::GetPointerDown();
    const bool up = Input::GetPointerUp();
    const Vec2 position = Input::pointerPosition();
    // Both edges in one frame: held now means the old press ended first, else the press was a tap.
    if (down && up && Input::GetPointer()) {
        Release(position);
        Press(position);
        return;
    }
    if (down) Press(position);
    if (up) Release(position);
    if (!down && !up && pressing_) Drag(position);
}

void UiSystem::MoveTo(Vec2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
}

void UiSystem::Press(Vec2 position) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.pressed = pressing_ = true;
    GameObject* hit = Raycast(position);
    data_.hit = hit;
    GameObject* receiver = ReceiverOf(hit);
    data_.pointerPress = receiver;
    if (receiver) Send(*receiver, &IPointerHandler::OnPointerDown);
}

void UiSystem::Drag(Vec2 position) {
    if (position == data_.position) return;
    MoveTo(position);
    if (GameObject* receiver = data_.pointerPress.Get()) Send(*receiver, &IPointerHandler::OnDrag);
}

void UiSystem::Release(Vec2 position) {
    if (!pressing_) return;
    pressing_ = data_.pressed = false;
    MoveTo(position);
    GameObject* hit = Raycast(position);
    data_.hit = hit;
    GameObject* pressed = data_.pointerPress.Get();
    if (!pressed) return;
    // Taken before the up: what the up does (hiding the button, say) must not decide the click.
    const bool overReceiver = ReceiverOf(hit) == pressed;
    Send(*pressed, &IPointerHandler::OnPointerUp);
    if (overReceiver && data_.pointerPress.Get()) Send(*pressed, &IPointerHandler::OnPointerClick);
}

}  // namespace engine
