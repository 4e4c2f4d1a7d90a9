/* Preloaded into a program under the start-up ratio bench: the first buffer swap of the process writes one line
 * to the descriptor named by CRV_FIRST_SWAP_FD, so the bench learns the moment the first frame was shown without
 * the program knowing it is measured. The line holds the processor time the swapping thread and the whole process
 * had used by then (ms), which a loaded machine stretches far less than the wall-clock wait. Every swap still goes to
 * the real GL library. With CRV_FIRST_SWAP_EXIT set, the process ends right after that swap, so a profile (perf record,
 * strace) holds the start-up only. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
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
            struct timespec thread, process;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
            char line[64];
            const int n = snprintf(line, sizeof line, "%.1f %.1f\n", thread.tv_sec * 1e3 + thread.tv_nsec / 1e6,
                process.tv_sec * 1e3 + process.tv_nsec / 1e6);
            /* Nothing to do when the bench has gone: the program runs on as it would. */
            (void)!write(atoi(fd), line, (size_t)n);
        }
        if (getenv("CRV_FIRST_SWAP_EXIT"))
            _exit(0);
    }
}
