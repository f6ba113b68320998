#include "game/scenes/jogo_scene.h"

#include <utility>

#include "game/art/colors.h"
#include "game/replay/fantasma.h"
#include "game/replay/race.h"
#include "game/scenes/ui_pieces.h"
#include "platform/render/canvas.h"
#include "game/services/desafio_do_dia.h"
#include "game/services/envio_corrida.h"

#include "game/art/looks.h"
#include "game/level/clean_up.h"
#include "game/level/gerar_plat.h"
#include "game/level/limite_su.h"
#include "game/level/plataforma.h"
#include "game/run/camera_follow.h"
#include "game/run/edge_wrap.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "game/scenes/ad_panels.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/feel.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/jogo_templates.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scenery_setup.h"
#include "game/shops/instantiate_player.h"
#include "game/state/moedas_script.h"
#include "platform/core/frame_clock.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using art::EnemyFamily;

// Areas that travel with the camera: the edges, the boundary below and the clean-up.
void cameraAreas(eng::GameObject& cam) {
  const float h = feel::kCameraHalfHeight;

  eng::GameObject& left = build::child(cam, "BordaEsquerda", {-5.45f, 0, 0});
  build::box(left, {2.1f, 2 * h + 6}, true);
  left.addComponent<Esquerda>();
  eng::GameObject& right = build::child(cam, "BordaDireita", {5.35f, 0, 0});
  build::box(right, {2.1f, 2 * h + 6}, true);
  right.addComponent<Direita>();

  eng::GameObject& destroyer = build::child(cam, "Destroyer", {0, -h - 2.5f, 0});
  destroyer.setTag(tags::kDestroyer);
  build::box(destroyer, {30, 2}, true);

  // Below the request line (the bottom of the view), so a platform asks for its
  // successor before it is cleared. The camera jumps as far as the character moved in the
  // frame, up to 8 steps of Box2D's 2 m each after a stall: the areas reach deeper than
  // that, so nothing the view leaves behind can fall between two frames' areas.
  constexpr float kCleanDepth = eng::FrameClock::kMaxStepsPerFrame * 2.0f + 1.0f;
  eng::GameObject& cleaner = build::child(cam, "Limpeza", {0, -h - 1.0f - kCleanDepth / 2, 0});
  build::box(cleaner, {30, kCleanDepth}, true);
  cleaner.addComponent<TheDestroyer>();
  eng::GameObject& decorCleaner = build::child(cam, "LimpezaDecor", {0, -h - 2.4f - kCleanDepth / 2, 0});
  build::box(decorCleaner, {30, kCleanDepth}, true);
  decorCleaner.addComponent<DestroyObj>();

  eng::GameObject& decorLeft = build::child(cam, "DecorEsquerda", {-6.2f, 0, 0});
  build::box(decorLeft, {2.0f, 2 * h}, true);
  decorLeft.addComponent<Babaeste>();
  eng::GameObject& decorRight = build::child(cam, "DecorDireita", {6.2f, 0, 0});
  build::box(decorRight, {2.0f, 2 * h}, true);
  decorRight.addComponent<Bbaeste2>();
  // Decor is placed up to 25 m above the character, higher than the side areas reach: what
  // glides out sideways above them, or rises past everything, is taken away out there.
  constexpr float kDecorTop = 40.0f;  // above the camera: over the highest placement and its size
  const float outY = (kDecorTop - h) / 2, outH = kDecorTop + h;
  for (const float side : {-1.0f, 1.0f}) {
    eng::GameObject& out = build::child(cam, side < 0 ? "DecorForaEsquerda" : "DecorForaDireita", {side * 8.2f, outY, 0});
    build::box(out, {2.0f, outH}, true);
    out.addComponent<DestroyObjFora>();
  }
  eng::GameObject& over = build::child(cam, "DecorForaTopo", {0, kDecorTop + 5, 0});
  build::box(over, {18.4f, 10}, true);
  over.addComponent<DestroyObjFora>();

  buildScenery(cam.engine(), cam);
}

// The edge markers that turn enemies and moving platforms. Everything patrolling spawns
// with its edge inside x = ±4.1 (lane ±3.3 plus a platform's half-width), so the markers
// start just beyond that, inside the view, and stop short of the character's wrap areas.
// They reach from the clean-up line to well above the highest placement ahead of the climb.
void edgeMarkers(eng::GameObject& cam) {
  constexpr float kInner = 4.18f, kWidth = 0.1f;
  constexpr float kBottom = -feel::kCameraHalfHeight - 0.9f, kTop = 21.0f;
  const eng::Vec2 size{kWidth, kTop - kBottom};
  const float y = (kTop + kBottom) / 2;

  eng::GameObject& left = build::child(cam, "LimiteE", {-kInner - kWidth / 2, y, 0});
  left.setTag(tags::kLimiteE);
  build::box(left, size, true);
  eng::GameObject& right = build::child(cam, "LimiteD", {kInner + kWidth / 2, y, 0});
  right.setTag(tags::kLimiteD);
  build::box(right, size, true);
}

void generator(eng::Engine& e) {
  eng::GameObject& gc = e.createObject("Game_Controller");
  auto& controller = gc.addComponent<GameController>();
  controller.activeSave = initialRecords().save;
  auto& gen = gc.addComponent<GerarPlat>();
  gen.Plataforma_Amarela = templates::plataformaAmarela();
  gen.Plataforma_Azul = templates::plataformaAzul();
  gen.Plataforma_Verde = templates::plataformaVerde();
  gen.Plataforma_AzulEscuro = templates::plataformaAzulEscuro();
  gen.Plataforma_Vermelho = templates::plataformaVermelho();
  gen.Spring = templates::spring();
  gen.Trampoline = templates::trampoline();
  gen.Propeller = templates::propeller();
  gen.Moedas = templates::moedas();
  gen.Meleca01 = templates::enemy(EnemyFamily::Meleca, 1);
  gen.Meleca02 = templates::enemy(EnemyFamily::Meleca, 2);
  gen.Meleca03 = templates::enemy(EnemyFamily::Meleca, 3);
  gen.Conjuntivite01 = templates::enemy(EnemyFamily::Conjuntivite, 1);
  gen.Conjuntivite02 = templates::enemy(EnemyFamily::Conjuntivite, 2);
  gen.Conjuntivite03 = templates::enemy(EnemyFamily::Conjuntivite, 3);
  gen.RosaPink01 = templates::enemy(EnemyFamily::RosaPink, 1);
  gen.RosaPink02 = templates::enemy(EnemyFamily::RosaPink, 2);
  gen.RosaPink03 = templates::enemy(EnemyFamily::RosaPink, 3);
  gen.Current_Y = feel::kStartPlatformY;
}

// The one wallet keeper of the run: it pays the run's coins once, a frame after the end.
void wallet(eng::Engine& e) {
  eng::GameObject& keeper = e.createObject("Carteira");
  keeper.addComponent<MoedasScript>().activeCoins = initialRecords().coins;
}

// The ghost of the run this one races, and its marker at the left edge of the view, under
// the run's counters and panels.
void ghost(eng::Engine& e) {
  eng::GameObject& root = e.createObject("Fantasma");
  auto& ghost = root.addComponent<replay::Fantasma>();
  eng::GameObject& mark = e.createObject("MarcaFantasma");
  build::uiRect(mark, ui::kCentre, {-eng::kCanvasSize.x / 2 + 95, 0}, {170, 92});
  ui::image(mark, art::panel(170, 92)).tint = art::withAlpha(art::rgb(0xDDE8FF), 190);
  eng::GameObject& arrow = ui::node(mark, "Seta", {0, 62}, {60, 40});
  eng::Label& a = build::label(arrow, "", 34, art::withAlpha(art::kInk, 200));
  eng::GameObject& head = ui::node(mark, "Cabeca", {-48, 0}, {62, 68});
  ui::image(head, art::character(0)).tint = {205, 225, 255, 170};
  eng::GameObject& height = ui::node(mark, "Altura", {30, 0}, {100, 70});
  eng::Label& h = build::label(height, "", 38, art::withAlpha(art::kInk, 220));
  h.fit = true;
  ghost.marca = mark.ref();
  ghost.marcaAltura = height.refTo(&h);
  ghost.marcaSeta = arrow.refTo(&a);
  ghost.marcaCabeca = head.refTo(head.getComponent<eng::Image>());
  mark.setActive(false);
}

}  // namespace

void buildJogo(eng::Engine& e) {
  e.physics().setGravity({0, feel::kWorldGravity});
  // The daily climb: everyone's level of the day, from its seed, before anything draws.
  beginRun(e);
  // A race: the seed of the run it races.
  replay::beginRace(e);
  e.createObject("EnvioCorrida").addComponent<EnvioCorrida>();

  eng::GameObject& cam = e.createObject("Main Camera");
  auto& camera = cam.addComponent<eng::Camera>();
  camera.halfHeight = feel::kCameraHalfHeight;
  cam.addComponent<CameraFollow>();
  cameraAreas(cam);
  edgeMarkers(cam);

  eng::GameObject& cap = e.createObject("LimiteS");
  cap.setTag(tags::kLimiteS);
  cap.addComponent<LimiteSu>();

  generator(e);
  wallet(e);

  eng::GameObject* start = e.spawn(templates::plataformaAmarela(), {0, feel::kStartPlatformY, 0});
  start->setName("PlataformaInicial");
  eng::GameObject& player = e.createObject("InstantiatePlayer");
  player.setPosition({0, feel::kPlayerStartY, 0});
  player.addComponent<InstantiatePlayer>().personagens = templates::personagens();

  ghost(e);
  buildRunInterface(e);
  buildAdPanels(e);
}

}  // namespace game
