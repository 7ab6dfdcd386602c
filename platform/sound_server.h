#pragma once
// Whether the computer's sound server answers: Qt's sound on Linux goes through a PulseAudio
// server (or PipeWire in its place), which may be gone while the device it offered is still
// listed. Telling the two apart gives the user the true reason a sound was not played.

// False when the server's socket, as the sound library finds it (PULSE_SERVER's unix: path, or
// pulse/native in the user's runtime folder), takes no connection; true when it does, or when the
// server is named in another way (over the network) and can't be told from here.
bool SoundServerAnswers();
