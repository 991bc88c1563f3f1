/*
 * Takes the player from a full sector to the next. The button's tap settles the old sector, raises
 * the rank, rolls new planets and reloads the map with WarpAnimation set, and the new map's button
 * finds that flag and starts the warp. At its end the warp opens the new-sector box, which keeps
 * the map locked until dismissed and then calls on the tutor or the story.
 */
#include "campaign/sector_advance.h"

#include "campaign/map_controls.h"
#include "campaign/map_guests.h"
#include "campaign/planets.h"
#include "campaign/score_bar.h"
#include "state/planets.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int sectorReward = 20;

void setMapActive(const Actor& by, bool active) { by.setActive<menuButton, MapPlanet, badge>(active); }

} // namespace

void nextSectorButton::onCreate() {
    // Reading the flag also clears it, so a later visit to the map does not warp again.
    if (std::exchange(state().WarpAnimation, false)) {
        create<warpAnimation>({0, 0});
        create<warpCircles>({0, 0});
    }
    showIfDue();
    attention.repeat(seconds(3), 10);
}

void nextSectorButton::showIfDue() {
    if (state().SectorScore >= state().MaxSectorScore) sprite = &spr_nextSectorButton;
}

void nextSectorButton::drawAttention() {
    // The sprite stays null until the bar is full, so it also tells whether the button is showing.
    if (sprite && Active) create<badgeFlash>(position);
}

void nextSectorButton::onTap() {
    tell(&scoreBar::closeAccounts); // What the old sector is still owed belongs to the old sector.

    Globals& player = state();
    player.WarpAnimation = player.PlanetFadeIn = true;
    grow(player.Stardust, sectorReward);
    // At the story's final step the rank is derived from that step; otherwise it rises by one, up
    // to mostRank. The new target depends on it, so the rank must be set first.
    player.Rank = player.StoryStep == StoryStepFinal ? StoryStepFinal / 100 : std::min(player.Rank + 1, mostRank);
    player.SectorScore = 0;
    player.MaxSectorScore = sectorTarget(player.Rank);
    profile().save(player.Stardust, player.StoryStep, player.Rank, player.SectorScore, player.MaxSectorScore);

    game().postScore(game().settings.highestRankLeaderboard, player.Rank);
    rollSector(game());
    game().goTo(room_map);
}

WarpLayer::WarpLayer(const Sprite& picture) : Actor(picture, layer::screenEffect) {
    frameSpeed = 0.5;
    brightPass = 1;
}

void WarpLayer::onStep() {
    frameSpeed += 0.01;
    // From 0.5 in steps of 0.01 this takes fifty steps. Such sums are not exact in binary, hence
    // atLeast instead of a plain comparison.
    if (atLeast(frameSpeed, 1)) destroy();
}

void warpAnimation::onCreate() {
    play(snd_warping);
    lock.start(1);
}

void warpAnimation::lockMap() const { setMapActive(*this, false); }

void warpAnimation::onDestroy() {
    for (const badge& newBadge : all<badge>()) {
        create<rankFlash>(newBadge.position);
        create<badgeFlash>(newBadge.position);
    }
    create<newSectorBox>({400, 200});
    audio().fade(snd_warping, 0, seconds(0.5));
    play(snd_warped);
}

void newSectorBox::onCreate() {
    attach<mapFadeDark>(screenCentre);
    lockMap(); // Tips or a question opened and closed during the warp have let the map go.
}

void newSectorBox::lockMap() { setMapActive(*this, false); }

void newSectorBox::dismiss() {
    // Freed first, so that a lesson or story opened below can lock the map without this undoing
    // it.
    setMapActive(*this, true);
    destroy();
    if (state().Rank == 2 || state().Rank == 3) tell(&Tutor::teachNewRank);
    else tell(&Storyteller::openSector);
}

void newSectorBox::onDraw(Canvas& canvas) {
    constexpr TextStyle style = midLeft().wrapped(250, 20);
    Actor::onDraw(canvas);
    canvas.text("Congratulations, you have reached Rank " + std::to_string(state().Rank) + "!",
                position.moved(-120, -40), style);
    canvas.text("Here is your reward: " + std::to_string(sectorReward) + " ", position.moved(-120, 10), style);
    canvas.sprite(spr_stardustImage, position.moved(100, 10), {.glow = bright(0.5)});
}

} // namespace game
