#include "platform/saved_file.h"

#include "platform/ini.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view sealMark = "; seal ";
constexpr std::size_t sealDigits = 16;

std::string hex(std::uint64_t value) {
    std::string digits(sealDigits, '0');
    for (std::size_t i = sealDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 0xF];
    return digits;
}

std::string asideName(const std::string& file, std::uint64_t number) {
    return file + ".bak" + (number > 1 ? std::to_string(number) : "");
}

} // namespace

std::string SavedFile::sealed(const std::string& text) {
    return text + std::string(sealMark) + hex(checksum(text)) + "\n";
}

SavedFile::Opened SavedFile::open(std::string text) {
    const std::size_t sealLength = sealMark.size() + sealDigits + 1;
    if (text.size() < sealLength || !text.ends_with('\n')) return {std::move(text)};
    const std::size_t start = text.size() - sealLength;
    const std::string_view line = std::string_view(text).substr(start, sealLength - 1);
    const bool lineStart = start == 0 || text[start - 1] == '\n';
    const std::string_view digits = line.substr(sealMark.size());
    const bool isSeal = lineStart && line.starts_with(sealMark) && std::ranges::all_of(digits, [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                        });
    if (!isSeal) return {std::move(text)};
    const std::string written(digits);
    text.resize(start);
    const bool sound = written == hex(checksum(text));
    return {std::move(text), true, sound};
}

SavedFile::SavedFile(Storage& storage, DamageLog& damage, std::string name, std::size_t limit, const Whole& readsWhole)
    : storage(storage), damage(damage), name(std::move(name)) {
    std::optional<std::string> found = storage.read(this->name, limit);
    if (!found) return; // Whatever copy is left belongs to a save that the player has given up.

    const std::string copyName = copyOf(this->name);
    const std::optional<std::string> copy = storage.read(copyName, limit);
    const std::optional<Opened> copyOpened = copy && copy->size() <= limit ? std::optional(open(*copy)) : std::nullopt;
    const bool copySound = copyOpened && copyOpened->sound;

    const bool tooLong = found->size() > limit;
    if (tooLong) found->resize(found->rfind('\n', limit - 1) + 1); // A line cut short might read as another value.
    Opened file = open(*found);
    carriedSeal = file.ours;
    const std::string* model = copySound ? &copyOpened->text : nullptr;
    if (!tooLong && file.sound) {
        state = Found::sealed;
    } else if (!tooLong && (!readsWhole || readsWhole(file.text, model, file.ours))) {
        state = Found::whole;
    } else {
        state = model ? Found::mended : Found::damaged;
    }
    stored = state == Found::mended ? *model : std::move(file.text);
    settled = state == Found::sealed && copy == found;
    if (state == Found::mended || state == Found::damaged) setAside(this->name, state == Found::mended);
    // A copy is damaged as a file is: where it still reads whole beside the text read, it is only written anew.
    const auto copyWhole = [&] {
        return copyOpened && (!readsWhole || readsWhole(copyOpened->text, &*stored, copyOpened->ours));
    };
    const bool fileSound = state == Found::sealed || state == Found::whole;
    if (copy && !copySound && !copyWhole()) setAside(copyName, fileSound);
}

Written SavedFile::store(const std::string& contents) {
    if (settled && stored == contents) return Written::whole;
    const Written written = tryToStore(contents);
    paceAfter(written);
    return written;
}

void SavedFile::paceAfter(Written written) {
    if (written == Written::whole) failures = 0;
    skipsLeft = written == Written::whole ? 0 : std::min((1 << failures) - 1, longestWait);
    if (written != Written::whole) failures = std::min(failures + 1, 30);
}

bool SavedFile::retryDue() {
    if (skipsLeft == 0) return true;
    --skipsLeft;
    return false;
}

Written SavedFile::tryToStore(const std::string& contents) {
    try {
        if (!writeAsideCopies()) return Written::nothing;
    } catch (const std::runtime_error&) {
        return Written::nothing; // A name for the copy that is not a plain file: the start stops for one, so it came in
                                 // play.
    }
    const std::string text = sealed(contents);
    const Written written = storage.write(name, text);
    // After a failure nothing is known of what the disk holds, so that the next store writes again.
    settled = false;
    if (written == Written::nothing) return written;
    stored = contents;
    // The file first: it is never older than its copy, so that a kill between the two loses nothing.
    const Written copied = storage.write(copyOf(name), text);
    settled = written == Written::whole && copied == Written::whole;
    return settled ? Written::whole : Written::unsynced;
}

void SavedFile::setAside(const std::string& file, bool mended) {
    if (state == Found::none || std::ranges::count(aside, file, &Aside::file) > 0) return;
    aside.push_back({file, mended});
    if (!writeAsideCopies()) paceAfter(Written::nothing);
}

bool SavedFile::writeAsideCopies() {
    for (Aside& each : aside) {
        if (!each.done && !(each.done = writeAsideCopy(each.file, each.mended))) return false;
    }
    return true;
}

bool SavedFile::writeAsideCopy(const std::string& file, bool mended) {
    // The first free number after one that is taken, in a few looks however many copies there are: the gap is
    // doubled until its end is free, and then halved. A file that cannot be read is somebody's copy all the same.
    std::uint64_t taken = 0;
    std::uint64_t free = 1;
    while (free < (std::uint64_t{1} << 62) && storage.exists(asideName(file, free))) {
        taken = std::exchange(free, free * 2);
    }
    while (free - taken > 1) {
        const std::uint64_t middle = taken + (free - taken) / 2;
        (storage.exists(asideName(file, middle)) ? taken : free) = middle;
    }
    // The latest copy holds this very damage: it was set aside, and told of, at an earlier start.
    if (taken > 0 && storage.same(file, asideName(file, taken))) return true;
    if (storage.copy(file, asideName(file, free)) == Written::nothing) return false;
    damage.note(asideName(file, free), mended);
    return true;
}

} // namespace platform
