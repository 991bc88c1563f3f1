#pragma once

#include "campaign/map_guests.h"
#include "ui/dialogue_box.h"

namespace game {

/// Opens the sector's conversations when they are due, and locks the map while they run.
class storyControl : public Storyteller {
public:
    void openSector() override;
    void closeSector() override;

private:
    void onCreate() override;
    bool inOpening() const { return state().StoryStep % 100 < 50; }
    void begin();

    Alarm lock{this, [this] { lockAll(); }};
};

/// One line of the story.
class textBoxStory : public DialogueBox {
public:
    static constexpr Vec2 place{400, 270};

    explicit textBoxStory(int step);

private:
    void fillIn() override;
    void createNextButton(Vec2 at) override;

    int step;
};

class storyNextButton : public BoxNextButton {
    void onCreate() override;
    bool enabled() const override { return !removal.running(); }
    void onTap() override;

    Alarm removal{this, [this] { destroy(); }};
};

} // namespace game
