#pragma once

// The owner-drawn controls as assistive technology (a screen reader, through AT-SPI on Linux) sees them: the
// list box as a list whose rows are list items (the row's item text as its name, its sign text as its
// description), created only for the rows asked for, never for all rows of a long list; the skinned scroll
// bar as a scroll bar with its value and range. Installed once, by the first control that needs it.
void InstallControlsAccessibility();
