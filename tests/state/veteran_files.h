#pragma once

#include "frontend/store/purchases.h"
#include "state/profile_fixture.h"

namespace game {

/// Every key of an ini text with its value, by section and key.
using Values = std::map<std::pair<std::string, std::string>, std::string>;

inline Values valuesOf(const std::string& text) {
    const Ini ini(text);
    Values values;
    for (const std::string& section : ini.sections()) {
        for (const std::string& key : ini.keys(section)) values[{section, key}] = *ini.text(section, key);
    }
    return values;
}

/// The files that a real session leaves a veteran with: well into the game, with album entries, two packs granted
/// earlier, and a payment that the device holds and the game has still to hear of.
class VeteranFiles : public ProfileFixture {
protected:
    static constexpr auto profileName = "config.ini";

    void writeVeteranFiles() {
        launchWellIntoTheGame();
        Collection collection;
        for (const Piece& piece : catalogue) collection[piece].Unlocked = piece.art % 3 != 0;
        game().profile.saveCollection(collection);
        game().profile.recordReceipt(packs[0], "1700000000-1");
        game().profile.recordReceipt(packs[0], "1700000100-2");
        device().startPurchase(paid.id);
        device().answer(true);
        session->app().shutDown();
        originals = storage.files;
    }

    /// The packs that a restore of the device's purchases grants, taking the device's answers as the store does.
    std::vector<const Pack*> grantsOfARestore() {
        restorePurchases(game());
        std::vector<const Pack*> granted;
        while (const Pack* pack = takeGrantedPack(game())) granted.push_back(pack);
        return granted;
    }

    const Pack& paid = packs[1];
    std::map<std::string, std::string> originals;
};

} // namespace game
