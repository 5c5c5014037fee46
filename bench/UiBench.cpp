// Retained UI costs: a ray cast through a screen of 200 elements, its layout and its drawing.
#include <benchmark/benchmark.h>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot {
namespace {

// A store-like screen: a grid of 40 tiles, each a button image with an icon, a label, a lock
// and a price tag (5 elements per tile, 200 in all).
struct Screen {
  // Declared first, so it is constructed before the constructor body creates any object and
  // destroyed after the other members. The raw pointers below only refer to objects made there;
  // Screen never deletes them.
  rt::Runtime runtime;
  rt::Canvas* canvas = nullptr;
  rt::GraphicRaycaster* raycaster = nullptr;
  rt::RectTransform* grid = nullptr;

  Screen() {
    rt::Log::SetConsole(false);
    rt::Application::SetHeadless(true);
    rt::Input::SetScreenSize(540, 960);
    rt::GameObject* c = rt::GameObject::Create("Canvas");
    canvas = c->AddComponent<rt::Canvas>();
    raycaster = c->AddComponent<rt::GraphicRaycaster>();
    rt::GameObject* g = rt::GameObject::Create("Grid", c->transform());
    grid = g->AddComponent<rt::RectTransform>();
    grid->Stretch();
    auto* layout = g->AddComponent<rt::GridLayoutGroup>();
    // 40 tiles in 5 columns make 8 rows: 5 * 240 + 4 * 20 = 1280 units wide and 8 * 360 + 7 * 20 =
    // 3020 high.
    layout->cellSize = {240, 360};
    layout->spacing = {20, 20};
    layout->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    for (int i = 0; i < 40; ++i) {
      rt::GameObject* tile = rt::GameObject::Create("tile", g->transform());
      tile->AddComponent<rt::RectTransform>();
      tile->AddComponent<rt::Image>()->SetSprite(rt::Sprite::RoundedRect(64, 64, 16));
      tile->AddComponent<rt::Button>();
      // Places a child of the current tile and returns it, leaving the caller to attach the
      // graphic. It captures `tile` by reference, so it is valid only within this pass of the
      // loop.
      auto add = [&](const char* name, rt::Vector2 pos, rt::Vector2 size) {
        rt::GameObject* o = rt::GameObject::Create(name, tile->transform());
        auto* r = o->AddComponent<rt::RectTransform>();
        r->SetAnchoredPosition(pos);
        r->SetSizeDelta(size);
        return o;
      };
      add("icon", {0, 30}, {180, 180})
          ->AddComponent<rt::Image>()
          ->SetSprite(rt::Sprite::Circle(64));
      add("lock", {80, 130}, {60, 60})->AddComponent<rt::Image>()->SetSprite(rt::Sprite::Lock(64));
      add("tag", {0, -130}, {200, 60})->AddComponent<rt::Image>();
      // The label takes the tag's position and size, so the price lies over the tag.
      auto* t = add("label", {0, -130}, {200, 60})->AddComponent<rt::Text>();
      t->SetText("1000");
      t->SetFontSize(36);
      t->SetAlignment(rt::TextAnchor::MiddleCenter);
    }
    // These frames run before any measured loop, so the first layout is not part of the timings.
    runtime.RunFrames(2);
  }
};

// The point moves 7.3 to the right at a fixed height, so successive casts meet different elements.
// The limit is tested before the step: x runs 7.3, 14.6 and on to about 540.2, then restarts at 0.
void BM_UiRaycast200(benchmark::State& state) {
  Screen s;
  float x = 0;
  size_t hits = 0;
  for (auto _ : state) {
    x = x > 540 ? 0 : x + 7.3f;
    auto r = s.raycaster->Raycast({x, 700});
    hits += r.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["hits_per_cast"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_UiRaycast200)->Unit(benchmark::kMicrosecond);

void BM_UiLayout200(benchmark::State& state) {
  Screen s;
  // The forced call lays the grid out on every pass, even though nothing changes in between.
  for (auto _ : state) rt::LayoutRebuilder::ForceRebuildLayoutImmediate(s.grid);
}
BENCHMARK(BM_UiLayout200)->Unit(benchmark::kMicrosecond);

void BM_UiDraw200(benchmark::State& state) {
  Screen s;
  rt::DrawList2D list;
  for (auto _ : state) {
    // Emptied on each pass so that the triangle count below covers the last drawing alone, not the
    // sum of all passes.
    list.Clear();
    rt::UiSystem::DrawCanvas(s.canvas, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(BM_UiDraw200)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the screen up (layout twice, event routing, no drawing).
void BM_UiFrame200(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.runtime.Frame();
}
BENCHMARK(BM_UiFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ragshot
