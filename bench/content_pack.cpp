// Download and unpack of one content pack over loopback HTTP: the content service's
// whole path (fetch, size and digest check, unpack into the cache) for a pack of 8 MB
// of pictures, reported as MB/s. Run with --benchmark_repetitions=5 for the median.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "engine/content/content_pack_fixture.h"
#include "engine/content/content_service.h"
#include "engine/file_store/file_store.h"
#include "engine/web/web_requests.h"
#include "fakes/loopback_file_server.h"

namespace {

void BM_DownloadAndUnpackPack(benchmark::State& state) {
  // Four pictures of bytes that do not compress, as PNG files do not.
  std::vector<std::pair<std::string, std::string>> files;
  std::uint32_t seed = 11;
  for (int i = 0; i < 4; ++i) {
    std::string bytes(2u << 20, '\0');
    for (char& c : bytes) {
      seed = seed * 1664525u + 1013904223u;
      c = static_cast<char>(seed >> 24);
    }
    files.emplace_back("sprites/bench/picture_" + std::to_string(i) + ".png", std::move(bytes));
  }
  const auto pack = content_fixture::MakePack("bench.zip", {"bench"}, files);
  engine::ContentManifest manifest;
  manifest.packs.push_back(pack.info);
  fakes::LoopbackFileServer server;
  server.Serve("/manifest.json", engine::WriteContentManifest(manifest));
  server.Serve("/bench.zip", pack.bytes);
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpFileStore store(web, queue, server.BaseUrl());

  for (auto _ : state) {
    state.PauseTiming();
    content_fixture::TempFolder cache;
    state.ResumeTiming();
    engine::ContentService service(store, queue, cache.Path().string());
    auto download = service.DownloadDependenciesAsync("bench");
    while (!download->IsDone()) {
      queue.Drain();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!download->Succeeded()) {
      state.SkipWithError(download->Error().c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pack.info.size));
}
BENCHMARK(BM_DownloadAndUnpackPack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
