/*
 * Keeps one process-wide registry of named int and bool variables, bound by pointer to fields
 * stored elsewhere, together with named actions and the window's placement. The static methods
 * share a single state object reached through S(). A read or write looks the name up, checks its
 * kind and then goes straight through the bound pointer; a write also announces the name through
 * one shared event.
 */
#include "runtime/render/DevConsole.h"

#include <algorithm>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
struct ConsoleState {
  std::vector<DevConsole::Variable> vars;
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  Event<const std::string&> changed;
  bool visible = false;
  float windowTop = -1;
};
// Never destroyed: game assets held until exit unsubscribe from it while statics go.
ConsoleState& S() {
  static ConsoleState* s = new ConsoleState;
  return *s;
}

DevConsole::Variable* Find(const std::string& name) {
  for (auto& v : S().vars)
    if (v.name == name) return &v;
  return nullptr;
}

// A variable of the other kind counts as missing. Callers dereference the matching pointer without
// a null check, which holds because AddInt and AddBool reject null and set kind and pointer
// together.
DevConsole::Variable* Require(const std::string& name, DevConsole::Kind kind) {
  DevConsole::Variable* v = Find(name);
  if (!v || v->kind != kind) {
    Log::Error("Developer console: no " +
               std::string(kind == DevConsole::Kind::Int ? "integer" : "boolean") +
               " variable named '" + name + "'");
    return nullptr;
  }
  return v;
}

// The reference points into the vector, so adding or erasing a variable can invalidate it. A known
// name keeps its place in the list.
DevConsole::Variable& Upsert(const std::string& name) {
  if (auto* v = Find(name)) return *v;
  S().vars.push_back({});
  S().vars.back().name = name;
  return S().vars.back();
}
}  // namespace

void DevConsole::AddInt(const std::string& name, int* value, int min, int max) {
  if (!value) {
    Log::Error("Developer console: variable '" + name + "' has no field");
    return;
  }
  Variable& v = Upsert(name);
  v.kind = Kind::Int;
  v.intValue = value;
  v.boolValue = nullptr;
  // Ordered here because std::clamp in SetInt needs min <= max: a range given as (10, 0) is stored
  // as 0 to 10. The field's current value is left as it is.
  v.min = std::min(min, max);
  v.max = std::max(min, max);
}

void DevConsole::AddBool(const std::string& name, bool* value) {
  if (!value) {
    Log::Error("Developer console: variable '" + name + "' has no field");
    return;
  }
  Variable& v = Upsert(name);
  v.kind = Kind::Bool;
  v.boolValue = value;
  v.intValue = nullptr;
}

void DevConsole::SetRange(const std::string& name, int min, int max) {
  if (Variable* v = Require(name, Kind::Int)) {
    v->min = std::min(min, max);
    v->max = std::max(min, max);
  }
}

void DevConsole::Remove(const std::string& name) {
  std::erase_if(S().vars, [&](const Variable& v) { return v.name == name; });
}

bool DevConsole::Has(const std::string& name) { return Find(name) != nullptr; }
const std::vector<DevConsole::Variable>& DevConsole::variables() { return S().vars; }

bool DevConsole::SetInt(const std::string& name, int value) {
  Variable* v = Require(name, Kind::Int);
  if (!v) return false;
  *v->intValue = std::clamp(value, v->min, v->max);
  // Announced after the write, so a handler reading the field sees the new value. Handlers also
  // run when the value did not change.
  S().changed.Invoke(name);
  return true;
}

bool DevConsole::SetBool(const std::string& name, bool value) {
  Variable* v = Require(name, Kind::Bool);
  if (!v) return false;
  *v->boolValue = value;
  S().changed.Invoke(name);
  return true;
}

// Returns 0 for a missing variable as well as for a stored zero; only the logged error tells them
// apart.
int DevConsole::GetInt(const std::string& name) {
  Variable* v = Require(name, Kind::Int);
  return v ? *v->intValue : 0;
}

bool DevConsole::GetBool(const std::string& name) {
  Variable* v = Require(name, Kind::Bool);
  return v ? *v->boolValue : false;
}

Event<const std::string&>& DevConsole::changed() { return S().changed; }

// Filters the shared event by name, so the variable need not exist yet, and removing or rebinding
// it leaves the subscription in place.
int DevConsole::OnChange(const std::string& name, std::function<void()> handler) {
  return S().changed.Subscribe([name, handler = std::move(handler)](const std::string& n) {
    if (n == name) handler();
  });
}

void DevConsole::Unsubscribe(int id) { S().changed.Unsubscribe(id); }

void DevConsole::AddAction(const std::string& name, std::function<void()> action) {
  // Keeps names unique. Unlike a rebound variable, an action added again moves to the end of the
  // list.
  RemoveAction(name);
  S().actions.emplace_back(name, std::move(action));
}

void DevConsole::RemoveAction(const std::string& name) {
  std::erase_if(S().actions, [&](const auto& a) { return a.first == name; });
}

const std::vector<std::pair<std::string, std::function<void()>>>& DevConsole::actions() {
  return S().actions;
}

bool DevConsole::RunAction(const std::string& name) {
  for (auto& [n, fn] : S().actions)
    if (n == name) {
      auto f = fn;  // the action may remove itself
      f();
      // Leaves at once, since the action may have changed the list this loop walks.
      return true;
    }
  Log::Error("Developer console: no action named '" + name + "'");
  return false;
}

bool DevConsole::visible() { return S().visible; }
void DevConsole::SetVisible(bool v) { S().visible = v; }

void DevConsole::SetWindowTop(float top) { S().windowTop = top; }

Rect DevConsole::windowArea(int screenWidth, int screenHeight) {
  constexpr float kMargin = 8, kLeastHeight = 160;
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // Under the three overlay lines (2% of the height each) by default.
  float top = S().windowTop >= 0 ? S().windowTop : kMargin + h * 0.065f;
  // A screen too short for the asked place still gets a usable window: it moves up.
  const float height = std::max(std::min(kLeastHeight, h - 2 * kMargin), h - kMargin - top);
  top = std::min(top, h - kMargin - height);
  return Rect(kMargin, std::max(0.0f, top), std::max(0.0f, w - 2 * kMargin),
              std::max(0.0f, height));
}

void DevConsole::Reset() {
  S().vars.clear();
  S().actions.clear();
  S().changed.Clear();
  S().visible = false;
  S().windowTop = -1;
}

}  // namespace ragshot::rt
