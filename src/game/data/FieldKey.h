#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "game/data/IField.h"
#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SaveFile.h"

namespace ragshot::data {

// One saved value under a key in a save file. The file is read once, at the first read of
// value(); a change is written at once when the field auto-saves.
template <class T>
class FieldKey : public IField<T> {
  static_assert(rt::SaveFile::kSupported<T>, "FieldKey holds int, bool, float or std::string");

 public:
  // An unset field (no file); data objects give it its key and file when they build it.
  FieldKey() = default;
  // Throws rt::ArgumentNullException when `fileName` is empty. An empty key is accepted.
  FieldKey(std::string key, std::string fileName, T defaultValue, bool autoSave)
      : m_AutoSave(autoSave),
        m_FileName(std::move(fileName)),
        m_Key(std::move(key)),
        m_Value(std::move(defaultValue)) {
    if (m_FileName.empty()) throw rt::ArgumentNullException(kNullPathMessage);
  }

  static constexpr const char* kNullPathMessage = "The path file has a null value!.";

  // The save path of a file name: <data dir>/data/<fileName>.json. Creates the directory.
  static std::string FilePath(const std::string& fileName) {
    if (fileName.empty()) throw rt::ArgumentNullException(kNullPathMessage);
    std::string dir = rt::Application::persistentDataPath() + "/data/";
    rt::Application::EnsureDirectory(dir);
    return dir + fileName + ".json";
  }

  bool hasValue() const override { return rt::SaveFile::KeyExists(m_Key, FilePath(m_FileName)); }
  std::string fileName() const override { return m_FileName; }

  T value() const override {
    if (m_IsLoaded) return m_Value;
    m_IsLoaded = true;
    m_Value = rt::SaveFile::Load<T>(m_Key, FilePath(m_FileName), m_Value);
    if constexpr (std::is_same_v<T, int>) {
      if (m_Value < m_Min || m_Value > m_Max) {
        int kept = std::clamp(m_Value, m_Min, m_Max);
        rt::Log::Warning("Save file " + FilePath(m_FileName) + ": " + m_Key + " holds " +
                         std::to_string(m_Value) + ", outside " + std::to_string(m_Min) + ".." +
                         std::to_string(m_Max) + "; " + std::to_string(kept) + " is used");
        m_Value = kept;
      }
    }
    return m_Value;
  }

  // A counter's valid range: a saved value outside it is clamped when read (with one log
  // line) and a written one is clamped silently. Fields of other types ignore it.
  FieldKey& SetRange(int lo, int hi) {
    if constexpr (std::is_same_v<T, int>) {
      m_Min = lo;
      m_Max = std::max(lo, hi);
      if (m_IsLoaded) m_Value = std::clamp(m_Value, m_Min, m_Max);
    }
    return *this;
  }

  // Compares with what the field holds now (the default when it was never read), so writing
  // the same value again writes nothing. Does not read the file.
  virtual void SetValue(T v) {
    if constexpr (std::is_same_v<T, int>) v = std::clamp(v, m_Min, m_Max);
    if (Same(v, m_Value)) return;
    m_Value = std::move(v);
    if (m_AutoSave) Save();
  }

  const std::string& Key() const { return m_Key; }
  bool autoSave() const { return m_AutoSave; }
  bool IsLoaded() const { return m_IsLoaded; }

  void Save() const { rt::SaveFile::Save<T>(m_Key, m_Value, FilePath(m_FileName)); }

 private:
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
  }

  bool m_AutoSave = false;
  std::string m_FileName;
  std::string m_Key;
  mutable T m_Value{};
  int m_Min = std::numeric_limits<int>::min();
  int m_Max = std::numeric_limits<int>::max();
  // Not part of the data object's stored settings: every new or copied-in object starts
  // unread.
  mutable bool m_IsLoaded = false;
};

}  // namespace ragshot::data

namespace ragshot::data {
extern template class FieldKey<int>;
extern template class FieldKey<bool>;
extern template class FieldKey<float>;
extern template class FieldKey<std::string>;
}  // namespace ragshot::data
