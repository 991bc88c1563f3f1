/*
 * Holds the baked assets and the source tree against what the code declares, with no game session
 * running. The asset tests go through the sprite and sound tables, read the baked files whole and
 * take numbers out of their headers by byte offset. One test goes the other way, from the drawings
 * to the table. The include tests read sources as plain text, so they see an include just when it
 * starts its line.
 */
#include "drive/session.h"
#include "platform/asset_files.h"
#include "platform/mixer.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path sources = COMETIDE_SOURCE_FOLDER;

std::string contentsOf(const fs::path& file) { return DiskStorage(file.parent_path()).read(file.filename()).value(); }

std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    // The unsigned byte matters: a negative char would fill the higher bits with ones. Bytes 1 and
    // 2 give 1 * 256 + 2 = 258.
    for (const unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

std::uint64_t littleEndian(std::string bytes) {
    std::ranges::reverse(bytes);
    return bigEndian(bytes);
}

TEST(Assets, EveryFrameIsBakedAtItsDeclaredSize) {
    for (const Sprite* sprite : allSprites) {
        const auto [zoom, bands] = sprite->baking;
        // Counts through bands within frames: with 2 bands, file 5 is band 1 of frame 2.
        for (int file = 0; file < sprite->frames * bands; ++file) {
            const std::string png = contentsOf(assetFolder() / fileOf(*sprite, file / bands, file % bands));
            EXPECT_EQ(bigEndian(png.substr(16, 4)), sprite->width * zoom) << sprite->name;
            // A picture's bands split its height evenly: 100 high at zoom 2 in 4 bands makes 50
            // rows a file.
            EXPECT_EQ(bigEndian(png.substr(20, 4)) * bands, sprite->height * zoom) << sprite->name;
        }
    }
}

TEST(Assets, EveryPictureIsInTheSpriteTable) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources / "assets/art")) {
        const fs::path& file = entry.path();
        if (file.extension() != ".svg") continue;
        EXPECT_EQ(std::ranges::count(allSprites, file.stem().string(), &Sprite::name), 1) << file;
    }
}

TEST(Assets, EverySoundHasItsDeclaredLengthAndASource) {
    for (const Sound* sound : allSounds) {
        const std::string name(sound->name);
        EXPECT_TRUE(fs::exists(sources / "assets/audio/music" / (name + ".abc")) ||
                    fs::exists(sources / "assets/audio/effects" / (name + ".sfx")))
            << name;

        // The first packet holds the rate, and the last page the count of samples.
        const std::string ogg = contentsOf(assetFolder() / fileOf(*sound));
        // The 11 skips the word "vorbis" (6 bytes), the version (4) and the channel count (1).
        EXPECT_EQ(littleEndian(ogg.substr(ogg.find("vorbis") + 11, 4)), Mixer::sampleRate) << name;
        // The 6 skips "OggS", the version and the page's flags, up to the 8-byte position.
        const auto samples = static_cast<double>(littleEndian(ogg.substr(ogg.rfind("OggS") + 6, 8)));
        EXPECT_NEAR(samples / Mixer::sampleRate, sound->seconds, 0.011) << name;
    }
}

TEST(Assets, NoSoundIsSilentOrTheSameAsAnother) {
    const std::vector<float> silence(Mixer::sampleRate);
    // Starting with silence lets one failed insert catch both a silent sound and a repeated one.
    // Samples are compared exactly, so near copies pass.
    std::set heard{silence};
    for (const Sound* sound : allSounds) {
        Audio audio;
        audio.play(*sound, 10, 1);
        // A new mixer for each sound keeps the one before from ringing on into this opening.
        Mixer mixer(assetFolder());
        mixer.follow(audio.voices());
        std::vector<float> opening = silence;
        mixer.mix(opening);
        EXPECT_TRUE(heard.insert(std::move(opening)).second) << sound->name;
    }
}

TEST(Includes, PointOneWayAndOnlyTheBackendKnowsSdl) {
    // Lowest level first; a file may include from its own level or a lower one.
    const std::vector<std::string> order{"platform", "state",    "ui",       "battle", "campaign",
                                         "story",    "frontend", "tutorial", "app"};
    const auto levelOf = [&](const fs::path& path) {
        // A folder that is not listed gets 9, one past the last level, so including from it fails
        // everywhere.
        return std::ranges::find(order, path.begin()->string()) - order.begin();
    };

    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources / "src")) {
        if (entry.is_directory()) continue;
        const fs::path file = entry.path().lexically_relative(sources / "src");
        ASSERT_LT(levelOf(file), std::ssize(order)) << file;

        std::ifstream text(entry.path());
        for (std::string line; std::getline(text, line);) {
            if (line.starts_with("#include \"")) {
                EXPECT_LE(levelOf(line.substr(10)), levelOf(file)) << file << ": " << line;
            }
            if (line.starts_with("#include <SDL") || line == "#include \"platform/sdl/sdl.h\"") {
                EXPECT_EQ(file.parent_path(), "platform/sdl") << file << ": " << line;
            }
        }
    }
}

TEST(Includes, NoTestTakesAnythingFromTheBenchmarksFolder) {
    // What a test shares with a benchmark lives where both may include it, so that the benchmarks can change freely.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources / "tests")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream text(entry.path());
        for (std::string line; std::getline(text, line);) {
            EXPECT_FALSE(line.starts_with("#include \"bench/"))
                << entry.path().lexically_relative(sources) << ": " << line;
        }
    }
}

} // namespace
} // namespace game
