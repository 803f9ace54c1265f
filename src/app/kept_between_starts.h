#pragma once

namespace mw {

// Keeps the window's art book between starts in the cache folder, a file for each scale, under
// the program's version and build: a new build, or another scale, draws its pictures afresh.
// The page keeps its one book in the browser's storage the page mounts at /art, under the build
// the page names. Nothing is kept where there is no such folder or the build cannot be told apart.
void keepArtBetweenStarts(float scale);

// Keeps the music loop the same way, in a file of its own: a new build makes it afresh.
void keepMusicBetweenStarts();

}  // namespace mw
