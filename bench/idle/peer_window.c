/* The peer of ruvo's window in bench/idle/compare.sh: a bare SDL window of 640x480 that draws
 * one frame into its own surface, presents it and waits for events; with --blink it also
 * changes one row of pixels and presents that row at the cursor's blink rate (7.5 times a
 * second), sleeping in SDL_WaitEventTimeout between. With PEER_REPORT set it says on standard
 * error, in seconds of the system clock, when main began, when the window was open and when
 * the first frame was presented. It ends when the window is closed or Escape is pressed. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

static void report(const char* what) {
  struct timeval now;
  if (!getenv("PEER_REPORT")) return;
  gettimeofday(&now, NULL);
  fprintf(stderr, "peer: %s at %ld.%06ld\n", what, (long)now.tv_sec, (long)now.tv_usec);
}

int main(int argc, char** argv) {
  const int blink = argc > 1 && strcmp(argv[1], "--blink") == 0;
  const Uint32 blink_ms = 1000 * 2 / 15; /* 7.5 changes a second */
  SDL_Window* window;
  SDL_Surface* surface;
  SDL_Event event;
  Uint32 next;
  int shown = 0;
  report("main");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "peer_window: %s\n", SDL_GetError());
    return 1;
  }
  window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (!surface) {
    fprintf(stderr, "peer_window: %s\n", SDL_GetError());
    return 1;
  }
  report("window open");
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  report("first present");
  next = SDL_GetTicks() + blink_ms;
  for (;;) {
    int got;
    if (blink) {
      const Uint32 now = SDL_GetTicks();
      got = SDL_WaitEventTimeout(&event, now >= next ? 0 : (int)(next - now));
    } else {
      got = SDL_WaitEvent(&event);
    }
    if (got) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
      continue;
    }
    if (SDL_GetTicks() < next) continue;
    next += blink_ms;
    shown = !shown;
    {
      const SDL_Rect row = {0, 470, 640, 1};
      SDL_FillRect(surface, &row, SDL_MapRGB(surface->format, shown ? 255 : 0, 255, 255));
      SDL_UpdateWindowSurfaceRects(window, &row, 1);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
