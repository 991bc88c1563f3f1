#include "platform/sdl/pictures.h"

#include "platform/asset_files.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace platform::sdl {
namespace {

// Big pictures go soon after their room does. Small ones, such as an effect's frames, are worth keeping.
constexpr int bigArea = 120'000; // Logical pixels.
constexpr double bigPictureLife = seconds(1);
constexpr double smallPictureLife = seconds(20);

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

/// Copies a file's pixels into rows of a frame, averaging them in squares of `shrink`. Each counts for as much
/// as it covers, so that the clear ones darken nothing.
template <int shrink> void copyBand(const SDL_Surface& band, const SDL_Surface& frame, int firstRow) {
    const int step = band.format->BytesPerPixel;
    for (int y = 0; y < band.h / shrink; ++y) {
        SDL_Color* row = rowOf(frame, firstRow + y);
        for (int x = 0; x < frame.w; ++x) {
            std::array<unsigned, 3> colour{};
            unsigned cover = 0;
            for (int i = 0; i < shrink * shrink; ++i) {
                const Uint8* pixel = static_cast<const Uint8*>(band.pixels) + (y * shrink + i / shrink) * band.pitch +
                                     (x * shrink + i % shrink) * step;
                const unsigned alpha = step == 4 ? pixel[3] : 255;
                for (int channel = 0; channel < 3; ++channel) colour[channel] += pixel[channel] * alpha;
                cover += alpha;
            }
            const auto mean = [cover](unsigned sum) { return static_cast<Uint8>((sum + cover / 2) / cover); };
            if (cover == 0) continue;
            row[x] = {mean(colour[0]), mean(colour[1]), mean(colour[2]), static_cast<Uint8>(cover / (shrink * shrink))};
        }
    }
}

struct Decoded {
    Owned<SDL_Surface> surface;
    SDL_Rect painted{};
    bool opaque = true;

    SDL_Color* row(int y) const { return rowOf(*surface, y); }
};

/// Finds the painted part, with a pixel's margin for filtering. Clear margins cost as much to draw as paint.
void trim(Decoded& image) {
    const int width = image.surface->w;
    const int height = image.surface->h;
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const SDL_Color* row = image.row(y);
        for (int x = 0; x < width; ++x) {
            image.opaque &= row[x].a == 255;
            if (row[x].a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    const SDL_Rect withMargin{left - 1, top - 1, right - left + 3, bottom - top + 3};
    const SDL_Rect frame{0, 0, width, height};
    if (bottom >= 0) SDL_IntersectRect(&withMargin, &frame, &image.painted);
}

/// Gives each clear pixel the colour of its strongest neighbour, or filtering would mix in a black fringe.
void bleed(const Decoded& image) {
    const auto [left, top, width, height] = image.painted;
    for (int y = top; y < top + height; ++y) {
        SDL_Color* row = image.row(y);
        const std::array nearRows{image.row(std::max(y - 1, top)), row, image.row(std::min(y + 1, top + height - 1))};
        for (int x = left; x < left + width; ++x) {
            if (row[x].a != 0) continue;
            SDL_Color strongest = row[x];
            for (const SDL_Color* nearRow : nearRows) {
                for (int nearX = std::max(x - 1, left); nearX <= std::min(x + 1, left + width - 1); ++nearX) {
                    if (nearRow[nearX].a > strongest.a) strongest = nearRow[nearX];
                }
            }
            row[x] = {strongest.r, strongest.g, strongest.b, 0};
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
        const Owned<SDL_Surface> file = own(IMG_Load(path.c_str()), "cannot load " + path);
        const Uint32 format = file->format->format;
        if (file->w != whole->w * shrink || file->h != bandHeight * shrink ||
            (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32)) {
            throw std::runtime_error("not the picture that was baked: " + path);
        }
        (shrink == 1 ? copyBand<1> : copyBand<2>)(*file, *whole, band * bandHeight);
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
        const Picture& picture = entry.second;
        const bool big = picture.area.width() * picture.area.height() >= bigArea;
        return static_cast<double>(now - picture.lastDrawn) > (big ? bigPictureLife : smallPictureLife);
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
