#include "platform/render/resample.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Along one axis: new sample i is the sum of weight[k] * source[index[k]] for k in
// first[i] .. first[i + 1].
struct Taps {
  std::vector<std::size_t> first;
  std::vector<int> index;
  std::vector<float> weight;
};

// Growing blends the two nearest source samples (bilinear); shrinking averages the
// source pixels the new one covers, each by how much of it lies inside, which keeps
// edges as crisp as the new size allows.
Taps tapsFor(int from, int to, Edges edges, bool mirrored) {
  const float scale = static_cast<float>(to) / static_cast<float>(from);
  auto wrapped = [&](int k) { return edges == Edges::Wrap ? ((k % from) + from) % from : std::clamp(k, 0, from - 1); };
  Taps taps;
  taps.first.reserve(static_cast<std::size_t>(to) + 1);
  auto add = [&](int k, float w) {
    taps.index.push_back(wrapped(k));
    taps.weight.push_back(w);
  };
  for (int i = 0; i < to; ++i) {
    taps.first.push_back(taps.index.size());
    const int j = mirrored ? to - 1 - i : i;
    if (scale >= 1) {
      const float centre = (static_cast<float>(j) + 0.5f) / scale - 0.5f;
      const int k = static_cast<int>(std::floor(centre));
      const float t = centre - static_cast<float>(k);
      add(k, 1 - t);
      if (t > 0) add(k + 1, t);
      continue;
    }
    const float start = static_cast<float>(j) / scale, end = static_cast<float>(j + 1) / scale;
    const std::size_t mine = taps.index.size();
    float total = 0;
    for (int k = static_cast<int>(std::floor(start)); static_cast<float>(k) < end; ++k) {
      const float w = std::min(end, static_cast<float>(k + 1)) - std::max(start, static_cast<float>(k));
      if (w <= 0) continue;
      add(k, w);
      total += w;
    }
    for (std::size_t k = mine; k < taps.weight.size(); ++k) taps.weight[k] /= total;
  }
  taps.first.push_back(taps.index.size());
  return taps;
}

std::uint32_t straight(const float* c) {
  if (c[0] < 0.5f) return 0;
  // Sums of non-negative weights never go below zero, so only the top needs clamping.
  const float k = 255 / c[0];
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::min(v, 255.0f) + 0.5f); };
  return byte(c[0]) << 24 | byte(c[1] * k) << 16 | byte(c[2] * k) << 8 | byte(c[3] * k);
}

// One source row resampled across, four floats a pixel: alpha 0..255, then red, green
// and blue multiplied by alpha / 255. `premul` holds the source row so converted.
void across(const std::uint32_t* in, std::size_t inWidth, const Taps& taps, float* premul, float* out,
            std::size_t width) {
  for (std::size_t x = 0; x < inWidth; ++x) {
    const std::uint32_t p = in[x];
    const float a = static_cast<float>(p >> 24), m = a * (1.0f / 255);
    premul[x * 4] = a;
    premul[x * 4 + 1] = static_cast<float>((p >> 16) & 0xFF) * m;
    premul[x * 4 + 2] = static_cast<float>((p >> 8) & 0xFF) * m;
    premul[x * 4 + 3] = static_cast<float>(p & 0xFF) * m;
  }
  for (std::size_t x = 0; x < width; ++x) {
    float sum[4] = {0, 0, 0, 0};
    for (std::size_t k = taps.first[x]; k < taps.first[x + 1]; ++k) {
      const float* s = premul + static_cast<std::size_t>(taps.index[k]) * 4;
      const float w = taps.weight[k];
      for (int c = 0; c < 4; ++c) sum[c] += s[c] * w;
    }
    for (int c = 0; c < 4; ++c) out[x * 4 + static_cast<std::size_t>(c)] = sum[c];
  }
}

}  // namespace

Pixels resample(const Pixels& from, int width, int height, Edges edges, bool mirrored) {
  Pixels out{std::max(width, 0), std::max(height, 0), {}};
  if (out.width == 0 || out.height == 0 || from.width <= 0 || from.height <= 0) return out;
  if (width == from.width && height == from.height && !mirrored) return from;

  const std::size_t sw = static_cast<std::size_t>(from.width);
  const std::size_t dw = static_cast<std::size_t>(width), dh = static_cast<std::size_t>(height);
  const Taps across_ = tapsFor(from.width, width, edges, mirrored);
  const Taps down = tapsFor(from.height, height, edges, false);

  // Each new row sums a few source rows resampled across. Those are kept in a ring as
  // they come, since neighbouring new rows share them, rather than all at once.
  std::size_t slots = 1;
  for (std::size_t y = 0; y < dh; ++y) slots = std::max(slots, down.first[y + 1] - down.first[y] + 1);
  std::vector<float> ring(slots * dw * 4);
  std::vector<int> held(slots, -1);
  std::vector<float> line(dw * 4), premul(sw * 4);
  out.argb.resize(dw * dh);
  for (std::size_t y = 0; y < dh; ++y) {
    std::fill(line.begin(), line.end(), 0.0f);
    for (std::size_t k = down.first[y]; k < down.first[y + 1]; ++k) {
      const int source = down.index[k];
      const std::size_t slot = static_cast<std::size_t>(source) % slots;
      float* row = ring.data() + slot * dw * 4;
      if (held[slot] != source) {
        across(from.argb.data() + static_cast<std::size_t>(source) * sw, sw, across_, premul.data(), row, dw);
        held[slot] = source;
      }
      const float w = down.weight[k];
      for (std::size_t i = 0; i < dw * 4; ++i) line[i] += row[i] * w;
    }
    std::uint32_t* o = out.argb.data() + y * dw;
    for (std::size_t x = 0; x < dw; ++x) o[x] = straight(line.data() + x * 4);
  }
  return out;
}

bool opaque(const Pixels& p) {
  return !p.argb.empty() && std::all_of(p.argb.begin(), p.argb.end(), [](std::uint32_t v) { return v >> 24 == 0xFF; });
}

}  // namespace eng
