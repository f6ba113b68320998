/*
 * Counts what the server does and writes it out as Prometheus text. Each recording call takes the
 * one mutex and then adds to a counter or a histogram, and a map entry starts at zero the first
 * time its key is seen. Rendering holds the same mutex while it reads, so one scrape is a single
 * consistent picture. Histograms have no lock of their own and rely on the Metrics object that
 * holds them. Gauges are not stored: a callback supplies them at each render.
 */
#include "server/http/metrics.h"

#include <cstdio>
#include <vector>

namespace altura::server {

namespace {
// Nine significant digits without trailing zeros: 0.0005 stays "0.0005" and 10.0 becomes "10",
// which keeps the le labels short and the same on each scrape.
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
void head(std::string& out, const char* name, const char* type, const char* help) {
  out += "# HELP ";
  out += name;
  out += ' ';
  out += help;
  out += "\n# TYPE ";
  out += name;
  out += ' ';
  out += type;
  out += '\n';
}
}  // namespace

// Buckets are cumulative, so there is no break after the first match: 0.03 adds one to 0.05 and to
// each larger bound. A value above 10 fits no bound and shows only in the count and the sum.
void Histogram::observe(double v) {
  for (std::size_t i = 0; i < kBounds.size(); ++i)
    if (v <= kBounds[i]) ++counts_[i];
  ++count_;
  sum_ += v;
}

void Histogram::render(std::string& out, const std::string& name, const std::string& labels) const {
  // Labels arrive already written, such as route="/v1/runs". The comma is needed only when le
  // follows another label.
  std::string sep = labels.empty() ? "" : labels + ",";
  for (std::size_t i = 0; i < kBounds.size(); ++i)
    out += name + "_bucket{" + sep + "le=\"" + num(kBounds[i]) + "\"} " + std::to_string(counts_[i]) + "\n";
  // The +Inf bucket must equal the total count, and this is where values above the last bound
  // appear.
  out += name + "_bucket{" + sep + "le=\"+Inf\"} " + std::to_string(count_) + "\n";
  std::string braces = labels.empty() ? "" : "{" + labels + "}";
  out += name + "_sum" + braces + " " + num(sum_) + "\n";
  out += name + "_count" + braces + " " + std::to_string(count_) + "\n";
}

void Metrics::request(const std::string& route, const std::string& method, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{route, method, status}];
  latency_[route].observe(seconds);
}

void Metrics::verdict(const std::string& result, double seconds) {
  std::lock_guard lock(mutex_);
  ++verdicts_[result];
  verifySeconds_.observe(seconds);
}

void Metrics::limited(const std::string& which) {
  std::lock_guard lock(mutex_);
  ++limited_[which];
}

void Metrics::refused(const std::string& why) {
  std::lock_guard lock(mutex_);
  ++refused_[why];
}

void Metrics::dbError() {
  std::lock_guard lock(mutex_);
  ++dbErrors_;
}

std::string Metrics::render() const {
  // The callback runs before the mutex is taken, so it can take locks of its own, or even record a
  // metric, without deadlocking here.
  std::vector<Gauge> g = gauges ? gauges() : std::vector<Gauge>{};
  std::lock_guard lock(mutex_);
  std::string out;
  head(out, "altura_http_requests_total", "counter", "HTTP requests answered, by route, method and status.");
  for (const auto& [k, n] : requests_) {
    const auto& [route, method, status] = k;
    out += "altura_http_requests_total{route=\"" + route + "\",method=\"" + method + "\",status=\"" +
           std::to_string(status) + "\"} " + std::to_string(n) + "\n";
  }
  head(out, "altura_http_request_duration_seconds", "histogram", "Time from the request's headers to its answer.");
  for (const auto& [route, h] : latency_) h.render(out, "altura_http_request_duration_seconds", "route=\"" + route + "\"");
  head(out, "altura_verifications_total", "counter", "Replays played again, by result.");
  // A fixed list rather than the map, so a result that has not happened yet is still printed as 0.
  for (const char* r : {"ok", "malformed", "unknown_version", "too_large", "does_not_reproduce"}) {
    auto it = verdicts_.find(r);
    out += std::string("altura_verifications_total{result=\"") + r + "\"} " +
           std::to_string(it == verdicts_.end() ? 0 : it->second) + "\n";
  }
  head(out, "altura_verification_failures_total", "counter", "Replays refused after playing them again.");
  std::uint64_t failures = 0;
  for (const auto& [r, n] : verdicts_)
    if (r != "ok") failures += n;
  out += "altura_verification_failures_total " + std::to_string(failures) + "\n";
  head(out, "altura_verify_duration_seconds", "histogram", "Time a worker took to play a replay again.");
  verifySeconds_.render(out, "altura_verify_duration_seconds", "");
  head(out, "altura_submissions_refused_total", "counter", "Verified runs refused anyway, by reason.");
  for (const auto& [why, n] : refused_)
    out += "altura_submissions_refused_total{reason=\"" + why + "\"} " + std::to_string(n) + "\n";
  head(out, "altura_rate_limited_total", "counter", "Requests refused by a rate limit, by limit.");
  for (const auto& [which, n] : limited_)
    out += "altura_rate_limited_total{limit=\"" + which + "\"} " + std::to_string(n) + "\n";
  head(out, "altura_database_errors_total", "counter", "Requests that failed on a database error.");
  out += "altura_database_errors_total " + std::to_string(dbErrors_) + "\n";
  for (const auto& [name, help, value] : g) {
    head(out, name.c_str(), "gauge", help.c_str());
    out += name + " " + num(value) + "\n";
  }
  return out;
}

}  // namespace altura::server
