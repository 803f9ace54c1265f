/* The web build's <stdio.h>: Emscripten's C library has no renameat2(). The page runs one thread
   over a file system of its own, so a move that must not replace a file checks the name first and
   then renames; the other flags are refused as a kernel without them refuses them. */
#pragma once
#include_next <stdio.h>

#if defined(__EMSCRIPTEN__) && !defined(RENAME_NOREPLACE)
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#define RENAME_NOREPLACE (1 << 0)

static inline int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                            unsigned flags) {
    if (flags & ~(unsigned)RENAME_NOREPLACE) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) && faccessat(newdirfd, newpath, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(olddirfd, oldpath, newdirfd, newpath);
}
#endif
