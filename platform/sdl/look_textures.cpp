#include "platform/sdl/look_textures.h"

#include <SDL.h>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/render/painter.h"

namespace eng {

namespace {

constexpr int kMaxSide = 4096;
#ifdef __linux__
constexpr int kPainterNice = 10;
#endif
// A look drawn at more sizes at once than this is stretched instead, as is one that
// keeps asking for new sizes between sweeps.
constexpr std::size_t kMaxSizesPerFrame = 4;
constexpr int kMaxSizedMadePerSweep = 12;
// Larger than any sensible target, so that a huge sprite seen in part is stretched
// rather than painted whole.
constexpr long kMaxSizedPixels = 2048L * 2048L;
// Painted larger than its own size by at most this; beyond, the picture is enlarged.
constexpr float kMaxPaintScale = 2;
// Painted at the size it is shown, a look is painted no smaller than this part of its own.
constexpr float kMinShownScale = 1.0f / 16;
// A picture painted smaller than its own size is painted again once shown this much larger.
constexpr float kRepaintGrowth = 1.25f;
// Painted in bands, a picture's first band has this many rows (which tells how long a row
// takes), and no band fewer than the second number unless they are the last; a slice
// paints one band at least.
constexpr int kFirstBandRows = 8;
constexpr int kMinBandRows = 8;

int sideOf(float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, kMaxSide); }

// What a painter was given to draw, painted a band of rows at a time: what a blur or a
// layer holds meanwhile is a band's worth, not the whole picture's, and stays in cache.
// Painted on threads (beside a window, or ahead of its first screen), two workers and the
// main thread may each be painting one, so a band is about this many pixels (rows of the
// picture's width, 16 at least), which bounds most of what painting adds to the process's
// peak memory; smaller bands repaint more of their blurs' margins (a 540-wide backdrop in
// bands of 60 rows takes about a third longer than in bands of 256), so a picture painted
// on the caller's thread at once (offscreen, or where there are no threads) keeps bands of
// 256 rows.
constexpr long kBandPixelsOnThreads = 32L * 1024L;
constexpr int kMinBandRowsOnThreads = 16;
constexpr int kBandRowsAtOnce = 256;

Pixels painted(Painter& painter, bool onThreads) {
  const int w = painter.pixelWidth(), h = painter.pixelHeight();
  const int bandRows = onThreads ? static_cast<int>(std::max<long>(kMinBandRowsOnThreads,
                                                                   kBandPixelsOnThreads / std::max(w, 1)))
                                 : kBandRowsAtOnce;
  if (h <= bandRows) return {w, h, painter.takePixels()};
  Pixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  for (int y = 0; y < h; y += bandRows) {
    const std::vector<std::uint32_t> band = painter.paintRows(y, y + bandRows);
    std::copy(band.begin(), band.end(), out.argb.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  return out;
}

Pixels paintPixels(const Look& look, const std::string& frame, float scale, bool onThreads) {
  const Vec2 size = look.pixelSize();
  const int w = sideOf(size.x), h = sideOf(size.y);
  if (w == 0 || h == 0) return {};
  Painter painter(w, h, scale);
  look.paint(painter, frame);
  return painted(painter, onThreads);
}

// Repeats the first column after the last and the first row after the last.
Pixels withWrappedEdge(const Pixels& p) {
  const int w = p.width + 1, h = p.height + 1;
  Pixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = p.argb.data() + static_cast<std::size_t>(y % p.height) * p.width;
    std::uint32_t* to = out.argb.data() + static_cast<std::size_t>(y) * w;
    std::copy(from, from + p.width, to);
    to[p.width] = from[0];
  }
  return out;
}

// The picture fitted to width x height (mirrored, wrapped for tiling), from a painted one.
Pixels fitted(Pixels p, int width, int height, bool mirrored, bool tiled) {
  if (p.width <= 0 || p.height <= 0) return {};
  if (p.width != width || p.height != height || mirrored)
    p = resample(p, width, height, tiled ? Edges::Wrap : Edges::Clamp, mirrored);
  // Not `tiled ? withWrappedEdge(p) : p`, which would copy p rather than move it.
  if (tiled) return withWrappedEdge(p);
  return p;
}

// The look painted straight at about width x height, then fitted to exactly that.
Pixels paintAt(const Look& look, const std::string& frame, int width, int height, bool mirrored, bool tiled,
              bool onThreads) {
  const Vec2 size = look.pixelSize();
  const int w = sideOf(size.x), h = sideOf(size.y);
  if (w == 0 || h == 0) return {};
  const float sx = static_cast<float>(width) / static_cast<float>(w);
  const float sy = static_cast<float>(height) / static_cast<float>(h);
  // Stretched pictures are painted at the larger scale and squeezed along the other side.
  const float scale = std::min(std::max(sx, sy), kMaxPaintScale);
  Painter painter(w, h, scale);
  look.paint(painter, frame);
  return fitted(painted(painter, onThreads), width, height, mirrored, tiled);
}

// A picture at least this large, with at least this many alike columns in a row, is squeezed.
constexpr long kSqueezePixels = 64L * 64L;
constexpr int kSqueezeColumns = 32;

// The longest run of alike neighbouring columns of a picture that lets something show
// through, when long enough to be worth squeezing: [first, first + count).
std::pair<int, int> alikeColumns(const Pixels& p) {
  if (static_cast<long>(p.width) * p.height < kSqueezePixels || opaque(p)) return {-1, 0};
  auto same = [&p](int a, int b) {
    for (int y = 0; y < p.height; ++y) {
      const std::uint32_t* row = p.argb.data() + static_cast<std::size_t>(y) * p.width;
      if (row[a] != row[b]) return false;
    }
    return true;
  };
  int best = -1, bestCount = 0;
  for (int x = 0; x < p.width;) {
    int end = x + 1;
    while (end < p.width && same(x, end)) ++end;
    if (end - x > bestCount) {
      best = x;
      bestCount = end - x;
    }
    x = end;
  }
  if (bestCount < kSqueezeColumns) return {-1, 0};
  return {best, bestCount};
}

// The picture with columns [first + 1, first + count) left out.
Pixels withoutColumns(const Pixels& p, int first, int count) {
  const int w = p.width - (count - 1);
  Pixels out{w, p.height, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(p.height))};
  for (int y = 0; y < p.height; ++y) {
    const std::uint32_t* from = p.argb.data() + static_cast<std::size_t>(y) * p.width;
    std::uint32_t* to = out.argb.data() + static_cast<std::size_t>(y) * w;
    std::copy(from, from + first + 1, to);
    std::copy(from + first + count, from + p.width, to + first + 1);
  }
  return out;
}

// `noAlpha`: an opaque picture is kept as 32-bit RGB without alpha (the same bytes), the
// format of a window's framebuffer, which software then copies row by row instead of
// converting pixel by pixel.
LookTextures::Texture makeTexture(SDL_Renderer* renderer, const Pixels& p, bool noAlpha) {
  if (p.width <= 0 || p.height <= 0) return {};
  const bool isOpaque = opaque(p);
  SDL_Texture* t = SDL_CreateTexture(renderer, noAlpha && isOpaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, p.width, p.height);
  if (!t) {
    debugLog(std::string("look texture refused: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(t, nullptr, p.argb.data(), p.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return {t, p.width, p.height, isOpaque};
}

void destroy(LookTextures::Texture& t) {
  if (t.sdl) SDL_DestroyTexture(t.sdl);
  t = {};
}

}  // namespace


// About how many pixels the job paints.
float LookTextures::areaOf(const Job& job) {
  if (job.width > 0) return static_cast<float>(job.width) * static_cast<float>(job.height);
  const Vec2 size = job.look->pixelSize();
  return size.x * size.y * job.scale * job.scale;
}

LookTextures::~LookTextures() {
  stopWorkers();
  clear();
}

void LookTextures::keepOpaqueWithoutAlpha(bool on) {
  if (on == noAlpha_) return;
  dropTextures();
  noAlpha_ = on;
}

void LookTextures::keepExactSizes(bool on) {
  if (on == exact_) return;
  dropTextures();
  exact_ = on;
}

void LookTextures::paintBeside(int workers) {
  if constexpr (!kThreadsAvailable) return;
  if (!workers_.empty()) return;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void LookTextures::stopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  urgent_.clear();
  later_.clear();
  resumed_.reset();
  open_ = 0;
}

void LookTextures::run(Job& job, bool onThreads) {
  job.result = job.width > 0 ? paintAt(*job.look, job.frame, job.width, job.height, job.mirrored, job.tiled, onThreads)
                             : paintPixels(*job.look, job.frame, job.scale, onThreads);
  squeeze(job);
}

void LookTextures::squeeze(Job& job) {
  if (!job.squeezable || job.tiled) return;
  const auto [first, count] = alikeColumns(job.result);
  if (first < 0) return;
  job.result = withoutColumns(job.result, first, count);
  job.column = first;
  job.columns = count;
}

LookTextures::Texture LookTextures::makeSized(SDL_Renderer* renderer, const Job& job) {
  Texture t = makeTexture(renderer, job.result, noAlpha_);
  if (t.sdl && job.column >= 0) {
    t.width += job.columns - 1;
    t.column = job.column;
    t.columns = job.columns;
  }
  return t;
}

float LookTextures::scaleFor(float shown) const {
  if (!shownSize_ || !(shown < 1.f)) return 1.f;
  return std::max(shown, kMinShownScale);
}

LookTextures::JobPtr LookTextures::newJob(const LookPtr& look, const std::string& frame, float shown) const {
  auto job = std::make_shared<Job>();
  job->look = look;
  job->frame = frame;
  job->scale = scaleFor(shown);
  return job;
}

bool LookTextures::finishNow(const JobPtr& job) {
  if (!slices_ || waitForSlices_) return false;
  {
    std::lock_guard lock(mutex_);
    // Only this thread takes jobs when painting in slices: one taken is done, or begun in
    // bands.
    if (job->taken && job != resumed_) return job->done;
    job->taken = true;
  }
  paintBands(*job, std::chrono::steady_clock::time_point::max());
  if (job == resumed_) resumed_.reset();
  std::lock_guard lock(mutex_);
  job->done = true;
  --open_;
  return true;
}

bool LookTextures::paintBands(Job& job, std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  const bool unbounded = until == Clock::time_point::max();
  if (job.width > 0 || (unbounded && !job.drawing)) {
    run(job, false);
    return true;
  }
  if (!job.drawing) {
    const Vec2 size = job.look->pixelSize();
    const int w = sideOf(size.x), h = sideOf(size.y);
    if (w == 0 || h == 0) {
      job.result = {};
      return true;
    }
    // Drawing only lists the steps: the painting is in the bands.
    job.drawing = std::make_shared<Painter>(w, h, job.scale);
    job.look->paint(*job.drawing, job.frame);
    job.rowsPainted = 0;
    job.result = {job.drawing->pixelWidth(), job.drawing->pixelHeight(),
                  std::vector<std::uint32_t>(static_cast<std::size_t>(job.drawing->pixelWidth()) *
                                             static_cast<std::size_t>(job.drawing->pixelHeight()))};
  }
  const Painter& p = *job.drawing;
  // Each call paints a band at least, so that a picture whose rows are dear still gets done.
  for (bool first = true;; first = false) {
    const int left = p.pixelHeight() - job.rowsPainted;
    if (left <= 0) break;
    int rows = left;
    if (!unbounded) {
      if (job.secondsPerRow <= 0) {
        rows = std::min(left, kFirstBandRows);
      } else {
        const double room = std::chrono::duration<double>(until - Clock::now()).count();
        rows = std::min(left, static_cast<int>(std::max(room, 0.0) / job.secondsPerRow));
        if (rows < std::min(left, kMinBandRows)) {
          if (!first) return false;
          rows = std::min(left, kMinBandRows);
        }
      }
    }
    const auto start = Clock::now();
    const std::vector<std::uint32_t> band = p.paintRows(job.rowsPainted, job.rowsPainted + rows);
    std::copy(band.begin(), band.end(),
              job.result.argb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(job.rowsPainted) *
                                                                    static_cast<std::size_t>(p.pixelWidth())));
    job.rowsPainted += rows;
    // Rows differ (some are empty, some all haze): the next band is sized by the dearer of
    // the last band's rows and the picture's so far.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    job.secondsPainting += took;
    job.secondsPerRow = std::max(took / rows, job.secondsPainting / job.rowsPainted);
  }
  job.drawing.reset();
  return true;
}

bool LookTextures::paintQueued(std::chrono::microseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  const auto until = start + budget;
  for (bool first = true;; first = false) {
    if (resumed_ && !resumed_->wanted) {
      // Begun in bands ahead of need: set aside, its rows kept, for what a frame waits for.
      std::lock_guard lock(mutex_);
      if (std::any_of(urgent_.begin(), urgent_.end(), [](const JobPtr& j) { return !j->taken; })) {
        resumed_->taken = false;
        later_.push_back(std::move(resumed_));
        resumed_.reset();
      }
    }
    JobPtr job = resumed_;
    if (job) {
      if (std::chrono::steady_clock::now() >= until) return true;
    } else {
      std::lock_guard lock(mutex_);
      const auto taken = [](const JobPtr& j) { return j->taken; };
      std::erase_if(urgent_, taken);
      std::erase_if(later_, taken);
      // What a frame waits for before what is painted ahead.
      auto& q = !urgent_.empty() ? urgent_ : later_;
      if (q.empty()) return false;
      // A new picture's first band costs what it costs: begun with half the slice left at
      // least, unless it is the slice's first.
      if (std::chrono::steady_clock::now() >= (first ? until : start + budget / 2)) return true;
      // The largest first: painted whole when a frame needs it before its turn, a large
      // picture is a long frame, a small one a short one.
      auto largest = std::max_element(q.begin(), q.end(), [](const JobPtr& a, const JobPtr& b) {
        return areaOf(*a) < areaOf(*b);
      });
      job = std::move(*largest);
      q.erase(largest);
      job->taken = true;
    }
    resumed_ = job;
    if (!paintBands(*job, until)) return true;
    resumed_.reset();
    std::lock_guard lock(mutex_);
    job->done = true;
    --open_;
  }
}

void LookTextures::workerLoop() {
#ifdef __linux__
  // What the painters paint is for later frames (the frame on show stays up meanwhile), so
  // on a busy machine the thread that shows frames goes first: a process's threads share
  // its slice of the processors by their nice values (Linux keeps one a thread).
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kPainterNice);
#endif
  for (;;) {
    JobPtr job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !urgent_.empty() || !later_.empty(); });
      if (stopping_) return;
      auto& q = !urgent_.empty() ? urgent_ : later_;
      job = std::move(q.front());
      q.pop_front();
      if (job->taken) continue;
      job->taken = true;
    }
    run(*job, true);
    {
      std::lock_guard lock(mutex_);
      job->done = true;
      --open_;
    }
    doneOne_.notify_all();
  }
}

LookTextures::JobPtr LookTextures::queue(JobPtr job, bool urgent) {
  {
    std::lock_guard lock(mutex_);
    job->wanted = urgent;
    (urgent ? urgent_ : later_).push_back(job);
    ++open_;
  }
  wake_.notify_one();
  return job;
}

void LookTextures::promote(const JobPtr& job) {
  {
    std::lock_guard lock(mutex_);
    job->wanted = true;
    if (job->taken) return;
    // Already queued for later: once more at the front of the urgent ones (a worker
    // skips whichever copy it meets second).
    if (std::find(urgent_.begin(), urgent_.end(), job) != urgent_.end()) return;
    urgent_.push_front(job);
  }
  wake_.notify_one();
}

bool LookTextures::finished(const JobPtr& job) {
  std::lock_guard lock(mutex_);
  return job->done;
}

bool LookTextures::idle() {
  std::lock_guard lock(mutex_);
  return open_ == 0;
}

void LookTextures::finishWaiting() {
  if (slices_) {
    // One thread: what was begun in bands, then whatever a frame asked for.
    for (;;) {
      JobPtr job = resumed_;
      if (!job) {
        std::lock_guard lock(mutex_);
        std::erase_if(urgent_, [](const JobPtr& j) { return j->taken; });
        if (urgent_.empty()) return;
        job = std::move(urgent_.front());
        urgent_.pop_front();
        job->taken = true;
      }
      resumed_ = job;
      paintBands(*job, std::chrono::steady_clock::time_point::max());
      resumed_.reset();
      std::lock_guard lock(mutex_);
      job->done = true;
      --open_;
    }
  }
  for (;;) {
    JobPtr job;
    {
      std::unique_lock lock(mutex_);
      while (!urgent_.empty() && urgent_.front()->taken) urgent_.pop_front();
      if (!urgent_.empty()) {
        job = std::move(urgent_.front());
        urgent_.pop_front();
        job->taken = true;
      }
    }
    if (!job) break;
    run(*job, true);
    {
      std::lock_guard lock(mutex_);
      job->done = true;
      --open_;
    }
    doneOne_.notify_all();
  }
  // What the workers took: wait for the urgent ones handed out so far.
  std::unique_lock lock(mutex_);
  doneOne_.wait(lock, [this] {
    for (auto& [look, painted] : looks_)
      for (auto& [name, f] : painted.frames) {
        if (f.job && !f.job->done && f.job->taken) return false;
        for (const Sized& s : f.sized)
          if (s.job && !s.job->done && s.job->taken) return false;
      }
    return true;
  });
}

void LookTextures::dropTextures() {
  for (auto& [look, painted] : looks_)
    for (auto& [name, f] : painted.frames) {
      destroy(f.texture);
      f.textureMade = false;
      // Copies still being painted beside are kept: they become textures of the next
      // renderer when asked for.
      std::erase_if(f.sized, [](Sized& s) {
        destroy(s.texture);
        return !s.job;
      });
      f.sizedMade = 0;
      // Pixels dropped once their texture was made are painted again when next needed.
      if (f.pixels.argb.empty() && !f.job) f.painted = false;
    }
}

void LookTextures::paintAhead(const std::vector<std::pair<LookPtr, std::string>>& wanted, int helpers,
                              const std::function<void()>& meanwhile) {
  struct Ahead {
    const Look* look;
    const std::string* frame;
    Frame* into;
    float area;
  };
  std::vector<Ahead> jobs;
  for (const auto& [look, name] : wanted) {
    if (!look) continue;
    Painted& painted = looks_[look.get()];
    if (!painted.look) painted.look = look;
    auto it = painted.frames.try_emplace(name).first;
    if (it->second.painted) continue;
    it->second.painted = true;
    it->second.scale = 1;
    const Vec2 size = look->pixelSize();
    jobs.push_back({look.get(), &it->first, &it->second, size.x * size.y});
  }
  std::sort(jobs.begin(), jobs.end(), [](const Ahead& a, const Ahead& b) { return a.area > b.area; });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) jobs[i].into->pixels = paintPixels(*jobs[i].look, *jobs[i].frame, 1, true);
  };
  std::vector<std::thread> threads;
  if constexpr (!kThreadsAvailable) helpers = 0;
  const std::size_t extra = std::min<std::size_t>(static_cast<std::size_t>(std::max(helpers, 0)), jobs.size());
  for (std::size_t i = 0; i < extra; ++i) threads.emplace_back(work);
  if (meanwhile) meanwhile();
  work();
  for (std::thread& t : threads) t.join();
}

LookTextures::Frame& LookTextures::entryOf(const LookPtr& look, const std::string& frame) {
  Painted& painted = looks_[look.get()];
  if (!painted.look) painted.look = look;
  auto it = painted.frames.find(frame);
  if (it == painted.frames.end()) it = painted.frames.emplace(frame, Frame{}).first;
  return it->second;
}


LookTextures::Texture LookTextures::get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame,
                                       float shown) {
  if (!look) return {};
  Frame& f = entryOf(look, frame);
  if (f.textureMade && f.scale < 1.f && !f.job && scaleFor(shown) > f.scale * kRepaintGrowth) {
    // Painted for a smaller showing than this one: painted again, the old picture drawn
    // meanwhile.
    if (paintsBeside() || (slices_ && waitForSlices_)) {
      f.scale = scaleFor(shown);
      f.job = queue(newJob(look, frame, shown), true);
    } else {
      destroy(f.texture);
      f.textureMade = false;
      f.painted = false;
    }
  }
  if (f.textureMade && !(f.job && finished(f.job))) return f.texture;
  if (!f.painted) {
    f.painted = true;
    f.scale = scaleFor(shown);
    if (paintsBeside() || (slices_ && waitForSlices_)) {
      f.job = queue(newJob(look, frame, shown), true);
    } else {
      f.pixels = paintPixels(*look, frame, f.scale, false);
    }
  }
  if (f.job) {
    if (!finished(f.job) && !finishNow(f.job)) {
      promote(f.job);
      waiting_ = true;
      return {};
    }
    f.pixels = std::move(f.job->result);
    f.job.reset();
  }
  destroy(f.texture);
  f.textureMade = true;
  f.texture = makeTexture(renderer, f.pixels, noAlpha_);
  ++made_;
  f.pixels = {};
  return f.texture;
}

LookTextures::Sized* LookTextures::sizedEntry(const LookPtr& look, const std::string& frame, Frame& f, int width,
                                              int height, bool mirrored, bool tiled, bool squeezable, bool urgent) {
  for (Sized& s : f.sized)
    if (s.width == width && s.height == height && s.mirrored == mirrored && s.tiled == tiled &&
        s.squeezable == squeezable) {
      s.lastUsed = frame_;
      return &s;
    }
  if (f.sizedMade >= kMaxSizedMadePerSweep) return nullptr;
  Sized* slot = nullptr;
  if (f.sized.size() < kMaxSizesPerFrame) {
    slot = &f.sized.emplace_back();
  } else {
    slot = &*std::min_element(f.sized.begin(), f.sized.end(),
                              [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
    if (slot->lastUsed == frame_) return nullptr;
    destroy(slot->texture);
  }
  ++f.sizedMade;
  *slot = {width, height, mirrored, tiled, squeezable, {}, frame_, nullptr};
  auto job = std::make_shared<Job>();
  job->look = look;
  job->frame = frame;
  job->width = width;
  job->height = height;
  job->mirrored = mirrored;
  job->tiled = tiled;
  job->squeezable = squeezable;
  if (!f.pixels.argb.empty()) {
    // Painted ahead at its own size: fitted from that at once.
    job->result = fitted(f.pixels, width, height, mirrored, tiled);
    squeeze(*job);
    job->done = true;
    slot->job = job;
  } else if (paintsBeside() || (slices_ && (!urgent || waitForSlices_))) {
    slot->job = queue(job, urgent);
  } else {
    run(*job, false);
    job->done = true;
    slot->job = job;
  }
  return slot;
}

LookTextures::Texture LookTextures::sized(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame,
                                          int width, int height, bool mirrored, bool tiled, bool squeezable) {
  if (!exact_ || !look || width <= 0 || height <= 0) return {};
  if (static_cast<long>(width) * height > kMaxSizedPixels) return {};
  if (look->pixelSize().x < 0.5f || look->pixelSize().y < 0.5f) return {};
  Frame& f = entryOf(look, frame);
  Sized* s = sizedEntry(look, frame, f, width, height, mirrored, tiled, squeezable, true);
  if (!s) return {};
  if (s->job) {
    if (!finished(s->job) && !finishNow(s->job)) {
      promote(s->job);
      waiting_ = true;
      Texture pending;
      pending.pending = true;
      return pending;
    }
    s->texture = makeSized(renderer, *s->job);
    s->job.reset();
    ++made_;
  }
  return s->texture;
}

void LookTextures::prefetch(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame, int width,
                            int height, bool mirrored, bool tiled, float shown, bool squeezable) {
  if (!look || !paintsAhead()) return;
  if (!exact_ || width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxSizedPixels) {
    Frame& f = entryOf(look, frame);
    if (f.textureMade && !f.job) return;
    if (!f.painted) {
      f.painted = true;
      f.scale = scaleFor(shown);
      f.job = queue(newJob(look, frame, shown), false);
    } else if (f.job && finished(f.job) && uploadBudget_ > 0) {
      uploadBudget_ -= static_cast<long>(f.job->result.argb.size());
      f.pixels = std::move(f.job->result);
      f.job.reset();
      destroy(f.texture);
      f.textureMade = true;
      f.texture = makeTexture(renderer, f.pixels, noAlpha_);
      ++made_;
      f.pixels = {};
    }
    return;
  }
  if (look->pixelSize().x < 0.5f || look->pixelSize().y < 0.5f) return;
  Frame& f = entryOf(look, frame);
  Sized* s = sizedEntry(look, frame, f, width, height, mirrored, tiled, squeezable, false);
  if (!s || !s->job || uploadBudget_ <= 0 || !finished(s->job)) return;
  uploadBudget_ -= static_cast<long>(s->job->result.argb.size());
  s->texture = makeSized(renderer, *s->job);
  s->job.reset();
  ++made_;
}

void LookTextures::dropOrphans() {
  for (auto it = looks_.begin(); it != looks_.end();) {
    if (it->second.look.use_count() > 1) {
      for (auto& [name, f] : it->second.frames) {
        f.sizedMade = 0;
        std::erase_if(f.sized, [this](Sized& s) {
          if (s.lastUsed >= lastSweep_) return false;
          destroy(s.texture);
          return true;
        });
        // Painted ahead to be copied from: its copies are made by now.
        if (exact_ && !f.pixels.argb.empty()) {
          f.pixels = {};
          if (!f.textureMade && !f.job) f.painted = false;
        }
      }
      ++it;
      continue;
    }
    for (auto& [name, f] : it->second.frames) {
      destroy(f.texture);
      for (Sized& s : f.sized) destroy(s.texture);
    }
    it = looks_.erase(it);
  }
  lastSweep_ = frame_;
}

void LookTextures::dropUnasked(const LookPtr& look, const std::string& frame) {
  const auto it = look ? looks_.find(look.get()) : looks_.end();
  if (it == looks_.end()) return;
  const auto f = it->second.frames.find(frame);
  if (f == it->second.frames.end()) return;
  // A worker painting one holds its own share of the job; the picture goes when it is done.
  std::erase_if(f->second.sized, [this](Sized& s) {
    if (s.lastUsed == frame_) return false;
    destroy(s.texture);
    return true;
  });
}

void LookTextures::clear() {
  for (auto& [look, painted] : looks_)
    for (auto& [name, f] : painted.frames) {
      destroy(f.texture);
      for (Sized& s : f.sized) destroy(s.texture);
    }
  looks_.clear();
}

std::size_t LookTextures::sizedCount() const {
  std::size_t n = 0;
  for (const auto& [look, painted] : looks_)
    for (const auto& [name, f] : painted.frames) n += f.sized.size();
  return n;
}

}  // namespace eng
