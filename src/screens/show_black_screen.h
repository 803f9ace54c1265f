#pragma once
#include "platform/scene/component.h"

namespace mw {

enum class Idiomas : int;

// The language and tutorial screens. Writes every localized label in the chosen language and
// shows the tutorial screen during a first-time player's first launch.
class ShowBlackScreen : public Component {
public:
    SceneObject* tutorialScreen = nullptr;  // shown until the next press

    void CambiarIdioma(Idiomas idioma);
    void MostrarTutorial();
    void onFrame() override;

private:
    bool showing = false;
    unsigned long long shownAt = 0;  // the frame it came up in: that frame's press does not close it
};

}  // namespace mw
