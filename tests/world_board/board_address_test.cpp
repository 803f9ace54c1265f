/*
 * Pins down how a board's address, a player's display name, the board's JSON answers and the saved
 * view text are read. Each test calls plain functions and shares no state with the others, so they
 * can run in any order. Bad input is expected to come back as an empty or refused result, with an
 * error text in the case of addresses.
 */
#include "world_board/board_address.h"

#include <gtest/gtest.h>

#include "world_board/board_cache.h"
#include "world_board/board_protocol.h"

namespace mw {
namespace {

TEST(BoardAddress, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool ok, https;
        const char* host;
        int port;
        const char* path;
    };
    // A refused row's host, port and path are fillers, since the loop leaves such a row once its
    // error is checked. The accepted rows pin the normal form: https without a port gives 443,
    // "/moonward/" loses its last slash, and "[::1]" loses its brackets.
    const Case cases[] = {
        {"https://board.example.org", true, true, "board.example.org", 443, ""},
        {"https://board.example.org:8443/moonward/", true, true, "board.example.org", 8443, "/moonward"},
        {"http://localhost:8390", true, false, "localhost", 8390, ""},
        {"http://127.0.0.1:8390", true, false, "127.0.0.1", 8390, ""},
        {"http://[::1]:8390", true, false, "::1", 8390, ""},
        {"http://board.example.org", false, false, "", 0, ""},  // plain HTTP off this machine
        {"http://127.0.0.1.example.org", false, false, "", 0, ""},
        {"http://localhost@evil.example", false, false, "", 0, ""},
        {"ftp://board.example.org", false, false, "", 0, ""},
        {"https://", false, false, "", 0, ""},
        {"https://board.example.org:0", false, false, "", 0, ""},
        {"https://board.example.org:99999", false, false, "", 0, ""},
        {"https://board.example.org:", false, false, "", 0, ""},
        {"https://board example.org", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        const BoardAddressRead read = readBoardAddress(c.url);
        // An ASSERT, because the checks below dereference the address and a wrong refusal must end
        // the test first.
        ASSERT_EQ(read.address.has_value(), c.ok) << c.url << ": " << read.error;
        if (!c.ok) {
            EXPECT_FALSE(read.error.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(read.address->https, c.https) << c.url;
        EXPECT_EQ(read.address->host, c.host) << c.url;
        EXPECT_EQ(read.address->port, c.port) << c.url;
        EXPECT_EQ(read.address->path, c.path) << c.url;
    }
}

TEST(BoardProtocol, IdsComeFromTheRandomSourceAndNamesAreChecked) {
    const auto a = randomHex(16), b = randomHex(16);
    ASSERT_TRUE(a && b);
    // Sixteen random bytes, two hex digits each.
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    // The accepted names include both ends of the length range, 3 and 16 characters.
    EXPECT_TRUE(validDisplayName("Ana B."));
    EXPECT_TRUE(validDisplayName("abc"));
    EXPECT_TRUE(validDisplayName("sixteen_letters_"));
    // One character too short and one too long, a space at either end, letters outside ASCII,
    // angle brackets and a control character.
    for (const char* bad : {"ab", "seventeen_letters", " Ana", "Ana ", "Añá", "a<b>", "x\ty"})
        EXPECT_FALSE(validDisplayName(bad)) << bad;
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(BoardCache, ReadsTheBoardsAnswersAndItsOwnFileWithinBounds) {
    const auto lines = boardLines(
        R"({"board":"verified","total":2,"entries":[{"rank":1,"player":"ab","name":"Ana \"A\"","score":120,)"
        R"("level":3},{"rank":2,"player":"cd","name":"a-very-long-name-indeed","score":7}]})");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "Ana \"A\"");
    EXPECT_EQ(lines[0].score, 120);
    // The second entry has no level, and its line is still read.
    EXPECT_EQ(lines[1].rank, 2);
    // The 23 characters sent are cut to 16; the line itself is kept.
    EXPECT_EQ(lines[1].name.size(), 16u);
    // A rank and score of null give no line at all, rather than a line of zeros.
    EXPECT_TRUE(boardLines(R"({"player":"ab","name":"Ana","rank":null,"score":null})").empty());
    EXPECT_TRUE(boardLines("garbage {\"rank\":").empty());

    BoardView view;
    view.reached = true;
    view.me = BoardView::Line{5, 99, "Me Too"};
    // Twelve rows go in, so that the cap on reading has something to cut.
    for (int i = 0; i < 12; ++i) view.top.push_back({i + 1, 100 - i, "P " + std::to_string(i)});
    const BoardView back = boardViewFromText(boardViewText(view));
    EXPECT_TRUE(back.reached);
    ASSERT_TRUE(back.me);
    EXPECT_EQ(back.me->name, "Me Too");
    EXPECT_EQ(back.top.size(), BoardView::kRows);  // a longer file shows no more rows than the page has
    // The first row has words where numbers belong and the second a name of 5000 characters; both
    // are dropped.
    const BoardView damaged = boardViewFromText("reached 1\nrow x y\nrow 1 2 " + std::string(5000, 'n'));
    EXPECT_TRUE(damaged.top.empty());
}

}  // namespace
}  // namespace mw
