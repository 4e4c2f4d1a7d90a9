/* Preloaded into a program under the start-up ratio bench: the first buffer swap of the process writes one byte
 * to the descriptor named by CRV_FIRST_SWAP_FD, so the bench learns the moment the first frame was shown without
 * the program knowing it is measured. Every swap still goes to the real GL library. With CRV_FIRST_SWAP_EXIT
 * set, the process ends right after that swap, so a profile (perf record, strace) holds the start-up only. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

static int told;

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static void (*real)(Display*, GLXDrawable);
    if (!real)
        real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (real)
        real(display, drawable);
    if (!told) {
        told = 1;
        const char* fd = getenv("CRV_FIRST_SWAP_FD");
        if (fd && *fd) {
            const char byte = 's';
            /* Nothing to do when the bench has gone: the program runs on as it would. */
            (void)!write(atoi(fd), &byte, 1);
        }
        if (getenv("CRV_FIRST_SWAP_EXIT"))
            _exit(0);
    }
}
