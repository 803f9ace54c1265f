#pragma once
#include <dlfcn.h>
#include <link.h>

namespace mw::sdl {

// The graphics drivers behind an offscreen window keep memory that only their own globals point
// to, and SDL unloads them when the window closes; the leak checker of the sanitizer build then
// sees that memory as lost. Pinning every library loaded so far keeps them (and their globals)
// in place until the test program ends.
inline void keepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace mw::sdl
