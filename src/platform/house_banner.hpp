// The banner service with no network behind it: it keeps what the game asked
// for so a later piece can show our own banner in that place.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

class HouseBanner : public BannerService {
 public:
  // The size a standard phone banner takes, in display pixels.
  static constexpr double banner_w = 320;
  static constexpr double banner_h = 50;

  void init(std::string_view ad_unit) override { ad_unit_ = ad_unit; }
  void set_test_ads(bool on, std::string_view test_device) override {
    test_ads_ = on;
    test_device_ = test_device;
  }
  void add(int kind, std::string_view ad_unit) override {
    kind_ = kind;
    ad_unit_ = ad_unit;
    added_ = true;
  }
  double width() override { return banner_w; }
  double height() override { return banner_h; }
  void move(double x, double y) override { x_ = x, y_ = y; }

  const std::string& ad_unit() const { return ad_unit_; }
  bool test_ads() const { return test_ads_; }
  const std::string& test_device() const { return test_device_; }
  bool added() const { return added_; }
  int kind() const { return kind_; }
  double x() const { return x_; }
  double y() const { return y_; }

 private:
  std::string ad_unit_;
  std::string test_device_;
  bool test_ads_ = false;
  bool added_ = false;
  int kind_ = 0;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace rollbook
