/*
 * Keeps one saved bool per id and reports flips through an event. SetEnable stays silent when the
 * value is already the one asked for.
 */
#pragma once

#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldKey.h"
#include "runtime/core/Event.h"

namespace ragshot::engine {

// A saved on/off switch (sound, vibration) in "Senser" + id.
class SenserInfo : public core::IData {
 public:
  SenserInfo() = default;
  // Inside a constructor the virtual call runs this class's own ResetData, not an override.
  explicit SenserInfo(int id) { ResetData(id); }

  void Awake() override {}
  void ResetData(int id) override;
  std::string GetFileName() override { return "Senser" + std::to_string(_id); }

  bool isEnable() const { return m_IsEnable.value(); }
  void SwitchEnable();
  void SetEnable(bool enable);
  rt::Event<bool>& onSwitch() { return _onSwitch; }

  int _id = 0;

 private:
  rt::Event<bool> _onSwitch;
  data::FieldKey<bool> m_IsEnable;
};

}  // namespace ragshot::engine
