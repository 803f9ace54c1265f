#pragma once
#include "platform/scene/component.h"

namespace mw {

class SceneObject;
class Text;
class GameManager;
enum class Idiomas : int;

// The language and tutorial screens of the game scene: writes every localized label, runs the
// language screen (a choice stores the language, brings the tutorial back and reloads the game)
// and shows the tutorial screen until the player presses.
class ShowBlackScreen : public Component {
public:
    GameManager* gameManager = nullptr;
    SceneObject* Tutorial_Object = nullptr;
    SceneObject* Idioma_Object = nullptr;

    Text* textTutorialLeft = nullptr;
    Text* textTutorialRight = nullptr;
    Text* textSkins = nullptr;
    Text* textNextLevel = nullptr;
    Text* textLvl = nullptr;
    Text* textTapToContinue = nullptr;
    Text* textTryAgain = nullptr;
    Text* textLvlUp = nullptr;
    Text* textTextMoon1 = nullptr;
    Text* textTextMoon2 = nullptr;
    Text* textTextMoon3 = nullptr;
    Text* textTextMoon4 = nullptr;
    Text* textTapToJump = nullptr;
    Text* textErrorAd = nullptr;

    void CambiarIdioma(Idiomas idioma);
    void MostrarTutorial();
    void ShowTutorial();
    void EndTutorial();
    void MostrarLeguaje();
    void SeleccionarLenguaje(int i);
    void onFrame() override;

private:
    unsigned long long shownAt_ =
        0;  // the frame the tutorial came up in: that frame's press does not close it
};

}  // namespace mw
