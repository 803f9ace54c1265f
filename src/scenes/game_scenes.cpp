#include "scenes/game_scenes.h"

#include "platform/scene/runtime.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"

namespace mw {

namespace {

// The highlight's ring comes from the art book, which may still be being drawn while the game
// starts: it is taken when the first scene is built, so nothing before that waits for the book.
template <void (*Build)(Scene&)>
void withRing(Scene& scene) {
    Highlight& highlight = Runtime::current().highlight();
    // Filled only while empty, so later scene loads keep the ring already taken.
    if (!highlight.ring) highlight.ring = gameArt().highlightRing;
    Build(scene);
}

}  // namespace

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, withRing<buildGameScene>);
    runtime.registerScene(1, withRing<buildSkinScreen>);
}

}  // namespace mw
