#pragma once

/// Every depth in the game, from the back to the front. Equal depths draw in order of creation.
namespace game::layer {

inline constexpr int backdrop = 100;

// The battlefield.
inline constexpr int sky = 90;
inline constexpr int dawn = 89;
inline constexpr int hills = 88;
inline constexpr int cityGlow = 87;
inline constexpr int building = 86;
inline constexpr int tree = 85;
inline constexpr int bunker = 84;
inline constexpr int firework = 83;
inline constexpr int streak = 82;
inline constexpr int ground = 80;
inline constexpr int contrail = 71;
inline constexpr int aircraft = 70;
inline constexpr int nightfall = 65;
inline constexpr int placementArea = 62;
inline constexpr int comboLine = 61;
inline constexpr int star = 60;
inline constexpr int moon = 55;
inline constexpr int debris = 52;
inline constexpr int effect = 50;
inline constexpr int flash = 49;
inline constexpr int floatingScore = 40; ///< Those under other numbers lie deeper, as far as the flashes.
inline constexpr int comboScore = 39;
inline constexpr int moonScore = 38; ///< In front of every other number.
inline constexpr int pauseVeil = 35; ///< Dims the night behind a pause and leaves its dials clear.

// The battle's dials and every screen's controls.
inline constexpr int scoreShade = 31; ///< Under the score's words, over all that moves behind them.
inline constexpr int panel = 30;
inline constexpr int dialFill = 29;
inline constexpr int dialHand = 28;
inline constexpr int dialEffect = 25; ///< Over the dials, under their words.
inline constexpr int control = 20;
inline constexpr int controlEffect = 10;
inline constexpr int newUnlock = -7;
inline constexpr int screenEffect = -10;
inline constexpr int marker = -15;

// What opens over a screen.
inline constexpr int slide = -20;
inline constexpr int slideButton = -21;
inline constexpr int veil = -40;
inline constexpr int window = -50;
inline constexpr int windowCelebration = -51; ///< A window's slams and bursts: over its picture, under its controls.
inline constexpr int windowControl = -52;
inline constexpr int windowEffect = -53;
inline constexpr int windowWords = -54;        ///< A window's words, over its effects.
inline constexpr int miniStoreVeil = -55;      ///< Over the tally, and under the offer beside it, which stays live.
inline constexpr int miniStoreUnderCard = -56; ///< The mini store, sunk under the veil while a card stands over it.
inline constexpr int miniStoreControlUnderCard = -57;
inline constexpr int cardVeil = -58; ///< Over the sunk store, and under the offer, which stays live beside the card.
inline constexpr int offer = -60;
inline constexpr int offerControl = -61;
inline constexpr int offerEffect = -62;
inline constexpr int miniStore = -65;
inline constexpr int miniStoreControl = -66;
inline constexpr int wait = -70;
inline constexpr int congratulationEffect = -71; ///< Flares from behind the card, clear of its words.
inline constexpr int congratulation = -72;
inline constexpr int confetti = -80;
inline constexpr int refusal = -90;
inline constexpr int cursor = -100;

} // namespace game::layer
