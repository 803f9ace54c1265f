/*
 * Polls the input each frame, paused or not, and turns it into a pause or a resume. The runtime's
 * paused flag is the single state that everything here goes by: Pause and Resume return early when
 * it already holds, so a repeated call neither moves the card nor logs twice.
 */
#include "game/pause_card.h"

#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/scene/input.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace mw {

void PauseCard::onFrame() {
    Input& in = input();
    if (runtime().paused()) {
        in.setArrowsSteer(false);  // on the card the arrows move the highlight
        // Escape and B reach the card's Resume through the highlight's back button.
        if (in.pausePressed()) Resume();
        // Leaving here keeps the press that has just resumed the game from being read below as a
        // new pause in the same frame.
        return;
    }
    if (in.captured()) return;
    if (in.pausePressed() || in.focusLost() || in.backPressed()) Pause();
}

void PauseCard::Pause() {
    if (runtime().paused()) return;
    runtime().setPaused(true);
    input().setArrowsSteer(false);
    // The card takes its final size before it is shown.
    showProgressFiles(device().offersProgressFiles());
    if (card) card->setActive(true);
    Log::info("Paused");
}

void PauseCard::Resume() {
    if (!runtime().paused()) return;
    if (card) card->setActive(false);
    runtime().setPaused(false);
    Log::info("Resumed");
}

void PauseCard::Quit() {
    device().quit();
}

void PauseCard::ExportProgress() {
    if (!device().offersProgressFiles()) return;
    device().askForProgressFile(Device::ProgressFileAsk::Export);
    Log::info("Export progress");
}

void PauseCard::ImportProgress() {
    if (!device().offersProgressFiles()) return;
    device().askForProgressFile(Device::ProgressFileAsk::Import);
    Log::info("Import progress");
}

void PauseCard::showProgressFiles(bool shown) {
    // The comparison with the row's present state keeps the shifts below from adding up over
    // repeated pauses.
    if (!progressFiles || !face || !panel || progressFiles->activeSelf() == shown) return;
    progressFiles->setActive(shown);
    // With a room of 80, showing the row moves the face up 40, moves the panel down 40 and makes
    // it 80 taller; hiding it applies the same amounts with the sign turned.
    const float grow = shown ? progressFilesRoom : -progressFilesRoom;
    face->setLocalPosition(face->localPosition() + Vec3{0, grow / 2, 0});
    panel->setLocalPosition(panel->localPosition() - Vec3{0, grow / 2, 0});
    if (auto* size = panel->getComponent<UiRect>()) size->size.y += grow;
}

}  // namespace mw
