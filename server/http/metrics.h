// Counters and histograms in the Prometheus text format (/metrics).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace altura::server {

class Histogram {
 public:
  static constexpr std::array<double, 14> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,    0.25,  0.5,    1,     2.5,   5,     10};
  void observe(double v);
  void render(std::string& out, const std::string& name, const std::string& labels) const;

 private:
  std::array<std::uint64_t, kBounds.size()> counts_{};
  std::uint64_t count_ = 0;
  double sum_ = 0;
};

class Metrics {
 public:
  // route: the route's pattern ("/v1/boards/{board}"), never the raw path.
  void request(const std::string& route, const std::string& method, int status, double seconds);
  void verdict(const std::string& result, double seconds);
  void limited(const std::string& which);
  void refused(const std::string& why);  // submissions refused after verifying (stolen, not daily, ...)
  void dbError();

  // Gauges read at render time: name, help, value.
  using Gauge = std::tuple<std::string, std::string, double>;
  std::function<std::vector<Gauge>()> gauges;

  std::string render() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::tuple<std::string, std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram> latency_;
  std::map<std::string, std::uint64_t> verdicts_;
  Histogram verifySeconds_;
  std::map<std::string, std::uint64_t> limited_;
  std::map<std::string, std::uint64_t> refused_;
  std::uint64_t dbErrors_ = 0;
};

}  // namespace altura::server
