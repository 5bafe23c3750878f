// Decoding ahead: Pixmap::Prefetch queues picture files for worker threads so
// that a loader which reads many pictures one after the other (the show at
// start-up) finds them decoded, spread over the machine's cores. Files are
// known by their absolute paths: the model readers change the current
// directory while the workers run and name their textures relative to it.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/files.h"
#include "platform/log_internal.h"
#include "platform/pixmap.h"
#include "platform/pixmap_codecs.h"

namespace platform {

namespace {

// Decoded maps waiting to be taken (or being decoded), at most: the workers
// keep only a little ahead of the loader, so prefetching does not hold the
// whole data set in memory at once.
constexpr std::size_t kAdelante = 6;

struct Prefetcher {
  std::mutex m;
  std::condition_variable tomado;           // a decoded map has been taken
  std::condition_variable hecho;            // a decode has finished
  std::deque<std::string> cola;             // queued, not started
  std::set<std::string> en_curso;           // being decoded
  std::map<std::string, PixmapRef> listos;  // decoded, not taken yet
};

// Never destroyed: workers may still run while the process exits.
Prefetcher& P() {
  static auto* p = new Prefetcher;
  return *p;
}

void Obrero() {
  detail::SilenceErrorsOnThisThread();  // Load reports a failure when it decodes again
  Prefetcher& p = P();
  for (;;) {
    std::string path;
    {
      std::unique_lock<std::mutex> lock(p.m);
      p.tomado.wait(lock, [&] { return p.listos.size() + p.en_curso.size() < kAdelante; });
      if (p.cola.empty()) return;
      path = std::move(p.cola.front());
      p.cola.pop_front();
      p.en_curso.insert(path);
    }
    PixmapRef map = detail::LoadFile(path);
    {
      std::lock_guard<std::mutex> lock(p.m);
      p.en_curso.erase(path);
      if (map) p.listos[path] = std::move(map);
    }
    p.hecho.notify_all();
  }
}

}  // namespace

void Pixmap::Prefetch(const std::vector<std::string>& paths) {
  std::vector<std::string> absolute;
  for (const std::string& path : paths) absolute.push_back(RealPath(path));
  Prefetcher& p = P();
  {
    std::lock_guard<std::mutex> lock(p.m);
    for (std::string& path : absolute)
      if (!p.listos.count(path) && !p.en_curso.count(path) &&
          std::find(p.cola.begin(), p.cola.end(), path) == p.cola.end())
        p.cola.push_back(std::move(path));
  }
  const unsigned nucleos = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i + 1 < nucleos; ++i) std::thread(Obrero).detach();
}

bool detail::TakePrefetched(const std::string& name, PixmapRef& map) {
  Prefetcher& p = P();
  std::unique_lock<std::mutex> lock(p.m);
  if (p.cola.empty() && p.en_curso.empty() && p.listos.empty()) return false;
  const std::string path = RealPath(name);  // against the current directory now
  const auto en_cola = std::find(p.cola.begin(), p.cola.end(), path);
  if (en_cola != p.cola.end()) {
    p.cola.erase(en_cola);  // needed now: the caller decodes it at once
    return false;
  }
  p.hecho.wait(lock, [&] { return p.en_curso.count(path) == 0; });
  const auto it = p.listos.find(path);
  if (it == p.listos.end()) return false;
  map = std::move(it->second);
  p.listos.erase(it);
  lock.unlock();
  p.tomado.notify_all();
  return true;
}

}  // namespace platform
