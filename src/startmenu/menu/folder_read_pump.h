#pragma once
// What a folder read hands to the window between entries: posted, sent, timer and paint
// messages. Keyboard and mouse input stays queued: the read often runs inside a popup menu's
// modal loop (a submenu about to open), and input taken from under that loop would be lost
// or reach the wrong window; the loop reads it once the read is done.
namespace menuvo::menu {

// Dispatches what is pending now, input left out; false when a quit is pending (left in the
// queue for the main loop), which ends the read.
bool PumpPendingExceptInput();

}  // namespace menuvo::menu
