#pragma once
#include "platform/render/look.h"

// Every procedural look of the game. Each factory hands out one shared look per
// argument set, so the renderer paints each (look, frame) once however many objects use it.
//
// The animation flags a look reads are named below each factory; a look's frame key is
// the name of the flag that selected it, or "" for the resting pose.
namespace game::art {

enum class PlatformKind { Yellow, Blue, Green, DarkBlue, Red, Moving, Exploding };
enum class PickupKind { Booster, Shield, Gun };
enum class EnemyFamily { Meleca, Conjuntivite, RosaPink };
enum class ButtonColor { Green, Blue, Orange, Red, Grey };
enum class Icon {
  Pause, Play, Restart, Home, Left, Right, Music, MusicOff, Sound, SoundOff, Settings, Trophy,
  Back, Close, Shop, Star, Coin, Ruby, FlagBR, FlagUS, Tilt, Arrows, Social, Missions, Scenery,
  Lock, Check, Touch, Minus, Plus, Pencil, Calendar, Globe
};

inline constexpr int kSkinCount = 24;  // one look per character number
inline constexpr int kThemeCount = 4;
inline constexpr int kEnemyLevels = 3;

// World about 1.0 x 1.1. Skins 0..kSkinCount-1 (others wrap around).
// Flags: "Morreu" (dazed, wins over the rest), "Subindo" (stretched, arms up).
eng::LookPtr character(int skin);

// World 1.6 x 0.35. Exploding reads "Explosao" (the burst).
eng::LookPtr platform(PlatformKind kind);

// World 0.7 x 0.7: the icon of what it gives on a glowing badge.
eng::LookPtr pickup(PickupKind kind);
// Spring boots under the character's feet, world 1.0 x 0.5.
eng::LookPtr carriedBooster();
// World 1.5 x 1.5. Reads "acnd" (about to end: dimmer, broken rim).
eng::LookPtr shieldBubble();
// The held blaster, muzzle to the right, world 0.6 x 0.4.
eng::LookPtr gun();
// An energy bolt flying up, world 0.2 x 0.4.
eng::LookPtr bullet();

// World 1.0 x 0.9 (level 3 about 1.3 x 1.17). Levels 1..kEnemyLevels (clamped).
// Flags: "Morreu" (greyed, X eyes).
eng::LookPtr enemy(EnemyFamily family, int level);

// World 0.45 x 0.45.
eng::LookPtr coin();

// A pastel sky whose top and bottom rows match, to repeat while scrolling.
// Themes 0..kThemeCount-1 (others wrap): day, sunset, night, candy dusk.
eng::LookPtr backdrop(int theme);

// Interface looks, sized in pixels of the 1080x1920 canvas.
eng::LookPtr panel(int w, int h);
// The middle of a panel's card, flat, at any size: tinted dark and see-through, the veil
// laid over the whole screen under a card. It is filled, never painted.
eng::LookPtr veil();
// A panel's card sits inset in its look, leaving room for its shadow (more at the right and
// bottom). The panel to put round `content` so the card, less `rim` all round, frames it:
// its size, and where its centre goes from the content's centre (canvas y up).
struct PanelAround {
  eng::Vec2 size;
  eng::Vec2 shift;
};
PanelAround panelAround(eng::Vec2 content, float rim);
// Flags: "Pressed" (pushed in).
eng::LookPtr button(int w, int h, ButtonColor color);
// A round button with a white icon. Flags: "Pressed".
eng::LookPtr iconButton(Icon which, int size, ButtonColor color = ButtonColor::Blue);
// The bare icon, for counters and labels.
eng::LookPtr icon(Icon which, int size);
// A ribbon to carry a panel's title.
eng::LookPtr titleBanner(int w, int h);
// The badge behind the word-mark, 960 x 440.
eng::LookPtr logo();

}  // namespace game::art
