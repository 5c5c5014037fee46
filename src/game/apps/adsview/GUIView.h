#pragma once

#include <functional>
#include <string>

#include "runtime/core/Rect.h"
#include "runtime/render/GUI.h"
#include "runtime/scene/Component.h"

namespace ragshot::apps::adsview {

// One piece of a fake ad window, drawn with the immediate-mode calls every drawing pass.
class GUIView : public rt::Component {
 public:
  // Screen height / 1920, taken once at first use.
  static float heightScaling();
  static void ResetScalingForTests();

  void Awake() override;
  void OnGUI() override;

  virtual void Initialize(const std::string& content, const rt::Rect& rect);
  virtual void Draw() = 0;

  bool isEnable = true;
  const std::string& content() const { return _content; }
  const rt::Rect& rect() const { return _rect; }

 protected:
  std::string _content;
  rt::Rect _rect;
};

class GUIBox : public GUIView {
 public:
  void Draw() override;
};

class GUIButton : public GUIView {
 public:
  using GUIView::Initialize;
  void Initialize(const std::string& content, const rt::Rect& rect, std::function<void()> onClick);
  void Draw() override;
  // Drops the callback (its owner is going away).
  void ClearOnClick() { _onClick = nullptr; }

 private:
  std::function<void()> _onClick;
};

class GUIText : public GUIView {
 public:
  void Initialize(const std::string& content, const rt::Rect& rect) override;
  void Initialize(const std::string& content, const rt::Rect& rect, const std::string& text);
  void SetText(const std::string& text) { _text = text; }
  const std::string& text() const { return _text; }
  void Draw() override;

 private:
  std::string _text;
  rt::GUIStyle _style;
};

}  // namespace ragshot::apps::adsview
