#pragma once
// Every setting the game keeps in settings.txt, with its kind and its value when the file has
// none. The names are the file's own keys, written exactly as the game has always written them,
// so an old file reads the same. Code reads and writes a setting only through these constants:
// a misspelt name does not compile, where a misspelt string would quietly start a new key.
// A new saved setting is one line in MOONWARD_SETTINGS plus its use.

namespace mw {

class Settings;

// A number kept as it is.
struct IntSetting {
    const char* key;
    int fallback;
    int read(const Settings& s) const;
    bool stored(const Settings& s) const;
    void write(Settings& s, int value) const;
    // In memory only, for a caller that writes the file itself (see Settings::setUnsaved).
    void writeUnsaved(Settings& s, int value) const;
};

// On or off, written 1 or 0. Some switches count as on only at exactly 1 (a 2 reads as off),
// the others at anything but 0; each keeps the reading it has always had.
enum class SwitchReads { OnUnlessZero, OnOnlyAtOne };
struct SwitchSetting {
    const char* key;
    bool fallback;
    SwitchReads reads;
    bool read(const Settings& s) const;
    // With a fallback the device decides (the shake follows the system's reduced motion).
    bool read(const Settings& s, bool fallback) const;
    bool stored(const Settings& s) const;
    void write(Settings& s, bool on) const;
};

// Only whether it is there counts (written 1); absent is the fallback.
struct MarkSetting {
    const char* key;
    bool read(const Settings& s) const;
    void write(Settings& s) const;
    void clear(Settings& s) const;
};

// name, kind, then the fallback (and for a switch its reading). The name is the stored key. The
// shake's fallback here is for a device with no wish for less motion: the game passes the
// device's own (see GameFeel::shakeOn).
#define MOONWARD_SETTINGS(X)                                 \
    X(Level, Int, 0)                                         \
    X(zelk_score, Int, 0)                                    \
    X(idioma, Int, 0)                                        \
    X(SkinSelected, Int, 0)                                  \
    X(music, Switch, false, SwitchReads::OnOnlyAtOne)        \
    X(sfx, Switch, false, SwitchReads::OnOnlyAtOne)          \
    X(ghost, Switch, true, SwitchReads::OnUnlessZero)        \
    X(shake, Switch, true, SwitchReads::OnUnlessZero)        \
    X(world_board, Switch, false, SwitchReads::OnUnlessZero) \
    X(new_tutorial, Mark)                                    \
    X(firstimewin, Mark)                                     \
    X(window_x, Int, 0)                                      \
    X(window_y, Int, 0)                                      \
    X(window_w, Int, 540)                                    \
    X(window_h, Int, 960)                                    \
    X(window_fullscreen, Int, 0)

namespace setting {
#define MOONWARD_SETTING_CONSTANT(name, kind, ...) \
    inline constexpr kind##Setting name{#name __VA_OPT__(, ) __VA_ARGS__};
MOONWARD_SETTINGS(MOONWARD_SETTING_CONSTANT)
#undef MOONWARD_SETTING_CONSTANT
}  // namespace setting

}  // namespace mw
