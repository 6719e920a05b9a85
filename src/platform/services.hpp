// Everything the game asks of the world. A front end implements these and
// nothing else; the game never sees SDL, the browser or the OS.
//
// What a new front end must supply (src/app/front_end.hpp lists every duty of
// one, and src/front/template, which takes them all, is where one starts):
// - the services below, bundled in `Services`: a prompt, the bytes of
//   Save.sav (replaced atomically), a random generator, a banner, an
//   announcer, and the display's size in pixels (and, optionally, the
//   recovery copy's, the settings' and the kept History's bytes);
// - a `Game` from `make_game(services)` (app/app.hpp);
// - one press per frame, in canvas pixels (256 x 480, the window's scaling
//   undone): gather the presses that began since the last frame, hand the
//   first to `Game::frame` as a `Pointer` and keep the rest for the frames
//   after, so a quick double tap is two presses, never one, never lost;
// - showing `Game::canvas()` after every frame, the same pixels everywhere
//   (scaled nearest neighbour, its shape kept);
// - waiting for the next event, running no frames, while `Game::idle()` says
//   nothing would change without a press.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

// The presses that began in this frame, in canvas pixels. A front end hands
// the game at most one press a frame.
struct Pointer {
  int x = -1;
  int y = -1;
  bool left = false;  // the left button or a touch began this frame
  bool any = false;   // any button began this frame (true whenever left is)
};

// A modal text prompt. Returns the entered text; a cancel returns `initial`.
struct Prompt {
  virtual ~Prompt() = default;
  virtual std::string ask(std::string_view caption, std::string_view initial) = 0;
};

// The most bytes a Save.sav may hold. Four full profiles take some 30 KB, and
// with names of 100,000 characters each about 12 MB; a bigger file is not
// read (a 2 GB one would exhaust memory) and none bigger is written.
inline constexpr std::size_t max_save_bytes = std::size_t{64} << 20;  // 64 MiB

// Why a write of Save.sav failed, so the player can be told.
enum class StoreFailure {
  full,        // no room left
  blocked,     // the storage refuses us (private mode, a policy, no permission)
  elsewhere,   // another copy of the app holds the save now
  unread,      // the file is there but could not be read: it is kept as it is
  read_only,   // the file's own mode denies its owner writing it
  too_large,   // the save would be larger than max_save_bytes
  size_limit,  // a limit on the size of files stops the write
  nowhere,     // there is no folder to keep the file in
  not_a_file,  // Save.sav (or what its link names) is a device, a pipe or a folder
  other_disk,  // what the link names is a mount of its own: no file can be renamed over it
  mounted,     // Save.sav itself is a mount of its own (a bind mount), with no link to it
  other,
};
// Where the bytes live, as the player would name it.
enum class StorePlace { disk, browser };
// Where the last write a store accepted stands. The browser's writes reach
// the disk after replace() returns: until they do, nothing is called saved.
enum class WriteState {
  durable,  // on disk (or nothing written yet)
  pending,  // accepted, on its way; the front end runs a frame when it lands
  failed,   // did not land: failure() says why, and the old bytes stay
};

// Where the bytes of Save.sav live.
struct ByteStore {
  virtual ~ByteStore() = default;
  // nullopt: no file, or (with read_error() saying why) one that could not be read.
  virtual std::optional<std::string> read() = 0;
  virtual bool replace(std::string_view bytes) = 0;  // atomic; false: old bytes kept
  virtual void remove() = 0;
  // Why the last replace that returned false failed.
  virtual StoreFailure failure() const { return StoreFailure::other; }
  virtual StorePlace place() const { return StorePlace::disk; }
  // Why the last read found a file it could not read, in words for the
  // player ("permission denied"); empty when it read one or found none.
  virtual std::string read_error() const { return {}; }
  // A short text that changes whenever the stored bytes do, known without
  // reading them (a file's size, modification time and inode); empty when
  // the store has none, and whoever keeps a parse compares the bytes instead.
  virtual std::string stamp() { return {}; }
  // The last accepted replace() or remove(); a store that writes before it
  // returns is always durable.
  virtual WriteState write_state() const { return WriteState::durable; }
};

// The wall clock, for the times a player reads ("20:41") and the waits of a
// second: a test steps it instead of sleeping.
struct Clock {
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() = 0;                         // since 1970, UTC
  virtual int utc_offset_minutes(std::int64_t unix_ms) = 0;  // local time then
};

// The one random generator of the run.
struct Random {
  virtual ~Random() = default;
  virtual void seed_from_clock() = 0;
  virtual int range(int lo, int hi) = 0;  // uniform, both ends included
};

// The banner-advertising service, used in this order: init, test ads, add,
// width, height, move. Sizes and positions are display pixels.
struct BannerService {
  virtual ~BannerService() = default;
  virtual void init(std::string_view ad_unit) = 0;
  virtual void set_test_ads(bool on, std::string_view test_device) = 0;
  virtual void add(int kind, std::string_view ad_unit) = 0;
  virtual double width() = 0;
  virtual double height() = 0;
  virtual void move(double x, double y) = 0;
};

// Says a result in one line of plain text, for those who cannot see the
// canvas: "3D6: 12 (6, 4, 2)". The web page puts it into a live region.
struct Announcer {
  virtual ~Announcer() = default;
  virtual void announce(std::string_view line) = 0;
};

// Raw deflate (RFC 1951, no header) for a handover's text: zlib on the
// desktop. The page compresses in its own script and hands the game the
// payload itself, so the web build has none.
enum class Unpacked { ok, cut_short, damaged, too_large };
struct Deflate {
  virtual ~Deflate() = default;
  virtual std::string pack(std::string_view bytes) = 0;
  // The bytes inflated into `out`, unless the stream is damaged, ends
  // before its last block, or would inflate past `limit` bytes.
  virtual Unpacked unpack(std::string_view packed, std::size_t limit, std::string& out) = 0;
};

struct Services {
  Prompt& prompt;
  ByteStore& save;
  Random& random;
  BannerService& banner;
  Announcer& announcer;
  int display_w = 512;
  int display_h = 960;
  // A front end without these keeps no recovery copy of unsaved changes and
  // no settings of its own, and the game reads the system clock.
  ByteStore* recovery = nullptr;  // Unsaved.sav: every profile's unsaved values
  ByteStore* settings = nullptr;  // this device's settings ("Save automatically")
  Clock* clock = nullptr;
  // The History's last results, kept across starts; without it, this run's only.
  ByteStore* history = nullptr;
  // A front end without these makes and takes no handover of its own: the
  // raw deflate of its texts and Handover.sav, the bases beside Save.sav.
  Deflate* deflate = nullptr;
  ByteStore* handover = nullptr;
};

}  // namespace rollbook
