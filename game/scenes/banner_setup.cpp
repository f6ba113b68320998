#include "game/scenes/banner_setup.h"

#include <functional>

#include "game/services/banner_manager.h"

namespace game {
namespace {

// Runs a configured action once, on the first frame of its object: how a scene asks for
// something the moment it opens.
class AoAbrir : public eng::Component {
 public:
  std::function<void()> acao;
  void start() override {
    if (acao) acao();
  }
};

}  // namespace

void addBanner(eng::Engine& e) {
  eng::GameObject& o = e.createObject("Banner");
  auto& banner = o.addComponent<BannerManager>();
  o.addComponent<AoAbrir>().acao = [target = o.refTo(&banner)] {
    if (BannerManager* b = target.get()) b->RequestBanner();
  };
}

}  // namespace game
