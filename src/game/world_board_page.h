#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace mw {

class SceneObject;
class Text;

// The high-score table's World page: the world board's top runs and the player's rank, as the
// game last saw them (world_board/board.txt), with "cannot reach the board" when that look got
// no answer. With the switch off it says where to turn it on; it never asks the network itself.
class WorldBoardPage : public Component {
public:
    // Scene data.
    SceneObject* panel = nullptr;
    std::vector<SceneObject*> rows;  // labels "rank", "name" and "score"
    Text* mine = nullptr;
    Text* status = nullptr;
    Text* notice = nullptr;  // what the board made of the player's runs, when it did not simply count them

    void Show();
    void Hide();
};

}  // namespace mw
