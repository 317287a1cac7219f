// SPDX-License-Identifier: MIT
// The yardstick the game's play is measured against: a bare SDL2 window that
// does, every tick, the least a game of 640 x 480 pixels must do to show its
// frame. It sends a new frame, all of it, to a streaming texture, copies the
// texture to the window (scaled to the window's size) and presents, at the
// tick rate asked for, and nothing else. The frame is in the screen's own
// format (32 bits a pixel), which SDL copies and scales without converting:
// a 16-bit frame would make the yardstick, not the game, pay for the
// conversion (at 2x ten times over, SDL's scaling of a converted frame
// being pixel by pixel).
// scripts/measure.sh runs it under x-measure, in turn with the game.
//
//   bare-sdl-window [--interval MS] [--scale N]
//
// MS is the time between ticks (20, the game's at speed 5, by default); N
// the window's size in frames (1: 640 x 480, 2: 1280 x 960). It runs until
// it is closed or ended by a signal. The renderer is SDL's software one: a
// machine without a graphics card (the X server of the measurements) has no
// other whose work is not hidden in a driver's threads.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

// A picture of 32-bit pixels twice as wide as the frame: the frame of
// tick t is the slice that starts t pixels in, so that every frame sent is a
// new one without costing more than the sending.
std::vector<uint32_t> MakePicture() {
    std::vector<uint32_t> picture(static_cast<size_t>(FrameWidth) * 2 * FrameHeight);
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth * 2; ++x) {
            const int wrapped = x % FrameWidth;
            picture[static_cast<size_t>(y) * FrameWidth * 2 + x] = static_cast<uint32_t>(
                (wrapped * 255 / FrameWidth) << 16 | (y * 255 / FrameHeight) << 8 | ((wrapped + y) & 255));
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    int interval = 20;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--interval") == 0 && hasValue) {
            interval = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale") == 0 && hasValue) {
            scale = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "Usage: bare-sdl-window [--interval MS] [--scale N]\n");
            return 2;
        }
    }
    if (interval < 1 || interval > 1000 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "bare-sdl-window: the interval is 1 to 1000 ms, the scale 1 to 4\n");
        return 2;
    }

    // The window's pixels are sent as they are, not through an OpenGL
    // texture of their own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          FrameWidth * scale, FrameHeight * scale, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, FrameWidth, FrameHeight)
                                    : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }

    const std::vector<uint32_t> picture = MakePicture();
    constexpr int PicturePitch = FrameWidth * 2 * static_cast<int>(sizeof(uint32_t));
    // Ticks keep to the clock: a late tick does not push the later ones back.
    Uint64 nextTick = SDL_GetTicks64();
    for (int tick = 0;; ++tick) {
        SDL_UpdateTexture(texture, nullptr, picture.data() + tick % FrameWidth, PicturePitch);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);

        nextTick += static_cast<Uint64>(interval);
        for (;;) {
            const Uint64 now = SDL_GetTicks64();
            if (now >= nextTick) {
                break;
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(nextTick - now)) && event.type == SDL_QUIT) {
                SDL_DestroyTexture(texture);
                SDL_DestroyRenderer(renderer);
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        }
    }
}
