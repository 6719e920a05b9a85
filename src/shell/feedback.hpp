// What the game tells the player beside the canvas: the results kept as the
// History, the one notice of the moment (with an Undo offer or not), and
// whether the current profile has changes not yet saved. The game decides all
// of it; the front ends only show it, and look again when a version moves.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rollbook {

struct HistoryEntry {
  std::string line;          // the result's announcement line
  std::int64_t unix_ms = 0;  // when it was made
  std::string mark;          // what to mark it with ("natural 20"), or empty
  std::string who;           // the profile's name when it was made, for sharing
};

// The last results, newest first.
class History {
 public:
  static constexpr std::size_t capacity = 100;

  // The game hands its clock's time (Game::clock), so a test can step it,
  // and the profile's name, which a shared entry names.
  void add(std::string_view line, std::string_view mark = {}, std::int64_t unix_ms = system_ms(),
           std::string_view who = {}) {
    // A vector, newest first: a hundred entries move cheaply, and the web
    // build is spared the double-ended queue's code.
    if (entries_.size() == capacity) entries_.pop_back();
    entries_.insert(entries_.begin(),
                    {std::string(line), unix_ms, std::string(mark), std::string(who)});
    ++version_;
  }
  void clear() { replace({}); }
  // Every entry at once, newest first (the kept ones at a start, a clear's
  // Undo): whoever lists them lists them anew.
  void replace(std::vector<HistoryEntry> entries) {
    if (entries.size() > capacity) entries.resize(capacity);
    entries_ = std::move(entries);
    ++version_;
    ++generation_;
  }
  const std::vector<HistoryEntry>& entries() const { return entries_; }
  // Moves with every change; between two moves of generation() only adds.
  std::uint64_t version() const { return version_; }
  std::uint64_t generation() const { return generation_; }

 private:
  static std::int64_t system_ms() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  }
  std::vector<HistoryEntry> entries_;
  std::uint64_t version_ = 0;
  std::uint64_t generation_ = 0;
};

// One line for the player, shown until it is replaced or cleared.
struct Notice {
  std::string text;          // empty: nothing to show
  bool offers_undo = false;  // the front end offers Undo (and Ctrl+Z) beside it
  bool is_error = false;     // a failure: said with more weight
  // A question's answers, shown as buttons beside the text in this order
  // ("Restore", "Discard"); the front end hands a press to Game::choose.
  std::vector<std::string> choices;
  std::uint64_t version = 0;
};

// A question as a listener hears it: its text, then its answers ("Keep it?
// Keep or Drop"). A text that already ends its sentence or leads on (":",
// "?", ".", "!") is not given a second colon.
inline std::string question_line(std::string_view text, const std::vector<std::string>& choices) {
  std::string said(text);
  while (!said.empty() && said.back() == ' ') said.pop_back();
  const bool ended =
      !said.empty() && std::string_view(":?.!").find(said.back()) != std::string_view::npos;
  for (std::size_t i = 0; i < choices.size(); ++i)
    said += (i > 0 ? " or " : said.empty() ? "" : ended ? " " : ": ") + choices[i];
  return said;
}

}  // namespace rollbook
