// Save.sav as the game uses it: open, reads and writes on the parsed file,
// close. Close writes only when something changed, and then replaces the
// stored bytes at once, so a crash leaves the old file or the new one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_cache.hpp"

namespace rollbook {

// The file-exists test.
bool save_exists(ByteStore& store);

class SaveStore {
 public:
  // Opens: the stored bytes parsed (none: an empty file), the parse kept
  // from the last open while the stored file is unchanged (save_cache.hpp).
  explicit SaveStore(ByteStore& store);
  // Closes, if close() was not called.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // A missing section or key, or a number key holding no finite number,
  // reads as the default.
  double read_number(std::string_view section, std::string_view key, double def) const;
  std::string read_text(std::string_view section, std::string_view key, std::string_view def) const;
  void write_number(std::string_view section, std::string_view key, double value);
  void write_text(std::string_view section, std::string_view key, std::string_view value);
  void delete_section(std::string_view section);
  // Puts sections given as bytes in the place of those of their names, or
  // after `after` (IniFile::put_section_bytes): a reset's Undo.
  void put_sections(std::string_view bytes, const std::optional<std::string>& after);

  // Writes the file when anything changed (or when a use that writes finds
  // it in UTF-16, which it writes anew as UTF-8); a second call repeats the
  // answer. False when the write failed: the old bytes are kept and the
  // reason goes to the standard error stream.
  bool close();

  const IniFile& file() const { return own_ ? *own_ : shared_.file(); }
  // The file existed when it was opened: the test of existence, without a second read.
  bool found() const { return found_; }

 private:
  // The first write takes the kept parse over (save_cache.hpp); reads alone share it.
  IniFile& own();

  ByteStore& store_;
  SharedParse shared_;
  std::optional<IniFile> own_;
  bool found_ = false;
  bool changed_ = false;
  bool wrote_ = false;  // a write was asked for, changing the file or not
  bool closed_ = false;
  bool ok_ = true;
};

}  // namespace rollbook
