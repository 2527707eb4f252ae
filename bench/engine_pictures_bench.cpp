// What a hostile downloaded picture costs: a header that claims 30000 x 30000 and a
// decompression bomb of 16000 x 16000 are refused from their header for a few KB, on the
// downloader's worker; the main thread's share of the largest picture let through (2048 x 2048,
// decoded off the main thread) is one upload. Each reports the process's peak resident growth.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "render/PictureHeader.h"
#include "render/Texture.h"

namespace {

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* kind, const std::vector<uint8_t>& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(kind, kind + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putBigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A grey PNG of `width` x `height` whose packed pixels hold only `rows` rows of zeros: a header
// that lies when rows < height, a decompression bomb when all rows are there.
std::string writePng(const std::string& name, uint32_t width, uint32_t height, uint32_t rows) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {8, 0, 0, 0, 0});
  putChunk(png, "IHDR", header);
  z_stream packer{};
  deflateInit(&packer, 9);
  std::vector<uint8_t> row(width + 1, 0), packed, chunk(1 << 16);
  for (uint32_t y = 0; y < rows; ++y) {
    packer.next_in = row.data();
    packer.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
    do {
      packer.next_out = chunk.data();
      packer.avail_out = static_cast<uInt>(chunk.size());
      deflate(&packer, flush);
      packed.insert(packed.end(), chunk.data(), chunk.data() + (chunk.size() - packer.avail_out));
    } while (packer.avail_out == 0);
  }
  deflateEnd(&packer);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  const std::string path = "/tmp/brindlewood-bench-" + std::to_string(getpid()) + "-" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(png.data(), 1, png.size(), file);
  std::fclose(file);
  return path;
}

void refuse(benchmark::State& state, const std::string& path) {
  const long before = peakResidentKb();
  for (auto _ : state) {
    bw::DecodedPicture picture;
    std::string reason;
    if (bw::decodePictureFile(path, bw::PictureLimits{}, 16u << 20, picture, reason)) {
      state.SkipWithError("the picture was not refused");
      break;
    }
  }
  state.counters["peakGrowthKB"] = static_cast<double>(peakResidentKb() - before);
  std::remove(path.c_str());
}

void BM_RefuseAPictureWhoseHeaderLies(benchmark::State& state) {
  refuse(state, writePng("liar.png", 30000, 30000, 1));
}
BENCHMARK(BM_RefuseAPictureWhoseHeaderLies);

void BM_RefuseADecompressionBomb(benchmark::State& state) {
  refuse(state, writePng("bomb.png", 16000, 16000, 16000));
}
BENCHMARK(BM_RefuseADecompressionBomb);

// The main thread's whole share of the largest picture that passes: the upload of its decoded
// pixels (the decoding itself runs on the downloader's worker).
void BM_UploadTheLargestAllowedPicture(benchmark::State& state) {
  bw::DecodedPicture picture;
  picture.width = 2048;
  picture.height = 2048;
  picture.rgba.assign(static_cast<size_t>(2048) * 2048 * 4, 0xFF);
  for (auto _ : state) {
    bw::Texture* texture = bw::createTexture(picture, "largest.png");
    benchmark::DoNotOptimize(texture);
    bw::AutoreleasePool::instance().drain();
  }
}
BENCHMARK(BM_UploadTheLargestAllowedPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
