/*
 * Runs the game's window on the page's canvas. Open creates the WebGL context, then the renderer,
 * then the ImGui layer with its font texture, and last marks the shared state open, which is when
 * input sources start to apply events. Each frame is drawn through GlRenderer and ends in Submit,
 * which waits for the browser. The destructor undoes this in reverse order.
 */
#include "runtime/drivers/web/WebWindow.h"

#include <GLES3/gl3.h>

#include "runtime/core/Log.h"
#include "runtime/drivers/ImGuiLayer.h"
#include "runtime/drivers/gl/GlRenderer.h"
#include "runtime/drivers/web/WebInput.h"
#include "runtime/input/Input.h"

extern "C" {
void ragshot_web_wait_frame();
int ragshot_web_software_gl();
}

namespace ragshot::rt {

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

// Returns null on failure; the reason goes to `error` if the caller gave one and to the log
// otherwise.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  std::string why;
  auto w = WebWindow::Open(options, why);
  if (!w) {
    if (error)
      *error = why;
    else
      Log::Error(why);
  }
  return w;
}

std::unique_ptr<WebWindow> WebWindow::Open(const WindowOptions& o, std::string& error) {
  std::unique_ptr<WebWindow> w(new WebWindow());
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  attrs.antialias = EM_FALSE;  // the renderer multisamples the scene itself where it pays
  attrs.premultipliedAlpha = EM_FALSE;
  // The canvas contents aren't kept once the browser has shown them, so a frame can't build on the
  // previous one's pixels.
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  w->context_ = emscripten_webgl_create_context(kCanvas, &attrs);
  // An early return destroys the half-built window, whose destructor copes with a context that was
  // never made.
  if (w->context_ <= 0) {
    error = "Window unavailable: this browser has no WebGL 2";
    return nullptr;
  }
  // The renderer below builds its shaders in the current context, so this must come first.
  emscripten_webgl_make_context_current(w->context_);
  const bool software = ragshot_web_software_gl() != 0;
  // An explicit setting wins, so 4 stays 4. A negative one becomes 0 on software rendering and
  // otherwise goes to the renderer as -1.
  int samples = o.antialiasing >= 0 ? o.antialiasing : (software ? 0 : -1);
  int wide = o.wideSoftShadows >= 0 ? o.wideSoftShadows : (software ? 0 : -1);
  w->gl_ = std::make_unique<GlRenderer>(true, samples, wide);
  if (!w->gl_->ok()) {
    error = "Window unavailable: the shaders did not build";
    return nullptr;
  }
  w->imgui_ = std::make_unique<ImGuiLayer>(nullptr, nullptr);
  int fw = 0, fh = 0;
  const unsigned char* px = w->imgui_->fontPixels(fw, fh);
  w->imgui_->SetFontTexture(w->gl_->CreateAlphaTexture(fw, fh, px));
  w->state_->imgui = w->imgui_.get();
  w->state_->open = true;
  // Gives Input the real canvas size before the first event arrives.
  Input::SetScreenSize(w->width(), w->height());
  return w;
}

WebWindow::~WebWindow() {
  // Cleared first, because an input source may still hold this state and must not reach the layer
  // freed below.
  state_->imgui = nullptr;
  state_->open = false;
  // Whatever GL calls the two resets make have to land in this window's context, so it is made
  // current before them and destroyed after them.
  if (context_ > 0) emscripten_webgl_make_context_current(context_);
  imgui_.reset();
  gl_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

std::unique_ptr<InputSource> WebWindow::CreateInputSource() {
  return std::make_unique<WebInput>(state_);
}

// Asked of the canvas on every call, so a resized canvas takes effect without any notice.
int WebWindow::width() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return w;
}

int WebWindow::height() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return h;
}

void WebWindow::Draw(const RenderFrame& frame) {
  gl_->DrawWindowFrame(frame, *imgui_, width(), height());
}

// The browser shows the canvas once control returns to it; the game resumes at the next
// animation frame.
void WebWindow::Submit() { ragshot_web_wait_frame(); }

bool WebWindow::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  w = width();
  h = height();
  return gl_->ReadPixels(w, h, rgba);
}

bool WebWindow::RenderToTexture(const RenderFrame& frame, const TexturePtr& target) {
  return gl_->RenderToTexture(frame, target);
}

}  // namespace ragshot::rt
