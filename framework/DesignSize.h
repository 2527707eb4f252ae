#pragma once

// The design area every position of the game is given in, fitted onto the screen.
inline constexpr float kDesignWidth = 960.0f;
inline constexpr float kDesignHeight = 640.0f;
