// The handover's keys, for a window that draws its own panels:
// - O hands the current profile over: its text goes to the clipboard and to
//   Handover.txt in the data folder, and shows in the handover panel;
// - I takes in the text on the clipboard (a handover's text, or a link
//   holding one): the panel shows what it would change before anything does;
// - over the panel, 1-9 switch conflict k between here and there, H picks
//   every one from here, E every one from there, N the next profile a
//   handover never shared goes into, Enter takes it in, Escape cancels;
//   R asks for this device's name, which the other device's list shows.
#pragma once

#include "front/common/window_keys.hpp"

namespace rollbook {

// True when the key was the handover's; `acted` when the game changed and
// wants a frame.
bool handover_key(int key, WindowView& view, GameFace& face, Clipboard& clipboard,
                  AskingPrompt& prompt, bool& acted);

}  // namespace rollbook
