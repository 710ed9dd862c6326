| @NAME@: a game on the adventure library, made by ruvo-new-game. The world is in world.txt;
| this file holds what the library does not do for it (docs/world-source.md).

        .include "adventure.inc"
        adventure_program

| game_command: before the library carries out a command (verb, noun, second, direction);
| Z = 1 when the game has answered it itself.
game_command:
        set_false
        rts

| game_turn: after every command that takes time.
game_turn:
        rts

        .include "adventure.s"
