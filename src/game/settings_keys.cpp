/*
 * Turns typed settings into reads and writes of the key-value store. Nothing is cached here, so
 * each read sees the store's present value.
 */
#include "game/settings_keys.h"

#include "platform/storage/settings.h"

namespace mw {

int IntSetting::read(const Settings& s) const {
    return s.get(key, fallback);
}
bool IntSetting::stored(const Settings& s) const {
    return s.has(key);
}
void IntSetting::write(Settings& s, int value) const {
    s.set(key, value);
}
void IntSetting::writeUnsaved(Settings& s, int value) const {
    s.setUnsaved(key, value);
}

bool SwitchSetting::read(const Settings& s) const {
    return read(s, fallback);
}
bool SwitchSetting::read(const Settings& s, bool fallbackNow) const {
    // The fallback counts only for a missing key: a stored 0 still reads as off when the fallback
    // is true.
    if (!s.has(key)) return fallbackNow;
    const int value = s.get(key);
    return reads == SwitchReads::OnOnlyAtOne ? value == 1 : value != 0;
}
bool SwitchSetting::stored(const Settings& s) const {
    return s.has(key);
}
void SwitchSetting::write(Settings& s, bool on) const {
    s.set(key, on ? 1 : 0);
}

bool MarkSetting::read(const Settings& s) const {
    // Even a stored 0 counts as set, so clearing has to remove the key.
    return s.has(key);
}
void MarkSetting::write(Settings& s) const {
    s.set(key, 1);
}
void MarkSetting::clear(Settings& s) const {
    s.remove(key);
}

}  // namespace mw
