// The six screens.
#pragma once

namespace rollbook {

enum class Room { room_start, room_dice, room_rolls, room_stats, room_make, room_resources };

inline constexpr int room_count = 6;

const char* room_name(Room r);

}  // namespace rollbook
