#include "state/config.h"

#include "state/planets.h"

namespace game {

void config::onCreate() {
    game.profile.load(game.now());
    loadSector(game);
    // Rewrites the names and art numbers from the catalogue, and keeps the player's flags.
    game.profile.saveCollection(game.profile.collection());

    if (game.device.isPhone()) {
        game.purchaseMap.emplace(game.storage, game.damage);
        std::vector<Product> products;
        for (const Pack& pack : packs) products.push_back({pack.id, pack.title()});
        game.device.registerProducts(std::move(products));
    }
    openMenu.start(seconds(1));
}

} // namespace game
