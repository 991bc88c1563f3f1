#pragma once

#include "ui/button.h"

namespace game {

/// A menu button that the tutorial can grey out. That is decided once, as the menu opens.
class GreyableButton : public Button {
protected:
    explicit GreyableButton(const Sprite& picture) : Button(picture, layer::control) {}

    void setGreyed(bool greyed) { frame = greyed ? 1 : 0; }

private:
    bool enabled() const override { return frame == 0; }
};

/// Leads to wherever the player has got to: the tutorial's rooms, or the map.
class playButton : public GreyableButton {
public:
    playButton() : GreyableButton(spr_playButton) {}

private:
    void onCreate() override;
    void onTap() override;
};

class collectionButton : public GreyableButton {
public:
    collectionButton() : GreyableButton(spr_collectionButton) {}

private:
    void onCreate() override;
    void onTap() override;
};

class leaderboardButton : public Button {
public:
    leaderboardButton() : Button(spr_leaderboardButton, layer::control) {}

private:
    void onTap() override;
};

class optionsButton : public Button {
public:
    optionsButton() : Button(spr_optionsButton, layer::control) {}

private:
    void onTap() override;
};

class storeButton : public Button {
public:
    storeButton() : Button(spr_storeButton, layer::control) {}

private:
    void onTap() override;
};

} // namespace game
