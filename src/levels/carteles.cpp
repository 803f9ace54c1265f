#include "levels/carteles.h"

#include <algorithm>

#include "game/game_launch.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mw {

// The board's object goes only with its scene: a scene load disables it first (a runtime that
// shuts down does not, so nothing is carried past the end of the game).
void Carteles::onDisable() {
    gameLaunch(runtime()).values.carriedOver = std::move(carteles);
    carteles.clear();
}

void Carteles::onCreate() {
    // The carried-over signs are older than any this scene appends.
    std::vector<Cartel>& carriedOver = gameLaunch(runtime()).values.carriedOver;
    carteles.insert(carteles.begin(), carriedOver.begin(), carriedOver.end());
    carriedOver.clear();
}

void Carteles::ShowAtGameOver() {
    followOn_.stop();
    ShowMessages();
    if (!carteles.empty()) followOn_ = startRoutine(FollowOn());
}

// Stops when the board goes (a power jump, a recovery): what is left is shown at the next game over.
Routine Carteles::FollowOn() {
    while (!carteles.empty()) {
        co_await waitRealSeconds(kSecondsPerSign);
        if (!message || !message->activeInHierarchy()) co_return;
        ShowMessages();
    }
}

void Carteles::ShowMessages() {
    if (carteles.empty()) {
        message->setActive(false);
        return;
    }
    message->setActive(true);
    const Cartel sign = carteles.front();
    carteles.erase(carteles.begin());
    if (SceneObject* image = message->findChild("image"))
        if (auto* img = image->getComponent<Image>()) img->sprite = sign.sprite;
    const std::vector<std::string>* texts = nullptr;
    if (gameLaunch(runtime()).values.idioma == Idiomas::en) texts = &mensajesIngles;
    if (gameLaunch(runtime()).values.idioma == Idiomas::es) texts = &mensajesEspanol;
    if (!texts) return;
    // A text index outside the list leaves the label as it was.
    if (sign.nrMessage < 0 || static_cast<std::size_t>(sign.nrMessage) >= texts->size()) return;
    if (SceneObject* label = message->findChild("Text"))
        if (auto* text = label->getComponent<Text>())
            text->text = (*texts)[static_cast<std::size_t>(sign.nrMessage)];
}

const Cartel& Carteles::levelSign(int level) const {
    static const Cartel none;
    if (allCartelsToShow.empty()) return none;
    const int last = static_cast<int>(allCartelsToShow.size()) - 1;
    return allCartelsToShow[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace mw
