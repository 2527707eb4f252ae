#pragma once

// Tells the road how each screen is built: start-up does it once, before the first scene.
void registerDestinations();
