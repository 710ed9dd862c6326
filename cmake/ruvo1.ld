/* A game program for the virtual processor: one flat image loaded at 0x0040. */
OUTPUT_FORMAT("elf32-m68k")
ENTRY(start)
SECTIONS
{
  . = 0x0040;
  .text : { *(.text) *(.text.*) *(.rodata) *(.rodata.*) *(.data) *(.data.*) *(.bss) *(.bss.*) *(COMMON) }
  /DISCARD/ : { *(.comment) *(.note*) }
}
