// A Save.sav that could not be read, so the game started without it, may
// read again while the game runs (a permission mended, a sync tool done).
// Its profiles were never seen here: no Save, reset, import, Undo or switch
// writes over them, or leaves them for the values on screen, before the
// player chooses between the two.
#pragma once

namespace rollbook {

class Game;

// Looks at the file of a kept store (one read): when it reads now, puts the
// question "Save.sav can be read now:" with "Load it" and "Keep what is on
// screen" to the player, and says true, and the operation stops there.
// False, and nothing said, in every other case: no kept file, one that
// still cannot be read, or one whose answer was "Keep what is on screen".
bool ask_if_readable_again(Game& g);

// Before a save: the current profile's section in the file is not the one
// read or saved here last (a hand edit, a sync tool): asks "Profile N
// changed in Save.sav since it was read:" with "Load it" and "Keep what is
// on screen", and says true; after "Keep" the next Save writes.
bool ask_if_changed_on_disk(Game& g);

}  // namespace rollbook
