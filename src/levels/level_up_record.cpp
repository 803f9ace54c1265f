#include "levels/level_up_record.h"

#include <span>

#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"
#include "platform/storage/settings.h"
#include "record/progress_file.h"
#include "skins/skin_controller.h"

namespace mw {

std::string levelUpRecordPath(const std::string& dataFolder) {
    return dataFolder + "/levelup.txt";
}

void saveLevelUp(Runtime& runtime, SkinController& store, int level) {
    Settings& settings = runtime.settings();
    ProgressFile* progress = store.progressFile();
    const bool together = !runtime.dataFolder().empty() && runtime.whyNotSaving().empty() && progress &&
                          progress->saving() && settings.saving();
    if (!together) {
        store.SaveMoneyAndStuff();
        setting::Level.write(settings, level);
        return;
    }
    setting::Level.writeUnsaved(settings, level);
    const std::string record = levelUpRecordPath(runtime.dataFolder());
    auto writeProgress = progress->writeOf(store.moneyAndStuff);
    auto writeSettings = settings.fileWrite();
    auto write = [record, level, writeProgress = std::move(writeProgress),
                  writeSettings = std::move(writeSettings)]() -> FileResult {
        const std::string text = "Level=" + std::to_string(level) + "\n";
        if (FileResult r = writeFileAtomically(
                record, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            !r)
            return r;
        if (FileResult r = writeProgress(); !r) return r;
        if (FileResult r = writeSettings(); !r) return r;
        return removeFile(record);  // both files hold the level-up: nothing is left to complete
    };
    auto report = [level](const FileResult& r) {
        if (!r)
            Log::warning("The level-up to " + std::to_string(level) + " could not be saved whole (" +
                         r.error + "); the next start completes it");
    };
    runtime.saves().writeTogether(record, {record, progress->path(), settings.path()}, std::move(write),
                                  std::move(report));
}

int completeLevelUp(Runtime& runtime, const SkinController& store, int level) {
    if (runtime.dataFolder().empty() || !runtime.whyNotSaving().empty() || !runtime.settings().saving())
        return level;
    const std::string record = levelUpRecordPath(runtime.dataFolder());
    const FileRead read = readWholeFile(record, 256);
    if (read.status == FileRead::Status::Missing) return level;
    const SettingsText text = parseSettingsText(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    const auto it = text.values.find(setting::Level.key);
    if (read.status == FileRead::Status::Ok && it != text.values.end() && it->second > 0 &&
        it->second <= kLastLevel) {
        const int reached = it->second;
        if (reached <= level) {
            // The level is known (a level-up of this launch whose write failed): the settings
            // file gets it again before the record goes.
            if (auto write = runtime.settings().fileWrite())
                runtime.saves().write(runtime.settings().path(), write);
        } else if (store.moneyAndStuff.exp < static_cast<double>(levelRow(reached - 1).points)) {
            // Saved in this order: the progress holds the emptied experience only once it was
            // written, so the level is owed.
            Log::info("A level-up to " + std::to_string(reached) + " cut short by a stop is completed");
            setting::Level.write(runtime.settings(), reached);
            level = reached;
        }
    }
    // After the settings: the record goes only once the level is in them.
    auto report = [record](const FileResult& r) {
        if (!r) Log::warning("The level-up record " + record + " could not be removed: " + r.error);
    };
    runtime.saves().write(
        record, [record] { return removeFile(record); }, std::move(report));
    return level;
}

void forgetLevelUp(Runtime& runtime) {
    if (runtime.dataFolder().empty() || !runtime.whyNotSaving().empty()) return;
    const std::string record = levelUpRecordPath(runtime.dataFolder());
    runtime.saves().write(record, [record] { return removeFile(record); });
}

}  // namespace mw
