// Lets SIGINT and SIGTERM ask the work under way to stop, where they would end the program where it
// stands. Every progress then reads as cancelled, so the work unwinds and clears away what it had
// begun to write; the program then ends by the same signal. A second signal of the same kind ends
// the program at once.
#pragma once

namespace hyOS {

void stopWorkOnSignals();

// The signal that asked the work to stop, or 0. May be called from any thread.
int stopSignal();

// Ends the program by the signal that asked, as that signal would have; returns if none has.
void endByStopSignal();

} // namespace hyOS
