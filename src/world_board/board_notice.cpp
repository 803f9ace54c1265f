/*
 * Turns the board's JSON answers into a notice, words it for the player, and keeps it as three
 * lines of text that can be read back. `noticeOfRefusal` and `noticeOfRun` search the answer for
 * exact key text; `noticeText` picks a sentence by kind and, for a refusal, by a phrase in the
 * reason. Reasons taken from an answer or a file are cut to `kMaxReason` and reduced to printable
 * ASCII, so each fits on one line.
 */
#include "world_board/board_notice.h"

#include <fstream>

namespace mw {

namespace {

// A JSON string's text after `key`, bounded, with anything unprintable as '?'.
std::string stringField(std::string_view json, std::string_view key) {
    // The key carries its colon and opening quote, so an answer with a space after the colon does
    // not match and reads as empty.
    const std::size_t at = json.find(key);
    if (at == std::string_view::npos) return {};
    std::string out;
    for (std::size_t i = at + key.size(); i < json.size() && json[i] != '"'; ++i) {
        if (out.size() >= BoardNotice::kMaxReason) break;
        char c = json[i];
        if (c == '\\' && i + 1 < json.size()) {
            c = json[++i];
            if (c != '"' && c != '\\' && c != '/') c = '?';
        }
        out += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F ? '?' : c;
    }
    return out;
}

// The most of a reason in the board's own words the World page shows.
constexpr std::size_t kShownReason = 90;

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

BoardNotice noticeOfRefusal(std::string_view body) {
    BoardNotice n;
    n.reason = stringField(body, "\"error\":\"");
    if (n.reason.empty()) n.reason = "no reason given";
    return n;
}

std::optional<BoardNotice> noticeOfRun(std::string_view body) {
    const std::string status = stringField(body, "\"status\":\"");
    BoardNotice n;
    n.reason = stringField(body, "\"reason\":\"");
    if (status == "refused") {
        // The phrase in the reason alone tells a dropped run from a refused one, so it is tested
        // before an empty reason is replaced.
        n.kind = has(n.reason, "no longer plays") ? BoardNotice::Kind::Dropped : BoardNotice::Kind::Refused;
        if (n.reason.empty()) n.reason = "no reason given";
        return n;
    }
    if (status == "accepted" && has(body, "\"chain_restart\":true")) {
        n.kind = BoardNotice::Kind::Restarted;
        return n;
    }
    // A run that simply counted and one with no verdict yet both end here; `runCountedCleanly`
    // tells them apart.
    return std::nullopt;
}

bool runCountedCleanly(std::string_view body) {
    return stringField(body, "\"status\":\"") == "accepted" && !has(body, "\"chain_restart\":true");
}

std::string noticeText(const BoardNotice& n, bool es) {
    switch (n.kind) {
        case BoardNotice::Kind::Restarted:
            return es ? "Tus partidas siguen desde un progreso que el marcador no vio: ahora cuentan aparte, "
                        "sin verificar desde cero"
                      : "Your runs went on from progress the board had not seen: they now count apart, not "
                        "verified from a fresh start";
        case BoardNotice::Kind::Dropped:
            return es ? "Se descartaron partidas de antes de una actualización: el marcador solo juega esta "
                        "versión"
                      : "Runs kept from before an update were dropped: the board plays only this version";
        case BoardNotice::Kind::Refused:
            break;
    }
    // The board's own reasons that a player can do something about get the game's words.
    const std::string& r = n.reason;
    // The first phrase found wins, and `why` stays null when none is. The phrases must match the
    // board's wording, or the player gets its raw reason instead.
    const char* why = nullptr;
    if (has(r, "chain mismatch"))
        why = es ? "no empieza donde acabó la última que contó"
                 : "it does not start where your last counted run ended";
    else if (has(r, "no game over"))
        why = es ? "no llega a un fin de partida" : "it reaches no game over";
    else if (has(r, "recorded by Moonward"))
        why =
            es ? "el marcador juega otra versión de Moonward" : "the board plays another version of Moonward";
    else if (has(r, "damaged"))
        why = es ? "la repetición está dañada" : "its replay is damaged";
    const std::string lead =
        es ? "El marcador rechazó tu última partida: " : "The board refused your last run: ";
    // Another reason is shown in the board's words, cut to what the page has room for.
    return lead + (why ? std::string(why) : r.substr(0, kShownReason));
}

// `noticeFileText` writes these words and `noticeFromFileText` compares against them, so a changed
// word must change in both or notices already kept are no longer read.
const char* noticeKindName(BoardNotice::Kind kind) {
    switch (kind) {
        case BoardNotice::Kind::Restarted:
            return "restarted";
        case BoardNotice::Kind::Dropped:
            return "dropped";
        case BoardNotice::Kind::Refused:
            break;
    }
    return "refused";
}

// The reason must hold no line break: the reader stops at the first one.
std::string noticeFileText(const BoardNotice& n) {
    return std::string("moonward board notice 1\n") + noticeKindName(n.kind) + '\n' + n.reason + '\n';
}

std::optional<BoardNotice> noticeFromFileText(std::string_view text) {
    constexpr std::string_view head = "moonward board notice 1\n";
    // `substr` on a shorter text just gives less, so an empty or cut file fails the comparison
    // without throwing.
    if (text.substr(0, head.size()) != head) return std::nullopt;
    text.remove_prefix(head.size());
    const std::size_t kindEnd = text.find('\n');
    if (kindEnd == std::string_view::npos) return std::nullopt;
    const std::string_view kind = text.substr(0, kindEnd);
    BoardNotice n;
    if (kind == "restarted")
        n.kind = BoardNotice::Kind::Restarted;
    else if (kind == "dropped")
        n.kind = BoardNotice::Kind::Dropped;
    else if (kind != "refused")
        return std::nullopt;
    std::string_view reason = text.substr(kindEnd + 1);
    // With no line break `find` gives npos, and the minimum falls to `kMaxReason`. A file that
    // ends right after the kind gives an empty reason.
    reason = reason.substr(0, std::min(reason.find('\n'), BoardNotice::kMaxReason));
    for (const char c : reason)
        n.reason += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F ? '?' : c;
    return n;
}

std::optional<BoardNotice> readBoardNotice(const std::string& dataFolder) {
    std::ifstream in(dataFolder + "/world_board/notice.txt", std::ios::binary);
    if (!in) return std::nullopt;
    // Room to spare: the heading takes 24 bytes, the longest kind 10 with its line break, and a
    // full reason 161, which makes 195.
    std::string text(512, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer fails the read but still counts its bytes; the resize drops
    // the zeros left over.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return noticeFromFileText(text);
}

}  // namespace mw
