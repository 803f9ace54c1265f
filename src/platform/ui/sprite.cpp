/*
 * Holds one process-wide atomic flag, false at start, that one function sets and the other reads.
 */
#include "platform/ui/sprite.h"

#include <atomic>

namespace mw {
namespace {
std::atomic<bool> releaseAllowed{false};
}

void allowPixelRelease(bool allowed) {
    releaseAllowed.store(allowed, std::memory_order_release);
}

bool pixelReleaseAllowed() {
    return releaseAllowed.load(std::memory_order_acquire);
}

}  // namespace mw
