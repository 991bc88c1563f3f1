/*
 * Opens the shop and restores the window that led there. The doubling offer stays and only has its
 * buttons switched off meanwhile, while the failure window is destroyed and made anew, so it picks
 * its buttons by the new balance.
 */
#include "battle/outcome/more_stardust.h"

#include "battle/outcome/failure.h"
#include "battle/outcome/tally.h"

namespace game {

void lossGetMoreStardustButton::addOrnaments() {
    const double reach = CreatedForScoreDouble ? 65 : 100;
    const int depth = CreatedForScoreDouble ? layer::offerEffect : layer::windowEffect;
    attach<tiltedStardust>(position.moved(reach, 20), false, depth);
    attach<tiltedStardust>(position.moved(-reach, 20), true, depth);
}

void lossGetMoreStardustButton::onTap() {
    auto* shop = first<StardustShop>();
    if (!shop) return;

    if (CreatedForScoreDouble) {
        setActive<lossGetMoreStardustButton, continueButton>(false);
        // The callback holds the shop, not this button, and so does not depend on the button's
        // lifetime.
        shop->open([shop] { shop->setActive<lossGetMoreStardustButton, continueButton>(true); });
    } else {
        destroyAll<failureBox>();
        shop->open([shop] { shop->create<failureBox>(failureBox::place); });
    }
}

} // namespace game
