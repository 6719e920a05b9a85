#include "front/sdl/sdl_recovery.hpp"

#include <algorithm>
#include <thread>

#if defined(__unix__)
#include <pthread.h>
#include <signal.h>
#endif

namespace rollbook::sdl {

void quit_on_hangup() {
#if defined(__unix__)
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  // New threads inherit this mask; one started earlier would leave SIGHUP unblocked and could let
  // it kill the process before sigwait takes it.
  if (pthread_sigmask(SIG_BLOCK, &hangup, nullptr) != 0) return;
  std::thread([hangup] {
    for (;;) {
      int got = 0;
      if (sigwait(&hangup, &got) != 0) return;
      SDL_Event q{};
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);  // safe from any thread
    }
  }).detach();
#endif
}

Waited wait_event_or_wake(GameFace& face, SDL_Event& e) {
  const std::int64_t left = face.ms_until_wake();
  if (left < 0) return SDL_WaitEvent(&e) ? Waited::event : Waited::failed;
  if (left == 0) return Waited::wake;
  const int ms = static_cast<int>(std::min<std::int64_t>(left, 60000));
  if (SDL_WaitEventTimeout(&e, ms)) return Waited::event;
  // A timeout, or a failing wait: either way the game looks at its time.
  return Waited::wake;
}

}  // namespace rollbook::sdl
