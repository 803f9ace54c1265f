#pragma once
// The tags the world's objects carry and the names of the parts found inside them: the world is
// built with them and the character's contacts, the column and the sky find things by them, so
// each is written once here.

namespace mw {

namespace tag {
inline constexpr const char* floor = "floor";
inline constexpr const char* wall = "wall";
inline constexpr const char* jumper = "jumper";
inline constexpr const char* superjumper = "superjumper";
inline constexpr const char* coin = "coin";
inline constexpr const char* holebar = "holebar";
inline constexpr const char* Player = "Player";
}  // namespace tag

// The hole bar's trigger, its two halves (whole until the character passes) and the burst behind
// each.
namespace holebar_part {
inline constexpr const char* bar = "bar";
inline constexpr const char* img1 = "img1";
inline constexpr const char* img2 = "img2";
inline constexpr const char* exp1 = "exp1";
inline constexpr const char* exp2 = "exp2";
inline constexpr const char* halves[] = {img1, img2};
inline constexpr const char* bursts[] = {exp1, exp2};
}  // namespace holebar_part

// The winner's moon's line of how many skins are left.
namespace moon_part {
inline constexpr const char* left = "left";
}  // namespace moon_part

}  // namespace mw
