#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/scene/math.h"
#include "platform/ui/sprite.h"

namespace mw {

class Runtime;
class SceneObject;

// What a load asks for: the network's default request, with no options.
struct AdRequest {};

// How the simulated network behaves: the share of loads that are filled, how long a load takes,
// how long a video plays. Set from $MOONWARD_ADS ("fill=0.5,delay=2,video=5") and by the script.
struct AdSimulation {
    float fill = 1;                                         // 0..1
    float delay = 1.5f;                                     // seconds of real time before a load answers
    float video = 5;                                        // seconds a rewarded video plays
    static AdSimulation fromText(const std::string& text);  // unknown or bad entries are left out
};

// What a house ad shows: the app hands the network its own picture and words, since the network
// knows nothing of what it advertises. Without one it shows its plain grey card.
struct HouseAd {
    SpriteRef picture;
    std::string headline;
    std::string line;
    Color accent{1, 0.78f, 0.24f, 1};
};

// Why a $MOONWARD_ADS value is not "key=value,..." with fill 0..1, delay 0..600 and video over 0
// up to 600 seconds; empty when it is.
std::string adSimulationTextError(const std::string& text);
// Why the words of a script's `ads` line are not ones the network takes (fill F, delay S, video S
// in the same ranges, answer, finish, close); empty when they are.
std::string adWordsError(const std::vector<std::string>& words);

class AdNetwork;

// What a run that begins mid-launch takes over from the network: whether it was started, how
// many loads it has answered (the fill follows that count), what stands loaded or shown, and the
// loads still to be answered. A run begins on a scene load, where no full-screen ad is up.
struct AdNetworkState {
    enum class Load : std::uint8_t { Banner, Interstitial, Video };
    struct Pending {
        Load load = Load::Banner;
        float left = 0;  // seconds until it is answered
    };
    bool initialized = false;
    std::uint32_t answered = 0;
    bool videoLoaded = false;
    bool interstitialLoaded = false;  // the game's interstitial
    bool bannerVisible = false;       // the game's banner
    std::vector<Pending> pending;
};

// A banner at the bottom of the screen: shown by the network once it has loaded.
class BannerAd {
public:
    AdEvent<> onAdLoaded, onAdFailedToLoad, onAdOpening, onAdClosed, onAdLeavingApplication;
    void load(const AdRequest& request);
    void hide();
    void destroy();
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
    bool visible_ = false, destroyed_ = false;
};

// A full-screen ad with a close button.
class InterstitialAd {
public:
    AdEvent<> onAdLoaded, onAdFailedToLoad, onAdOpening, onAdClosed, onAdLeavingApplication;
    void load(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    void show();
    void destroy() { destroyed_ = true, loaded_ = false; }
    bool destroyed() const { return destroyed_; }

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
    bool loaded_ = false, destroyed_ = false;
};

// The one shared rewarded video: a full-screen video with a progress bar; watched to its end it
// earns the reward and closes, closed before that it earns nothing.
class RewardedVideoAd {
public:
    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening, onAdStarted, onAdClosed, onAdLeavingApplication, onAdRewarded;
    void load(const AdRequest& request, const std::string& adUnitId);
    bool isLoaded() const { return loaded_; }
    void show();

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
    bool loaded_ = false;
};

// The simulated ad network of this desktop build. Loads answer after a delay, filled or not by
// the simulation's settings; shows draw a real overlay above the game, which takes the input and
// pauses the game while a full-screen ad is up. Events reach the game on the main thread, from
// the runtime's frame.
class AdNetwork {
public:
    explicit AdNetwork(Runtime& runtime);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    std::shared_ptr<BannerAd> makeBanner(const std::string& adUnitId);
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& adUnitId);
    RewardedVideoAd& rewardedVideo() { return rewarded_; }

    AdSimulation& simulation() { return simulation_; }
    // The house ad the banner and the full-screen ads show from now on, still marked as ads.
    void setHouseAd(HouseAd ad);
    const HouseAd& houseAd() const { return houseAd_; }
    // Runs the network for one frame of real time: answers loads, plays the video.
    void tick(float realSeconds);
    // The script's `ads` words: fill F, delay S, video S, finish (the video plays to its end), close.
    std::string steer(const std::vector<std::string>& words);

    bool fullScreenUp() const { return showing_ != Showing::None; }
    // "none", "interstitial" or "rewarded": the full-screen ad that is up.
    std::string fullScreenName() const;
    bool bannerShown() const;
    int bannersMade() const { return bannersMade_; }

    AdNetworkState state() const;
    // Puts a recorded state on the banner and interstitial the game holds now.
    void resume(const AdNetworkState& state, const std::shared_ptr<BannerAd>& banner,
                const std::shared_ptr<InterstitialAd>& interstitial);

    // Called by the ad objects.
    void requestLoad(BannerAd* banner, InterstitialAd* interstitial, RewardedVideoAd* video);
    void showInterstitial(InterstitialAd& ad);
    void showVideo();
    void closeFullScreen();
    void setBannerVisible(bool visible);

private:
    struct PendingLoad {
        std::weak_ptr<BannerAd> banner;
        std::weak_ptr<InterstitialAd> interstitial;
        bool video = false;
        float left = 0;
    };
    enum class Showing { None, Interstitial, Video };
    void answer(PendingLoad& load);
    bool filled();
    void openOverlay(bool video);
    void closeOverlay();
    void finishVideo();
    SceneObject* overlay();

    Runtime& runtime_;
    AdSimulation simulation_;
    HouseAd houseAd_;
    void showHouseAd();
    bool initialized_ = false;
    RewardedVideoAd rewarded_;
    std::vector<std::weak_ptr<BannerAd>> banners_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
    std::vector<PendingLoad> pending_;
    Showing showing_ = Showing::None;
    std::weak_ptr<InterstitialAd> shownInterstitial_;
    float played_ = 0;
    bool rewardGiven_ = false;
    float savedTimeScale_ = 1, savedVolume_ = 1;
    int bannersMade_ = 0;
    unsigned fillCounter_ = 0;
};

}  // namespace mw
