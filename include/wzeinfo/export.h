#pragma once
// Symbols a host sees: the exported functions and the type information of the public classes.
#define WZ_EXPORT __attribute__((visibility("default")))
// Inline code that each module compiles for itself and never shares with another module.
#define WZ_LOCAL __attribute__((visibility("hidden")))

// Waiting for another program. One program of a suite at a time has the suite's database files
// attached; the others wait for their turn, in order. A program keeps its files attached while it
// makes calls and for a quarter of a second after its last one, and lets go at the end of its
// running call as soon as another program waits, so a call waits at most for the other program's
// running call and the handover (a host that keeps an attachment of its own open to one of the
// files keeps the others waiting until it closes it). A call that waits longer than
// 120 seconds raises wz::EDatabaseError "Another program has been using <file> too long; try
// again later"; the write calls of the employee and department families wait 60 seconds and raise
// "Another program has been writing <file> too long; try again later".
