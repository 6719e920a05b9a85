#include "shell/banner.hpp"

#include <string>

#include "shell/game.hpp"

namespace rollbook {

void ObjectBanner::create(Game& g) {
  // Both identifiers are build settings.
  const std::string banner_id = ROLLBOOK_BANNER_ID;
  BannerService& ads = g.services().banner;
  ads.init(banner_id);
  ads.set_test_ads(false, ROLLBOOK_TEST_DEVICE_ID);
  ads.add(banner_kind, banner_id);
  const double bw = ads.width();
  const double bh = ads.height();
  // Display pixels, not rounded: an odd width leaves a half pixel.
  const double x = (g.services().display_w - bw) / 2;
  const double y = g.services().display_h - bh;
  ads.move(x, y);
}

}  // namespace rollbook
