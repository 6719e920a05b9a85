// How many there are of each numbered family: the tables, the code, the key
// names of Save.sav and the tests all count from these.
#pragma once

namespace rollbook {

inline constexpr int profile_count = 4;   // Save1..Save4, profilename1..profilename4
inline constexpr int mark_count = 24;     // prof1..prof24: 18 skills, then 6 saving throws
inline constexpr int preset_count = 10;   // make1..make10
inline constexpr int preset_slots = 8;    // a preset's value1..value8
inline constexpr int resource_rows = 10;  // rq1..rq10, rqm1..rqm10, rn1..rn10

}  // namespace rollbook
