#include "FileWorkers.h"

#include <sched.h>

#include <cstdlib>
#include <thread>

namespace tavrin {

namespace cli {

int DefaultWorkerCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMaxWorkers);
}

void LimitLibraryThreads() {
    // ImageMagick reads its limit when it starts, in each worker on its first picture.
    setenv("MAGICK_THREAD_LIMIT", "1", 0);
}

}  // namespace cli

}  // namespace tavrin
