// The objects of the whole launch that every scene brings: the progress store with the music, and the ad
// manager. The first copy lives on; later copies remove themselves.
#include "ads/ads_manager.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/scene.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/sounds/game_sounds.h"
#include "skins/skin_controller.h"

namespace mw {
namespace {

// The music loop takes the longest of all the sounds to make, so the window's first frame does not
// wait for it: it joins the store's music source when it is done, playing at once if the music is on.
class MusicArrival : public Component {
public:
    explicit MusicArrival(SoundSource& music, SkinController& store) : music_(music), store_(store) {}
    void onFrame() override {
        if (music_.clip) return;
        music_.clip = gameMusic(false);
        if (music_.clip && !store_.musicOFF) music_.play();
    }
    bool runsWhilePaused() const override { return true; }

private:
    SoundSource& music_;
    SkinController& store_;
};

}  // namespace

void buildLongLivedObjects(Scene& scene) {
    SceneObject& store = scene.createObject("SkinController");
    SoundSource& music = store.addComponent<SoundSource>();
    music.clip = gameMusic(false);
    music.loop = true;
    SkinController& skins = store.addComponent<SkinController>();
    skins.skinsSprites = gameArt().skins;
    skins.audioMusic = &music;
    if (!music.clip) store.addComponent<MusicArrival>(music, skins);

    SceneObject& ads = scene.createObject("AdsManager");
    AdBannerView& banner = ads.addComponent<AdBannerView>();
    ads.addComponent<AdsManager>().adBannerView = &banner;
}

}  // namespace mw
