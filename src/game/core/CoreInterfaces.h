#pragma once

#include <string>

namespace ragshot::core {

// Marker for design-time assets.
class IAsset {
 public:
  virtual ~IAsset() = default;
};

// Run once when the data object is loaded.
class IAwake : public virtual IAsset {
 public:
  virtual void Awake() = 0;
};

class IResetData : public virtual IAsset {
 public:
  virtual void ResetData(int id) = 0;
};

// A saved-data object: its progress lives in one save file.
class IData : public virtual IResetData, public virtual IAwake {
 public:
  virtual std::string GetFileName() = 0;
};

class IUnlock {
 public:
  virtual ~IUnlock() = default;
  virtual void Unlock() = 0;
};

class IValidate : public virtual IAsset {
 public:
  virtual void Validate() = 0;
};

}  // namespace ragshot::core
