#include "platform/sdl/sprite_atlas.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mw::sdl {
namespace {

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Pictures arrive in any order and at any time; each gets a room of its own inside the page.
TEST(PagePacker, PicturesArrivingInAnyOrderGetRoomsThatDoNotOverlap) {
    PagePacker page(256, 256);
    const struct {
        int w, h;
    } arrivals[] = {{60, 40}, {20, 20},  {100, 64}, {60, 40}, {8, 90}, {30, 12}, {120, 40}, {64, 64},
                    {40, 38}, {200, 10}, {16, 16},  {70, 30}, {5, 5},  {90, 60}, {33, 17}};
    std::vector<SDL_Rect> rooms;
    for (const auto& a : arrivals) {
        const std::optional<SDL_Rect> room = page.take(a.w, a.h);
        ASSERT_TRUE(room) << a.w << "x" << a.h << " after " << rooms.size();
        EXPECT_GE(room->w, a.w);
        EXPECT_GE(room->h, a.h);
        EXPECT_GE(room->x, 0);
        EXPECT_GE(room->y, 0);
        EXPECT_LE(room->x + a.w, 256);
        EXPECT_LE(room->y + a.h, 256);
        for (const SDL_Rect& other : rooms) EXPECT_FALSE(overlap(*room, other)) << a.w << "x" << a.h;
        rooms.push_back(*room);
    }
}

TEST(PagePacker, AFullPageSaysSoAndARoomGivenBackIsTakenAgain) {
    PagePacker page(100, 100);
    std::vector<SDL_Rect> rooms;
    for (int i = 0; i < 4; ++i) rooms.push_back(*page.take(50, 50));
    EXPECT_FALSE(page.take(50, 50)) << "the page is full";
    EXPECT_FALSE(page.take(1, 1)) << "the page is full";
    EXPECT_FALSE(page.take(101, 10)) << "larger than the page";
    EXPECT_FALSE(page.take(0, 10));

    // A skin drawn afresh takes the place of the one that went.
    page.give(rooms[2]);
    const std::optional<SDL_Rect> again = page.take(48, 50);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, rooms[2].x);
    EXPECT_EQ(again->y, rooms[2].y);
    EXPECT_FALSE(page.take(50, 50));

    // Once everything has gone, the whole page is there again for any shape.
    for (const SDL_Rect& r : {rooms[0], rooms[1], rooms[3], *again}) page.give(r);
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(page.take(100, 100));
}

// Mixed shapes, a tall thin strip among them, arriving one by one (a shape turned away goes to
// another page, and the next ones are tried here again): the page is mostly full before it
// turns every shape away.
TEST(PagePacker, MixedShapesFillMostOfThePage) {
    PagePacker page(512, 512);
    const struct {
        int w, h;
    } shapes[] = {{154, 154}, {8, 260},   {174, 89}, {214, 104}, {134, 44}, {196, 196}, {59, 59},
                  {304, 28},  {129, 129}, {64, 64},  {104, 104}, {68, 68},  {12, 12},   {90, 40}};
    long used = 0;
    for (bool took = true; took;) {
        took = false;
        for (const auto& s : shapes)
            if (page.take(s.w, s.h)) {
                used += static_cast<long>(s.w) * s.h;
                took = true;
            }
    }
    EXPECT_GE(used, 512L * 512 * 3 / 4);
}

}  // namespace
}  // namespace mw::sdl
