/*
 * Simulates an ad network inside the game. Loads wait in a queue that tick counts down in real
 * seconds, and answer then fills or fails each one and raises its event. A filled banner shows at
 * once; an interstitial or video only becomes ready, and showing it uses it up. One full-screen ad
 * can be up at a time: opening it stops game time, mutes the sound and captures the input until
 * closeFullScreen puts them back. The overlay's objects live in the kept-alive scene and are built
 * on first use.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/audio/audio_mixer.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace mw {
namespace {

// Takes the whole string or nothing: "0.5x", " 1" and an empty string fail and leave `out` as it
// was. The decimal mark is a point whatever the locale.
bool parseFloat(const std::string& s, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Leaves the image's raycastTarget as it comes, so overlay() turns it off on the parts that should
// not take touches.
SceneObject& box(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color color) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    o.addComponent<UiRect>(size);
    o.addComponent<Image>(nullptr, color);
    return o;
}

Text& label(SceneObject& parent, const char* name, Vec2 at, Vec2 size, const char* text, float fontSize) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    o.addComponent<UiRect>(size);
    return o.addComponent<Text>(text, fontSize);
}

// The one range of each setting, for the environment, the script and the network alike.
bool settingInRange(const std::string& key, float v) {
    // Written as tests for being inside the range, so a parsed "nan" fails them too. Video leaves
    // out 0 because tick divides by it.
    if (key == "fill") return v >= 0 && v <= 1;
    if (key == "delay") return v >= 0 && v <= 600;
    if (key == "video") return v > 0 && v <= 600;
    return false;
}

}  // namespace

// The strict counterpart of AdSimulation::fromText: the first bad item is named in the error, and
// an empty result means the text is good. "fill=0.5,delay=700" reports the delay; an empty text
// has no items and passes.
std::string adSimulationTextError(const std::string& text) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        float v = 0;
        // The npos test must come first: without a '=', eq + 1 wraps to 0 and the whole item would
        // be read as the number.
        if (eq == std::string::npos || !parseFloat(item.substr(eq + 1), v) ||
            !settingInRange(item.substr(0, eq), v))
            return "'" + item + "' is not fill=0..1, delay=0..600 or video=0..600 (seconds, video over 0)";
    }
    return {};
}

// Accepts the same words as steer but carries nothing out; an empty result means they are good.
std::string adWordsError(const std::vector<std::string>& words) {
    float v = 0;
    if (words.size() == 2 && parseFloat(words[1], v) && settingInRange(words[0], v)) return {};
    if (words.size() == 1 && (words[0] == "answer" || words[0] == "finish" || words[0] == "close")) return {};
    return "ads takes fill F (0 to 1), delay S (0 to 600), video S (over 0 up to 600), answer, finish or "
           "close";
}

// Bad items are skipped and leave their field at its default, and a later item for the same key
// wins. "fill=0.5,video=0" sets the fill and leaves the video length alone.
AdSimulation AdSimulation::fromText(const std::string& text) {
    AdSimulation s;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        float v = 0;
        if (!parseFloat(item.substr(eq + 1), v) || !settingInRange(key, v)) continue;
        if (key == "fill") s.fill = v;
        if (key == "delay") s.delay = v;
        if (key == "video") s.video = v;
    }
    return s;
}

// Only queues the load. The answer comes from tick, so even a delay of 0 raises no event inside
// this call.
void BannerAd::load(const AdRequest&) {
    if (network_ && !destroyed_) network_->requestLoad(this, nullptr, nullptr);
}
void BannerAd::hide() {
    // Cleared before the network is told, because setBannerVisible keeps the strip up while a
    // banner still has this set.
    visible_ = false;
    if (network_) network_->setBannerVisible(false);
}
// Final for this banner: later loads are ignored, and one already queued raises no event when its
// turn comes.
void BannerAd::destroy() {
    hide();
    destroyed_ = true;
}

void InterstitialAd::load(const AdRequest&) {
    if (network_ && !destroyed_) network_->requestLoad(nullptr, this, nullptr);
}
void InterstitialAd::show() {
    if (network_ && loaded_ && !destroyed_) network_->showInterstitial(*this);
}

void RewardedVideoAd::load(const AdRequest&, const std::string&) {
    if (network_) network_->requestLoad(nullptr, nullptr, this);
}
void RewardedVideoAd::show() {
    if (network_ && loaded_) network_->showVideo();
}

AdNetwork::AdNetwork(Runtime& runtime) : runtime_(runtime) {
    rewarded_.network_ = this;
    // Read once, when the network is made; steer can change the values afterwards.
    if (const char* env = std::getenv("MOONWARD_ADS")) simulation_ = AdSimulation::fromText(env);
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::initialize(const std::string& appId) {
    initialized_ = true;
    Log::info("Ad network (simulated) started for " + appId);
}

// The caller owns the banner. The network keeps a weak pointer, so a banner nobody holds any more
// simply drops out, and expired entries are cleared here before the new one is added.
std::shared_ptr<BannerAd> AdNetwork::makeBanner(const std::string&) {
    auto banner = std::make_shared<BannerAd>();
    banner->network_ = this;
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(banner);
    ++bannersMade_;
    return banner;
}

std::shared_ptr<InterstitialAd> AdNetwork::makeInterstitial(const std::string&) {
    auto ad = std::make_shared<InterstitialAd>();
    ad->network_ = this;
    interstitials_.push_back(ad);
    return ad;
}

// Callers pass one non-null pointer. It is matched to its weak pointer so that a waiting load
// neither keeps the ad alive nor points at one that is gone; the rewarded video belongs to the
// network, so a flag is enough.
void AdNetwork::requestLoad(BannerAd* banner, InterstitialAd* interstitial, RewardedVideoAd* video) {
    PendingLoad load;
    load.left = simulation_.delay;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b.get() == banner) load.banner = b;
    for (const auto& w : interstitials_)
        if (auto i = w.lock(); i && i.get() == interstitial) load.interstitial = i;
    load.video = video != nullptr;
    pending_.push_back(load);
}

// Fill is dealt out evenly rather than drawn, so the simulation never touches the game's
// random numbers: a fill of 0.5 fills every second load.
bool AdNetwork::filled() {
    // Compares the whole fills due before and after this load. With a fill of 0.5, the first load
    // goes from 0 to 0.5, both cut to 0, and fails; the second goes from 0.5 to 1 and fills.
    const unsigned before = static_cast<unsigned>(static_cast<float>(fillCounter_) * simulation_.fill);
    ++fillCounter_;
    return static_cast<unsigned>(static_cast<float>(fillCounter_) * simulation_.fill) > before;
}

void AdNetwork::answer(PendingLoad& load) {
    // Counted before the ad is looked up, so a load whose ad was destroyed or released still takes
    // its turn in the fill order.
    const bool ok = filled();
    if (auto banner = load.banner.lock()) {
        if (banner->destroyed_) return;
        if (ok) {
            // Set, and the strip shown, before the event: a handler that hides the banner then has
            // the last word.
            banner->visible_ = true;
            setBannerVisible(true);
            banner->onAdLoaded.raise();
        } else {
            banner->onAdFailedToLoad.raise();
        }
    } else if (auto ad = load.interstitial.lock()) {
        if (ad->destroyed_) return;
        // A failed load leaves an ad that loaded before ready to show.
        if (ok) ad->loaded_ = true;
        if (ok) {
            ad->onAdLoaded.raise();
        } else {
            ad->onAdFailedToLoad.raise();
        }
    } else if (load.video) {
        // Set before the event, so a handler can show the video straight away.
        if (ok) rewarded_.loaded_ = true;
        if (ok) {
            rewarded_.onAdLoaded.raise();
        } else {
            rewarded_.onAdFailedToLoad.raise("No fill");
        }
    }
}

// A snapshot that resume can put onto newly made ads. Destroyed ads do not count as loaded or
// visible, and each waiting load keeps the time it has left.
AdNetworkState AdNetwork::state() const {
    AdNetworkState s;
    s.initialized = initialized_;
    s.answered = fillCounter_;
    s.videoLoaded = rewarded_.loaded_;
    for (const auto& w : interstitials_)
        if (auto i = w.lock(); i && !i->destroyed_ && i->loaded_) s.interstitialLoaded = true;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->destroyed_ && b->visible_) s.bannerVisible = true;
    // A load whose ad no longer exists matches none of the branches and is not carried along.
    for (const PendingLoad& p : pending_) {
        using Load = AdNetworkState::Load;
        if (p.banner.lock())
            s.pending.push_back({Load::Banner, p.left});
        else if (p.interstitial.lock())
            s.pending.push_back({Load::Interstitial, p.left});
        else if (p.video)
            s.pending.push_back({Load::Video, p.left});
    }
    return s;
}

// Restores a snapshot from state() without raising an ad event. A load saved with 1.5 seconds left
// is answered after 1.5 more, not after a fresh delay.
void AdNetwork::resume(const AdNetworkState& s, const std::shared_ptr<BannerAd>& banner,
                       const std::shared_ptr<InterstitialAd>& interstitial) {
    initialized_ = s.initialized;
    fillCounter_ = s.answered;
    rewarded_.loaded_ = s.videoLoaded;
    if (interstitial) interstitial->loaded_ = s.interstitialLoaded;
    if (banner) banner->visible_ = s.bannerVisible;
    setBannerVisible(s.bannerVisible);
    pending_.clear();
    for (const AdNetworkState::Pending& p : s.pending) {
        PendingLoad load;
        load.left = p.left;
        using Load = AdNetworkState::Load;
        // If the ad it was for is not passed in, the load is queued without a target: it raises
        // nothing but still counts in filled().
        if (p.load == Load::Banner && banner) load.banner = banner;
        if (p.load == Load::Interstitial && interstitial) load.interstitial = interstitial;
        load.video = p.load == Load::Video;
        pending_.push_back(load);
    }
}

void AdNetwork::tick(float realSeconds) {
    for (std::size_t i = 0; i < pending_.size();) {
        pending_[i].left -= realSeconds;
        if (pending_[i].left <= 0) {
            // Copied and erased before it is answered, because a handler may ask for another load
            // and so move the vector's storage. The index stays, since the next load has slid into
            // this place.
            PendingLoad load = pending_[i];
            pending_.erase(pending_.begin() + static_cast<long>(i));
            answer(load);
        } else {
            ++i;
        }
    }
    // Counted in real seconds, as game time stands still while the video is up.
    if (showing_ == Showing::Video && !rewardGiven_) {
        played_ += realSeconds;
        if (SceneObject* root = overlay())
            if (SceneObject* fill = root->findDescendant("AdProgress")) {
                // The bar grows from its left end.
                const float k = std::min(1.0f, played_ / simulation_.video);
                // The scale works about the centre, so the centre has to move too. The bar is 800
                // wide: at k = 0.5 it is 400 wide around x = -200, from -400 to 0, and at k = 1 it
                // reaches from -400 to 400.
                fill->transform().setLocalScale({k, 1});
                fill->setLocalPosition({-400 + 400 * k, -120, 0});
            }
        if (played_ >= simulation_.video) finishVideo();
    }
}

// Watched to its end: the reward, then the video closes by itself.
void AdNetwork::finishVideo() {
    if (showing_ != Showing::Video || rewardGiven_) return;
    // Set before the event, so a handler that leads back here cannot raise a second reward.
    rewardGiven_ = true;
    // The reward comes before onAdClosed, so a close handler can already tell whether it was
    // earned.
    rewarded_.onAdRewarded.raise();
    closeFullScreen();
}

void AdNetwork::showInterstitial(InterstitialAd& ad) {
    if (fullScreenUp()) return;
    // Showing uses the ad up; another show needs another filled load.
    ad.loaded_ = false;
    for (const auto& w : interstitials_)
        if (auto i = w.lock(); i && i.get() == &ad) shownInterstitial_ = i;
    // The state and the overlay are in place before the event, so a handler that closes the ad at
    // once finds something to close.
    showing_ = Showing::Interstitial;
    openOverlay(false);
    ad.onAdOpening.raise();
}

void AdNetwork::showVideo() {
    if (fullScreenUp()) return;
    rewarded_.loaded_ = false;
    showing_ = Showing::Video;
    played_ = 0;
    rewardGiven_ = false;
    openOverlay(true);
    rewarded_.onAdOpening.raise();
    rewarded_.onAdStarted.raise();
}

void AdNetwork::closeFullScreen() {
    const Showing was = showing_;
    if (was == Showing::None) return;
    // Cleared, and the overlay closed, before the event. A handler may then show another ad, and
    // openOverlay saves the game's own time scale and volume rather than the zeros of the ad just
    // closed.
    showing_ = Showing::None;
    closeOverlay();
    if (was == Showing::Video) {
        rewarded_.onAdClosed.raise();
    } else if (auto ad = shownInterstitial_.lock()) {
        ad->onAdClosed.raise();
    }
}

// Finds the overlay by name or builds it, so its parts are made once. Banner and screen start
// hidden, and a house ad set earlier is laid on at the end.
SceneObject* AdNetwork::overlay() {
    Scene& kept = runtime_.keptAlive();
    if (SceneObject* root = kept.find("AdOverlay")) return root;
    // Drawn above everything, in neutral greys: it is the network's, not the game's.
    SceneObject& root = kept.createObject("AdOverlay");
    // Above the banner strip's 99, so a full-screen ad covers the banner.
    root.addComponent<OverlayCanvas>().order = 100;
    root.addComponent<UiRect>(Vec2{1080, 1920});
    // The banner sits on the screen's own bottom edge, below any bar under the game.
    SceneObject& strip = kept.createObject("AdBannerOverlay");
    OverlayCanvas& stripCanvas = strip.addComponent<OverlayCanvas>();
    stripCanvas.order = 99;
    stripCanvas.onScreenBottom = true;
    strip.addComponent<UiRect>(Vec2{1080, 1920});
    SceneObject& banner = box(strip, "AdBanner", {540, 75}, {1080, 150}, Color{0.15f, 0.16f, 0.2f, 0.95f});
    banner.getComponent<Image>()->raycastTarget = false;
    label(banner, "text", {0, 0}, {1000, 80}, "Ad  \xc2\xb7  your banner here", 44);
    // A house ad's place: its picture, its words, and the mark that it is an ad.
    box(banner, "housePicture", {-440, 0}, {124, 124}, Color{1, 1, 1, 0})
        .getComponent<Image>()
        ->raycastTarget = false;
    label(banner, "houseHeadline", {40, 26}, {760, 60}, "", 46).align = Text::Align::Left;
    label(banner, "houseLine", {40, -34}, {760, 50}, "", 34).align = Text::Align::Left;
    SceneObject& mark = box(banner, "houseMark", {475, 44}, {86, 44}, Color{0, 0, 0, 0});
    mark.getComponent<Image>()->raycastTarget = false;
    label(mark, "text", {0, 0}, {86, 44}, "AD", 30);
    mark.setActive(false);
    banner.setActive(false);
    SceneObject& screen = box(root, "AdScreen", {540, 960}, {1080, 1920}, Color{0.06f, 0.06f, 0.09f, 0.96f});
    label(screen, "title", {0, 300}, {1000, 120}, "Advertisement", 80);
    label(screen, "note", {0, 150}, {1000, 80}, "(simulated ad network)", 44);
    box(screen, "AdProgressBack", {0, -120}, {800, 40}, Color{0.3f, 0.3f, 0.35f, 1})
        .getComponent<Image>()
        ->raycastTarget = false;
    SceneObject& fill = box(screen, "AdProgress", {-400, -120}, {800, 40}, Color{1, 0.78f, 0.24f, 1});
    fill.getComponent<Image>()->raycastTarget = false;
    SceneObject& close = box(screen, "AdClose", {440, 820}, {130, 130}, Color{0.85f, 0.85f, 0.9f, 1});
    label(close, "x", {0, 0}, {130, 130}, "X", 70);
    // Serves both kinds of full-screen ad. A video closed here before its end raises onAdClosed
    // without a reward.
    close.addComponent<Button>().onClick.push_back([this] { closeFullScreen(); });
    box(screen, "housePicture", {0, 590}, {440, 440}, Color{1, 1, 1, 0})
        .getComponent<Image>()
        ->raycastTarget = false;
    label(screen, "houseHeadline", {0, 50}, {980, 100}, "", 76);
    label(screen, "houseLine", {0, -40}, {980, 64}, "", 46);
    screen.setActive(false);
    showHouseAd();
    return &root;
}

// An ad with an empty headline brings the plain card back. Before the overlay exists the ad is
// only kept, and overlay() applies it when it builds.
void AdNetwork::setHouseAd(HouseAd ad) {
    houseAd_ = std::move(ad);
    if (runtime_.keptAlive().find("AdOverlay")) showHouseAd();
}

// Lays the house ad on the banner and the full-screen card; the plain card keeps its own words.
void AdNetwork::showHouseAd() {
    const bool house = !houseAd_.headline.empty();
    Scene& kept = runtime_.keptAlive();
    for (const char* name : {"AdBanner", "AdScreen"}) {
        SceneObject* card = kept.find(name);
        if (!card) continue;
        const bool banner = std::string(name) == "AdBanner";
        if (SceneObject* picture = card->findChild("housePicture")) {
            Image& image = *picture->getComponent<Image>();
            image.sprite = houseAd_.picture;
            // Hidden through its alpha while the object stays active; a house ad without a picture
            // takes this way too.
            image.color.a = house && houseAd_.picture ? 1.0f : 0.0f;
        }
        if (SceneObject* o = card->findChild("houseHeadline")) {
            Text& t = *o->getComponent<Text>();
            t.text = houseAd_.headline;
            t.color = houseAd_.accent;
        }
        if (SceneObject* o = card->findChild("houseLine")) o->getComponent<Text>()->text = houseAd_.line;
        if (banner) {
            // The plain line and the house ad's words share the banner's space, so one gives way
            // to the other.
            if (SceneObject* o = card->findChild("text")) o->setActive(!house);
            if (SceneObject* o = card->findChild("houseMark")) {
                o->setActive(house);
                o->getComponent<Image>()->color =
                    Color{houseAd_.accent.r, houseAd_.accent.g, houseAd_.accent.b, 0.35f};
            }
        } else if (SceneObject* o = card->findChild("note")) {
            // Still marked as an ad, as the network's own card is.
            o->getComponent<Text>()->text = house ? "Ad" : "(simulated ad network)";
        }
    }
}

void AdNetwork::openOverlay(bool video) {
    SceneObject* root = overlay();
    SceneObject* screen = root->findChild("AdScreen");
    screen->setActive(true);
    // An interstitial has no length to wait out, so the bar is for videos only.
    for (const char* part : {"AdProgressBack", "AdProgress"})
        if (SceneObject* o = screen->findChild(part)) o->setActive(video);
    if (SceneObject* title = screen->findChild("title"))
        title->getComponent<Text>()->text = video ? "Rewarded video" : "Advertisement";
    if (SceneObject* fill = screen->findChild("AdProgress")) {
        fill->transform().setLocalScale({0, 1});
        fill->setLocalPosition({-400, -120, 0});
    }
    // A full-screen ad takes the input and pauses the game, as it does on a phone.
    savedTimeScale_ = runtime_.time().timeScale();
    savedVolume_ = runtime_.audio().masterVolume();
    runtime_.time().setTimeScale(0);
    runtime_.audio().setMasterVolume(0);
    runtime_.input().setCaptured(true);
}

// Puts back the saved values rather than fixed ones, so a game already paused when the ad opened
// stays paused.
void AdNetwork::closeOverlay() {
    if (SceneObject* root = overlay())
        if (SceneObject* screen = root->findChild("AdScreen")) screen->setActive(false);
    runtime_.time().setTimeScale(savedTimeScale_);
    runtime_.audio().setMasterVolume(savedVolume_);
    runtime_.input().setCaptured(false);
}

bool AdNetwork::bannerShown() const {
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->visible_ && !b->destroyed_) return true;
    return false;
}

std::string AdNetwork::fullScreenName() const {
    switch (showing_) {
        case Showing::Interstitial:
            return "interstitial";
        case Showing::Video:
            return "rewarded";
        case Showing::None:
            break;
    }
    return "none";
}

// Passing false is a request, not an order: with two banners showing, hiding one leaves the strip
// up for the other.
void AdNetwork::setBannerVisible(bool visible) {
    bool any = visible;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->visible_) any = true;
    overlay();
    if (SceneObject* banner = runtime_.keptAlive().find("AdBanner")) banner->setActive(any);
}

// Carries out a command and returns a line saying what came of it. A new delay applies to later
// loads, since a queued one took its delay when it was asked for; a new video length also applies
// to the video now playing.
std::string AdNetwork::steer(const std::vector<std::string>& words) {
    const std::string what = words.empty() ? "" : words[0];
    float v = 0;
    if (words.size() == 2 && parseFloat(words[1], v) && settingInRange(what, v)) {
        if (what == "fill") {
            simulation_.fill = v;
            return "ads: fill " + words[1];
        }
        if (what == "delay") {
            simulation_.delay = v;
            return "ads: delay " + words[1];
        }
        if (what == "video") {
            simulation_.video = v;
            return "ads: video " + words[1];
        }
    }
    if (words.size() == 1 && what == "finish") {
        if (showing_ != Showing::Video) return "ads finish: no video is playing";
        finishVideo();
        return "ads: the video played to its end and closed";
    }
    if (words.size() == 1 && what == "close") {
        if (!fullScreenUp()) return "ads close: no ad is up";
        closeFullScreen();
        return "ads: the ad was closed";
    }
    if (words.size() == 1 && what == "answer") {
        // Runs the waiting loads out and lets tick answer them in queue order; passing 0 adds no
        // playing time to a video.
        for (auto& p : pending_) p.left = 0;
        tick(0);
        return "ads: every load answered";
    }
    return "ads: unknown words (fill F, delay S, video S, answer, finish, close)";
}

}  // namespace mw
