#pragma once

namespace ragshot::main::ui {

// What the end-of-level and start screens need from the store screen; the store implements
// it and the layout hands it to the main canvas.
class IMarketViewPanel {
 public:
  virtual ~IMarketViewPanel() = default;
  // A coin purchase is possible in the level's store tab (affordable and something for sale).
  virtual bool IsAbleToBuyProduct() = 0;
  virtual void Show() = 0;
};

// What the win screen needs from the next-skin progress bar.
class INextSkinProgress {
 public:
  virtual ~INextSkinProgress() = default;
  // Fills the bar to its new value at once.
  virtual void CompleteProgress() = 0;
};

}  // namespace ragshot::main::ui
