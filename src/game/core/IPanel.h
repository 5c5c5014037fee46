/*
 * Lets a canvas show and hide a panel without knowing its class.
 */
#pragma once

namespace ragshot {

class IPanel {
 public:
  virtual ~IPanel() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace ragshot
