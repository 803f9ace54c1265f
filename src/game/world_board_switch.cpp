#include "game/world_board_switch.h"

#include "platform/storage/settings.h"
#include "platform/ui/button.h"

namespace mw {

void WorldBoardSwitch::onFirstFrame() {
    if (!world_board_toggle) return;
    world_board_toggle->setIsOnWithoutNotify(settings().get("world_board", 0) != 0);
    world_board_toggle->addListener([this](bool on) { settings().set("world_board", on ? 1 : 0); });
}

}  // namespace mw
