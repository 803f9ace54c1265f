#pragma once

namespace mw {

// Every text of the game scene's labels, in English and Spanish, in the order the language
// screen writes them. "\r\n" is a line break; "{NUMBER}" is shown as it stands.
struct LocalizedText {
    const char* en;
    const char* es;
};

struct GameSceneTexts {
    static constexpr LocalizedText textTutorialLeft{"hold", "mantener"};
    static constexpr LocalizedText textTutorialRight{"hold", "mantener"};
    static constexpr LocalizedText textSkins{"Skins", "Avatar"};
    static constexpr LocalizedText textTapToContinue{"(Tap to continue)", "(toca para continuar)"};
    static constexpr LocalizedText textTryAgain{"Try Again!", "¡Inténtalo de nuevo!"};
    static constexpr LocalizedText textLvl{"Lvl.", "Nvl."};
    static constexpr LocalizedText textNextLevel{"Next lvl:", "Sig. nvl:"};
    static constexpr LocalizedText textLvlUp{"Level Up!", "Nuevo nivel!"};
    static constexpr LocalizedText textTextMoon1{"Congratulations!", "¡Felicitaciones!"};
    static constexpr LocalizedText textTextMoon2{"You are the best!", "¡Eres el mejor!"};
    static constexpr LocalizedText textTextMoon3{"Keep going!", "¡Sigue adelante!"};
    static constexpr LocalizedText textTextMoon4{"{NUMBER} skins left, you can do it!",
                                                 "¡Faltan {NUMBER} avatares, tú puedes!"};
    static constexpr LocalizedText textTapToJump{"Tap\r\nto jump...", "Toca\r\npara saltar..."};
    static constexpr LocalizedText textErrorAd{
        "Error loading the ad, check your connection and try again.",
        "Error al cargar el ad, chequea tu conexión en inténtalo nuevamente."};
};

// The skin screen's caption.
inline constexpr LocalizedText kTextSelectSkin{"Skin selection", "Selección de avatar"};

}  // namespace mw
