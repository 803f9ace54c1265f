// The music-off and sound-effects-off switches: a toggle that is on switches its sound off.
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/audio/sound_source.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "skins/skin_controller.h"

namespace mw {

// The toggle is inverted: on means silence, and that is what is stored and kept in the skin
// controller. Both are updated before the check for a music source, so the choice holds even
// without one.
void GameManager::MusicOFF(Toggle& toggle) {
    const bool on = toggle.isOn();
    setting::music.write(settings(), on);
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    store.musicOFF = on;
    if (!store.audioMusic) return;
    if (on) {
        store.audioMusic->stop();
    } else {
        store.audioMusic->play();
    }
}

void GameManager::SoundFXOFF(Toggle& toggle) {
    const bool on = toggle.isOn();
    setting::sfx.write(settings(), on);
    gameLaunch(runtime()).live.skinController->audioOffFX = on;
    // Effects are muted where music is stopped, so the sources keep their play state and switching
    // back needs no new play call.
    if (mainCharacter && mainCharacter->audioSource) mainCharacter->audioSource->mute = on;
    if (gameLaunch(runtime()).live.audio) gameLaunch(runtime()).live.audio->mute = on;
}

}  // namespace mw
