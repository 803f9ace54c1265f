/*
 * Ties the toggle to its stored setting: the saved value goes in first, unannounced, then each
 * change is written back.
 */
#include "game/world_board_switch.h"

#include "game/settings_keys.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"

namespace mw {

void WorldBoardSwitch::onFirstFrame() {
    if (!world_board_toggle) return;
    world_board_toggle->setIsOnWithoutNotify(setting::world_board.read(settings()));
    world_board_toggle->addListener([this](bool on) { setting::world_board.write(settings(), on); });
}

}  // namespace mw
