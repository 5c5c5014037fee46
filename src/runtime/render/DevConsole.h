#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Rect.h"

namespace ragshot::rt {

// The developer window: named integer and boolean variables bound to the game's own fields,
// with value ranges and change notifications, and action buttons. Windowed builds draw it as
// a small toggleable window; headless code and tests use the same registry.
class DevConsole {
 public:
  enum class Kind { Int, Bool };
  struct Variable {
    std::string name;
    Kind kind = Kind::Int;
    int* intValue = nullptr;
    bool* boolValue = nullptr;
    int min = INT_MIN, max = INT_MAX;
  };

  // Binds a variable to a field that outlives it (Remove it before the field goes).
  // Adding a name again rebinds it.
  static void AddInt(const std::string& name, int* value, int min = INT_MIN, int max = INT_MAX);
  static void AddBool(const std::string& name, bool* value);
  static void SetRange(const std::string& name, int min, int max);
  static void Remove(const std::string& name);
  static bool Has(const std::string& name);
  static const std::vector<Variable>& variables();

  // Changes a value as the window does: clamped to the range, then the change is announced.
  // False (and an error line) when there is no such variable.
  static bool SetInt(const std::string& name, int value);
  static bool SetBool(const std::string& name, bool value);
  static int GetInt(const std::string& name);
  static bool GetBool(const std::string& name);

  // Called with the variable's name after every change made through the console.
  static Event<const std::string&>& changed();
  // Per-variable subscription; returns an id for Unsubscribe.
  static int OnChange(const std::string& name, std::function<void()> handler);
  static void Unsubscribe(int id);

  // Buttons that run code.
  static void AddAction(const std::string& name, std::function<void()> action);
  static void RemoveAction(const std::string& name);
  static const std::vector<std::pair<std::string, std::function<void()>>>& actions();
  static bool RunAction(const std::string& name);

  static bool visible();
  static void SetVisible(bool v);
  static void Toggle() { SetVisible(!visible()); }

  // Where the window sits and how far it may grow on a screen of the given size (pixels, top-left
  // origin): from `top` down to the bottom, so the game's buttons above stay reachable. A
  // negative top (the default) puts it under the overlay lines at the top left.
  static void SetWindowTop(float top);
  static Rect windowArea(int screenWidth, int screenHeight);

  static void Reset();
};

}  // namespace ragshot::rt
