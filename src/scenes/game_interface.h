#pragma once

namespace mw {

class SceneObject;
struct GameSceneParts;

// The pieces of the game scene's interface, each on the overlay canvas and each in a file of its
// own name. buildGameInterface calls them in this order, the order their objects stand in.
SceneObject& buildHud(SceneObject& canvas, GameSceneParts& parts);  // the counters and the sound switches
void buildGameFeel(SceneObject& canvas, SceneObject& hud,
                   GameSceneParts& parts);                    // answers to the game's events
void buildIntro(SceneObject& canvas, GameSceneParts& parts);  // logo, prompt, the row of round buttons
void buildGameOverCard(SceneObject& canvas, GameSceneParts& parts);
void buildLevelUpCard(SceneObject& canvas, GameSceneParts& parts);
void buildAdWaiting(SceneObject& canvas, GameSceneParts& parts);  // the spinner and the ad error sign
void buildTutorialScreen(SceneObject& canvas, GameSceneParts& parts);
// The panels that open over the intro; each adds itself to parts.introPanels.
void buildLanguageScreen(SceneObject& canvas, GameSceneParts& parts);
void buildHelpPanel(SceneObject& canvas, GameSceneParts& parts);
void buildHighScorePanel(SceneObject& canvas, GameSceneParts& parts);  // with the world board's page
void buildPauseCard(SceneObject& canvas);
void buildAttractCard(SceneObject& canvas);  // over the title show's demo only

}  // namespace mw
