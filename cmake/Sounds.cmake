# Build-time generation of the game's sound clips (filled in with the audio module).
