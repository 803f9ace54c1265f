#include "scenes/game_scenes.h"

#include <gtest/gtest.h>

#include "platform/scene/runtime.h"
#include "scenes/art/game_art.h"

namespace mw {
namespace {

// The art book may still be being drawn while the game starts: registering the scenes does not
// ask for it, the first scene built does, and the highlight gets its ring from it then.
TEST(GameScenes, TheHighlightRingComesWithTheFirstSceneBuilt) {
    Runtime runtime;
    registerGameScenes(runtime);
    EXPECT_EQ(runtime.highlight().ring, nullptr);
    runtime.loadSceneNow(0);
    EXPECT_EQ(runtime.highlight().ring, gameArt().highlightRing);
}

}  // namespace
}  // namespace mw
