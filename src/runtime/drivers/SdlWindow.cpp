#include "runtime/drivers/SdlWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/drivers/ImGuiLayer.h"
#include "runtime/drivers/SdlInput.h"
#include "runtime/drivers/gl/GlRenderer.h"
#include "runtime/input/Input.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace ragshot::rt {

namespace {
// The GL driver (and ImGui's SDL backend) keep a few allocations for the life of the process,
// which the leak checker of sanitized builds would report at exit. Allocations made while
// this is in scope are not reported.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer counts these calls per thread, so scopes may nest, as when a failed Open
  // destroys its window.
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  DriverAllocations() {}
  ~DriverAllocations() {}
#endif
};

// A quality switch: the option when set, else the environment's (to try one on any machine),
// else negative, which lets the renderer pick by the context.
int Quality(int option, const char* variable) {
  if (option >= 0) return option;
  const char* v = std::getenv(variable);
  if (!v || !*v) return -1;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  // *end catches trailing text: "4" gives 4, while "4x" or "20" is warned about and gives -1.
  if (*end || n < 0 || n > 16) {
    Log::Warning(std::string(variable) + "='" + v + "' is not a number from 0 to 16; ignored");
    return -1;
  }
  return static_cast<int>(n);
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  std::string why;
  auto w = SdlWindow::Open(options, why);
  if (!w) {
    if (error)
      *error = why;
    else
      Log::Error(why);
  }
  return w;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string& error) {
  DriverAllocations quiet;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->offscreen_ = o.offscreen;
  const char* what = o.offscreen ? "Offscreen drawing" : "Window";
  // Offscreen pictures come from EGL through SDL's offscreen driver: no display server needed.
  if (o.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string(what) + " unavailable: " + SDL_GetError();
    return nullptr;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!o.offscreen && (driver == "offscreen" || driver == "dummy")) {
    error = "Window unavailable: no display (video driver " + driver + ")";
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | (o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (o.resizable && !o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  bool gles = false;
  auto attempt = [&](bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!w->window_) return false;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) return true;
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    return false;
  };
  if (!attempt(false)) {
    gles = true;
    if (!attempt(true)) {
      error = std::string(what) + " unavailable: no OpenGL 3.3 or ES 3.0 context (" +
              SDL_GetError() + ")";
      return nullptr;
    }
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->gl_ = std::make_unique<GlRenderer>(gles, Quality(o.antialiasing, "RAGSHOT_MSAA"),
                                        Quality(o.wideSoftShadows, "RAGSHOT_WIDE_SHADOWS"));
  if (!w->gl_->ok()) {
    error = std::string(what) + " unavailable: the shaders did not build";
    return nullptr;
  }
  w->imgui_ = std::make_unique<ImGuiLayer>(w->window_, w->context_);
  w->imgui_->FollowGamePointer(o.offscreen);
  int fw = 0, fh = 0;
  const unsigned char* px = w->imgui_->fontPixels(fw, fh);
  w->imgui_->SetFontTexture(w->gl_->CreateAlphaTexture(fw, fh, px));
  w->state_->window = w->window_;
  w->state_->imgui = w->imgui_.get();
  Input::SetScreenSize(w->width(), w->height());
  return w;
}

SdlWindow::~SdlWindow() {
  DriverAllocations quiet;
  // An input source may still hold the state; with a null window its Poll returns at once.
  state_->window = nullptr;
  state_->imgui = nullptr;
  // Another window's context may be current, and the renderer's GL objects must be deleted in
  // their own.
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  imgui_.reset();
  gl_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up: shutting it down unloads the GL driver, which frees little
  // of its own and reloads slowly for the next window (tests open many).
}

std::unique_ptr<InputSource> SdlWindow::CreateInputSource() {
  return std::make_unique<SdlInput>(state_);
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  // Pixels, not window units: on a high-density display an 800-wide window may be 1600 here.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlWindow::Draw(const RenderFrame& frame) {
  DriverAllocations quiet;
  gl_->DrawWindowFrame(frame, *imgui_, width(), height());
}

void SdlWindow::Submit() { glFlush(); }

void SdlWindow::Present() {
  DriverAllocations quiet;
  // An offscreen surface has no screen to swap to; its picture is fetched through ReadPixels.
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  DriverAllocations quiet;
  w = width();
  h = height();
  return gl_->ReadPixels(w, h, rgba);
}

bool SdlWindow::RenderToTexture(const RenderFrame& frame, const TexturePtr& target) {
  DriverAllocations quiet;
  return gl_->RenderToTexture(frame, target);
}

}  // namespace ragshot::rt
