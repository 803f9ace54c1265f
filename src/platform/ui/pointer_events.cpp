#include "platform/ui/pointer_events.h"

namespace mw {

void dispatchPointerEvents(Runtime&) {}

}  // namespace mw
