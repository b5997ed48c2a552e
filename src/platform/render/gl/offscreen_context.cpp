/*
 * Sets up an OpenGL ES context through EGL without any window surface and gives it a colour and a
 * depth renderbuffer to draw into. create works step by step from display to context to
 * framebuffer; a step that fails sets the reason and returns null, and the destructor then undoes
 * whatever had been made so far.
 */
#include "platform/render/gl/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace sw {

// The null and zero defaults tell the destructor which steps were reached. Defining the struct
// here keeps the EGL and GL types out of the header.
struct OffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, color = 0, depth = 0;
};

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height,
                                                           std::string& why) {
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<OffscreenContext> gl(new OffscreenContext());
    gl->h_ = std::make_unique<Handles>();
    Handles& h = *gl->h_;
    // Asking without a display returns the client extensions, or null where EGL does not support
    // that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no surfaceless platform here";
        return nullptr;
    }
    h.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (h.display == EGL_NO_DISPLAY || !eglInitialize(h.display, nullptr, nullptr)) {
        why = "no EGL display";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = "EGL offers no OpenGL ES";
        return nullptr;
    }
    // The surface type is named because EGL otherwise looks for configs that can draw to windows.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(h.display, configAttributes, &config, 1, &count) || count < 1)
        config = nullptr;  // surfaceless contexts need no config where EGL allows it
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (h.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, h.context)) {
        why = "no OpenGL ES 3.0 context";
        return nullptr;
    }
    glGenFramebuffers(1, &h.framebuffer);
    // Stays bound after create returns, so that drawing lands in it; without a surface the context
    // has no usable default framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
    glGenRenderbuffers(1, &h.color);
    glBindRenderbuffer(GL_RENDERBUFFER, h.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, h.color);
    glGenRenderbuffers(1, &h.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, h.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the offscreen framebuffer is not complete";
        return nullptr;
    }
    gl->width_ = width;
    gl->height_ = height;
    return gl;
}

// Undoes create in reverse. The GL objects go while there is still a context to delete them in,
// the context is released before it is destroyed, since EGL puts off destroying a current one, and
// the display is terminated last.
OffscreenContext::~OffscreenContext() {
    if (!h_)
        return;
    if (h_->context != EGL_NO_CONTEXT) {
        if (h_->framebuffer != 0) {
            glDeleteFramebuffers(1, &h_->framebuffer);
            glDeleteRenderbuffers(1, &h_->color);
            glDeleteRenderbuffers(1, &h_->depth);
        }
        eglMakeCurrent(h_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(h_->display, h_->context);
    }
    if (h_->display != EGL_NO_DISPLAY)
        eglTerminate(h_->display);
}

}  // namespace sw
