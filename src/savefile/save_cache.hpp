// The last parse of Save.sav, kept so that the reads of one event (start-up's
// loader and preset manager, a profile switch and the manager's reload) parse
// the file once. It is used only while the stored file is the one parsed: the
// store's stamp is the same (desktop: size, modification time and inode) or,
// for a store without one, the stored bytes are. Every write of our own drops it.
#pragma once

#include "platform/services.hpp"
#include "savefile/ini_file.hpp"

namespace rollbook {

// One parse, shared by the kept entry and the stores open on it; the last
// holder frees it. (Counted by hand: std::shared_ptr would bring the
// library's type information into the web build.)
class SharedParse {
 public:
  SharedParse() = default;
  explicit SharedParse(IniFile file, bool found);
  SharedParse(const SharedParse& o) : p_(o.p_) { hold(); }
  SharedParse& operator=(SharedParse o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~SharedParse() { release(); }

  const IniFile& file() const;                    // an empty file when there was none
  bool found() const { return p_ && p_->found; }  // a file was stored
  // Its file to write to: moved out when no one else holds it, else copied.
  // This handle is empty afterwards.
  IniFile take();
  bool same(const SharedParse& o) const { return p_ == o.p_; }

 private:
  struct Body {
    IniFile file;
    bool found;
    int holders;
  };
  void hold() {
    if (p_) ++p_->holders;
  }
  void release();
  Body* p_ = nullptr;
};

// The stored file, parsed: the kept parse when the file is unchanged, else
// read and parsed afresh (and kept).
SharedParse parse_stored_save(ByteStore& store);

// Forgets the kept parse: the stored file is about to change or has.
void forget_parsed_save();

// A parse to write to: the kept one is forgotten (a write is coming), then
// the handle's file is taken.
IniFile take_parsed_save(SharedParse& parse);

}  // namespace rollbook
