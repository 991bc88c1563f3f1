// Traces where the traced sprites are painted, from their baked frames, into a source file of the game.
//   cometide-trace ASSETS_FOLDER OUTPUT.cpp
#include "platform/sdl/pictures.h"
#include "state/assets.h"

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace game;

/// Half opaque or more, as the finger sees it.
constexpr Uint8 painted = 128;

/// Writes one sprite's rows and runs, as two arrays named after it.
void trace(const std::filesystem::path& assets, const Sprite& sprite, std::ostream& out) {
    std::vector<std::uint32_t> rows;
    std::vector<std::pair<int, int>> runs;
    for (int frame = 0; frame < sprite.frames; ++frame) {
        const auto pixels = platform::sdl::readFrame(assets, sprite, frame, 1);
        for (int y = 0; y < pixels->h; ++y) {
            rows.push_back(static_cast<std::uint32_t>(runs.size()));
            const auto* row = static_cast<const SDL_Color*>(pixels->pixels) + y * (pixels->pitch / 4);
            for (int x = 0; x < pixels->w;) {
                if (row[x].a < painted) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < pixels->w && row[x].a >= painted) ++x;
                runs.emplace_back(from, x);
            }
        }
    }
    rows.push_back(static_cast<std::uint32_t>(runs.size()));

    out << "constexpr std::uint32_t " << sprite.name << "_rows[] = {";
    for (const std::uint32_t start : rows) out << start << ",";
    out << "};\nconstexpr Outline::Run " << sprite.name << "_runs[] = {";
    for (const auto& [from, to] : runs) out << "{" << from << "," << to << "},";
    // A sprite painted nowhere still needs an array.
    if (runs.empty()) out << "{0,0}";
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cometide-trace ASSETS_FOLDER OUTPUT.cpp\n";
        return 2;
    }
    const std::filesystem::path output = argv[2];
    const std::filesystem::path partial = output.string() + ".part";
    IMG_Init(IMG_INIT_PNG); // Before the threads that read a large frame's bands.
    try {
        std::ofstream out(partial);
        out << "// Traced by the build from the baked pictures.\n#include \"state/assets.h\"\n\n"
               "namespace game {\nnamespace {\n\n";
        for (const Sprite* sprite : tracedSprites) trace(argv[1], *sprite, out);
        out << "\nconstexpr Outline traced[] = {\n";
        for (const Sprite* sprite : tracedSprites) {
            out << "    {&" << sprite->name << ", " << sprite->name << "_rows, std::span(" << sprite->name
                << "_runs).first(" << sprite->name << "_rows[std::size(" << sprite->name << "_rows) - 1])},\n";
        }
        out << "};\n\n} // namespace\n\nconst std::span<const Outline> outlines = traced;\n\n} // namespace game\n";
        out.close();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
        std::filesystem::rename(partial, output);
    } catch (const std::exception& error) {
        std::cerr << "cometide-trace: " << error.what() << "\n";
        return 1;
    }
}
