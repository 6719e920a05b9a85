// The in-window prompt while it is open, without its window: the text being
// edited, its picture over the game, the caret's blink, and how it ends. A
// front end hands it keys, text and presses, and shows what it draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "draw/canvas.hpp"
#include "shell/text_entry.hpp"

namespace rollbook {

class PromptSession {
 public:
  static constexpr std::int64_t blink_ms = 500;
  enum class Key { enter, escape, select_all, backspace, erase, left, right, home, end };

  // The default text starts selected: typing replaces it, a move keeps it.
  PromptSession(std::string_view initial, std::int64_t now_ms);

  // Times are the front end's milliseconds, only ever compared.
  void key(Key k, std::int64_t now_ms);
  void type(std::string_view utf8, std::int64_t now_ms);  // typed or pasted, newlines too
  void press(int x, int y, std::int64_t now_ms);          // a left press, canvas pixels
  void end() { done_ = true; }                            // closed or quit: no answer
  void redraw() { dirty_ = true; }                        // the window was exposed or resized

  // How long the front end may wait for input before the caret blinks.
  int wait_ms(std::int64_t now_ms) const;
  // After each wait: the caret blinks when its time came.
  void tick(std::int64_t now_ms);
  // The prompt over `under` when it changed since last drawn, else none.
  const Canvas* picture(const Canvas& under, std::string_view caption);

  bool done() const { return done_; }
  // OK's text; none when the prompt was cancelled.
  const std::optional<std::string>& answer() const { return answer_; }

 private:
  void edited(bool changed, std::int64_t now_ms);

  TextEntry entry_;
  PromptView view_;
  std::optional<std::string> answer_;
  bool done_ = false;
  bool caret_on_ = true;
  bool dirty_ = true;
  std::int64_t blink_at_;
};

}  // namespace rollbook
