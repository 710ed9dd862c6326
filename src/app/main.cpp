// ruvo: the command line, then the front end, then the game.
#include <cstdio>

int main() {
  std::puts("ruvo: not yet playable");
  return 0;
}
