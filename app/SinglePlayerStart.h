#pragma once

// Sets up a single-player match against the bot and shows the "Rodada 1/4" banner (what the
// lobby's matchmaking does for a random match; tests and tools start a match this way).
void StartSinglePlayerMatch();
