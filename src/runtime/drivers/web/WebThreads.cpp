// The page runs the game on one thread (no shared memory needed, so it plays from any web
// server). What the engine starts as a thread, a short background check, runs to completion
// at once here, and joining it returns at once; these replace emscripten's stand-ins, which
// refuse every thread.
#include <pthread.h>

#include <cstdint>

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* arg) {
  static uintptr_t next = 1;
  start(arg);
  *thread = static_cast<pthread_t>(next++);
  return 0;
}

int pthread_join(pthread_t, void** result) {
  if (result) *result = nullptr;
  return 0;
}

int pthread_detach(pthread_t) { return 0; }
}
