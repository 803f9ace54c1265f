/*
 * Follows the board's JSON answer about a run to the words a player sees. An answer becomes a
 * notice or nothing, the notice is worded in English or Spanish, and its file text must read back
 * to the same kind and reason. The second test covers the limits: overlong reasons, answers that
 * are not JSON, damaged file text, and which answers count as a clean run.
 */
#include "world_board/board_notice.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// What the board answers about a finished run, and what the player is told of it.
TEST(BoardNotice, EachAnswerOfTheBoardGivesItsNote) {
    struct Case {
        const char* answer;
        const char* kind;  // nullptr: no note
        const char* english;
        const char* spanish;
    };
    // A reason the game knows gets its own wording in each language. An unknown one is shown as
    // the board sent it, in both languages, with a control character replaced: the newline in the
    // "new" rule row comes out as a question mark. An accepted run gives a note only when its
    // chain was restarted, and a queued or empty answer gives none.
    const Case cases[] = {
        {R"({"run":3,"status":"refused","reason":"chain mismatch: the run does not start where ..."})",
         "refused", "The board refused your last run: it does not start where your last counted run ended",
         "El marcador rechazó tu última partida: no empieza donde acabó la última que contó"},
        {R"({"run":4,"status":"refused","reason":"the run reaches no game over"})", "refused",
         "The board refused your last run: it reaches no game over",
         "El marcador rechazó tu última partida: no llega a un fin de partida"},
        {R"({"status":"refused","reason":"recorded by Moonward 0.9.0, which this board no longer plays: the run was dropped"})",
         "dropped", "Runs kept from before an update were dropped: the board plays only this version",
         "Se descartaron partidas de antes de una actualización: el marcador solo juega esta versión"},
        {R"({"status":"refused","reason":"a \"new\"\nrule"})", "refused",
         "The board refused your last run: a \"new\"?rule",
         "El marcador rechazó tu última partida: a \"new\"?rule"},
        {R"({"status":"accepted","reason":"chain restarted: ...","verified":false,"chain_restart":true})",
         "restarted",
         "Your runs went on from progress the board had not seen: they now count apart, not verified from a "
         "fresh start",
         "Tus partidas siguen desde un progreso que el marcador no vio: ahora cuentan aparte, sin verificar "
         "desde cero"},
        {R"({"status":"accepted","reason":"","verified":true,"chain_restart":false})", nullptr, "", ""},
        {R"({"status":"queued"})", nullptr, "", ""},
        {"", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto notice = noticeOfRun(c.answer);
        // A null kind marks a row that expects no note, so this one check covers both sorts of
        // row.
        ASSERT_EQ(notice.has_value(), c.kind != nullptr);
        // Rows without a note stop here; the lines below dereference the notice and compare
        // against a kind that would be null.
        if (!notice) continue;
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(noticeKindName(notice->kind), c.kind);
        // The second argument picks the language: false for English, true for Spanish.
        EXPECT_EQ(noticeText(*notice, false), c.english);
        EXPECT_EQ(noticeText(*notice, true), c.spanish);
        // Kept and read back as it was.
        const auto back = noticeFromFileText(noticeFileText(*notice));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, notice->kind);
        EXPECT_EQ(back->reason, notice->reason);
    }
}

TEST(BoardNotice, TheBoardsWordsAreBoundedAndTheKeptFileChecked) {
    const std::string longReason(5000, 'x');
    const auto refused = noticeOfRun(R"({"status":"refused","reason":")" + longReason + "\"}");
    ASSERT_TRUE(refused);
    // The kept reason is cut to exactly the limit, not dropped for being too long.
    EXPECT_EQ(refused->reason.size(), BoardNotice::kMaxReason);
    // The wording has a tighter bound of its own, counted in bytes and including the sentence
    // around the reason.
    EXPECT_LT(noticeText(*refused, false).size(), 140u);  // what the page shows is cut to its room
    // This form of refusal carries its words in "error", with no status. The raw string needs the
    // x delimiter because the text itself contains a bracket followed by a quote, which would end
    // a plain one.
    EXPECT_EQ(noticeOfRefusal(R"x({"error":"it is damaged (its checksum does not match)"})x").reason,
              "it is damaged (its checksum does not match)");
    // An answer that cannot be read still yields a refusal, with stock words in place of the
    // reason.
    EXPECT_EQ(noticeText(noticeOfRefusal("not json"), false),
              "The board refused your last run: no reason given");
    // In turn: nothing at all, another number in the heading, an unknown kind, and a heading with
    // nothing after it.
    for (const char* damaged : {"", "moonward board notice 2\nrefused\nx\n",
                                "moonward board notice 1\nbogus\nx\n", "moonward board notice 1\n"})
        EXPECT_FALSE(noticeFromFileText(damaged)) << damaged;
    // Being accepted is not enough: a restarted chain makes the same status count as not clean.
    EXPECT_TRUE(runCountedCleanly(R"({"status":"accepted","chain_restart":false})"));
    EXPECT_FALSE(runCountedCleanly(R"({"status":"accepted","chain_restart":true})"));
    EXPECT_FALSE(runCountedCleanly(R"({"status":"refused"})"));
}

}  // namespace
}  // namespace mw
