#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "record/money_and_stuff.h"

namespace mw {

class SoundSource;
class ProgressFile;

// The skin the first arrival at the moon gives; the random draw never offers it.
inline constexpr int kMoonSkin = 23;

// The progress store: the one owner of the player's saved progress (coins, owned skins,
// experience) for a launch (one per runtime, the launch state's `skinController`), mirrored in
// the progress file, with what the game scene and the skin screen share across loads: the skin
// pictures, the selected skin, the music and sound flags.
class SkinController : public Component {
public:
    std::vector<SpriteRef> skinsSprites;
    int SkinSelected = 0;
    MoneyAndStuff moneyAndStuff;
    SoundSource* audioMusic = nullptr;
    bool audioOffFX = true;
    bool musicOFF = true;

    SkinController();
    ~SkinController() override;

    void onCreate() override;

    std::optional<MoneyAndStuff> LoadMoneyAndStuff();
    void SaveMoneyAndStuff();
    void DeleteMoneyAndStuff();
    // Buys a random skin not owned yet (never the moon skin) for 50 coins and saves at once;
    // gives the skin number, or 0 and changes nothing when every skin is owned.
    int RandomRange();

    // The picture of a skin; a number outside the list gives skin 0's picture.
    SpriteRef skinSprite(int skin) const;
    // The file the record is saved in; none without a data folder.
    ProgressFile* progressFile() { return file_.get(); }

private:
    std::unique_ptr<ProgressFile> file_;  // none when the game runs without a data folder
};

}  // namespace mw
