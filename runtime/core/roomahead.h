#pragma once

#include <cstddef>

namespace pelmo {

/// The process's one thread that makes room ahead of the long reads that will take it, so that the
/// reading thread takes no page fault of its own for it: blocks of values, blocks of texts, a list's room
/// written in ahead of its rows. A maker is a function that makes what is wanted of its room at the time
/// and returns; it keeps its own count of what is wanted. Started at the first wake, never stopped.

using RoomMaker = void (*)();

/// Has `maker` run on the room thread soon: once, however often it is woken before it runs. False where
/// the thread cannot be started (the caller makes its own room as it goes). Any thread.
bool wakeRoomMaker(RoomMaker maker);

/// Writes in the pages of [`p`, `p` + `bytes`) on the room thread, a few at a time, keeping what they
/// hold: the room a list fills next. One range at a time; a range asked for replaces the one waiting.
/// Any thread.
void writeInAhead(void* p, size_t bytes);

/// Waits for the pages of any range overlapping [`p`, `p` + `bytes`) being written in, and forgets the
/// rest of such a range: called before that room is given back to the system.
void forgetWriteIn(void* p, size_t bytes) noexcept;

}  // namespace pelmo
