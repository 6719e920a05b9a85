// The six screens.
#pragma once

namespace rollbook {

// The order of the screen table in app/screens.cpp, one row per screen.
enum class Room { room_start, room_dice, room_rolls, room_stats, room_make, room_resources };

inline constexpr int room_count = static_cast<int>(Room::room_resources) + 1;

inline constexpr const char* room_names[room_count] = {"room_start", "room_dice", "room_rolls",
                                                       "room_stats", "room_make", "room_resources"};

constexpr const char* room_name(Room r) { return room_names[static_cast<int>(r)]; }

}  // namespace rollbook
