/* The peer of ruvo --text in bench/idle/compare.sh: prints a line and ends. */
#include <stdio.h>

int main(void) {
  puts("The peer's first line.");
  return 0;
}
