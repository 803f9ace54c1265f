// Moonward: the climb, in a window or headless (see README.md for the flags and scripts).
#include <exception>
#include <iostream>

#include "app/application.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The pictures are drawn on large scratch canvases at start-up. Allocations this large are
    // given back to the system as soon as they are freed, instead of staying with the process
    // for the rest of the run (the allocator's default raises the bar after the first such free).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    try {
        std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
        return mw::runApplication(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "moonward: stopped by an unexpected error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "moonward: stopped by an unexpected error\n";
    }
    return 1;
}
