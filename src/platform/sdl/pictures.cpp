#include "platform/sdl/pictures.h"

#include "platform/asset_files.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace platform::sdl {
namespace {

/// How many frames a picture is kept unseen. A backdrop makes room for the next at once, whereas the frames of a
/// small effect will soon be wanted again.
double lifeOf(const Sprite& sprite) {
    constexpr int bigArea = 120'000;
    if (sprite.baking.bands > 1) return 0;
    return seconds(sprite.width * sprite.height >= bigArea ? 1 : 20);
}

/// Below this a frame costs too little memory to be worth any of its sharpness.
constexpr int leastAreaToHalve = 10'000;

Owned<SDL_Surface> blankSurface(int width, int height) {
    return own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), "cannot make a picture");
}

SDL_Color* rowOf(const SDL_Surface& surface, int y) {
    return static_cast<SDL_Color*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * (surface.pitch / 4);
}

/// Runs the jobs numbered from 0 on as many threads as the machine has.
template <class Job> void inParallel(std::size_t jobs, Job job) {
    std::atomic<std::size_t> taken = 0;
    const auto work = [&] {
        for (std::size_t i = taken++; i < jobs; i = taken++) job(i);
    };
    std::vector<std::future<void>> helpers;
    const std::size_t workers = std::min<std::size_t>(jobs, std::thread::hardware_concurrency());
    for (std::size_t i = 1; i < workers; ++i) helpers.push_back(std::async(std::launch::async, work));
    work();
    for (auto& helper : helpers) helper.get();
}

/// A pixel of a baked file, which has no alpha where it is opaque throughout.
SDL_Color pixelAt(const SDL_Surface& file, int x, int y) {
    const std::ptrdiff_t size = file.format->BytesPerPixel;
    const Uint8* bytes = static_cast<const Uint8*>(file.pixels) + std::ptrdiff_t{y} * file.pitch + x * size;
    return {bytes[0], bytes[1], bytes[2], size == 4 ? bytes[3] : Uint8{255}};
}

/// The mean of a square of four. Each counts for as much as it covers, so that the clear ones darken nothing.
SDL_Color halvedPixelAt(const SDL_Surface& file, int x, int y) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    unsigned cover = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_Color pixel = pixelAt(file, 2 * x + i % 2, 2 * y + i / 2);
        red += pixel.r * pixel.a;
        green += pixel.g * pixel.a;
        blue += pixel.b * pixel.a;
        cover += pixel.a;
    }
    if (cover == 0) return {};
    const auto mean = [cover](unsigned sum) { return static_cast<Uint8>((sum + cover / 2) / cover); };
    return {mean(red), mean(green), mean(blue), static_cast<Uint8>(cover / 4)};
}

struct Decoded {
    Owned<SDL_Surface> surface;
    SDL_Rect painted{};
    bool opaque = true;

    SDL_Color* row(int y) const { return rowOf(*surface, y); }
};

/// Finds the painted part, with a pixel's margin for filtering. Clear margins cost as much to draw as paint.
void trim(Decoded& image) {
    const SDL_Rect frame{0, 0, image.surface->w, image.surface->h};
    const auto isPainted = [](SDL_Color pixel) { return pixel.a != 0; };
    SDL_Rect painted{};
    for (int y = 0; y < frame.h; ++y) {
        const std::span row(image.row(y), frame.w);
        image.opaque = image.opaque && std::ranges::all_of(row, [](SDL_Color pixel) { return pixel.a == 255; });

        const auto left = static_cast<int>(std::find_if(row.begin(), row.end(), isPainted) - row.begin());
        if (left == frame.w) continue;
        const auto right = static_cast<int>(row.rend() - std::find_if(row.rbegin(), row.rend(), isPainted));
        const SDL_Rect withMargin{left - 1, y - 1, right - left + 2, 3};
        SDL_UnionRect(&painted, &withMargin, &painted);
    }
    SDL_IntersectRect(&painted, &frame, &image.painted);
}

/// Gives each clear pixel the colour of its strongest neighbour, or filtering would mix in a black fringe.
void bleed(const Decoded& image) {
    const auto stronger = [](SDL_Color a, SDL_Color b) { return b.a > a.a ? b : a; };
    const auto [left, top, width, height] = image.painted;
    for (int y = top; y < top + height; ++y) {
        SDL_Color* row = image.row(y);
        const SDL_Color* above = image.row(std::max(y - 1, top));
        const SDL_Color* below = image.row(std::min(y + 1, top + height - 1));
        const auto column = [&](int x) { return stronger(stronger(above[x], row[x]), below[x]); };

        SDL_Color before{};
        SDL_Color here = column(left);
        for (int x = left; x < left + width; ++x) {
            const SDL_Color after = x + 1 < left + width ? column(x + 1) : SDL_Color{};
            if (row[x].a == 0 && (before.a | here.a | after.a) != 0) {
                row[x] = stronger(stronger(before, here), after);
                row[x].a = 0;
            }
            before = here;
            here = after;
        }
    }
}

Decoded tidy(Owned<SDL_Surface> frame, bool keepMargins) {
    Decoded image{std::move(frame)};
    trim(image);
    if (keepMargins) image.painted = {0, 0, image.surface->w, image.surface->h};
    if (!image.opaque) bleed(image);
    return image;
}

void upload(SDL_Renderer* renderer, const Decoded& image, const Sprite& sprite, Picture& picture) {
    const auto [left, top, width, height] = image.painted;
    if (width == 0) return;
    picture.texture = own(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                          "cannot make a texture for " + std::string(sprite.name));
    SDL_UpdateTexture(picture.texture.get(), nullptr, image.row(top) + left, image.surface->pitch);
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);

    const double perPixel = static_cast<double>(sprite.width) / image.surface->w;
    picture.area = {left * perPixel, top * perPixel, (left + width) * perPixel, (top + height) * perPixel};
    picture.opaque = image.opaque;
}

} // namespace

Owned<SDL_Surface> readFrame(const std::filesystem::path& assets, const Sprite& sprite, int frame, int zoom) {
    const int shrink = sprite.baking.zoom / zoom;
    Owned<SDL_Surface> whole = blankSurface(sprite.width * zoom, sprite.height * zoom);
    const int bandHeight = whole->h / sprite.baking.bands;

    inParallel(sprite.baking.bands, [&](std::size_t job) {
        const auto band = static_cast<int>(job);
        const std::string path = (assets / fileOf(sprite, frame, band)).string();
        const std::string bytes = readAsset(assets, fileOf(sprite, frame, band));
        const Owned<SDL_Surface> file = own(
            IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), "cannot load " + path);
        const Uint32 format = file->format->format;
        if (file->w != whole->w * shrink || file->h != bandHeight * shrink ||
            (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32)) {
            throw std::runtime_error("not the picture that was baked: " + path);
        }
        for (int y = 0; y < bandHeight; ++y) {
            SDL_Color* row = rowOf(*whole, band * bandHeight + y);
            for (int x = 0; x < whole->w; ++x) row[x] = shrink == 1 ? pixelAt(*file, x, y) : halvedPixelAt(*file, x, y);
        }
    });
    return whole;
}

Pictures::Pictures(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer(renderer), assets(std::move(assets)) {
    IMG_Init(IMG_INIT_PNG); // Not safe to leave to the first of several threads.
}

void Pictures::prepare(std::span<const Draw> draws, double scale) {
    if (enlarged != (scale > 1)) clear();
    enlarged = scale > 1;
    ++now;

    std::vector<Request> missing;
    const auto need = [&](const Key& key, bool keepMargins) {
        const auto [entry, isNew] = loaded.try_emplace(key);
        entry->second.lastDrawn = now;
        if (isNew) missing.push_back({key, keepMargins});
    };
    for (const Draw& draw : draws) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&draw)) need({sprite->sprite, sprite->frame}, false);
        if (const auto* fan = std::get_if<FanDraw>(&draw)) need({fan->sprite, 0}, true);
    }
    std::erase_if(loaded, [this](const auto& entry) {
        return static_cast<double>(now - entry.second.lastDrawn) > lifeOf(*entry.first.first);
    });
    load(missing);
}

// A new room needs many pictures in one frame, so they are decoded side by side.
void Pictures::load(const std::vector<Request>& requests) {
    std::vector<Decoded> images(requests.size());
    inParallel(requests.size(), [&](std::size_t i) {
        const auto [sprite, frame] = requests[i].key;
        const bool halve = !enlarged && sprite->width * sprite->height > leastAreaToHalve;
        images[i] = tidy(readFrame(assets, *sprite, frame, halve ? 1 : sprite->baking.zoom), requests[i].keepMargins);
    });
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Key& key = requests[i].key;
        upload(renderer, images[i], *key.first, loaded.at(key));
    }
}

} // namespace platform::sdl
