#pragma once

#include "platform/storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// The copies of damaged files made since the player was last told.
class DamageLog {
public:
    struct Copy {
        std::string name;
        bool mended; ///< What the game last wrote was found whole in the file or in its copy, and is what is read.
    };

    void note(std::string copy, bool mended) { copies.push_back({std::move(copy), mended}); }
    std::vector<Copy> take() { return std::exchange(copies, {}); }

private:
    std::vector<Copy> copies;
};

/// What a file was found to be.
enum class Found {
    none,    ///< No file: a first start, or a player who starts over.
    sealed,  ///< Just as the game wrote it.
    whole,   ///< Not as the game wrote it, but every line reads as one of its own: taken as it stands, untold.
    mended,  ///< Damaged; its second copy holds what the game last wrote, and that is what is read.
    damaged, ///< Damaged, and no sound copy is left: what reads of it is all there is.
};

/// One of the game's files, written only when its contents change, and kept so that the game knows what it wrote.
///
/// Every write closes the text with a line that seals it, a comment that any reader of ini files passes over, and
/// then writes the same bytes to a second copy, "NAME.copy". The file is always written first, so it is never older
/// than its copy. At the next start a file whose seal holds is taken as it is. One whose seal does not hold is taken
/// all the same if it reads whole, as a player's edit does; otherwise it is set aside and the copy, if its seal
/// holds, is read instead. A copy that no longer reads whole beside the text read is set aside too, and written anew. A
/// file that is not there is a player who starts over, whatever copy is left.
class SavedFile {
public:
    /// Whether a text reads whole: each line a line, each value one of its key's own, no key twice. `model` is the
    /// text of the copy when its seal holds, which the text must match in every key; `ours` says that the text
    /// carries a seal of the game's, so that it must hold whatever the game writes.
    using Whole = std::function<bool(std::string_view text, const std::string* model, bool ours)>;

    /// Reads at most `limit` bytes of the file and of its copy. Throws std::runtime_error, as Storage::read() does,
    /// when either is there but cannot be read. A file beyond the limit is damaged; where it is all that is left,
    /// only its whole lines within the limit are kept. Without `readsWhole`, any text reads whole.
    SavedFile(Storage& storage, DamageLog& damage, std::string name, std::size_t limit, const Whole& readsWhole = {});

    Found found() const { return state; }
    /// The text read is one that the game wrote, though it may have been damaged or edited since.
    bool ours() const { return state == Found::sealed || state == Found::mended || carriedSeal; }
    /// The text to read, without its seal: the file's, or its copy's. Empty when there is neither.
    const std::optional<std::string>& contents() const { return stored; }
    /// Nothing need be written: the file and its copy both hold the contents, sealed.
    bool upToDate() const { return settled; }

    /// Whole when the contents are on the disk for good, in the file and in its copy. Unsynced when the file holds
    /// them but its copy may not. After any result but whole nothing is taken for granted of what the disk holds,
    /// and the next store writes even the same contents again.
    [[nodiscard]] Written store(const std::string& contents);

    /// After stores that failed, whether it is time to try again: at once, and then after 1, 3, 7 and so on more
    /// calls, up to longestWait, so that a disk that refuses every write costs the game next to nothing.
    [[nodiscard]] bool retryDue();
    /// The next retry is due at once, as when there is something new to save; but not while a damaged file waits to
    /// be copied aside, which something new does not bring any nearer and which may take long.
    void retryNow() {
        if (std::ranges::all_of(aside, &Aside::done)) skipsLeft = 0;
    }
    /// The next retry is due at once, whatever it waits for, as at the close.
    void retryAll() { skipsLeft = 0; }
    static constexpr int longestWait = 128;

    /// The file as it was found is damaged after all, though it read whole. It is copied aside as setAside() does.
    void setAside() { setAside(name, false); }

    /// The name of the second copy of a file.
    static std::string copyOf(const std::string& name) { return name + ".copy"; }
    /// A text with the line that seals it.
    static std::string sealed(const std::string& text);
    /// The text that was sealed, when a seal of the game's closes it, and whether that seal holds.
    struct Opened {
        std::string text;
        bool ours = false;
        bool sound = false;
    };
    static Opened open(std::string text);

private:
    /// Unless the latest of "FILE.bak", "FILE.bak2" and so on holds the same bytes already, the file is copied, once,
    /// to a free name after it: at once, or else before anything replaces it. The copy is noted in the damage log.
    /// Throws std::runtime_error, naming it, for a name of a copy that holds something other than a plain file.
    void setAside(const std::string& file, bool mended);
    bool writeAsideCopies();
    bool writeAsideCopy(const std::string& file, bool mended);
    Written tryToStore(const std::string& contents);
    void paceAfter(Written written);

    Storage& storage;
    DamageLog& damage;
    std::string name;
    std::optional<std::string> stored;
    Found state = Found::none;
    bool carriedSeal = false;
    bool settled = true;
    struct Aside {
        std::string file;
        bool mended; ///< It was read from its copy.
        bool done = false;
    };
    std::vector<Aside> aside; ///< The damaged files found, each copied aside once.
    int failures = 0;         ///< Since the last store that succeeded.
    int skipsLeft = 0;
};

} // namespace platform
