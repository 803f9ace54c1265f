// The `state` line of the headless driver: what a script can observe of the game.
#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "character/objects_pool.h"
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "game/high_score_board.h"
#include "game/settings_keys.h"
#include "levels/carteles.h"
#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/body.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "replay/attract.h"
#include "replay/ghost.h"
#include "scenes/game_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/json_out.h"
#include "skins/skin_controller.h"
#include "skins/skin_names.h"
#include "world/camera_movement.h"
#include "world/scene_controller.h"
#include "world_board/board_notice.h"

namespace mw {
namespace {

// A missing object still gets its key, with an empty object as the value. That sets it apart from
// an inactive one, which keeps its x and y and says active false.
void position(JsonOut& j, std::string_view key, const SceneObject* o) {
    j.beginObject(key);
    if (o) {
        const Vec3 p = o->worldPosition();
        j.field("x", p.x).field("y", p.y).field("active", o->activeInHierarchy());
    }
    j.end();
}

// A missing object counts as not active, so callers can pass optional pointers straight in.
bool active(const SceneObject* o) {
    return o && o->activeInHierarchy();
}
std::string label(const Text* t) {
    // A missing label and a blank one both come out as empty text.
    return t ? t->text : std::string();
}

}  // namespace

// Writes one JSON object from top to bottom, so the order of the statements is the order of the
// keys. Each beginObject or beginList needs its own end before the next sibling starts, otherwise
// later keys land inside the wrong section.
std::string describeState(Runtime& rt) {
    JsonOut j;
    j.begin();
    j.field("scene", rt.scene().number())
        .field("frame", static_cast<unsigned long long>(rt.time().frameCount()));
    j.field("timeScale", rt.time().timeScale());
    j.field("paused", rt.paused());
    // The key is written either way: a name when something is highlighted, null when nothing is.
    if (const SceneObject* h = rt.highlight().current())
        j.field("highlight", h->name());
    else
        j.null("highlight");
    const GameLaunch& launch = gameLaunch(rt);
    // Null when there is no game scene. Everything from score to toggles is then left out of the
    // line, while the sections after it are still written.
    const GameSceneParts* parts = currentGameScene(rt);
    const SkinController* store = launch.live.skinController;
    // The progress and the level, in every scene.
    j.field("Level", launch.values.Level);
    // Without the skin controller these two keys are absent, whereas skines is an empty list and
    // SkinSelected is 0. A SkinSelected of 0 therefore does not prove that the controller was
    // there.
    if (store)
        j.field("exp", store->moneyAndStuff.exp).field("total_money", store->moneyAndStuff.total_money);
    j.beginList("skines");
    if (store)
        for (const auto& e : store->moneyAndStuff.skines.entries()) j.item(e.key);
    j.endList();
    j.field("SkinSelected", store ? store->SkinSelected : 0);
    j.field("idioma", static_cast<int>(launch.values.idioma));
    // How often the game vibrated the device since it started (a controller or a phone buzzes).
    j.field("vibrations", rt.device().vibrations());
    if (parts) {
        // The character, game manager, world, camera movement, pool and carteles are used without
        // a null test, so a game scene must have set them before it can be reported. Camera, ghost
        // and feel are tested and may be missing.
        const MainCharacterController& c = *parts->character;
        const GameManager& gm = *parts->gameManager;
        const SceneController& w = *parts->world;
        // score and Score are separate keys that differ only in case: the first comes from the
        // character, the second from the game manager. A script must match case to tell them
        // apart.
        j.field("score", c.score).field("fscore", c.fscore).field("Score", gm.Score);
        j.field("maxY", parts->cameraMovement->maxY);
        j.beginObject("character");
        const Vec3 p = c.object().worldPosition();
        const Body* body = c.rigid2D;
        j.field("x", p.x).field("y", p.y);
        // Without a body the velocity reads as zero and simulated as false, so check simulated
        // before trusting a zero speed.
        j.field("vx", body ? body->velocity().x : 0.0f).field("vy", body ? body->velocity().y : 0.0f);
        j.field("rotation", c.object().transform().worldRotation());
        j.field("simulated", body && body->simulated()).field("isGrounded", c.isGrounded);
        j.end();
        // What the frame was drawn with: between the last two physics steps.
        j.beginObject("drawn");
        // This nested character repeats the key names of the one above, so a script has to look
        // inside drawn to get the blended pose.
        const DrawnPose pose = drawnPose(c.object());
        j.beginObject("character");
        j.field("x", pose.position.x).field("y", pose.position.y).field("rotation", pose.rotation);
        j.end();
        j.field("cameraY", parts->camera ? drawnPose(*parts->camera).position.y : 0.0f);
        j.end();
        j.field("gameOver", launch.values.gameOver).field("cantDeaths", launch.values.cantDeaths);
        j.beginObject("labels");
        // These are the strings held by the text objects, not the numbers behind them, so they can
        // be compared with what the interface shows.
        j.field("realScore", label(gm.realScore)).field("bestScore", label(gm.bestScore));
        j.field("nextUpgrade", label(gm.nextUpgrade)).field("level_text", label(gm.level_text));
        j.field("text_money", label(gm.text_money)).field("text_score", label(gm.text_score));
        j.end();
        j.beginObject("active");
        j.field("screenGameOver", active(gm.screenGameOver)).field("spinner", active(gm.spinner));
        j.field("buttonCoinx10", active(gm.buttonCoinx10))
            .field("exclamationSkins", active(gm.exclamationSkins));
        j.field("nextImprove", active(gm.nextImprove)).field("moreExp", active(gm.moreExp));
        j.field("floor", active(gm.floor)).field("errorAdMessage", active(gm.errorAdMessage));
        j.end();
        j.beginList("jumpers");
        // Jumpers keep the order of the world's own list, and no active flag is written for them.
        for (const SceneObject* o : w.gamesObjects) {
            const Vec3 q = o->worldPosition();
            j.beginObject().field("name", o->name()).field("x", q.x).field("y", q.y).end();
        }
        j.endList();
        j.beginObject("specials");
        // The keys here are names for the report, not the names of the scene objects.
        position(j, "coin", w.prefabCoin);
        position(j, "holebar", w.specialHoleBar);
        position(j, "superjumper", w.specialJumperPrefab);
        j.end();
        j.field("cantSpecial", w.cantSpecial).field("currentY", w.currentY);
        j.field("LastHOLEBAR", w.LastHOLEBAR).field("LastBOMB", w.LastBOMB);
        j.field("LastMOVEMENT", w.LastMOVEMENT).field("LastCoin", w.LastCoin);
        j.field("finishHide", gm.finishHide);
        j.beginList("highScores");
        // Without a board the list is still written, but empty, just as for a board with no
        // entries.
        if (gm.highScoreBoard)
            for (const HighScore& e : gm.highScoreBoard->table().entries())
                j.beginObject()
                    .field("score", e.score)
                    .field("level", e.level)
                    .field("date", static_cast<long long>(e.date))
                    .end();
        j.endList();
        const ObjectsPool& pool = *parts->pool;
        j.beginObject("pool");
        // Only the sizes are reported, which is enough to see a pool grow or its selection change.
        j.field("particlesLow", static_cast<int>(pool.particlesLow.size()));
        j.field("particlesBig", static_cast<int>(pool.particlesBig.size()));
        j.field("selectedParticlesLow", static_cast<int>(pool.selectedParticlesLow.size()));
        j.field("selectedParticlesBig", static_cast<int>(pool.selectedParticlesBig.size()));
        j.end();
        j.beginList("pending");
        // Each sign is given by its message number, in the order the signs are held.
        for (const Cartel& sign : parts->carteles->carteles) j.item(sign.nrMessage);
        j.endList();
        j.beginObject("signBoard");
        const SceneObject* board = parts->carteles->message;
        // The text lives on a child found by the name "Text"; renaming that child would turn the
        // reported text empty without any error. The text is written even while the board is
        // inactive, so read it together with active.
        const SceneObject* boardText = board ? board->findChild("Text") : nullptr;
        j.field("active", active(board));
        j.field("text", label(boardText ? boardText->getComponent<Text>() : nullptr));
        j.end();
        j.beginObject("audio");
        // The music source is reached through the skin controller, so without one the report says
        // not playing at volume 0.
        const SoundSource* music = store ? store->audioMusic : nullptr;
        j.field("musicPlaying", music && music->isPlaying())
            .field("musicVolume", music ? music->volume : 0.0f);
        j.field("masterVolume", rt.audio().masterVolume());
        // False means either an unmuted source or no source at all.
        j.field("characterMuted", c.audioSource && c.audioSource->mute);
        j.field("levelMuted", launch.live.audio && launch.live.audio->mute);
        j.end();
        j.beginObject("ghost");
        const Ghost* ghost = parts->ghost;
        // A ghost that exists but is not shown still reports its position, while a missing one
        // reports 0, 0; active has to be read first.
        const Vec2 g = ghost ? ghost->position() : Vec2{};
        j.field("active", ghost && ghost->shown()).field("x", g.x).field("y", g.y);
        j.end();
        j.beginObject("feel");
        // Without feel this section is an empty object, unlike the toggles below, which fall back
        // to false.
        if (const GameFeel* f = parts->feel) {
            j.field("squashing", f->squashing()).field("shaking", f->shaking());
            j.field("coinFlying", f->coinFlying()).field("bestFlashes", f->bestFlashes());
            j.field("levelUpBursts", f->levelUpBursts());
        }
        j.end();
        j.beginObject("toggles");
        // A toggle that was never built reads the same as one switched off.
        j.field("music_toggle", gm.music_toggle && gm.music_toggle->isOn());
        j.field("sound_toggle", gm.sound_toggle && gm.sound_toggle->isOn());
        j.field("ghost_toggle", ghost && ghost->ghost_toggle && ghost->ghost_toggle->isOn());
        // Fetched again because f above lives only inside its if.
        const GameFeel* feel = parts->feel;
        j.field("shake_toggle", feel && feel->shake_toggle && feel->shake_toggle->isOn());
        j.end();
    }
    // From here on the sections no longer depend on the game scene.
    j.beginObject("attract");
    const Attract& attract = launch.values.attract;
    j.field("active", attract.playing).field("bestRun", attract.bestRun);
    j.field("score", attract.score).field("frame", static_cast<unsigned long long>(attract.frame));
    j.end();
    j.beginObject("ads");
    j.field("banner", rt.ads().bannerShown()).field("fullScreen", rt.ads().fullScreenName());
    // Without an ads manager only banner and fullScreen appear in this section.
    if (const AdsManager* ads = launch.live.adsManager) {
        // A borrowed pointer: the manager keeps ownership, and the video may be missing.
        const AdsRewardedVideo* video = ads->adsRewarded.get();
        j.field("interstitialLoaded", ads->adsInterstitial && ads->adsInterstitial->IsLoaded());
        j.field("rewardedLoaded", video && video->IsLoaded());
        j.field("isFailed", video && video->isFailed).field("isClosed", video && video->isClosed);
        j.field("isRewardedWinned", video && video->isRewardedWinned);
    }
    j.end();
    j.beginObject("settings");
    // Settings go out under their own stored keys, inside an object of their own so that they
    // cannot replace a top-level key.
    for (const auto& [k, v] : rt.settings().all()) j.field(k, v);
    j.end();
    // Every skin's name, by skin number, in both languages: last, after every flat key that
    // scripts read with a plain pattern.
    {
        // The World page's note (after the fields that scripts read with a plain pattern) on the player's
        // runs, as the page shows it in the language set.
        const bool on = setting::world_board.read(rt.settings());
        // The notice is looked up only when the setting is on. When it is off, or nothing is
        // found, the three notice fields are empty strings, and on tells whether the lookup took
        // place.
        const auto notice = on ? readBoardNotice(rt.dataFolder()) : std::nullopt;
        j.beginObject("worldBoard");
        j.field("on", on);
        j.field("notice", notice ? noticeText(*notice, launch.values.idioma == Idiomas::es) : std::string());
        j.field("noticeKind", notice ? noticeKindName(notice->kind) : "");
        j.field("noticeReason", notice ? notice->reason : std::string());
        j.end();
    }
    j.beginList("skinNames");
    // No skin number is written: the position in the list is the number, starting at 0, so no
    // entry may be skipped or reordered.
    for (int k = 0; k < skinNameCount(); ++k) {
        const SkinName name = skinName(k);
        j.beginObject().field("en", name.en).field("es", name.es).end();
    }
    j.endList();
    // Closes the outermost object opened by begin(), so new top-level fields have to go above this
    // line.
    j.end();
    return j.str();
}

}  // namespace mw
