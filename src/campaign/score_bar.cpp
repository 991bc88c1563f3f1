/*
 * Moves a night's points from Score into the sector and overall totals, then saves them and frees
 * the map. onCreate sends out sparkles, and the first to arrive starts the tick alarm, which
 * transfers points until none are left. A pending bunker bonus delays settle() until its scene, or
 * a tap, has paid it. Score and PlanetBunkerJustBeaten record what is still owed, so a tap or the
 * end of the room can step in without paying twice.
 */
#include "campaign/score_bar.h"

#include "battle/reset.h"
#include "campaign/map_guests.h"
#include "campaign/planets.h"
#include "campaign/score_effects.h"
#include "campaign/sector_advance.h"
#include "ui/dialogue_box.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr Count pointsPerSparkle = 2000;
constexpr Count mostSparkles = 12;
// A night of 10,000 points takes 24 ticks: 23 full portions make 9,591 and the last carries 409.
constexpr Count pointsPerFrame = 417;

} // namespace

void scoreBar::onCreate() {
    Globals& player = state();
    // The night that the tally left to settle, also when the game ended before the map could settle it.
    profile().restore(player.NightScore);
    profile().restore(player.NightBunkerBonus);
    profile().restore(player.NightPlanet);
    if (player.NightScore > 0 || player.NightBunkerBonus) {
        player.Score = player.NightScore;
        player.PlanetBunkerJustBeaten = player.NightBunkerBonus;
        player.CurrentPlanet = player.NightPlanet;
    }
    DrewFilledSparks = full();
    SectorScoreFaint = player.SectorScore + player.Score;
    if (player.Score <= 0) return;

    lockAll();
    AnimateBunkerScore = player.PlanetBunkerJustBeaten;
    // 500 points still send one sparkle, 5,000 send two, and 30,000 stop at twelve.
    sparklesLeft = std::clamp<Count>(player.Score / pointsPerSparkle, 1, mostSparkles);
    launch.repeat(1, 2);
    if (player.MaxSpeed && player.Stardust > 0) --player.Stardust;
}

void scoreBar::launchSparkle() {
    create<scoreSparkle>(planetPlace(state().CurrentPlanet));
    if (--sparklesLeft == 0) launch.stop();
}

void scoreBar::sparkleArrived() {
    // Each arrival asks for the bunker scene, but considerBunkerScene refuses while a score
    // sparkle is still in flight.
    bunkerCheck.start(2);
    if (std::exchange(Triggered, true)) return;
    tick.start(1);
    play(snd_scoreCharging);
}

void scoreBar::considerBunkerScene() {
    if (!AnimateBunkerScore || any<scoreSparkle>()) return;
    AnimateBunkerScore = false;
    create<bunkerOnMap>(planetPlace(state().CurrentPlanet).moved(0, 25));
}

void scoreBar::payBunkerBonus(Vec2 at) {
    if (!state().PlanetBunkerJustBeaten) return;
    addBunkerBonus();
    create<plus10Percent>(at);
    // The night's own points may have run out and ended the tick, so the bonus starts it again.
    tick.start(1);
    Triggered = true;
}

void scoreBar::payBunkerBonusAtOnce() {
    if (!state().PlanetBunkerJustBeaten) return;
    if (!Triggered) play(snd_scoreCharging);
    payBunkerBonus(position);
}

void scoreBar::addBunkerBonus() {
    Globals& player = state();
    // Clearing the flag as it is read lets the bonus be paid only once. A target of 50,000 adds
    // 5,000.
    if (std::exchange(player.PlanetBunkerJustBeaten, false)) player.Score += player.MaxSectorScore / 10;
    SectorScoreFaint = player.SectorScore + player.Score;
    AnimateBunkerScore = false;
}

void scoreBar::transfer(Count points) {
    Globals& player = state();
    player.Score -= points;
    grow(player.TotalScore, points);
    // Only the sector's share is capped: at 9,900 of 10,000, a portion of 417 fills the sector to
    // 10,000, while the total is credited with all 417.
    player.SectorScore = std::min(player.SectorScore + points, player.MaxSectorScore);
}

void scoreBar::transferSome() {
    transfer(std::min(state().Score, pointsPerFrame));
    if (state().Score > 0) return tick.start(1);

    audio().stop(snd_scoreCharging);
    // The bonus will refill Score and restart the tick, so settling waits for that round.
    if (state().PlanetBunkerJustBeaten) return;
    settle();
    ratingCheck.start(3);
}

void scoreBar::onReleaseAnywhere() {
    // The first tap lands all points, and a bonus still due plays its scene before anything
    // settles. A tap during that scene cuts it short and pays the bonus, whose points then tick in
    // as usual.
    if (state().Score > 0) {
        destroyAll<scoreSparkle>();
        launch.stop();
        tick.stop();
        transfer(state().Score);
        if (state().PlanetBunkerJustBeaten) return bunkerCheck.start(1);
        settle();
        considerRating();
    } else if (state().PlanetBunkerJustBeaten) {
        destroyAll<bunkerOnMap, destroyBunkerOnMap, Sparkle>();
        payBunkerBonusAtOnce();
    }
}

void scoreBar::closeAccounts() {
    audio().stop(snd_scoreCharging);
    addBunkerBonus();
    // A second call finds no points and does not save again, as when nextSectorButton has closed
    // the accounts and the room then ends.
    if (state().Score <= 0) return;
    transfer(state().Score);
    save();
}

void scoreBar::save() const {
    Globals& player = state();
    game().postScore(game().settings.topPlanetScoreLeaderboard, player.TopPlanetScore);
    consumePowers(player);
    if (player.TutorialStep == tutorialStep::armPower) player.TutorialStep = tutorialStep::finished;

    // Settled: the night is cleared in the same write as the totals that now hold it.
    player.NightScore = 0;
    player.NightBunkerBonus = false;
    player.NightPlanet = 0;
    profile().save(player.TotalScore, player.SectorScore);
    saveNight(game());
    if (!player.TutorialRerun) profile().save(player.TutorialStep);
}

void scoreBar::settle() {
    save();
    tell(&nextSectorButton::showIfDue);
    tell(&Storyteller::closeSector);
    // Later than the rating check's three ticks, so that wakeMap sees a prompt that has opened and
    // leaves the map locked.
    wake.start(5);
}

void scoreBar::considerRating() const {
    const Globals& player = state();
    // With a target of 10,000, scores from 5,000 to 9,999 qualify. Doubling avoids the rounding of
    // halving an odd target.
    const bool goingWell = player.SectorScore * 2 >= player.MaxSectorScore && !full();
    const bool welcome = !player.RateNeverAgainChecked && game().now() - player.LastRatingDate >= days(7);
    if (goingWell && welcome) tell(&RatingAsker::ask);
}

void scoreBar::wakeMap() const {
    audio().stop(snd_scoreCharging);
    if (state().TutorialStep == tutorialStep::sectorProgress) return tell(&Tutor::teachSectorProgress);
    if (!any<DialogueBox>() && std::ranges::none_of(all<RatingAsker>(), &RatingAsker::asking)) unlockAll();
}

void scoreBar::drawFill(Canvas& canvas, Count points, double strength) const {
    const double share = static_cast<double>(points) / static_cast<double>(state().MaxSectorScore);
    const Vec2 size{spr_scoreBar.width * share, 1.0 * spr_scoreBar.height};
    canvas.sprite(spr_scoreBar, position.moved(-150, -18), {.alpha = strength, .glow = bright(strength), .crop = size});
}

void scoreBar::onDraw(Canvas& canvas) {
    const Globals& player = state();
    canvas.sprite(*sprite, position);
    if (player.SectorScore > 1) {
        drawFill(canvas, SectorScoreFaint, 0.25);
        drawFill(canvas, player.SectorScore, 1);
    }
    canvas.text(std::to_string(player.SectorScore) + " / " + std::to_string(player.MaxSectorScore),
                position.moved(0, 35), centred().withOutline());
    if (full() && !std::exchange(DrewFilledSparks, true)) create<barFilledSparks>(position.moved(150, 0));
    canvas.sprite(*sprite, position, {.alpha = bright(), .additive = true});
}

} // namespace game
