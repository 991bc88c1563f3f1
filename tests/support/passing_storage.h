#pragma once

#include "platform/storage.h"

namespace game {

/// Hands every call on to another storage, so that a test's own storage changes only the calls it is about.
class PassingStorage : public platform::Storage {
public:
    explicit PassingStorage(Storage& next) : next(next) {}

    bool exists(const std::string& name) override { return next.exists(name); }
    platform::Written write(const std::string& name, const std::string& contents) override {
        return next.write(name, contents);
    }
    platform::Written copy(const std::string& from, const std::string& to) override { return next.copy(from, to); }
    bool same(const std::string& name, const std::string& other) override { return next.same(name, other); }
    platform::Refusal lastRefusal() const override { return next.lastRefusal(); }

private:
    std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) override {
        return next.read(name, limit);
    }

    Storage& next;
};

} // namespace game
