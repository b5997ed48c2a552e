// Internal to the GL renderer: the one place that includes the OpenGL ES 3.0 header, so that every
// file of the renderer sees the same declarations and nothing outside it sees any.
#pragma once

#include <GLES3/gl3.h>
