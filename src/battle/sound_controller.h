#pragma once

#include "ui/controls.h"

namespace game {

/// Plays a battle's music, and keeps a crowd of combo effects to one sound at a steady beat.
class soundController : public RoomMusic {
public:
    void playGreenGas();
    void playRedOrbs() { redOrbs.wake(); }
    void playYellowOrbs() { yellowOrbs.wake(); }
    void playPurpleSparks() { purpleSparks.wake(); }
    void playDayMusic();

private:
    /// Sounds twice a second for as long as there is something to be heard.
    class Beat {
    public:
        using Test = bool (*)(const Actor&);

        Beat(soundController* owner, const Sound& sound, Test audible)
            : owner(*owner), sound(sound), audible(audible), next(owner, [this] { check(); }) {}

        void wake() {
            if (!playing) next.start(1);
        }

    private:
        void check();

        const Actor& owner;
        const Sound& sound;
        Test audible;
        Alarm next;
        bool playing = false;
    };

    static bool anyRedOrbs(const Actor& asker);
    static bool anyYellowOrbs(const Actor& asker);
    static bool anyLightning(const Actor& asker);

    void onCreate() override;
    void startUnlessPlaying() override;
    void startNightTrack();

    bool PlayingGreenGas = false;
    Alarm gasHoldOff{this, [this] { PlayingGreenGas = false; }};
    Beat redOrbs{this, snd_redOrbs, anyRedOrbs};
    Beat yellowOrbs{this, snd_yellowOrbs, anyYellowOrbs};
    Beat purpleSparks{this, snd_purpleSparks, anyLightning};
};

} // namespace game
