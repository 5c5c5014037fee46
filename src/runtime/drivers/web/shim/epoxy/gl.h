#pragma once

// The GL renderer's functions in the browser: WebGL 2 through emscripten's OpenGL ES 3.0.
#include <GLES3/gl3.h>
