#pragma once

namespace ragshot::main::ui {
class MainCanvasManager;
class PanelWin;
class ZoomOutPanel;
}  // namespace ragshot::main::ui
namespace ragshot::main::store {
class MarketViewPanel;
class NextSkin;
}  // namespace ragshot::main::store
namespace ragshot::rt {
class Transform;
}

namespace ragshot::content::ui {

// The template name of one store tile.
inline constexpr const char* kProductViewPrefab = "ProductView";

void RegisterProductViewPrefab();

struct StoreUi {
  main::store::MarketViewPanel* market = nullptr;
  main::store::NextSkin* nextSkin = nullptr;
};

// The store: its button on the normal view, its screen on `canvas` (closed), and the next-skin
// widget on the win screen; hands the screen to the canvas manager and the widget to the win
// screen. Without the store's data (one log line) nothing is built.
StoreUi BuildStoreScreens(rt::Transform* canvas, main::ui::ZoomOutPanel* normal,
                          main::ui::PanelWin* win, main::ui::MainCanvasManager* manager);

}  // namespace ragshot::content::ui
