// MessageBeep's sound back ends beside the session's recorder. The X11 screen installs the X bell
// while it is attached; the session executable plays short WAV tones through a player instead
// whenever one is there.
#pragma once

#include <memory>
#include <string>

#include "win_session.h"

namespace win {

// A back end that plays a tone per MessageBeep type through the first of paplay and aplay found on
// PATH when it is made (null when there is neither). The tones are WAV files it writes into a
// directory of its own, removed with it. A player is started with posix_spawn (no shell) and never
// waited for; a beep while the last one still plays is dropped.
std::shared_ptr<SoundBackend> MakeWavPlayer();
// How many players a back end of MakeWavPlayer has started (0 for any other back end).
size_t PlayersStarted(const SoundBackend& backend);

// Writes a 16-bit mono PCM WAV file of a sine tone (faded in and out, so it does not click); false
// when the file cannot be written.
bool WriteToneWav(const std::string& path, int hz, int ms, int sampleRate = 22050);

}  // namespace win
