#pragma once

// The photo the first date's camera writes into the writable folder and the photo scene shows.
inline constexpr const char* kPhotoFileName = "GalleryImageName.png";
