#pragma once

#include "campaign/map_guests.h"
#include "ui/button.h"

namespace game {

/// A question over a locked screen, with three answers: act, later, and a never-again check box.
class Prompt : public Actor {
protected:
    Prompt(int pictureFrame, const char* firstLine, const char* secondLine);

    virtual void addControls() = 0;

    /// Each answer does its deed at the tap, and the prompt closes a frame later.
    template <class Act, class Later, class NeverAgain>
    void addControls(const Sprite& actPicture, const BoxButton::Action& act, const BoxButton::Action& later) {
        const auto thenClose = [this](const BoxButton::Action& deed) {
            return [this, deed] {
                deed();
                closing.start(1);
            };
        };
        attach<Act>(position.moved(100, 0), actPicture, thenClose(act), Locked::inert);
        attach<Later>(position.moved(-100, 0), spr_laterButton, thenClose(later), Locked::inert);
        attach<NeverAgain>(position.moved(-30, 100));
    }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void close();

    const char* firstLine;
    const char* secondLine;
    Alarm opening{this, [this] { addControls(); }};
    Alarm closing{this, [this] { close(); }};
};

/// One of the yes-or-no keys of the profile.
using SavedFlag = bool SavedGlobals::*;

/// Always opens unticked, and saves its flag at every tap.
template <SavedFlag flag> class NeverAgainBox : public Button {
public:
    NeverAgainBox() : Button(spr_neverAgain, layer::windowControl) {}

private:
    void onTap() override {
        frame = 1 - frame;
        state().*flag = frame == 1;
        profile().save(state().*flag);
    }
};

class textBoxRating : public Prompt {
public:
    textBoxRating() : Prompt(0, "Are you enjoying the game?", "Please rate us!") {}

private:
    void addControls() override;
};

class rateBoxRate : public BoxButton {
    using BoxButton::BoxButton;
};

class rateBoxLater : public BoxButton {
    using BoxButton::BoxButton;
};

class rateBoxNeverAgain : public NeverAgainBox<&SavedGlobals::RateNeverAgainChecked> {};

/// Opens the rating prompt for the map.
class ratingControl : public RatingAsker {
    void ask() override { create<textBoxRating>({400, 270}); }
    bool asking() const override { return any<textBoxRating>(); }
};

/// No screen opens this one.
class boxSignIn : public Prompt {
public:
    boxSignIn()
        : Prompt(1, "Would you like to sign into Google Play?",
                 "This records your high scores and gives access to the leaderboards.") {}

private:
    void addControls() override;
};

class signInButton : public BoxButton {
    using BoxButton::BoxButton;
};

class signInLaterButton : public BoxButton {
    using BoxButton::BoxButton;
};

class signInNeverAgain : public NeverAgainBox<&SavedGlobals::SignInNeverAgainChecked> {};

} // namespace game
