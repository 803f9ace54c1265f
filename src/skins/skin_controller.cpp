#include "skins/skin_controller.h"

#include <string>

#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/device/log.h"
#include "platform/device/random.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "record/progress_file.h"

namespace mw {

SkinController::SkinController() = default;

SkinController::~SkinController() {
    if (!Runtime::exists()) return;
    SkinController*& skinController = gameLaunch(runtime()).live.skinController;
    if (skinController == this) skinController = nullptr;
}

void SkinController::onCreate() {
    // The launch's one progress store: a later copy (brought by a reloaded scene) goes.
    if (!claimSingleton(gameLaunch(runtime()).live.skinController, *this)) return;
    if (!runtime().dataFolder().empty()) {
        file_ = std::make_unique<ProgressFile>(runtime().dataFolder(), runtime().whyNotSaving());
        file_->writeThrough(&runtime().saves());
    }

    std::optional<MoneyAndStuff> loaded = LoadMoneyAndStuff();
    if (loaded) {
        moneyAndStuff = std::move(*loaded);
        // No play earns less than nothing, and the level could never rise from below it: the
        // rest of the record (coins, skins) is the player's as it is.
        if (moneyAndStuff.exp < 0) {
            Log::warning("The progress file holds negative experience (" + std::to_string(moneyAndStuff.exp) +
                         "); it is read as 0");
            moneyAndStuff.exp = 0;
        }
        // Skins 0 and 1 are owned from the start: a record that lost them (an empty or null map
        // in the file) gets them back, saved at once.
        if (giveStartingSkins(moneyAndStuff)) SaveMoneyAndStuff();
    } else {
        moneyAndStuff = MoneyAndStuff::makeNew();
        SaveMoneyAndStuff();
    }
    SkinSelected = setting::SkinSelected.read(settings());
}

std::optional<MoneyAndStuff> SkinController::LoadMoneyAndStuff() {
    if (!file_) return std::nullopt;
    return file_->load();
}

void SkinController::SaveMoneyAndStuff() {
    if (file_) file_->save(moneyAndStuff);
}

void SkinController::DeleteMoneyAndStuff() {
    if (file_) file_->remove();
}

int SkinController::RandomRange() {
    const int skins = static_cast<int>(skinsSprites.size());
    if (static_cast<int>(moneyAndStuff.skines.size()) == skins) return 0;
    std::vector<int> candidates;
    for (int k = 0; k < skins; ++k)
        if (k != kMoonSkin && !moneyAndStuff.skines.contains(k)) candidates.push_back(k);
    // Only the moon skin left to own: nothing can be bought.
    if (candidates.empty()) return 0;
    const int i = random().range(0, static_cast<int>(candidates.size()));
    const int skin = candidates[static_cast<std::size_t>(i)];
    moneyAndStuff.skines.add(skin);
    moneyAndStuff.addCoins(-50);
    Log::info("SKIN SELECTED: " + std::to_string(i));
    SaveMoneyAndStuff();
    return skin;
}

SpriteRef SkinController::skinSprite(int skin) const {
    if (skinsSprites.empty()) return nullptr;
    if (skin < 0 || static_cast<std::size_t>(skin) >= skinsSprites.size()) return skinsSprites.front();
    return skinsSprites[static_cast<std::size_t>(skin)];
}

}  // namespace mw
