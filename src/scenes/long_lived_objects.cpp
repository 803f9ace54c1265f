// The process-wide objects every scene brings: the progress store with the music, and the ad
// manager. The first copy lives on; later copies remove themselves.
#include "ads/ads_manager.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/scene.h"
#include "progress/skin_controller.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {

void buildLongLivedObjects(Scene& scene) {
    SceneObject& store = scene.createObject("SkinController");
    SoundSource& music = store.addComponent<SoundSource>();
    music.clip = gameSounds().music;
    music.loop = true;
    SkinController& skins = store.addComponent<SkinController>();
    skins.skinsSprites = gameArt().skins;
    skins.audioMusic = &music;

    SceneObject& ads = scene.createObject("AdsManager");
    AdBannerView& banner = ads.addComponent<AdBannerView>();
    ads.addComponent<AdsManager>().adBannerView = &banner;
}

}  // namespace mw
