#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/look.h"
#include "platform/render/resample.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The textures looks were painted into, one per (look, frame), painted on first use.
//
// A software renderer stretches a texture pixel by pixel every time it is drawn at
// another size, so for such a target each look is painted straight at the size it is
// drawn at (the painter scales the look's drawing), to be copied one to one; only that
// texture is kept, no full-size picture beside it.
//
// Painted beside (a window's renderer), a picture not painted yet is painted on worker
// threads: get() and sized() answer empty meanwhile and waiting() says so, and the
// renderer keeps the frame on show until it is ready; prefetch() paints what a screen
// may show next while nothing asks for anything.
//
// Painted in slices (where there are no threads), prefetch() only queues pictures and
// paintQueued() paints them on the caller's thread within a budget per frame, a large one
// a band of rows at a time over several frames. What get() and sized() ask for is painted
// at once (the rest of a picture begun in bands included), unless frames wait for the
// slices (waitForSlices): then it goes first in the queue and they answer empty meanwhile,
// as painted beside.
class LookTextures {
 public:
  struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets anything behind it show
    // Empty because it is being painted beside: asking get() for the look's own picture
    // meanwhile would only paint it twice.
    bool pending = false;
    // Squeezed (see sized()): the texture's column `column` stands for `columns` alike
    // columns of the picture, which is `width` wide; the texture is `columns - 1` narrower.
    // Drawn as three copies (see drawSqueezed()). -1: a plain picture.
    int column = -1, columns = 1;
  };

  LookTextures() = default;
  ~LookTextures();
  LookTextures(const LookTextures&) = delete;
  LookTextures& operator=(const LookTextures&) = delete;

  // Whether sized() makes copies; textures made before are dropped.
  void keepExactSizes(bool on);
  bool keepsExactSizes() const { return exact_; }
  // Whether opaque pictures are made without an alpha channel (for a target whose pixels
  // have none); textures made before are dropped.
  void keepOpaqueWithoutAlpha(bool on);
  // Paints from now on on this many worker threads (none: on the caller's, at once);
  // once started they stay. Nothing where there are no threads.
  void paintBeside(int workers);
  bool paintsBeside() const { return !workers_.empty(); }
  // Queues what is painted ahead, for paintQueued() to paint on this thread.
  void paintInSlices() { slices_ = true; }
  // Painted in slices: whether what get() and sized() lack is left to the slices (before
  // anything painted ahead) rather than painted at once; waiting() then says a frame lacks it.
  void waitForSlices(bool on) { waitForSlices_ = on; }
  bool paintsInSlices() const { return slices_; }
  // Whether prefetch() does anything: painted beside or in slices.
  bool paintsAhead() const { return paintsBeside() || slices_; }
  // Paints queued pictures on this thread, the largest first, while less than `budget` has
  // gone by since the call, in bands of rows sized to what is left of it (a band may run
  // past it by about what one costs beyond its rows: a blur's margins); a new picture is
  // begun with half the budget left at least. What a frame waits for goes first. True while
  // some are left.
  bool paintQueued(std::chrono::microseconds budget);
  // Whether get() paints a look shown smaller than its own size at the size it is shown
  // (then scaled by the graphics card): it costs no more to paint than it shows.
  void paintAtShownSize(bool on) { shownSize_ = on; }

  // Empty when the look cannot be painted (no size), the texture was refused, or it is
  // still being painted beside. `shown` is how large it is drawn, in pixels on screen
  // per pixel of its own size (see paintAtShownSize); a picture painted smaller is
  // painted again once it is shown markedly larger.
  Texture get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame, float shown = 1);
  // The look painted at width x height, flipped left to right when mirrored. A tiled
  // one is painted as repeating and carries one more column and row, wrapped around
  // from the first, so that a piece may start anywhere and still be copied whole at
  // its rounded size. Empty when not keeping exact sizes, when the size is too large,
  // when the look keeps being asked for new sizes (an animated size): then draw get()'s
  // texture scaled; empty and pending while it is being painted beside.
  //
  // `squeezable`: a picture that is not opaque (a card, a button), of 64 x 64 pixels or
  // more, whose middle columns are all alike (32 at least) is kept with one of them only, to
  // be stretched back when drawn; such a copy is kept apart from a plain one of the same size.
  Texture sized(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame, int width, int height,
                bool mirrored, bool tiled, bool squeezable = false);
  // Has this copy painted beside if it is not there yet, after whatever is asked for, and
  // keeps it from the sweeps while it is asked for; never waits. A size of 0 asks for
  // get()'s texture, shown at `shown`. Pictures painted ahead become textures here, up to `budget`
  // pixels of them since the last beginPrefetch(), the rest on a later call or when drawn.
  void prefetch(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame, int width, int height,
                bool mirrored, bool tiled, float shown = 1, bool squeezable = false);
  void beginPrefetch(long budget) { uploadBudget_ = budget; }
  // Whether something asked for since the last endFrame() is still being painted.
  bool waiting() const { return waiting_; }
  // Paints everything asked for and still waiting, helping the workers; returns when done.
  void finishWaiting();
  // Whether the workers have nothing left to paint.
  bool idle();

  // Paints the pixels of these (look, frame) pairs now, not yet painted ones only, on up
  // to `helpers` other threads, biggest first, while this thread does `meanwhile` and
  // then helps: a screen's first frame then waits for its largest look rather than for
  // all of them one after another. Looks paint into painters of their own, so they may
  // paint side by side; `meanwhile` must leave these textures alone.
  void paintAhead(const std::vector<std::pair<LookPtr, std::string>>& wanted, int helpers,
                  const std::function<void()>& meanwhile = {});
  // Once a frame, after drawing.
  void endFrame() {
    ++frame_;
    waiting_ = false;
  }
  // Frees the textures of looks nothing else holds any more, as no one can draw them
  // again, the sized copies not drawn since the last call, and pictures kept to be
  // copied from.
  void dropOrphans();
  // Drops this frame's copies not asked for since the last endFrame(), made or being
  // painted: for a look that cannot show for now (under an opaque picture), which was
  // painted ahead before that was known.
  void dropUnasked(const LookPtr& look, const std::string& frame);
  void clear();
  // Drops every texture (they belong to one SDL renderer); what is still painted beside
  // is kept.
  void dropTextures();

  // Textures made so far: a new one may reuse a freed one's address.
  std::uint64_t made() const { return made_; }

  // Sized copies held, for checking that they stay bounded.
  std::size_t sizedCount() const;

 private:
  // One picture to paint, on a worker or at once.
  struct Job {
    LookPtr look;
    std::string frame;
    int width = 0, height = 0;  // 0: the look's own size, at `scale`
    float scale = 1;
    bool mirrored = false, tiled = false;
    bool squeezable = false;
    Pixels result;
    int column = -1, columns = 1;  // how the result was squeezed (see Texture)
    bool taken = false;  // under the queue's lock
    bool done = false;   // under the queue's lock
    bool wanted = false;  // asked for by a frame (under the queue's lock)
    // Painted in bands: the look's drawing, the rows painted so far and how long they
    // took, and how long a row is reckoned to take.
    std::shared_ptr<Painter> drawing;
    int rowsPainted = 0;
    double secondsPainting = 0, secondsPerRow = 0;
  };
  using JobPtr = std::shared_ptr<Job>;
  struct Sized {
    int width, height;
    bool mirrored, tiled, squeezable;
    Texture texture;
    std::uint64_t lastUsed;
    JobPtr job;  // while being painted beside
  };
  struct Frame {
    Pixels pixels;  // painted ahead, kept until the texture is made or the next sweep
    bool painted = false;
    Texture texture;
    bool textureMade = false;
    float scale = 1;  // of the picture painted for get() (see paintAtShownSize)
    JobPtr job;  // the texture's picture, while being painted beside
    std::vector<Sized> sized;
    int sizedMade = 0;  // since the last sweep
  };
  struct Painted {
    LookPtr look;  // held so that no other look can take its address while cached
    std::map<std::string, Frame, std::less<>> frames;
  };

  Frame& entryOf(const LookPtr& look, const std::string& frame);
  // The copy of that size, made or being made; null when none may be made.
  Sized* sizedEntry(const LookPtr& look, const std::string& frame, Frame& f, int width, int height,
                    bool mirrored, bool tiled, bool squeezable, bool urgent);
  // The texture of a copy painted, squeezed as its job says.
  Texture makeSized(SDL_Renderer* renderer, const Job& job);
  JobPtr queue(JobPtr job, bool urgent);
  void promote(const JobPtr& job);
  bool finished(const JobPtr& job);
  // Painted in slices, a job still queued or begun in bands is painted now; true once it
  // is done.
  bool finishNow(const JobPtr& job);
  // Paints the job's next bands while they fit before `until`; true once it is done.
  static bool paintBands(Job& job, std::chrono::steady_clock::time_point until);
  static float areaOf(const Job& job);
  // get()'s picture, to be painted at the scale a look shown at `shown` is painted at.
  JobPtr newJob(const LookPtr& look, const std::string& frame, float shown) const;
  float scaleFor(float shown) const;
  // `onThreads`: painted beside or ahead, alongside other painters (in smaller bands).
  static void run(Job& job, bool onThreads);
  // Squeezes a painted copy that may be and is worth it.
  static void squeeze(Job& job);
  void workerLoop();
  void stopWorkers();

  std::unordered_map<const Look*, Painted> looks_;
  bool exact_ = false;
  bool noAlpha_ = false;
  bool waiting_ = false;
  bool slices_ = false;
  bool waitForSlices_ = false;
  bool shownSize_ = false;
  long uploadBudget_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t lastSweep_ = 0;
  std::uint64_t made_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, doneOne_;
  std::deque<JobPtr> urgent_, later_;
  JobPtr resumed_;  // painted in slices, begun in bands and not done
  bool stopping_ = false;
  int open_ = 0;  // jobs queued and not done
  std::vector<std::thread> workers_;
};

}  // namespace eng
