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
constexpr std::size_t bigPicture = std::size_t{1} << 20;
constexpr double bigPictureLife = seconds(1);
constexpr double smallPictureLife = seconds(60);

struct Decoded {
    Owned<SDL_Surface> surface;
    SDL_Rect painted{};
    bool opaque = true;

    SDL_Color* row(int y) const {
        return static_cast<SDL_Color*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
    }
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

Decoded decode(const std::filesystem::path& assets, const Sprite& sprite, int frame, bool keepMargins) {
    Decoded image{readFrame(assets, sprite, frame)};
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
    picture.bytes = sizeof(SDL_Color) * width * height;
}

} // namespace

Owned<SDL_Surface> readFrame(const std::filesystem::path& assets, const Sprite& sprite, int frame) {
    const std::string path = (assets / fileOf(sprite, frame)).string();
    Owned<SDL_Surface> surface = own(IMG_Load(path.c_str()), "cannot load " + path);
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    return own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), "cannot convert " + path);
}

void Pictures::prepare(std::span<const Draw> draws) {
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
        const double life = picture.bytes >= bigPicture ? bigPictureLife : smallPictureLife;
        return static_cast<double>(now - picture.lastDrawn) > life;
    });
    if (!missing.empty()) load(missing);
}

// A new room needs many pictures in one frame, so they are decoded side by side.
void Pictures::load(const std::vector<Request>& requests) {
    IMG_Init(IMG_INIT_PNG); // Not safe to leave to the first of several threads.
    std::vector<Decoded> images(requests.size());
    std::atomic<std::size_t> taken = 0;
    const auto work = [&] {
        for (std::size_t i = taken++; i < requests.size(); i = taken++) {
            const auto& [key, keepMargins] = requests[i];
            images[i] = decode(assets, *key.first, key.second, keepMargins);
        }
    };

    std::vector<std::future<void>> helpers;
    const std::size_t workers = std::min<std::size_t>(requests.size(), std::thread::hardware_concurrency());
    for (std::size_t i = 1; i < workers; ++i) helpers.push_back(std::async(std::launch::async, work));
    work();
    for (auto& helper : helpers) helper.get();

    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Key& key = requests[i].key;
        upload(renderer, images[i], *key.first, loaded.at(key));
    }
}

} // namespace platform::sdl
