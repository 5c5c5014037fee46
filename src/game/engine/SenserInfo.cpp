/*
 * Saves the new switch value before telling subscribers, so they can read it back through
 * isEnable().
 */
#include "game/engine/SenserInfo.h"

namespace ragshot::engine {

void SenserInfo::ResetData(int id) {
  // Set first, because GetFileName() builds the file name from it.
  _id = id;
  m_IsEnable = data::FieldKey<bool>("isEnable", GetFileName(), true, true);
}

void SenserInfo::SwitchEnable() {
  bool v = !m_IsEnable.value();
  m_IsEnable.SetValue(v);
  _onSwitch.Invoke(v);
}

void SenserInfo::SetEnable(bool enable) {
  if (m_IsEnable.value() == enable) return;
  m_IsEnable.SetValue(enable);
  _onSwitch.Invoke(enable);
}

}  // namespace ragshot::engine
