#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Sets the process up once as the game does at start-up, but inside a private temporary
// folder: the source tree's assets with the game's search paths, the settings store and the
// writable folder in the temporary folder, a headless 960x640 director, and no log on the
// console (a fuzzer would drown in it). Safe to call on every input.
void setUpGame();

// Makes the temporary folder the current one, so nothing an input names relatively lands
// anywhere else.
void enterTempFolder();

// The input as text.
std::string_view asText(const uint8_t* data, size_t size);

// Writes `data` to `name` inside the temporary folder and answers the full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);

// Runs `count` frames of the director (actions, timelines, the release pool).
void runFrames(int count);

// Ends an input: drops the running scene and drains the release pool, so each input starts from
// an empty stage and a leak shows as a leak.
void tearDown();

}  // namespace fuzz
