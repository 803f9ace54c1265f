#pragma once
#include "platform/scene/math.h"
#include "platform/ui/animation_clip.h"

namespace mw {

class SceneObject;

// The looks the interface's cards and panels share.
inline const Color kGold = Color::rgb(0xffc83d);
inline const Color kDim{0.05f, 0.05f, 0.15f, 0.45f};
// The smallest caption of the heads-up display: about 16 pixels of capital letter on a phone's
// 540 x 960 screen.
inline constexpr float kHudCaption = 46;
// Where the intro's round buttons stand across the screen.
inline constexpr float kIntroRow[] = {140, 340, 540, 740, 940};

// Pops an announcement in with a small overshoot, holds it, then fades it away.
AnimationClip popInHoldFade(float hold);
// Flashes a line in over the climb, rising a little as it holds, then fades it away.
AnimationClip riseAndFade(float hold);
// A gentle pulse for buttons that invite a press.
AnimationClip pulse();
AnimationClip spin();

// A panel's shade over the whole screen; a modal one takes every press while the panel is up.
// On a screen of another shape it shades the sky in the bars beside the game's screen too.
SceneObject& dimmer(SceneObject& parent, const char* name, bool modal = false);

}  // namespace mw
