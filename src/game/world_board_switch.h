#pragma once
#include "platform/scene/component.h"

namespace mw {

class Toggle;

// The help panel's "World board" switch: the settings key "world_board" (0 or absent: off). Off,
// the game sends nothing anywhere; on, each finished run goes to the world board.
class WorldBoardSwitch : public Component {
public:
    Toggle* world_board_toggle = nullptr;
    void onFirstFrame() override;
};

}  // namespace mw
