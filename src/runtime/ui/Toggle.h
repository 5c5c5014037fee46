#pragma once

#include <vector>

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace ragshot::rt {

class ToggleGroup;

// An on/off control. Its `graphic` (a check mark) shows only while on; in a group, turning one
// on turns the others off.
class Toggle : public Clonable<Toggle, Selectable>, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& o);
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Clonable<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& o)
      : Clonable<ToggleGroup>(o), allowSwitchOff_(o.allowSwitchOff_) {}
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace ragshot::rt
