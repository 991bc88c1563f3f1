// The yardstick for launch time and memory: an SDL window that draws one small texture until it is told to stop.

#include <SDL.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!renderer || !square) return 1;
    SDL_FillRect(square, nullptr, 0xffffffff);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, square);
    SDL_FreeSurface(square);

    const SDL_Rect middle{368, 208, 64, 64};
    while (!SDL_QuitRequested()) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &middle);
        SDL_RenderPresent(renderer);
        SDL_Delay(33);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
