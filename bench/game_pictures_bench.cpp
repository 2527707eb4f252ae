// The game's bundled pictures decoded two ways, each to the straight RGBA pixels a texture is
// made from: packed (the files the game ships, PictureFile) and as PNGs of the same pixels
// (written here with SDL_image, as libpng writes them). Rates are of decoded pixel bytes; the
// counters give what the set weighs on disk each way. One thread, like one decoding worker.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "render/PictureFile.h"

namespace {

// Both encodings of one picture, kept in memory so the timed loops read no files. pixelBytes is
// the decoded RGBA size and serves both decoders, so their rates share one measure.
struct Picture {
  std::string packed;
  std::string png;
  size_t pixelBytes = 0;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Built on the first call and kept for the whole run. main makes that call before the benchmarks
// start, so reading files and writing PNGs stay outside the timings.
const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> list;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / "brindlewood-bench-pictures";
    std::filesystem::create_directories(scratch);
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(bw::Files::instance().root())) {
      if (entry.path().extension() == bw::PictureFile::kExtension) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting gives the same order of decoding in each run
    // on the same files.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      Picture picture;
      picture.packed = readFile(file);
      bw::PixelBuffer pixels;
      std::string error;
      bw::PictureFile::Info info;
      // A picture that fails here or in the PNG step is left out of both sets, so the two decoders
      // work through the same pictures.
      if (!bw::PictureFile::readHeader(picture.packed.data(), picture.packed.size(), info, error) ||
          !bw::PictureFile::decode(picture.packed.data(), picture.packed.size(),
                                   bw::PictureFile::Colour::Straight, pixels, error)) {
        continue;
      }
      // The surface borrows the pixel memory instead of copying it, so it must be freed before
      // pixels goes. Four bytes per pixel give the row length: 100 pixels wide is 400 bytes.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
          pixels.data(), info.width, info.height, 32, info.width * 4, SDL_PIXELFORMAT_RGBA32);
      const std::filesystem::path png = scratch / "picture.png";
      if (!surface || IMG_SavePNG(surface, png.c_str()) != 0) {
        SDL_FreeSurface(surface);
        continue;
      }
      SDL_FreeSurface(surface);
      // Read back at once, since the next picture overwrites the same scratch file.
      picture.png = readFile(png);
      picture.pixelBytes = pixels.size();
      list.push_back(std::move(picture));
    }
    std::filesystem::remove_all(scratch);
    return list;
  }();
  return all;
}

void setCounters(benchmark::State& state, bool packed) {
  size_t disk = 0, pixels = 0;
  for (const Picture& picture : pictures()) {
    disk += packed ? picture.packed.size() : picture.png.size();
    pixels += picture.pixelBytes;
  }
  state.counters["pictures"] = static_cast<double>(pictures().size());
  state.counters["diskMB"] = static_cast<double>(disk) / 1e6;
  // One iteration decodes the whole set: 10 iterations over 4,000,000 pixel bytes count as
  // 40,000,000.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pixels));
}

void DecodePacked(benchmark::State& state) {
  bw::PixelBuffer pixels;
  std::string error;
  for (auto _ : state) {
    for (const Picture& picture : pictures()) {
      if (!bw::PictureFile::decode(picture.packed.data(), picture.packed.size(),
                                   bw::PictureFile::Colour::Straight, pixels, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      // Makes the decoded pixels count as used, so the compiler cannot drop the work.
      benchmark::DoNotOptimize(pixels.data());
    }
  }
  setCounters(state, true);
}

void DecodePng(benchmark::State& state) {
  for (auto _ : state) {
    for (const Picture& picture : pictures()) {
      SDL_RWops* in = SDL_RWFromConstMem(picture.png.data(), static_cast<int>(picture.png.size()));
      // The 1 hands the stream to SDL_image, which closes it whether or not loading succeeds.
      SDL_Surface* surface = IMG_Load_RW(in, 1);
      if (!surface) {
        state.SkipWithError(IMG_GetError());
        return;
      }
      benchmark::DoNotOptimize(surface->pixels);
      SDL_FreeSurface(surface);
    }
  }
  setCounters(state, false);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("DecodePacked", DecodePacked)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DecodePng", DecodePng)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own flags out of argv; whatever is left is unknown and ends the run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // An empty set would time nothing, so the run ends with exit code 1.
  if (pictures().empty()) {
    fprintf(stderr, "no packed pictures under %s\n", bw::Files::instance().root().c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
