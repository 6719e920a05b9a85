// The last parse of Save.sav, kept so that the reads of one event (start-up's
// loader and preset manager, a profile switch and the manager's reload) parse
// the file once. It is used only while the stored file is the one parsed: the
// store's stamp is the same (desktop: size, modification time and inode) or,
// for a store without one, the stored bytes are. Every write of our own drops it.
#pragma once

#include <memory>

#include "platform/services.hpp"
#include "savefile/ini_file.hpp"

namespace rollbook {

struct ParsedSave {
  std::shared_ptr<const IniFile> file;  // never null; empty when there is no file
  bool found = false;                   // a file was stored
};

// The stored file, parsed: the kept parse when the file is unchanged, else
// read and parsed afresh (and kept).
ParsedSave parse_stored_save(ByteStore& store);

// Forgets the kept parse: the stored file is about to change or has.
void forget_parsed_save();

// A parse to write to: the kept one is forgotten (a write is coming) and
// moved out when nothing else shares it, else copied.
IniFile take_parsed_save(std::shared_ptr<const IniFile>& file);

}  // namespace rollbook
