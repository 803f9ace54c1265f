#include "levels/level_up_record.h"

#include <charconv>
#include <optional>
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

namespace {
constexpr const char* kLevelUpRecordName = "/levelup.txt";

// The record's path, made in storage kept between level-ups, so a level-up's frame allocates
// nothing for it.
const std::string& keptRecordPath(const std::string& dataFolder) {
    thread_local std::string record;
    record.assign(dataFolder);
    record.append(kLevelUpRecordName);
    return record;
}

}  // namespace

std::string levelUpRecordPath(const std::string& dataFolder) {
    return dataFolder + kLevelUpRecordName;
}

void prepareLevelUp(Runtime& runtime) {
    if (runtime.dataFolder().empty()) return;
    // The record, the progress and the settings, and the record's removal.
    runtime.saves().prepare(keptRecordPath(runtime.dataFolder()), 4, 4096);
}

void saveLevelUp(Runtime& runtime, SkinController& store, int level) {
    Settings& settings = runtime.settings();
    ProgressFile* progress = store.progressFile();
    const bool together = !runtime.dataFolder().empty() && runtime.whyNotSaving().empty() && progress &&
                          progress->saving() && settings.saving() && !settings.path().empty();
    if (!together) {
        store.SaveMoneyAndStuff();
        setting::Level.write(settings, level);
        return;
    }
    setting::Level.writeUnsaved(settings, level);
    const std::optional<SaveWriter::FilePart> progressPart = progress->partOf(store.moneyAndStuff);
    const std::optional<SaveWriter::FilePart> settingsPart = settings.filePart();
    const std::string& record = keptRecordPath(runtime.dataFolder());
    char text[32] = "Level=";
    char* end = std::to_chars(text + 6, text + sizeof text - 1, level).ptr;
    *end++ = '\n';
    const auto recordText =
        std::span(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(end - text));
    // In this order, the record first: a stop part way leaves the record, and the next start
    // completes the level-up from it. Once both files hold the level-up, the record goes.
    const SaveWriter::FilePart parts[] = {
        {record, recordText}, *progressPart, *settingsPart, {record, {}, true}};
    runtime.saves().keepTogether(
        record, parts,
        [](const std::string&, int level, const FileResult& r) {
            if (!r)
                Log::warning("The level-up to " + std::to_string(level) + " could not be saved whole (" +
                             r.error + "); the next start completes it");
        },
        level);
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
            if (const auto part = runtime.settings().filePart()) runtime.saves().keep(*part);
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
