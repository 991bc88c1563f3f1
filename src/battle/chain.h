#pragma once

#include "battle/pausable.h"

namespace game {

/// One stretch of a glowing line that rides on another instance.
class ChainSegment : public pausable {
public:
    struct Link {
        Handle<Instance> host;
        Vec2 offset;
        double XScale;
        double Direction;
    };

    ChainSegment(const Sprite& picture, int depth, const Link& link)
        : pausable(picture, depth), HostAnchorID(link.host), offset(link.offset) {
        scale.x = link.XScale;
        angle = link.Direction;
        frameSpeed = 0.5;
    }

protected:
    void onCreate() override { frame = random().whole(0, 3); }

    // Follows at the last moment, after the host has moved.
    void onDraw(Canvas& canvas) override {
        if (const Instance* host = HostAnchorID.get()) position = host->position + offset;
        pausable::onDraw(canvas);
    }

private:
    Handle<Instance> HostAnchorID;
    Vec2 offset;
};

/// Lays segments end to end from a host: as many as fit whole, each stretched to an equal share, or one short one.
template <class Segment, class... Args> void layChain(Actor& host, double length, double heading, Args... args) {
    const double lengths = length / Segment::picture.width;
    const int count = std::max(1, static_cast<int>(lengths));
    for (int i = 0; i < count; ++i) {
        const Vec2 offset = polar(length * i / count, heading);
        host.create<Segment>(host.position + offset, ChainSegment::Link{host, offset, lengths / count, heading},
                             args...);
    }
}

} // namespace game
