/* Preloaded into the program by first_frame_test.sh: at the process's first buffer swap, reads back the frame it
 * shows and writes "width height green" to the file named by CRV_FIRST_FRAME_FILE (the drawable's size
 * and how many of its pixels are grass green), then ends the process, so the test sees that frame and no later
 * one. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* Reads the back buffer, which the swap is about to show, over the whole window: what it lacks (a buffer smaller
 * than the window) stays black, as the window does. Reading the window itself after the swap would take in the
 * splash or a dialog lying over it. */
static unsigned long CountGreen(Display* display, GLXDrawable drawable, unsigned int* width, unsigned int* height)
{
    Window root;
    int x, y;
    unsigned int border, depth;
    *width = *height = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, width, height, &border, &depth))
        return 0;
    unsigned char* pixels = calloc((size_t)*width * *height, 4);
    if (!pixels)
        return 0;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, (GLsizei)*width, (GLsizei)*height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    unsigned long green = 0;
    for (size_t i = 0; i < (size_t)*width * *height; ++i) {
        const int r = pixels[4 * i], g = pixels[4 * i + 1], b = pixels[4 * i + 2];
        if (g > r + 20 && g > b + 20)
            ++green;
    }
    free(pixels);
    return green;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static void (*real)(Display*, GLXDrawable);
    if (!real)
        real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    unsigned int width, height;
    const unsigned long green = CountGreen(display, drawable, &width, &height);
    if (real)
        real(display, drawable);
    const char* path = getenv("CRV_FIRST_FRAME_FILE");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%u %u %lu\n", width, height, green);
        fclose(out);
    }
    _exit(0);
}
