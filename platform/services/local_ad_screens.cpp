/*
 * Builds the banner, the interstitial and the rewarded video as trees of UI objects, and runs them
 * with one component on each root. A builder creates the objects, fills in the texts for the
 * language and gives the component handles to the parts that change. From then on update() does
 * the work: it counts unscaled time, swaps texts, shows or hides parts, and asks the engine to
 * wake when a figure is due to change. The screens share the ad's state with the service, while
 * the service itself is held by plain pointer or reference and has to outlive them.
 */
#include "platform/services/local_ad_screens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/det_math.h"
#include "platform/render/canvas.h"
#include "platform/render/ui.h"
#include "platform/services/local_ad_looks.h"

namespace eng::adscreens {
namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
// Children take their root's anchor, so their offsets are measured from its centre.
constexpr Vec2 kBottom{0.5f, 0.0f};
// label() compares with exactly this colour to decide on the dark rim, so a slightly different
// white would get none.
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kPipOff{84, 76, 104, 255};

// Filled by position, so both tables have to keep the same order of texts. The reward text ends in
// a space because the seconds are appended to it, as in "Recompensa em 5 s".
constexpr Words kPortugues{"Anúncio", "Bolhas que sobem com você!", "Abrir", "Recompensa em ", "Recompensa garantida!",
                           "Feche para voltar ao jogo", "Anúncio de exemplo, sem página"};
constexpr Words kEnglish{"Ad", "Bubbles that climb with you!", "Open", "Reward in ", "Reward earned!",
                         "Close to get back to the game", "A sample ad, no page to open"};
// How long the answer to "Open" stays.
constexpr float kSampleNoteSeconds = 2.5f;

// Without a parent the object becomes a root of its own, as the three screens do.
GameObject& node(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject& o = e.createObject(name, parent);
  auto& r = o.addComponent<UiRect>();
  r.anchor = anchor;
  r.offset = offset;
  r.size = size;
  return o;
}

Image& image(GameObject& o, LookPtr look) {
  auto& i = o.addComponent<Image>();
  i.look = std::move(look);
  return i;
}

Label& label(GameObject& o, std::string text, float size, Color color, Label::Align align = Label::Align::Center) {
  auto& l = o.addComponent<Label>();
  l.text = std::move(text);
  l.fontSize = size;
  l.color = color;
  l.align = align;
  // White words lie on coloured buttons: a dark rim keeps them readable.
  if (color == kWhite) {
    l.outline = adlooks::kInk;
    // The rim scales with the font but has a floor: size 60 gives 3.3, while size 38 would give
    // 2.09 and gets 2.5.
    l.outlineWidth = std::max(2.5f, size * 0.055f);
  }
  return l;
}

Ref<GameObject> refOf(GameObject& o) { return o.ref(); }

// The little yellow tag every advertisement carries; its word shrinks to keep inside it.
Label& adTag(Engine& e, GameObject& parent, Vec2 offset, const Words& w, float scale = 1, Vec2 anchor = kCentre) {
  // Tag and word both get the caller's anchor, since children have to use the one of their root.
  // The label is returned so that the banner can change its word with the language.
  GameObject& tag = node(e, &parent, "AdTag", anchor, offset, Vec2{176, 58} * scale);
  // The look is made for whole pixels: at scale 0.8 the rectangle is 140.8 by 46.4 and the pill
  // 140 by 46.
  image(tag, adlooks::pill(static_cast<int>(176 * scale), static_cast<int>(58 * scale), adlooks::kTagYellow));
  GameObject& word = node(e, &tag, "AdTagWord", anchor, {0, 0}, Vec2{150, 50} * scale);
  Label& l = label(word, w.ad, 32 * scale, adlooks::kInk);
  l.fit = true;
  return l;
}

// A countdown of whole seconds (shown rounded up) with `left` seconds to go changes its
// figure when `left` next passes a whole number.
void wakeAtNextSecond(Engine& e, float left) {
  // With 2.3 left the figure shows 3 and turns to 2 after 0.3 seconds. With exactly 2 left the
  // fraction is 0, and the next change is a full second away.
  const float part = left - std::floor(left);
  e.wakeWithin(part > 0 ? part : 1.0f);
}

// "Open" on an ad of this stand-in service answers that there is nothing behind it: the
// words under the button say so for a moment, then go back to what they were.
class SampleNote : public Component {
 public:
  Ref<Label> line;
  // The text to return to and the answer to show. The banner replaces both when the language
  // changes, even while the answer is up.
  std::string usual, note;
  float left = 0;

  // A second tap during the answer starts the full time again.
  void say() {
    left = kSampleNoteSeconds;
    if (Label* l = line.get()) l->text = note;
  }
  void update() override {
    // Idle unless say() has set the time, so the usual text is put back just once per answer.
    if (left <= 0) return;
    left -= engine().clock().unscaledDeltaTime();
    if (left <= 0) {
      if (Label* l = line.get()) l->text = usual;
    } else {
      // Asks to be woken when the answer runs out; otherwise the text could stay up until
      // something else caused a frame.
      engine().wakeWithin(left);
    }
  }
};

// Makes `open` a button that shows the note.
void answerOpen(GameObject& open, SampleNote& note) {
  auto& b = open.addComponent<Button>();
  // The button reaches the note through a handle checked at each tap, so a tap does nothing once
  // the handle gives null.
  b.onClick = [note = open.refTo(&note)] {
    if (SampleNote* n = note.get()) n->say();
  };
  b.action = "Ads.Open()";
}

// A full-screen root: dims what is under it and takes every tap that misses its buttons.
GameObject& fullScreen(Engine& e, const char* name, Color veil) {
  GameObject& root = node(e, nullptr, name, kCentre, {0, 0}, kCanvasSize);
  // The layer is set on the root, and both full-screen ads get the same one from here.
  root.getComponent<UiRect>()->layer = kFullScreenLayer;
  image(root, adlooks::solid(veil));
  root.addComponent<Button>().interactable = false;
  return root;
}

GameObject& closeButton(Engine& e, GameObject& parent, Vec2 offset, LocalAds& service,
                        const std::shared_ptr<LocalAds::State>& ad) {
  GameObject& close = node(e, &parent, kClose, kCentre, offset, {130, 130});
  image(close, adlooks::closeButton(130));
  auto& b = close.addComponent<Button>();
  // The handler holds the ad weakly, so the button alone does not keep its state alive, and a tap
  // after the state is gone does nothing. The service is captured by reference and must outlive
  // the button.
  b.onClick = [&service, weak = std::weak_ptr<LocalAds::State>(ad)] {
    if (auto a = weak.lock()) service.closeScreen(a);
  };
  b.action = "Ads.Close()";
  return close;
}

// Takes the banner down once the game lets go of its handle, and speaks the language in
// force: a switch on the screen under it shows at once.
class BannerScreen : public Component {
 public:
  std::shared_ptr<LocalAds::State> ad;
  LocalAds* service = nullptr;
  // The language now on screen, compared with the service's on each update so that texts are
  // rewritten only on a change.
  bool portuguese = true;
  Ref<Label> tagline, open, tag;
  Ref<SampleNote> note;

  void update() override {
    // Checked before anything else: a released banner has no more use for its texts, so the update
    // ends here.
    if (ad->released) {
      engine().destroy(&gameObject());
      return;
    }
    const bool pt = service->portuguese();
    if (pt == portuguese) return;
    portuguese = pt;
    const Words& w = words(pt);
    // The note's texts change first, so an answer that is up now will give way to the tagline in
    // the new language.
    if (SampleNote* n = note.get()) {
      n->usual = w.tagline;
      n->note = w.sample;
    }
    // The line shows either the answer or the tagline, and a switch must not cut the answer short.
    // One second after a tap it turns into the other language's answer and stays for the remaining
    // 1.5 seconds.
    if (Label* l = tagline.get()) l->text = note.get() && note.get()->left > 0 ? w.sample : w.tagline;
    if (Label* l = open.get()) l->text = w.open;
    if (Label* l = tag.get()) l->text = w.ad;
  }
};

class InterstitialScreen : public Component {
 public:
  std::shared_ptr<LocalAds::State> ad;
  // Seconds before the ad may be closed; the builder replaces this with the service's setting.
  float closeDelay = 3;
  Ref<GameObject> close, ring;
  Ref<Label> count;
  float shown = 0;

  void update() override {
    shown += engine().clock().unscaledDeltaTime();
    // With a delay of 3 and 1.2 seconds shown, the label reads 2 and the next wake is 0.8 seconds
    // away. At 3 the ring gives way to the close button, and no more wakes are asked for.
    const bool closable = shown >= closeDelay;
    if (GameObject* c = close.get()) c->setActive(closable);
    if (GameObject* r = ring.get()) r->setActive(!closable);
    if (Label* l = count.get()) l->text = std::to_string(static_cast<int>(std::ceil(closeDelay - shown)));
    if (!closable) wakeAtNextSecond(engine(), closeDelay - shown);
  }
};

class VideoScreen : public Component {
 public:
  LocalAds* service = nullptr;
  std::shared_ptr<LocalAds::State> ad;
  bool portuguese = true;
  float length = 5;
  // Seconds played. It keeps growing after the end of the clip, and animate() limits it where that
  // matters.
  float t = 0;
  Ref<GameObject> can, rewardCard;
  std::vector<Ref<GameObject>> bubbles, clouds, pips;
  Ref<Label> countdown;

  void update() override {
    // Taken before the time is added, so the update that crosses the end can be told from those
    // after it. That keeps the reward to one call of playedThrough().
    const bool wasPlaying = t < length;
    t += engine().clock().unscaledDeltaTime();
    animate();
    const Words& w = words(portuguese);
    if (t < length) {
      if (Label* l = countdown.get())
        l->text = w.rewardIn + std::to_string(static_cast<int>(std::ceil(length - t))) + " s";
      wakeAtNextSecond(engine(), length - t);
      return;
    }
    // The clip had ended before this update, so the reward has already been reported.
    if (!wasPlaying) return;
    if (Label* l = countdown.get()) l->text = w.rewardEarned;
    if (GameObject* card = rewardCard.get()) card->setActive(true);
    service->playedThrough(ad);
  }

 private:
  void animate() {
    const float clip = std::min(t, length);
    // The can swings 26 either way around its resting height of -40, about once every 1.5 seconds.
    if (GameObject* c = can.get()) c->getComponent<UiRect>()->offset = {0, -40 + 26 * det::sin(t * 4.2f)};
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
      GameObject* b = bubbles[i].get();
      if (!b) continue;
      // The index gives each bubble its own start and one of three speeds: 230, 270 or 310 a
      // second.
      const float phase = static_cast<float>(i) * 0.61f, speed = 230 + 40 * static_cast<float>(i % 3);
      // The height runs from -420 up to 480 and wraps. Bubble 4 has phase 2.44, which gives 976,
      // or 76 after the wrap, so it starts at -344.
      const float y = std::fmod(t * speed + phase * 400, 900.f) - 420;
      const float x = -300 + static_cast<float>(i) * 86 + 22 * det::sin(t * 3 + phase * 5);
      b->getComponent<UiRect>()->offset = {x, y};
    }
    for (std::size_t i = 0; i < clouds.size(); ++i) {
      GameObject* c = clouds[i].get();
      if (!c) continue;
      // Runs from -700 to 700 and wraps. The frame reaches 540 to each side and the widest cloud
      // is 320, so at either end it lies just outside and the jump is not seen.
      const float x = std::fmod(t * (60 + 30 * static_cast<float>(i)) + static_cast<float>(i) * 500, 1400.f) - 700;
      c->getComponent<UiRect>()->offset = {x, 330 - static_cast<float>(i) * 150};
    }
    // At 2.5 of 5 seconds 10 of the 20 pips are lit. The small addition keeps a product that
    // rounds to just under a whole number from losing a pip, and the clipped time keeps the count
    // from passing 20.
    const std::size_t lit = static_cast<std::size_t>(clip / length * static_cast<float>(pips.size()) + 0.001f);
    for (std::size_t i = 0; i < pips.size(); ++i)
      if (GameObject* p = pips[i].get()) p->getComponent<Image>()->look = adlooks::pill(44, 34, i < lit ? adlooks::kSodaTeal : kPipOff);
  }
};

}  // namespace

// The tables live as long as the program, so callers can hold on to the reference.
const Words& words(bool portuguese) { return portuguese ? kPortugues : kEnglish; }

GameObject& banner(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese) {
  const Words& w = words(portuguese);
  const Vec2 size{320 * kPixelsPerPoint, 50 * kPixelsPerPoint};
  // Anchored to the middle of the bottom edge and raised by half its height, so the strip rests on
  // that edge.
  GameObject& root = node(e, nullptr, kBanner, {0.5f, 0}, {0, size.y / 2}, size);
  root.getComponent<UiRect>()->layer = kOverlayLayer;
  image(root, adlooks::bannerStrip(static_cast<int>(size.x), static_cast<int>(size.y)));
  auto& screen = root.addComponent<BannerScreen>();
  screen.ad = std::move(ad);
  screen.service = &service;
  screen.portuguese = portuguese;

  GameObject& can = node(e, &root, "AdCan", kBottom, {-390, 2}, {84, 120});
  image(can, adlooks::can(84, 120));
  GameObject& name = node(e, &root, "AdHeadline", kBottom, {-60, 28}, {560, 60});
  label(name, "Nuvi Soda", 46, adlooks::kInk, Label::Align::Left);
  GameObject& line = node(e, &root, "AdTagline", kBottom, {-60, -26}, {560, 50});
  Label& tagline = label(line, w.tagline, 30, Color{92, 80, 110, 255}, Label::Align::Left);
  // This line also carries the answer to "Open" and changes language, so the text has to shrink to
  // the width it is given.
  tagline.fit = true;
  GameObject& open = node(e, &root, "AdOpen", kBottom, {350, -14}, {190, 84});
  image(open, adlooks::pill(190, 84, adlooks::kSodaTeal));
  Label& openWord = label(open, w.open, 38, kWhite);
  // Inside the strip, clear of its rim, at its top right corner.
  Label& tag = adTag(e, root, {size.x / 2 - 84, size.y / 2 - 34}, w, 0.8f, kBottom);
  auto& note = root.addComponent<SampleNote>();
  note.line = line.refTo(&tagline);
  note.usual = w.tagline;
  note.note = w.sample;
  // The note already holds both texts here, so the first tap has something to show.
  answerOpen(open, note);
  screen.tagline = line.refTo(&tagline);
  screen.open = open.refTo(&openWord);
  screen.tag = tag.gameObject().refTo(&tag);
  screen.note = root.refTo(&note);
  return root;
}

GameObject& interstitial(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese) {
  const Words& w = words(portuguese);
  GameObject& root = fullScreen(e, kInterstitial, Color{30, 20, 44, 235});
  auto& screen = root.addComponent<InterstitialScreen>();
  // Copied, not moved as in the banner, because the close button below still needs the state.
  screen.ad = ad;
  screen.closeDelay = service.settings().closeDelay;

  GameObject& card = node(e, &root, "AdCard", kCentre, {0, -20}, {960, 1560});
  image(card, adlooks::card(960, 1560, Color{255, 255, 255, 255}, Color{255, 238, 246, 255}));
  GameObject& sky = node(e, &card, "AdSky", kCentre, {0, 170}, {880, 1060});
  image(sky, adlooks::sky(880, 1060));
  GameObject& can = node(e, &card, "AdCan", kCentre, {0, 150}, {380, 560});
  image(can, adlooks::can(380, 560));
  GameObject& name = node(e, &card, "AdHeadline", kCentre, {0, -470}, {860, 130});
  label(name, "Nuvi Soda", 110, adlooks::kInk);
  GameObject& line = node(e, &card, "AdTagline", kCentre, {0, -560}, {860, 70});
  label(line, w.tagline, 48, Color{92, 80, 110, 255});
  GameObject& open = node(e, &card, "AdOpen", kCentre, {0, -670}, {520, 120});
  image(open, adlooks::pill(520, 120, adlooks::kSodaPink));
  label(open, w.open, 60, kWhite);
  auto& note = root.addComponent<SampleNote>();
  note.line = line.refTo(line.getComponent<Label>());
  note.usual = w.tagline;
  note.note = w.sample;
  line.getComponent<Label>()->fit = true;
  answerOpen(open, note);
  adTag(e, card, {-340, 720}, w);

  // The ring and the close button share this spot, and update() shows one of them at a time.
  GameObject& ring = node(e, &root, "AdWait", kCentre, {400, 820}, {130, 130});
  image(ring, adlooks::countdownRing(130));
  GameObject& count = node(e, &ring, kCountdown, kCentre, {0, 0}, {130, 130});
  screen.count = count.refTo(&label(count, std::to_string(static_cast<int>(std::ceil(screen.closeDelay))), 60, kWhite));
  screen.ring = refOf(ring);
  GameObject& close = closeButton(e, root, {400, 820}, service, ad);
  // Hidden from the start, so the ad cannot be closed before the first update has compared the
  // times.
  close.setActive(false);
  screen.close = refOf(close);
  return root;
}

GameObject& video(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese) {
  const Words& w = words(portuguese);
  GameObject& root = fullScreen(e, kVideo, Color{12, 10, 20, 255});
  auto& screen = root.addComponent<VideoScreen>();
  screen.service = &service;
  screen.ad = ad;
  screen.portuguese = portuguese;
  screen.length = service.settings().videoLength;

  // The clip: a soda can bobbing on its sunny sky, clouds drifting by, bubbles rising.
  GameObject& frame = node(e, &root, "AdClip", kCentre, {0, 60}, {1080, 1240});
  image(frame, adlooks::sky(1080, 1240));
  for (int i = 0; i < 3; ++i) {
    // The three clouds shrink from 320 by 130 to 280 by 114 and 240 by 98. Their place here is
    // provisional, as animate() sets it on each update.
    GameObject& c = node(e, &frame, "AdCloud", kCentre, {0, 0}, {320 - i * 40.f, 130 - i * 16.f});
    image(c, adlooks::cloud(320 - i * 40, 130 - i * 16));
    screen.clouds.push_back(refOf(c));
  }
  GameObject& can = node(e, &frame, "AdCan", kCentre, {0, -40}, {360, 530});
  image(can, adlooks::can(360, 530));
  screen.can = refOf(can);
  for (int i = 0; i < 8; ++i) {
    // Gives eight different sizes from 40 to 73 in mixed order (40, 63, 50, 73 and so on), the
    // same on each showing.
    const int s = 40 + (i * 23) % 36;
    // Starts at -900, below the frame's lower edge at -620, so no bubble shows before animate()
    // has placed it.
    GameObject& b = node(e, &frame, "AdBubble", kCentre, {0, -900}, {static_cast<float>(s), static_cast<float>(s)});
    image(b, adlooks::bubble(s));
    screen.bubbles.push_back(refOf(b));
  }
  GameObject& name = node(e, &frame, "AdHeadline", kCentre, {0, -430}, {900, 130});
  label(name, "Nuvi Soda", 110, adlooks::kInk);
  adTag(e, frame, {-400, 560}, w);

  // Progress under the clip, then the seconds left before the reward.
  for (int i = 0; i < 20; ++i) {
    // Twenty pips at steps of 50 run from -475 to 475, centred under the clip, with gaps of 6
    // between them.
    GameObject& pip = node(e, &root, "AdProgress", kCentre, {-475 + i * 50.f, -640}, {44, 34});
    image(pip, adlooks::pill(44, 34, kPipOff));
    screen.pips.push_back(refOf(pip));
  }
  GameObject& countdown = node(e, &root, kCountdown, kCentre, {0, -760}, {1000, 90});
  screen.countdown = countdown.refTo(
      &label(countdown, w.rewardIn + std::to_string(static_cast<int>(std::ceil(screen.length))) + " s", 60, kWhite));

  GameObject& done = node(e, &root, kRewardCard, kCentre, {0, 60}, {820, 520});
  image(done, adlooks::card(820, 520, Color{255, 255, 255, 255}, Color{232, 250, 240, 255}));
  GameObject& tick = node(e, &done, "AdCheck", kCentre, {0, 110}, {200, 200});
  image(tick, adlooks::check(200));
  GameObject& earned = node(e, &done, "AdEarned", kCentre, {0, -60}, {700, 90});
  label(earned, w.rewardEarned, 66, adlooks::kInk).fit = true;
  GameObject& back = node(e, &done, "AdBack", kCentre, {0, -150}, {700, 70});
  label(back, w.backToGame, 42, Color{92, 80, 110, 255}).fit = true;
  // Built along with the rest but kept hidden; the update that ends the clip turns it on.
  done.setActive(false);
  screen.rewardCard = refOf(done);

  // Unlike the interstitial's, this button is there from the first moment, before the reward is
  // earned.
  closeButton(e, root, {440, 870}, service, ad);
  return root;
}

}  // namespace eng::adscreens
