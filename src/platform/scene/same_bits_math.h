#pragma once

namespace mw {

// Sine and cosine that give the same bits on every machine and in the browser: the C libraries'
// own differ in the last bit for some angles, and a run must play the same wherever it is re-played.
// Made of additions, multiplications and one rounding only, which IEEE arithmetic does alike
// everywhere. Within an ulp of the true value for angles up to a million radians; larger ones
// (no game angle grows so far) are still alike everywhere, if less exact.
float sameBitsSin(float radians);
float sameBitsCos(float radians);

}  // namespace mw
