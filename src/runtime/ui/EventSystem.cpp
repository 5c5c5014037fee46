/*
 * Turns the state of mouse button 0 into press, click, drag and hover calls on UI objects. Process
 * reads the input, asks the enabled raycasters what lies under the pointer and keeps the topmost
 * hit; UpdateHover, the press and drag steps and Release then work from that hit. They share
 * data_, which is also what handlers receive, so the order in which its fields change decides what
 * a handler sees. Enabled systems sit on a static stack whose last entry is the current one.
 */
#include "runtime/ui/EventSystem.h"

#include <algorithm>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {

std::vector<EventSystem*>& Stack() {
  static std::vector<EventSystem*> list;
  return list;
}

// First object from `go` up whose enabled component implements I.
template <class I>
GameObject* HandlerOf(GameObject* go) {
  for (GameObject* g = go; g; g = detail::ParentObject(g))
    for (const auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
  return nullptr;
}

// Calls `f` on every enabled I of `go`; what a handler throws is logged, and routing goes on.
template <class I, class F>
bool Execute(GameObject* go, F&& f) {
  if (!go || !IsLive(go)) return false;
  // Collected before the calls, because a handler may add or remove components while the list is
  // being walked.
  std::vector<Component*> targets;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.push_back(c.get());
  for (Component* c : targets) {
    // An earlier handler may have destroyed this one.
    if (!IsLive(c)) continue;
    Runtime::Guard(c, "UI event", [&] { f(dynamic_cast<I*>(c)); });
  }
  return !targets.empty();
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& s = Stack();
  return s.empty() ? nullptr : s.back();
}

void EventSystem::Awake() { UiSystem::Ensure(); }

void EventSystem::OnEnable() {
  if (!Stack().empty() && Stack().back() != this)
    Log::Warning("More than one EventSystem is enabled; the newest one routes the pointer.");
  // Erasing first keeps this system on the stack once and moves it to the top.
  std::erase(Stack(), this);
  Stack().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Stack(), this);
  pressed_ = false;
  data_ = PointerEventData{};
  hovered_.clear();
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
  out.clear();
  // Sorts a copy, so the registry keeps its own order. Casters with equal keys, such as nested
  // canvases under one root, stay in that order.
  std::vector<GraphicRaycaster*> casters(GraphicRaycaster::all());
  // Canvases drawn later are on top: higher sorting order, then created later.
  std::stable_sort(casters.begin(), casters.end(), [](GraphicRaycaster* a, GraphicRaycaster* b) {
    Canvas* ca = a->canvas();
    Canvas* cb = b->canvas();
    int oa = ca ? ca->rootCanvas()->sortingOrder() : 0,
        ob = cb ? cb->rootCanvas()->sortingOrder() : 0;
    if (oa != ob) return oa > ob;
    uint64_t sa = ca ? ca->rootCanvas()->serial() : 0, sb = cb ? cb->rootCanvas()->serial() : 0;
    return sa > sb;
  });
  for (GraphicRaycaster* r : casters)
    if (r->isActiveAndEnabled()) r->Raycast(p, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
  std::vector<RaycastResult> out;
  RaycastAll(p, out);
  return out;
}

bool EventSystem::IsPointerOverGameObject() {
  Vector3 m = Input::mousePosition();
  RaycastAll({m.x, m.y}, hits_);
  return !hits_.empty();
}

void EventSystem::UpdateHover(GameObject* over) {
  std::vector<GameObject*> chain;
  for (GameObject* g = over; g; g = detail::ParentObject(g)) chain.push_back(g);
  // Exits go out before enters. The loop runs over a copy because OnDisable clears hovered_ and a
  // handler might cause that.
  for (auto& h : std::vector<Ref<GameObject>>(hovered_)) {
    GameObject* g = h.get();
    if (g && std::find(chain.begin(), chain.end(), g) == chain.end())
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* x) { x->OnPointerExit(data_); });
  }
  for (GameObject* g : chain) {
    bool was = std::any_of(hovered_.begin(), hovered_.end(),
                           [&](const Ref<GameObject>& h) { return h.get() == g; });
    if (!was)
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler* x) { x->OnPointerEnter(data_); });
  }
  hovered_.assign(chain.begin(), chain.end());
  // Set last, so exit and enter handlers still see the previous object here.
  data_.pointerEnter = over;
}

void EventSystem::Process() {
  Vector3 m = Input::mousePosition();
  Vector2 pos(m.x, m.y);
  bool down = Input::GetMouseButtonDown(0);
  bool held = Input::GetMouseButton(0);
  bool up = Input::GetMouseButtonUp(0);

  data_.delta = pos - data_.position;
  data_.position = pos;
  if (!down && !held && !up && !pressed_) {
    // Nothing touches the screen: no need to look under the pointer.
    if (!hovered_.empty()) UpdateHover(nullptr);
    return;
  }
  RaycastAll(pos, hits_);
  // Copies the top hit now, since a handler that calls IsPointerOverGameObject overwrites hits_.
  data_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
  // The pointer is a finger: it is over something only while it touches the screen.
  if (down || held) UpdateHover(over);

  if (down) {
    if (pressed_) Release(over);  // a press without its release (lost focus)
    pressed_ = true;
    data_.pressPosition = pos;
    // The jump from the last touch to this one is not movement, so it is not reported as a drag.
    data_.delta = {0, 0};
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.rawPointerPress = over;
    GameObject* press = HandlerOf<IPointerDownHandler>(over);
    if (press)
      Execute<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(data_); });
    else
      press = HandlerOf<IPointerClickHandler>(over);
    data_.pointerPress = press;
    // Looked up apart from the press target, so a button inside a scrolling list can have the list
    // as its drag target.
    data_.pointerDrag = HandlerOf<IDragHandler>(over);
  }

  if (pressed_ && (held || up) && !(down && up)) {
    GameObject* drag = data_.pointerDrag.get();
    if (drag && !data_.dragging) {
      float threshold = static_cast<float>(dragThreshold_);
      // Compares squares to avoid a root: with the default threshold of 10, a move of (6, 8) gives
      // 36 + 64 = 100 and starts the drag.
      if ((pos - data_.pressPosition).sqrMagnitude() >= threshold * threshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
        data_.dragging = true;
        // A drag that belongs to a container (a scrolling list) takes the press away from
        // the button under the finger: no click.
        GameObject* press = data_.pointerPress.get();
        if (press && press != drag) {
          Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
          data_.eligibleForClick = false;
          data_.pointerPress = nullptr;
          data_.rawPointerPress = nullptr;
        }
      }
    }
    // Fetched again, as the begin handler may have destroyed the object. OnDrag can follow
    // OnBeginDrag in the same frame.
    if (data_.dragging && (drag = data_.pointerDrag.get()) && data_.delta.sqrMagnitude() > 0)
      Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(data_); });
  }

  if (up && pressed_) Release(over);
  // Runs after Release, so exit follows up and click; a tap within one frame gets its enter above
  // and its exit here.
  if (!held) UpdateHover(nullptr);
}

void EventSystem::Release(GameObject* over) {
  pressed_ = false;
  GameObject* press = data_.pointerPress.get();
  if (press) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
    // A click needs the nearest click handler under the release to be the pressed object itself;
    // releasing over a different button gives an up event but no click.
    GameObject* clickTarget = HandlerOf<IPointerClickHandler>(over);
    if (data_.eligibleForClick && clickTarget == press)
      Execute<IPointerClickHandler>(press,
                                    [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
  }
  if (data_.dragging)
    if (GameObject* drag = data_.pointerDrag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
}

}  // namespace ragshot::rt
